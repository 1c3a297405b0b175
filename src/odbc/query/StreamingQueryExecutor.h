#ifndef KELVRA_ODBC_QUERY_STREAMINGQUERYEXECUTOR_H
#define KELVRA_ODBC_QUERY_STREAMINGQUERYEXECUTOR_H

#include "odbc/query/QueryExecutor.h"

#include <deque>
#include <memory>
#include <vector>

namespace Kelvra {
namespace ODBC {

class ParameterSetBundle;

/// The executor whose DSI runs first and then asks, one parameter at a time,
/// for the values sent at execution time. The parameter sets outlive Execute,
/// because the DSI keeps reading them until the execution completes; a request
/// for a value that is not due is refused.
class StreamingQueryExecutor : public QueryExecutor
{
public:
    StreamingQueryExecutor(std::unique_ptr<DSI::IQueryExecutor> dsiExecutor, Statement* statement);
    ~StreamingQueryExecutor() override;

    void CancelExecute(bool inProgress) override;
    int16_t Execute() override;
    int16_t CompleteExecution() override;
    bool UseClearCancel() const override { return false; }

protected:
    bool LocateNextNeedDataParam(uint16_t& parameterNumber, uint64_t& rowNumber,
                                 uint64_t& processedRowNumber) override;

private:
    std::unique_ptr<ParameterSetBundle> m_bundle;
    /// By processed-row number - 1: the application row (0: none sent at execution time).
    std::vector<uint64_t> m_rowOfProcessedRow;
    /// By parameter number - 1: the processed rows whose value is due, in order.
    std::vector<std::deque<uint64_t>> m_dueRows;

    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "StreamingQueryExecutor";
};

} // namespace ODBC
} // namespace Kelvra

#endif
