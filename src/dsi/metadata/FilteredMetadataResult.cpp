/*
 * Presents a metadata source as a result set, with the standard output columns first and the
 * source's custom columns after them. Move advances the source and, when filtering is on, keeps
 * advancing until CheckRow finds a row that the filters accept; RetrieveData then reads cells of
 * that row straight from the source. The filters read the same source row through their own value
 * holders, so checking a row does not touch the caller's data. The object owns the source, the
 * columns and the filters until DeleteOwned releases them.
 */
#include "dsi/metadata/FilteredMetadataResult.h"

#include "dsi/results/DSIErrorThrower.h"
#include "support/types/SqlData.h"

#include <limits>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

FilteredMetadataResult::FilteredMetadataResult(DSIMetadataSource* source,
                                               std::vector<DSIOutputMetadataColumn*>& outputColumns,
                                               std::vector<DSIMetadataFilter*>& filters, ILogger* logger,
                                               bool filtering)
    : m_source(source), m_logger(logger), m_isSqlStatistics(false), m_filtering(filtering)
{
    if (source == nullptr)
    {
        DSIErrorThrower::Throw("MetadataSourceNotFound");
    }
    // This runs before the swaps so that the source works on the caller's vector, and m_filters
    // receives what that vector holds afterwards. If it throws, only the source is deleted; the
    // columns and filters still belong to the caller.
    if (filtering)
    {
        try
        {
            source->PassdownFilters(filters);
        }
        catch (...)
        {
            delete m_source;
            m_source = nullptr;
            throw;
        }
    }
    // From here the result owns everything it was given, also if a later step fails.
    m_outputColumns.swap(outputColumns);
    m_filters.swap(filters);
    // A constructor that throws does not get its destructor run, so the raw pointers taken over
    // above have to be released here by hand.
    try
    {
        source->GetCustomColumns(m_customColumns);
        m_selectColumns.Attach(new DSIMetadataColumns(m_outputColumns, m_customColumns));
    }
    catch (...)
    {
        DeleteOwned();
        throw;
    }
}

FilteredMetadataResult::~FilteredMetadataResult()
{
    DeleteOwned();
}

void FilteredMetadataResult::DeleteOwned()
{
    // The select columns were built from the two column vectors, so they go before the columns
    // themselves are deleted.
    m_selectColumns.Clear();
    for (DSIMetadataFilter* filter : m_filters)
    {
        delete filter;
    }
    m_filters.clear();
    for (DSIOutputMetadataColumn* column : m_outputColumns)
    {
        delete column;
    }
    m_outputColumns.clear();
    delete m_source;
    // Clearing the pointer and the vectors makes a second call harmless, since deleting null does
    // nothing.
    m_source = nullptr;
    for (DSICustomMetadataColumn* column : m_customColumns)
    {
        delete column;
    }
    m_customColumns.clear();
}

uint64_t FilteredMetadataResult::BulkFetch(uint64_t, const std::vector<IBulkProcessor*>&)
{
    DSIErrorThrower::Throw("FuncNotSupported");
}

void FilteredMetadataResult::CloseCursor()
{
    m_source->CloseCursor();
}

void FilteredMetadataResult::SetDataNeeded(uint16_t column, bool needed)
{
    // The flags grow on demand: marking column 4 on an empty vector makes five entries, the first
    // four 0. Columns beyond the end read as not needed.
    if (column >= m_dataNeeded.size())
    {
        m_dataNeeded.resize(static_cast<size_t>(column) + 1, 0);
    }
    m_dataNeeded[column] = needed ? 1 : 0;
}

bool FilteredMetadataResult::GetDataNeeded(uint16_t column)
{
    return column < m_dataNeeded.size() && m_dataNeeded[column] != 0;
}

bool FilteredMetadataResult::RetrieveData(uint16_t column, SqlData* data, int64_t offset, int64_t maxSize)
{
    // This test comes before the column lookup, so the source is not asked for this cell in a
    // statistics result.
    if (m_isSqlStatistics && column == 9)
    {
        data->SetNull(true);
        return false;
    }
    if (column < m_outputColumns.size())
    {
        const DSIOutputMetadataColumn* output = m_outputColumns[column];
        // Columns without a derived id are read from the source by tag; the others are answered by
        // GetDerivedMetadata, which a subclass can override.
        if (output->GetDerivedColumnID() == DSI_DERIVED_NONE)
        {
            return m_source->GetMetadata(output->GetColumnTag(), data, offset, maxSize);
        }
        return GetDerivedMetadata(output->GetDerivedColumnID(), data, offset, maxSize);
    }
    // Custom columns are numbered on from the standard ones: with 18 standard columns, column 18
    // is custom index 0. The subtraction cannot wrap because smaller numbers have returned above.
    const size_t customIndex = column - m_outputColumns.size();
    if (customIndex < m_customColumns.size())
    {
        return m_source->GetCustomMetadata(m_customColumns[customIndex]->GetCustomMetadataColumnTag(), data, offset,
                                           maxSize);
    }
    DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(column));
}

void FilteredMetadataResult::MarkCell(uint16_t)
{
    DSIErrorThrower::Throw("CellmarkingNotSupported");
}

DSIResultType FilteredMetadataResult::GetResultType()
{
    return DSI_RESULT_SET;
}

bool FilteredMetadataResult::HasRowCount()
{
    // Asking GetRowCount and dropping the number keeps the two methods in agreement.
    uint64_t scratch = 0;
    return GetRowCount(scratch);
}

bool FilteredMetadataResult::GetRowCount(uint64_t& count)
{
    // The source's count would include rows that the filters skip, so no count is given while
    // filters remain. An empty filter list skips nothing and lets the count through.
    if (m_filtering && !m_filters.empty())
    {
        return false;
    }
    count = m_source->GetRowCount();
    // The largest 64-bit value from the source stands for an unknown count.
    return count != std::numeric_limits<uint64_t>::max();
}

IColumns* FilteredMetadataResult::GetSelectColumns()
{
    return m_selectColumns.Get();
}

bool FilteredMetadataResult::IsBulkFetchSupported(const std::set<uint32_t>&)
{
    return false;
}

void FilteredMetadataResult::SetCursorType(int32_t cursorType)
{
    if (cursorType != 0)
    {
        DSIErrorThrower::Throw("CursorTypeNotSupported", static_cast<int64_t>(cursorType));
    }
}

void FilteredMetadataResult::SetFetchRowsetSize(uint64_t)
{
}

bool FilteredMetadataResult::Move(DSIDirection direction, int64_t offset)
{
    if (!m_source->Move(direction, offset))
    {
        return false;
    }
    if (!m_filtering)
    {
        return true;
    }
    // Each rejected row is passed over by repeating the same move, until a row is accepted or the
    // source has no more.
    while (!CheckRow())
    {
        if (!m_source->Move(direction, offset))
        {
            return false;
        }
    }
    return true;
}

bool FilteredMetadataResult::CheckRow()
{
    for (DSIMetadataFilter* filter : m_filters)
    {
        // Offset 0 and size -1 ask for the whole value, because Filter judges what this call has
        // just put in the filter's holder. The first rejection ends the check, so later filters
        // may still hold an earlier row's value.
        m_source->GetMetadata(filter->GetTag(), filter->GetSqlData(), 0, -1);
        if (!filter->Filter())
        {
            return false;
        }
    }
    return true;
}

bool FilteredMetadataResult::GetDerivedMetadata(DSIDerivedMetadataColumnID id, SqlData* data, int64_t, int64_t)
{
    if (id != DSI_DERIVED_NULL)
    {
        DSIErrorThrower::Throw("InvalidDerivedColumnID");
    }
    data->SetNull(true);
    return false;
}

void FilteredMetadataResult::SetIsSqlStatistics(bool isSqlStatistics)
{
    m_isSqlStatistics = isSqlStatistics;
}

} // namespace DSI
} // namespace Kelvra
