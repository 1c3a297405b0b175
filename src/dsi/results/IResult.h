#ifndef KELVRA_DSI_IRESULT_H
#define KELVRA_DSI_IRESULT_H

#include "dsi/results/DSIDirection.h"
#include "support/types/TDWType.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Kelvra {
namespace Support {
class SqlData;
}

namespace DSI {

class ExecutedSQLInfo;
class IBulkProcessor;
class IColumns;

/// What a result is.
enum DSIResultType : int32_t
{
    DSI_ROW_COUNT = 0,
    DSI_RESULT_SET = 1
};

/// One result of an execution: a row count or a result set with columns and rows,
/// read by the ODBC layer's statements and cursors.
class IResult
{
public:
    virtual ~IResult() {}

    /// Fetches up to rowsetSize rows through the processors (one per bound column);
    /// the number of rows fetched.
    virtual uint64_t BulkFetch(uint64_t rowsetSize, const std::vector<IBulkProcessor*>& processors) = 0;
    virtual void CloseCursor() = 0;
    virtual void SetDataNeeded(uint16_t column, bool needed) = 0;
    virtual bool GetDataNeeded(uint16_t column) = 0;
    /// Writes the current row's cell of column into data from byte offset, at most
    /// maxSize bytes (-1 all); true when more of the cell remains.
    virtual bool RetrieveData(uint16_t column, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize) = 0;
    /// True when RetrieveDataInto can write the column's cells as C values of
    /// cType (a C type's TDW code, the default C type included) with the very
    /// bytes, length and outcome that RetrieveData and the value's converter
    /// give together, so that a caller may skip both. None by default.
    virtual bool CanRetrieveDataInto(uint16_t column, Kelvra::Support::TDWType cType);
    /// The current row's cell of the column straight into destination, as a C
    /// value of a type CanRetrieveDataInto accepted: the bytes written, or -1
    /// for a NULL (nothing written). Errors are RetrieveData's.
    virtual int64_t RetrieveDataInto(uint16_t column, void* destination);
    /// True when RetrieveTextInto may write some of the column's cells as
    /// SQL_C_CHAR text. None by default.
    virtual bool CanRetrieveTextInto(uint16_t column);
    /// The current row's cell of the column as the SQL_C_CHAR text and
    /// terminator that RetrieveData and the value's converter would leave in a
    /// buffer of capacity bytes, when the cell alone shows that text, it is
    /// whole (no piece, no truncation, no warning) and it fits: the text's
    /// length. -1 for any other cell, NULL included, with nothing written: the
    /// caller then takes the value's road. A character column's text is its
    /// bytes, for a caller whose character encoding is the column's.
    virtual int64_t RetrieveTextInto(uint16_t column, char* destination, int64_t capacity);
    virtual void MarkCell(uint16_t column) = 0;
    virtual DSIResultType GetResultType() = 0;
    virtual bool HasRowCount() = 0;
    /// Refused with "InvalidOperation" unless a result that counts rows overrides it.
    virtual uint64_t GetRowCount();
    /// The row count when one is known: false when HasRowCount is false or the
    /// count is all bits set (unknown), leaving count alone.
    virtual bool GetRowCount(uint64_t& count);
    /// The columns, owned by the result; null or empty makes it a row count.
    virtual IColumns* GetSelectColumns() = 0;
    virtual bool IsBulkFetchSupported(const std::set<uint32_t>& columns) = 0;
    virtual void SetCursorType(int32_t cursorType) = 0;
    virtual void SetFetchRowsetSize(uint64_t rowsetSize) = 0;
    /// Moves the cursor; true when it now stands on a row.
    virtual bool Move(DSIDirection direction, int64_t offset) = 0;
    /// The kind of statement that produced the result; an unknown statement
    /// (code 0, null text) unless a result says otherwise.
    virtual const ExecutedSQLInfo& GetExecutedSQLInfo();
};

} // namespace DSI
} // namespace Kelvra

#endif
