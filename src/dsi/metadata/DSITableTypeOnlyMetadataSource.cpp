/*
 * Serves a list of table type names held in memory as forward-only rows, one name per row. Move
 * steps a cursor made of m_started and m_current, and GetMetadata reads the name under it, so a
 * Move has to come before the first read. CloseCursor rewinds both fields, after which the same
 * rows can be walked again.
 */
#include "dsi/metadata/DSITableTypeOnlyMetadataSource.h"

#include "dsi/utilities/DSITypeUtilities.h"
#include "dsi/results/DSIErrorThrower.h"
#include "support/types/SqlData.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSITableTypeOnlyMetadataSource::DSITableTypeOnlyMetadataSource(const DSIMetadataRestrictions& restrictions)
    : DSIMetadataSource(restrictions), m_current(0), m_started(false)
{
    m_types.push_back(kelvra_wstring("TABLE"));
    m_types.push_back(kelvra_wstring("SYSTEM TABLE"));
    m_types.push_back(kelvra_wstring("VIEW"));
}

DSITableTypeOnlyMetadataSource::DSITableTypeOnlyMetadataSource(const DSIMetadataRestrictions& restrictions,
                                                               const std::vector<kelvra_wstring>& types)
    : DSIMetadataSource(restrictions), m_types(types), m_current(0), m_started(false)
{
}

DSITableTypeOnlyMetadataSource::~DSITableTypeOnlyMetadataSource()
{
}

void DSITableTypeOnlyMetadataSource::CloseCursor()
{
    m_started = false;
    m_current = 0;
}

bool DSITableTypeOnlyMetadataSource::GetMetadata(DSIOutputMetadataColumnTag tag, SqlData* data, int64_t offset,
                                                 int64_t maxSize)
{
    if (tag != DSI_TABLE_TYPE_COLUMN_TAG)
    {
        DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(tag));
    }
    // Asked before the first or after the last row there is no item: a null cell.
    if (!m_started || m_current >= m_types.size())
    {
        data->SetNull(true);
        return false;
    }
    return DSITypeUtilities::OutputWVarCharStringData(m_types[m_current], data, offset, maxSize);
}

bool DSITableTypeOnlyMetadataSource::Move(DSIDirection direction, int64_t)
{
    if (direction != DSI_DIR_NEXT_ROW)
    {
        DSIErrorThrower::Throw("ResultSetTraverseDirNotSupported", static_cast<int64_t>(direction));
    }
    // The first call only lands on row 0. With three types, successive calls leave m_current at 0,
    // 1, 2 and 3 and return true, true, true, false; an empty list returns false at once.
    if (!m_started)
    {
        m_started = true;
        m_current = 0;
    }
    else if (m_current < m_types.size())
    {
        // Guarded by the size check, so calls after the end keep returning false and the index
        // stops at the list size.
        ++m_current;
    }
    return m_current < m_types.size();
}

} // namespace DSI
} // namespace Kelvra
