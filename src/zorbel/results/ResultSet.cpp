#include "zorbel/results/ResultSet.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace zorbel {

ResultSet::ResultSet() : m_rowCount(0), m_delimiter('\t')
{
}

void ResultSet::AddColumn(const std::string& name, const std::string& type)
{
    m_columnNames.push_back(name);
    m_columnTypes.push_back(type);
}

void ResultSet::CopyLayout(const ResultSet& other)
{
    m_columnNames = other.m_columnNames;
    m_columnTypes = other.m_columnTypes;
    m_delimiter = other.m_delimiter;
}

void ResultSet::SwapRows(ResultSet& other)
{
    m_buffer.swap(other.m_buffer);
    m_rowStarts.swap(other.m_rowStarts);
    m_fieldEnds.swap(other.m_fieldEnds);
    std::swap(m_rowCount, other.m_rowCount);
}

void ResultSet::ClearRows()
{
    // The index keeps its entries for the next chunk; the row count alone
    // says which are in use. The text goes now, so that it is not held beside
    // the next chunk while that one downloads.
    m_rowCount = 0;
    std::string().swap(m_buffer);
}

void ResultSet::AppendRow(const char* data, uint64_t begin, uint64_t end, bool lineEnded)
{
    const size_t columns = m_columnTypes.size();
    uint32_t* ends = m_fieldEnds.data() + m_rowCount * columns;
    // A CR just before the LF is not part of the last field.
    const uint64_t stop = lineEnded && end > begin && data[end - 1] == '\r' ? end - 1 : end;
    if (stop - begin > UINT32_MAX - 1)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZResultRowTooLong", {std::to_string(stop - begin)});
    }
    const char* row = data + begin;
    const uint32_t length = static_cast<uint32_t>(stop - begin);
    uint32_t start = 0;
    for (size_t d = 0; d + 1 < columns; ++d)
    {
        const void* found = std::memchr(row + start, m_delimiter, length - start);
        if (found == nullptr)
        {
            RaiseRowShape(data, begin, stop);
        }
        ends[d] = static_cast<uint32_t>(static_cast<const char*>(found) - row);
        start = ends[d] + 1;
    }
    // The last field runs to the line's end: one more delimiter is one field
    // too many. Not in a row of one column, which has no separator at all:
    // there the delimiter's byte is the value's own (a tab in an inline row,
    // which the service separates with tabs unless a value holds one; 0x01 in
    // a file), and the whole line is the value.
    if (columns > 1 && std::memchr(row + start, m_delimiter, length - start) != nullptr)
    {
        RaiseRowShape(data, begin, stop);
    }
    ends[columns - 1] = length;
    m_rowStarts[m_rowCount] = begin;
    ++m_rowCount;
}

void ResultSet::RaiseRowShape(const char* data, uint64_t begin, uint64_t stop) const
{
    size_t fields = 1;
    for (const char* at = data + begin; (at = static_cast<const char*>(std::memchr(at, m_delimiter, data + stop - at)));
         ++at)
    {
        ++fields;
    }
    ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZResultRowShape",
                   {std::to_string(fields), std::to_string(m_columnTypes.size())});
}

uint64_t ResultSet::AddRows(std::string& text, ZorbelODBC::DeleteRow deleteRow, Kelvra::Support::ILogger* logger)
{
    const uint64_t size = text.size();
    if (size == 0)
    {
        if (logger != nullptr)
        {
            logger->LogDebug("zorbel", "ResultSet", "AddRows", "No rows to add.");
        }
        return 0;
    }
    const char* data = text.data();
    const size_t columns = m_columnTypes.size();
    const size_t rowsBefore = m_rowCount;
    // The end of the text is the end of the data (a whole inline result, or
    // the range that ends at a file's end): its last line is a row, with or
    // without a line feed.
    const bool toTheEnd = deleteRow != ZorbelODBC::DELETE_ROW_KEEP_TRAILING;

    if (columns == 0 && text.find_first_not_of("\r\n") != std::string::npos)
    {
        // Rows that the query log gave no columns for cannot be read; line
        // ends alone are no rows.
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZResultColumnsMissing");
    }
    if (columns > 0)
    {
        // Room for every line's fields at once: growing by doubling would copy
        // the index several times and briefly hold it twice. The index keeps
        // its size from chunk to chunk (only the row count says what is used).
        size_t lines = 1;
        for (const char* at = data; (at = static_cast<const char*>(std::memchr(at, '\n', data + size - at))); ++at)
        {
            ++lines;
        }
        if (m_rowStarts.size() < m_rowCount + lines)
        {
            m_rowStarts.resize(m_rowCount + lines);
            m_fieldEnds.resize((m_rowCount + lines) * columns);
        }
    }

    uint64_t position = 0;
    try
    {
        while (position < size)
        {
            const void* found = std::memchr(data + position, '\n', size - position);
            if (found == nullptr)
            {
                break;
            }
            const uint64_t lineFeed = static_cast<const char*>(found) - data;
            if (columns > 0)
            {
                AppendRow(data, position, lineFeed, true);
            }
            position = lineFeed + 1;
        }
        if (toTheEnd && position < size)
        {
            if (columns > 0)
            {
                AppendRow(data, position, size, false);
            }
            position = size;
        }
    }
    catch (...)
    {
        // The rows of this text go with it: the store stays as it was.
        m_rowCount = rowsBefore;
        throw;
    }

    m_buffer.swap(text);
    if (logger != nullptr)
    {
        logger->LogDebug("zorbel", "ResultSet", "AddRows", "Added %llu rows.",
                         static_cast<unsigned long long>(m_rowCount - rowsBefore));
    }
    return position;
}

} // namespace zorbel
