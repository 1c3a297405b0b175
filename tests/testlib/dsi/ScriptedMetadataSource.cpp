/*
 * Serves scripted catalog rows through the metadata source interface and counts its use in an
 * optional Log. Move sets the current row, GetMetadata and GetCustomMetadata read from it, and
 * CloseCursor rewinds for another pass. The public switches change behaviour for a test and must
 * be set before the call they affect. The destructor still writes to the Log, so the Log must
 * outlive the source.
 */
#include "testlib/dsi/ScriptedMetadataSource.h"

#include "dsi/metadata/DSIMetadataFilter.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSICustomMetadataColumn.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <string>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace Kelvra {
namespace Testing {

ScriptedMetadataSource::ScriptedMetadataSource(const DSIMetadataRestrictions& restrictions,
                                               std::vector<ScriptedRow> rows, Log* log)
    : DSIMetadataSource(restrictions), m_rows(std::move(rows)), m_log(log), m_position(0), m_started(false)
{
    if (m_log != nullptr)
    {
        m_log->restrictions = restrictions;
    }
}

ScriptedMetadataSource::~ScriptedMetadataSource()
{
    // Filters taken in PassdownFilters belong to this source, so they are freed here.
    for (DSIMetadataFilter* filter : m_takenFilters)
    {
        delete filter;
    }
    if (m_log != nullptr)
    {
        ++m_log->destroyed;
    }
}

void ScriptedMetadataSource::CloseCursor()
{
    // Clearing the flag makes the next Move land on row 0 instead of stepping to row 1.
    m_started = false;
    m_position = 0;
    if (m_log != nullptr)
    {
        ++m_log->closes;
    }
}

void ScriptedMetadataSource::WriteCell(const ScriptedCatalogCell& cell, SqlData* data)
{
    switch (cell.kind)
    {
    case ScriptedCatalogCell::TEXT:
        DSITypeUtilities::OutputWVarCharStringData(cell.text, data, 0, -1);
        break;
    case ScriptedCatalogCell::INT16:
        // The number in the width of the column's type.
        data->SetNull(false);
        // A scripted 1 takes one byte for SQL_BIT, four for SQL_INTEGER and two in the default
        // case.
        switch (data->GetMetadata()->GetSqlType())
        {
        case SQL_BIT:
        case SQL_TINYINT:
        {
            const int8_t narrow = static_cast<int8_t>(cell.number);
            std::memcpy(data->GetBuffer(), &narrow, sizeof(narrow));
            break;
        }
        case SQL_INTEGER:
        {
            const int32_t wide = cell.number;
            std::memcpy(data->GetBuffer(), &wide, sizeof(wide));
            break;
        }
        default:
            std::memcpy(data->GetBuffer(), &cell.number, sizeof(cell.number));
            break;
        }
        break;
    default:
        data->SetNull(true);
        break;
    }
}

bool ScriptedMetadataSource::GetMetadata(DSIOutputMetadataColumnTag tag, SqlData* data, int64_t, int64_t)
{
    if (m_log != nullptr)
    {
        ++m_log->cellReads;
    }
    // at() throws std::out_of_range when there is no current row, as with an empty script or after
    // the last row.
    const ScriptedRow& row = m_rows.at(m_position);
    const auto it = row.find(tag);
    // A tag missing from the row yields a default cell, which is written as NULL.
    WriteCell(it == row.end() ? ScriptedCatalogCell() : it->second, data);
    return false;
}

bool ScriptedMetadataSource::GetCustomMetadata(uint16_t tag, SqlData* data, int64_t, int64_t)
{
    if (tag != customTag)
    {
        return DSIMetadataSource::GetCustomMetadata(tag, data, 0, -1);
    }
    const std::string text = "custom" + std::to_string(m_position);
    DSITypeUtilities::OutputWVarCharStringData(kelvra_wstring(text), data, 0, -1);
    return false;
}

uint64_t ScriptedMetadataSource::GetRowCount()
{
    return reportRowCount ? m_rows.size() : DSIMetadataSource::GetRowCount();
}

void ScriptedMetadataSource::GetCustomColumns(std::vector<DSICustomMetadataColumn*>& columns)
{
    if (customTag != 0)
    {
        DSIColumnMetadata* metadata = new DSIColumnMetadata();
        metadata->name = kelvra_wstring("CUSTOM");
        columns.push_back(new DSICustomMetadataColumn(
            SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, TDW_BUFFER_OWNED),
            metadata, customTag));
    }
    // Comes after the push, so with customTag set the caller's list already holds a column when
    // the exception leaves.
    if (failOnCustomColumns)
    {
        throw ErrorException(DIAG_GENERAL_ERROR, DSI_ERROR, kelvra_wstring("ScriptedFailure"), -1, -1);
    }
}

void ScriptedMetadataSource::PassdownFilters(std::vector<DSIMetadataFilter*>& filters)
{
    if (takeAllFilters)
    {
        m_takenFilters.insert(m_takenFilters.end(), filters.begin(), filters.end());
        // Emptying the caller's list leaves each taken filter with one owner.
        filters.clear();
    }
}

// Ignores direction and offset and steps forward by one. With two rows, calls give row 0, row 1,
// then false; the position stays at 2, so further calls return false until CloseCursor.
bool ScriptedMetadataSource::Move(DSIDirection, int64_t)
{
    if (!m_started)
    {
        m_started = true;
        m_position = 0;
    }
    else if (m_position < m_rows.size())
    {
        ++m_position;
    }
    return m_position < m_rows.size();
}

} // namespace Testing
} // namespace Kelvra
