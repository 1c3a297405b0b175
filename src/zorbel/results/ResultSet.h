#ifndef ZORBEL_RESULTS_RESULTSET_H
#define ZORBEL_RESULTS_RESULTSET_H

#include "zorbel/results/DeleteRow.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

/// The row store of one result: its columns, and the rows of the text chunk
/// being read, split at line feeds into rows and at a one-byte delimiter into
/// fields without copying any field. The index holds, for each row, where it
/// starts in the one text buffer, and for each field where it ends, counted
/// from the row's start in 32 bits: 8 bytes a row and 4 a field, in two flat
/// arrays, so that a chunk of millions of rows costs no allocation per row and
/// an index well below the size of its text. A row of 4 GiB or more raises
/// "ZResultRowTooLong".
///
/// Invariants: every row has exactly one field per column; every field lies
/// inside the buffer; the rows refer to the current buffer only. A field's text
/// excludes the delimiter and the line end. Not synchronised: one thread (the
/// fetching one) uses it at a time.
class ResultSet
{
public:
    /// Where a field's text lies in the buffer.
    struct Field
    {
        uint64_t m_offset;
        uint64_t m_length;
    };

    /// Empty, with the tab as delimiter.
    ResultSet();

    /// Adds a column (its name and the service's full type text). Columns come
    /// before any rows.
    void AddColumn(const std::string& name, const std::string& type);

    /// Appends a row for each line of the text that ends with a line feed (a
    /// CR just before the LF is not part of the last field). With
    /// DELETE_ROW_KEEP_TRAILING a last line without a line feed is left for
    /// the next range (not consumed); with the other two the text's end is the
    /// data's end, and that line is the last row. A line whose fields are more
    /// or fewer than the columns raises "ZResultRowShape"; a line of a store of
    /// one column is one field whatever bytes it holds, the delimiter's too
    /// (no separator stands in a row of one column); a store without
    /// columns takes only line ends (no rows) and raises
    /// "ZResultColumnsMissing" for any other text. After an error the store
    /// holds what it held before the call.
    ///
    /// The text is taken over: afterwards the store's buffer holds it and the
    /// caller's string the previous buffer. Returns the bytes consumed; an
    /// empty text returns 0 and changes nothing. The caller clears the rows
    /// before each call (ClearRows), as they refer to the buffer it replaces.
    uint64_t AddRows(std::string& text, ZorbelODBC::DeleteRow deleteRow, Kelvra::Support::ILogger* logger);

    /// Forgets the rows and gives the text's memory back; the row index keeps
    /// its memory for the next chunk.
    void ClearRows();

    /// Takes the other store's columns and delimiter (before any rows).
    void CopyLayout(const ResultSet& other);
    /// Exchanges the rows and their text with a store of the same columns:
    /// how a chunk read ahead is handed over without copying it.
    void SwapRows(ResultSet& other);

    void SetDelimiter(char delimiter) { m_delimiter = delimiter; }
    char GetDelimiter() const { return m_delimiter; }

    size_t GetColumnCount() const { return m_columnTypes.size(); }
    size_t GetRowCount() const { return m_rowCount; }
    const std::vector<std::string>& GetColumnNames() const { return m_columnNames; }
    const std::vector<std::string>& GetColumnTypes() const { return m_columnTypes; }
    const std::string& GetBuffer() const { return m_buffer; }

    /// The field of a row and column (both from 0, within the counts).
    Field GetField(size_t row, size_t column) const
    {
        const uint32_t* ends = m_fieldEnds.data() + row * m_columnTypes.size();
        // A field starts after the delimiter that ends the one before it.
        const uint32_t start = column == 0 ? 0 : ends[column - 1] + 1;
        return Field{m_rowStarts[row] + start, static_cast<uint64_t>(ends[column] - start)};
    }
    const char* GetFieldData(size_t row, size_t column) const { return m_buffer.data() + GetField(row, column).m_offset; }

private:
    /// Splits one line [begin, end) (end at its LF, or at the text's end for
    /// a trailing line) into a new row.
    void AppendRow(const char* data, uint64_t begin, uint64_t end, bool lineEnded);
    /// Raises "ZResultRowShape" for the line [begin, stop).
    [[noreturn]] void RaiseRowShape(const char* data, uint64_t begin, uint64_t stop) const;

    std::vector<std::string> m_columnNames;
    std::vector<std::string> m_columnTypes;
    std::string m_buffer;
    /// Per row: its first byte in the buffer.
    std::vector<uint64_t> m_rowStarts;
    /// Per field, row after row: the end of its text, from its row's start.
    std::vector<uint32_t> m_fieldEnds;
    size_t m_rowCount;
    char m_delimiter;
};

} // namespace zorbel

#endif
