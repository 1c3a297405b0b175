#ifndef KELVRA_ODBC_QUERY_CLASSICQUERYEXECUTOR_H
#define KELVRA_ODBC_QUERY_CLASSICQUERYEXECUTOR_H

#include "odbc/query/QueryExecutor.h"

namespace Kelvra {
namespace ODBC {

/// The executor whose DSI takes every value sent at execution time before it
/// runs: Execute asks for those values first (SQL_NEED_DATA) and the DSI runs
/// once they are all in. Its parameter sets live for one call.
class ClassicQueryExecutor : public QueryExecutor
{
public:
    ClassicQueryExecutor(std::unique_ptr<DSI::IQueryExecutor> dsiExecutor, Statement* statement);

    void CancelExecute(bool inProgress) override;
    int16_t Execute() override;
    int16_t CompleteExecution() override;
    bool UseClearCancel() const override { return true; }

protected:
    bool LocateNextNeedDataParam(uint16_t& parameterNumber, uint64_t& rowNumber,
                                 uint64_t& processedRowNumber) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
