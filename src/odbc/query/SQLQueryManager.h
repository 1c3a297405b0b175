#ifndef KELVRA_ODBC_QUERY_SQLQUERYMANAGER_H
#define KELVRA_ODBC_QUERY_SQLQUERYMANAGER_H

#include "odbc/query/QueryManager.h"

#include <memory>

namespace Kelvra {
namespace DSI {
class IQueryExecutor;
} // namespace DSI

namespace ODBC {

/// The query manager of a prepared or directly executed SQL statement: it owns
/// the ODBC-layer executor, which owns the DSI executor and its results.
class SQLQueryManager : public QueryManager
{
public:
    /// Takes the DSI executor over (it is deleted when building the
    /// ODBC-layer executor fails).
    SQLQueryManager(std::unique_ptr<DSI::IQueryExecutor> dsiExecutor, Statement& statement);
    /// Closes the cursor before the executor (and the results) go.
    ~SQLQueryManager() override;

    QueryExecutor* GetQueryExecutor() override { return m_queryExecutor.get(); }
    /// Resets the DSI executor.
    void NotifyDoneWithResults() override;
    DSI::IResult* GetCurrentResult() override;
    /// Closes the cursor, then moves the DSI results on.
    bool MoveToNextResult() override;
    uint16_t GetNumParams() override;

protected:
    void DoCancelOperation(bool inProgress) override;

private:
    std::unique_ptr<QueryExecutor> m_queryExecutor;
};

} // namespace ODBC
} // namespace Kelvra

#endif
