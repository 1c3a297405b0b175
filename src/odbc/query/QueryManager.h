#ifndef KELVRA_ODBC_QUERY_QUERYMANAGER_H
#define KELVRA_ODBC_QUERY_QUERYMANAGER_H

#include "odbc/cursor/Cursor.h"

#include <cstdint>
#include <memory>

namespace Kelvra {
namespace DSI {
class IResult;
} // namespace DSI

namespace Support {
class SqlCData;
} // namespace Support

namespace ODBC {

class AppDescriptor;
class Cursor;
class QueryExecutor;
class Statement;

/// The statement's handle on one unit of work that can produce results: a
/// prepared or directly executed SQL statement, or the result of a catalog
/// function. The statement owns at most one and replaces it when new work
/// starts; the states learn the current result, the parameter count and the
/// cursor through it, and pass cancels to it.
///
/// The manager owns the forward-only cursor over the current result, made by
/// the first fetch (or when the cursor state is entered) and destroyed when
/// the cursor closes. The cursor only borrows the result, so it always goes
/// before whatever owns the result. No lock of its own: every call comes
/// under the statement's API lock, but a cancel from SQLCancel, which holds
/// only the statement's state lock.
class QueryManager
{
public:
    /// Reads the DSI statement's row-set size.
    explicit QueryManager(Statement& statement);
    virtual ~QueryManager();

    QueryManager(const QueryManager&) = delete;
    QueryManager& operator=(const QueryManager&) = delete;

    /// The ODBC-layer executor of an SQL statement (a catalog result has none).
    virtual QueryExecutor* GetQueryExecutor() = 0;
    /// The statement is done with the results (nothing here).
    virtual void NotifyDoneWithResults();
    /// The current result, or null when there is none.
    virtual DSI::IResult* GetCurrentResult() = 0;
    /// Moves to the next result; false when there is none (always, here).
    virtual bool MoveToNextResult();
    /// The parameter markers of the prepared statement (none, here).
    virtual uint16_t GetNumParams();

    /// inProgress: a cancelable call of the statement is running on another
    /// thread; otherwise a data-at-execution sequence is abandoned between calls.
    void CancelOperation(bool inProgress);
    /// SQLFetch, SQLFetchScroll and SQLExtendedFetch: opens the cursor when
    /// needed and tells the DSI statement a changed row-set size first.
    int16_t FetchRowset(int16_t orientation, int64_t offset, uint64_t rowsetSize, uint16_t* rowStatusArray,
                        uint64_t* rowsFetched);
    /// Opens the forward-only cursor over the current result (none may be open).
    void InitializeCursor();
    /// The cursor's current row.
    uint64_t GetCursorRow();
    /// SQLGetData of one column of the cursor's current row.
    /// targetUnchanged: see Cursor::GetData. Inline: the row-by-row loop
    /// comes here for every cell.
    void GetData(uint16_t column, Support::SqlCData* target, int64_t* lengthOut, bool targetUnchanged)
    {
        GetOpenCursor().GetData(column, target, lengthOut, targetUnchanged);
    }
    /// SQLGetData's short road (Cursor::GetSettledData); false without an open cursor.
    bool GetSettledData(uint16_t column, Support::SqlCData* target, int64_t* lengthOut)
    {
        return m_cursor != nullptr && m_cursor->GetSettledData(column, target, lengthOut);
    }
    /// SQLFetch's short road for a row set of one the DSI statement was told
    /// of already (Cursor::FetchNextSingleRow); false when FetchRowset must
    /// answer. Called under the ARD's lock.
    bool FetchNextSingleRow(AppDescriptor& ard, uint16_t* rowStatusArray, uint64_t* rowsFetched, int16_t& returnCode)
    {
        return m_cursor != nullptr && m_rowsetSize == 1 &&
               m_cursor->FetchNextSingleRow(&ard, rowStatusArray, rowsFetched, returnCode);
    }
    bool IsCursorOnValidRow() const;
    /// True when the next SQL_FETCH_NEXT is known to find no row at once:
    /// the open cursor knows its end, or the result says it holds none.
    bool IsFetchAtKnownEnd();
    /// Marks the bindings for a fresh look, empties the row descriptor and
    /// destroys the cursor; nothing when none is open.
    void CloseCursor();

protected:
    virtual void DoCancelOperation(bool inProgress) = 0;
    Cursor& GetOpenCursor()
    {
        if (m_cursor == nullptr)
        {
            ThrowNoOpenCursor();
        }
        return *m_cursor;
    }
    [[noreturn]] static void ThrowNoOpenCursor();

    std::unique_ptr<Cursor> m_cursor;
    Statement& m_statement;
    /// The row-set size the DSI statement was last told.
    uint64_t m_rowsetSize;
};

} // namespace ODBC
} // namespace Kelvra

#endif
