#ifndef KELVRA_TESTLIB_DSI_SCRIPTEDRESULT_H
#define KELVRA_TESTLIB_DSI_SCRIPTEDRESULT_H

#include "dsi/results/DSISimpleResultSet.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {
class DSIResultSetColumns;
} // namespace DSI

namespace Testing {

/// One cell of a scripted row: NULL, or its bytes. Character cells hold 8-bit
/// text (UTF-8 for the wide types, converted into the column's encoding when
/// read); binary cells their bytes; every other type its value as the SQL
/// value holder stores it (Native builds those), or as text that is converted
/// into the column's type when read (Value builds those).
struct ScriptedCell
{
    bool isNull = true;
    bool isText = false;
    bool isUnreadable = false;
    std::string bytes;

    static ScriptedCell Null() { return ScriptedCell(); }
    static ScriptedCell Text(const std::string& text)
    {
        ScriptedCell cell;
        cell.isNull = false;
        cell.bytes = text;
        return cell;
    }
    /// A value of any type, written as SQL text ("12.50", "2024-02-29").
    static ScriptedCell Value(const std::string& text)
    {
        ScriptedCell cell = Text(text);
        cell.isText = true;
        return cell;
    }
    /// A cell the data store cannot read: retrieving it raises 22018.
    static ScriptedCell Unreadable()
    {
        ScriptedCell cell;
        cell.isNull = false;
        cell.isUnreadable = true;
        return cell;
    }
    template <typename T>
    static ScriptedCell Native(const T& value)
    {
        ScriptedCell cell;
        cell.isNull = false;
        cell.bytes.assign(reinterpret_cast<const char*>(&value), sizeof(T));
        return cell;
    }
};

/// A forward-only result of scripted rows over scripted columns. Cells are
/// handed out piecewise as a data store does (offset and size honoured); a
/// piece size can make every answer shorter than asked. Counts what it is
/// asked for.
class ScriptedResult : public DSI::DSISimpleResultSet
{
public:
    /// Takes the columns.
    ScriptedResult(DSI::DSIResultSetColumns* columns, std::vector<std::vector<ScriptedCell>> rows);
    ~ScriptedResult() override;

    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    bool HasRowCount() override { return false; }
    DSI::IColumns* GetSelectColumns() override;

    /// No answer of RetrieveData is longer than this (0: no limit).
    void SetPieceSize(int64_t size) { m_pieceSize = size; }
    /// Whether RetrieveTextInto serves the columns (off by default). It writes
    /// a cell only when reading it and converting it to SQL_C_CHAR writes the
    /// cell's own bytes, whole, as a data store that knows its text would.
    void SetTextRoad(bool on) { m_textRoad = on; }
    bool CanRetrieveTextInto(uint16_t column) override;
    int64_t RetrieveTextInto(uint16_t column, char* destination, int64_t capacity) override;
    /// Whether RetrieveDataInto serves the columns (off by default): INTEGER
    /// cells into SQL_C_SLONG, DOUBLE into SQL_C_DOUBLE and DATE into
    /// SQL_C_TYPE_DATE, the value RetrieveData reads, as it lies in memory.
    void SetValueRoad(bool on) { m_valueRoad = on; }
    bool CanRetrieveDataInto(uint16_t column, Support::TDWType cType) override;
    int64_t RetrieveDataInto(uint16_t column, void* destination) override;
    /// Whether BulkFetch serves the columns (off by default).
    void SetBulkFetchSupported(bool supported) { m_bulkSupported = supported; }
    bool IsBulkFetchSupported(const std::set<uint32_t>& columns) override;

    /// Runs before each move to the next row, with the number of the row
    /// moved to (from 1); it may wait, or raise as a fetch that fails.
    std::function<void(size_t)> m_moveHook;

    int m_closeCount = 0;
    int m_retrieveCount = 0;
    int m_bulkFetchCount = 0;
    int m_textCount = 0;
    int m_valueCount = 0;
    uint64_t m_lastRowsetSize = 0;
    int m_rowsetSizeChanges = 0;

    void SetFetchRowsetSize(uint64_t rowsetSize) override;

protected:
    void DoCloseCursor() override { ++m_closeCount; }
    bool MoveToNextRow() override;
    /// Hands each processor its column of the next rows as one segment of
    /// (value, length) cells, read as RetrieveData reads them.
    uint64_t DoBulkFetch(uint64_t rowsetSize, const std::vector<DSI::IBulkProcessor*>& processors) override;

private:
    std::unique_ptr<DSI::DSIResultSetColumns> m_columns;
    std::vector<std::vector<ScriptedCell>> m_rows;
    size_t m_next = 0;
    int64_t m_pieceSize = 0;
    bool m_bulkSupported = false;
    bool m_textRoad = false;
    bool m_valueRoad = false;
};

} // namespace Testing
} // namespace Kelvra

#endif
