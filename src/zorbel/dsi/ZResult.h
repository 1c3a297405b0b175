#ifndef ZORBEL_DSI_ZRESULT_H
#define ZORBEL_DSI_ZRESULT_H

#include "dsi/results/DSIResultSetColumns.h"
#include "dsi/results/DSISimpleResultSet.h"
#include "support/types/TDWType.h"
#include "zorbel/dsi/ZCellReader.h"
#include "zorbel/dsi/_BulkColDataPair.h"
#include "zorbel/rest/ServiceTypes.h"
#include "zorbel/results/CommandResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorbel {
class Interface;
}

namespace ZorbelODBC {

/// The service driver's result set: the cursor and the cell reader over the
/// rows of one command (zorbel::CommandResult: its row store, its result files
/// and the coordination with a streaming query's threads). The cursor moves
/// through the row store's current piece of text and on to the next chunk;
/// cells are converted to the column's type when they are read.
class ZResult : public Kelvra::DSI::DSISimpleResultSet, public zorbel::CommandResult
{
public:
    /// Takes the row store over; its files are read through the interface's
    /// storage client, a download chunk at a time. Without direct execution
    /// the row store holds the columns already (the statement was prepared)
    /// and they are built at once; otherwise the query runner builds them
    /// after the command has run.
    ZResult(zorbel::ResultSet* rowStore, Kelvra::Support::ILogger* logger, bool isODBC3,
            zorbel::Interface* engineInterface, bool directExecution);
    ~ZResult() override;

    ZResult(const ZResult&) = delete;
    ZResult& operator=(const ZResult&) = delete;

    // ---- IResult

    using DSISimpleResultSet::GetRowCount;
    /// The current row's cell of the column as the column's value; true while
    /// bytes of a character or binary cell remain after the piece delivered.
    bool RetrieveData(uint16_t column, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    /// The C types whose values lie in memory as the column's own value does
    /// (integers, floating-point numbers, bits, dates and nanosecond
    /// timestamps into their own C types, the default C type included): a
    /// cell read straight into such a buffer is what the value and its
    /// converter would have left there.
    bool CanRetrieveDataInto(uint16_t column, Kelvra::Support::TDWType cType) override;
    int64_t RetrieveDataInto(uint16_t column, void* destination) override;
    /// VARCHAR cells that fit, and DECIMAL cells written as their value's
    /// text is (ZCellReader::IsDecimalText, under the driver's number-text
    /// switches) that fit.
    bool CanRetrieveTextInto(uint16_t column) override;
    int64_t RetrieveTextInto(uint16_t column, char* destination, int64_t capacity) override;
    /// A result set only with columns: a command without any (DDL, DML, any
    /// other that returns no columns) made no result set, whatever the
    /// service sent for it, and its statement is executed without a cursor.
    /// Before the columns are known (a statement described by its execution)
    /// it is no result set either.
    Kelvra::DSI::DSIResultType GetResultType() override;
    /// True when no result file is queued.
    bool HasRowCount() override;
    /// The rows of the result once it is known that no more come: all of
    /// them in the row store (no file queued, no streaming, at most one piece
    /// of text read), or the cursor on the last piece of its files; result
    /// columns only. Otherwise all bits set (unknown).
    uint64_t GetRowCount() override;
    Kelvra::DSI::IColumns* GetSelectColumns() override;
    /// Every set of columns without a binary or wide-character column; those
    /// take the row path.
    bool IsBulkFetchSupported(const std::set<uint32_t>& columns) override;
    /// Converts up to rowCount rows of the current chunk (never across two)
    /// column by column and hands each processor its column's segment; 0 at
    /// the end of the result. Character cells are handed over in place. A cell
    /// that is no value of its column gets the retrieval-error length and its
    /// error goes to its processor, so only its row fails and the others arrive.
    uint64_t BulkFetch(uint64_t rowCount, const std::vector<Kelvra::DSI::IBulkProcessor*>& processors) override;
    /// Aims entry i of the bulk columns at processor i's column, with room for
    /// rowCount rows and the column's converter.
    void InitializeBulkFetch(uint64_t rowCount, const std::vector<Kelvra::DSI::IBulkProcessor*>& processors);

    /// Builds the result columns from the row store's names and type texts;
    /// nothing when they exist already.
    void InitializeColumns() override;
    /// The current row's field of the column as it stands in the text (empty
    /// without a current row or beyond the columns).
    std::string GetCurrentFieldText(uint16_t column) const;

protected:
    /// Closes the cursor: finishes the fetch, which wakes every waiter and,
    /// while streaming, waits up to the close wait for both threads to end.
    void DoCloseCursor() override;
    bool MoveToNextRow() override;

private:
    // The namespace and class its log lines name (members, so that no other
    // file's names of the same kind are in the way).
    static constexpr const char* LOG_NAMESPACE = "zorbel";
    static constexpr const char* LOG_CLASS = "ZResult";
    /// The largest value RetrieveDataInto writes (a timestamp structure).
    static constexpr size_t MAX_DIRECT_VALUE = 16;

    /// The current row's cell of the column as it stands in the text; raises
    /// for a column beyond the result's or without a current row.
    const char* GetCurrentCell(uint16_t column, size_t& length) const
    {
        if (column >= m_columnTypes.size() || !HasCurrentRow())
        {
            RaiseNoCell(column);
        }
        const zorbel::ResultSet::Field field = m_rows->GetField(m_currentRowIndex, column);
        length = static_cast<size_t>(field.m_length);
        return m_rows->GetBuffer().data() + field.m_offset;
    }
    [[noreturn]] void RaiseNoCell(uint16_t column) const;
    bool HasCurrentRow() const { return m_currentRowIndex < GetRowStoreRows(); }
    size_t GetRowStoreRows() const { return m_rows->GetRowCount(); }
    /// GetNextChunk, noting the rows handed over before the new piece.
    bool TakeNextChunk();

    zorbel::Interface* m_interface;
    /// The row store (owned by the command result).
    zorbel::ResultSet* m_rows;
    /// The row of the row store that RetrieveData and the cursor see.
    size_t m_currentRowIndex;
    Kelvra::DSI::DSIResultSetColumns m_columns;
    std::vector<Kelvra::Support::TDWType> m_columnTypes;
    /// What the straight reads (RetrieveDataInto, RetrieveTextInto) need of a
    /// column, resolved once with the columns rather than on every cell.
    struct StraightRead
    {
        /// Null for a type without one (the text types).
        CellConverter m_converter;
        size_t m_valueSize;
        int16_t m_precision;
        int16_t m_scale;
    };
    std::vector<StraightRead> m_straightReads;
    /// Rows handed over so far, and those before the row store's piece.
    uint64_t m_rowsFetched;
    uint64_t m_rowsBeforePiece;
    bool m_isODBC3;
    bool m_isDirectExecution;
    /// A move or a bulk fetch found no more rows: every later one finds none.
    bool m_atEnd;
    /// One entry per processor of the last bulk fetch.
    std::vector<std::unique_ptr<_BulkColDataPair> > m_bulkColumns;
};

} // namespace ZorbelODBC

#endif
