#include "dsi/results/DSISimpleResultSet.h"

#include "dsi/results/DSIErrorThrower.h"
#include "dsi/results/IColumns.h"

namespace Kelvra {
namespace DSI {

DSISimpleResultSet::DSISimpleResultSet() : m_hasStartedFetch(false), m_currentRow(0)
{
}

DSISimpleResultSet::~DSISimpleResultSet()
{
}

void DSISimpleResultSet::CountRow()
{
    // Counted before the row is fetched, whatever the outcome: after a Move that
    // finds no row the counter stands one past the last row.
    if (!m_hasStartedFetch)
    {
        m_hasStartedFetch = true;
        m_currentRow = 0;
    }
    else
    {
        ++m_currentRow;
    }
}

uint64_t DSISimpleResultSet::BulkFetch(uint64_t rowsetSize, const std::vector<IBulkProcessor*>& processors)
{
    CountRow();
    const uint64_t fetched = DoBulkFetch(rowsetSize, processors);
    if (fetched != 0)
    {
        m_currentRow += fetched - 1;
    }
    return fetched;
}

void DSISimpleResultSet::CloseCursor()
{
    m_hasStartedFetch = false;
    m_currentRow = 0;
    DoCloseCursor();
}

void DSISimpleResultSet::SetDataNeeded(uint16_t column, bool needed)
{
    if (column >= m_dataNeeded.size())
    {
        IColumns* columns = GetSelectColumns();
        size_t count = columns != nullptr ? columns->GetColumnCount() : 0;
        // An index past the reported columns still gets a flag rather than a write
        // outside the vector.
        if (count <= column)
        {
            count = static_cast<size_t>(column) + 1;
        }
        m_dataNeeded.resize(count, 0);
    }
    m_dataNeeded[column] = needed ? 1 : 0;
}

bool DSISimpleResultSet::GetDataNeeded(uint16_t column)
{
    return column < m_dataNeeded.size() && m_dataNeeded[column] != 0;
}

void DSISimpleResultSet::MarkCell(uint16_t)
{
    DSIErrorThrower::Throw("CellmarkingNotSupported");
}

DSIResultType DSISimpleResultSet::GetResultType()
{
    return DSI_RESULT_SET;
}

bool DSISimpleResultSet::IsBulkFetchSupported(const std::set<uint32_t>&)
{
    return false;
}

void DSISimpleResultSet::SetCursorType(int32_t cursorType)
{
    if (cursorType != 0)
    {
        DSIErrorThrower::Throw("CursorTypeNotSupported", static_cast<int64_t>(cursorType));
    }
}

void DSISimpleResultSet::SetFetchRowsetSize(uint64_t)
{
}

bool DSISimpleResultSet::Move(DSIDirection direction, int64_t)
{
    if (direction != DSI_DIR_NEXT_ROW)
    {
        DSIErrorThrower::Throw("ResultSetTraverseDirNotSupported", static_cast<int64_t>(direction));
    }
    CountRow();
    return MoveToNextRow();
}

uint64_t DSISimpleResultSet::DoBulkFetch(uint64_t, const std::vector<IBulkProcessor*>&)
{
    DSIErrorThrower::Throw("FuncNotSupported");
}

} // namespace DSI
} // namespace Kelvra
