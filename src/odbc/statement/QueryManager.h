#ifndef KELVRA_ODBC_STATEMENT_QUERYMANAGER_H
#define KELVRA_ODBC_STATEMENT_QUERYMANAGER_H

#include <cstdint>

namespace Kelvra {
namespace DSI {
class IResult;
} // namespace DSI

namespace ODBC {

class QueryExecutor;
class Statement;

/// The statement's handle on one unit of work that can produce results: a
/// prepared or directly executed SQL statement, or the result of a catalog
/// function. The statement owns at most one and replaces it when new work
/// starts; the states learn the current result, the parameter count and the
/// cursor through it, and pass cancels to it. The SQL and catalog query
/// managers, and the cursor they own, join with execution.
class QueryManager
{
public:
    explicit QueryManager(Statement& statement);
    virtual ~QueryManager();

    QueryManager(const QueryManager&) = delete;
    QueryManager& operator=(const QueryManager&) = delete;

    /// The ODBC-layer executor of an SQL statement (a catalog result has none).
    virtual QueryExecutor* GetQueryExecutor() = 0;
    /// The current result, or null when there is none.
    virtual DSI::IResult* GetCurrentResult() = 0;
    /// The statement is done with the results (nothing here).
    virtual void NotifyDoneWithResults();
    /// Moves to the next result; false when there is none (always, here).
    virtual bool MoveToNextResult();
    /// The parameter markers of the prepared statement (none, here).
    virtual uint16_t GetNumParams();
    /// Opens the forward-only cursor over the current result, when the first
    /// cursor state is entered.
    void InitializeCursor();
    /// Destroys the cursor (the result stays with its owner).
    void CloseCursor();

    /// inProgress: a cancelable call of the statement is running on another
    /// thread; otherwise a data-at-execution sequence is abandoned between calls.
    void CancelOperation(bool inProgress);

protected:
    virtual void DoCancelOperation(bool inProgress) = 0;

    Statement& m_statement;
};

} // namespace ODBC
} // namespace Kelvra

#endif
