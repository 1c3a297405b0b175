#include "zorbel/query/ResultSet.h"

#include "support/interfaces/ILogger.h"

#include <cstring>

namespace zorbel {

ResultSet::ResultSet() : m_rowCount(0), m_delimiter('\t')
{
}

void ResultSet::AddColumn(const std::string& name, const std::string& type)
{
    m_columnNames.push_back(name);
    m_columnTypes.push_back(type);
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
    const size_t first = m_rowCount * columns;
    if (m_fields.size() < first + columns)
    {
        m_fields.resize(first + columns);
    }
    Field* row = m_fields.data() + first;
    uint64_t start = begin;
    size_t d = 0;
    for (; d < columns; ++d)
    {
        const void* found = std::memchr(data + start, m_delimiter, end - start);
        if (found == nullptr)
        {
            // The last field runs to the line's end, without a CR before the LF.
            uint64_t stop = end;
            if (lineEnded && stop > start && data[stop - 1] == '\r')
            {
                --stop;
            }
            row[d++] = Field{start, stop - start};
            break;
        }
        const uint64_t at = static_cast<const char*>(found) - data;
        row[d] = Field{start, at - start};
        start = at + 1;
    }
    // Each line starts from empty fields, never from an earlier line's.
    for (; d < columns; ++d)
    {
        row[d] = Field{0, 0};
    }
    ++m_rowCount;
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
        if (m_fields.size() < (m_rowCount + lines) * columns)
        {
            m_fields.resize((m_rowCount + lines) * columns);
        }
    }

    uint64_t position = 0;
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

    uint64_t consumed = position;
    if (deleteRow != ZorbelODBC::DELETE_ROW_KEEP_TRAILING || data[size - 1] == '\n')
    {
        consumed = size;
        if (position < size && columns > 0 && deleteRow == ZorbelODBC::DELETE_ROW_LAST_RANGE)
        {
            AppendRow(data, position, size, false);
        }
        // In an inline text the rest after the last line feed is a row only when
        // it holds exactly one delimiter-ended field per column; otherwise it is
        // dropped.
        else if (position < size && columns > 0)
        {
            size_t delimiters = 0;
            for (uint64_t at = position; at < size && delimiters <= columns;)
            {
                const void* next = std::memchr(data + at, m_delimiter, size - at);
                if (next == nullptr)
                {
                    break;
                }
                ++delimiters;
                at = static_cast<const char*>(next) - data + 1;
            }
            if (delimiters == columns)
            {
                AppendRow(data, position, size, false);
            }
        }
    }

    m_buffer.swap(text);
    if (logger != nullptr)
    {
        logger->LogDebug("zorbel", "ResultSet", "AddRows", "Added %llu rows.",
                         static_cast<unsigned long long>(m_rowCount - rowsBefore));
    }
    return consumed;
}

} // namespace zorbel
