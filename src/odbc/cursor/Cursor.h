#ifndef KELVRA_ODBC_CURSOR_CURSOR_H
#define KELVRA_ODBC_CURSOR_CURSOR_H

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {
class IConnection;
class IResult;
class IStatement;
} // namespace DSI

namespace Support {
class ILogger;
class SqlCData;
class SqlTypeMetadata;
} // namespace Support

namespace ODBC {

class AppDescriptor;
class DiagManager;

/// Moves the rows of one open result into the application's buffers. The
/// result is borrowed: the cursor closes it when it goes, never deletes it.
class Cursor
{
public:
    /// One result column as the cursor sees it.
    struct ColumnTypeInfo
    {
        Support::SqlTypeMetadata* metadata;
        int16_t sqlType;
        /// A character, wide-character or binary type.
        bool isCharOrBinary;
    };

    /// Where the cursor stands.
    enum Position
    {
        BEFORE_START = 0,
        ON_ROWSET = 1,
        AFTER_END = 2
    };

    /// Closes the result (IResult::CloseCursor); a failure becomes a record.
    virtual ~Cursor();

    /// SQLFetch and SQLFetchScroll: fills the next row set. The offset is not
    /// used (forward only). rowStatus (one entry per row) and rowsFetched may be
    /// null. Conversion problems become row statuses and records. Called
    /// under the ARD's lock.
    virtual int16_t FetchRowset(int16_t orientation, int64_t offset, uint64_t rowsetSize, AppDescriptor* ard,
                                uint16_t* rowStatus, uint64_t* rowsFetched) = 0;
    /// The rows the cursor has moved past; 24000 "InvalidCursorPos" unless on a row set.
    virtual uint64_t GetCurrentRow() = 0;
    /// SQLGetData for one column of the current row; the pointer is both length and indicator.
    /// targetUnchanged: the caller passed this same target to the column's
    /// last call, which finished, and has not described it anew since.
    virtual void GetData(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator,
                         bool targetUnchanged = false) = 0;

    /// SQLGetData's short road: answers the call when the column's last read
    /// into this same target, undescribed since (as GetData's targetUnchanged),
    /// settled on a road that writes the cell straight into the buffer, and
    /// the cell takes that road again. False, with nothing done, whenever
    /// GetData must answer (an error, a NULL, a part read, a cell off the road).
    virtual bool GetSettledData(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator)
    {
        (void)column;
        (void)target;
        (void)lengthOrIndicator;
        return false;
    }
    /// SQLFetch of the next single row when nothing is bound and the cursor is
    /// already on a row set of one: what FetchRowset would do, without the
    /// work the bindings need. False, with nothing done, when FetchRowset must
    /// do it. Called under the ARD's lock.
    virtual bool FetchNextSingleRow(AppDescriptor* ard, uint16_t* rowStatus, uint64_t* rowsFetched,
                                    int16_t& returnCode)
    {
        (void)ard;
        (void)rowStatus;
        (void)rowsFetched;
        (void)returnCode;
        return false;
    }

    /// True when the next SQL_FETCH_NEXT is known to find no row without
    /// asking the result for one (no cursor knows it here).
    virtual bool IsAtKnownEnd() { return false; }

    Position GetPosition() const { return m_position; }
    uint16_t GetColumnCount() const { return m_columnCount; }

protected:
    /// bookmarks: SQL_ATTR_USE_BOOKMARKS is SQL_UB_VARIABLE. restrictedGetData:
    /// SQLGetData only on unbound columns after the last bound one, in order.
    Cursor(DSI::IStatement* dsiStatement, DSI::IConnection& connection, DSI::IResult* result, DiagManager* diagMgr,
           Support::ILogger* log, bool bookmarks, bool restrictedGetData);

    DSI::IStatement* m_dsiStatement;
    DSI::IConnection& m_connection;
    std::vector<ColumnTypeInfo> m_columns;
    /// Index = column number (0: the bookmark column).
    std::vector<uint8_t> m_getDataAllowed;
    DSI::IResult* m_result;
    DiagManager* m_diagMgr;
    Support::ILogger* m_log;
    uint16_t m_columnCount;
    uint16_t m_highestBoundColumn;
    Position m_position;
    bool m_bookmarks;
    bool m_restrictedGetData;

private:
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
};

} // namespace ODBC
} // namespace Kelvra

#endif
