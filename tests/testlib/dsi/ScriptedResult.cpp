#include "testlib/dsi/ScriptedResult.h"

#include "dsi/results/DSIResultSetColumns.h"
#include "dsi/results/IColumn.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"

#include <algorithm>

namespace Kelvra {
namespace Testing {

ScriptedResult::ScriptedResult(DSI::DSIResultSetColumns* columns, std::vector<std::vector<ScriptedCell>> rows) :
    m_columns(columns),
    m_rows(std::move(rows))
{
}

ScriptedResult::~ScriptedResult()
{
}

DSI::IColumns* ScriptedResult::GetSelectColumns()
{
    return m_columns.get();
}

void ScriptedResult::SetFetchRowsetSize(uint64_t rowsetSize)
{
    DSISimpleResultSet::SetFetchRowsetSize(rowsetSize);
    m_lastRowsetSize = rowsetSize;
    ++m_rowsetSizeChanges;
}

bool ScriptedResult::MoveToNextRow()
{
    if (m_next >= m_rows.size())
    {
        return false;
    }
    ++m_next;
    return true;
}

bool ScriptedResult::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    ++m_retrieveCount;
    const ScriptedCell& cell = m_rows.at(m_next - 1).at(column);
    if (cell.isNull)
    {
        data->SetNull(true);
        return false;
    }
    data->SetNull(false);
    if (m_pieceSize > 0 && (maxSize < 0 || maxSize > m_pieceSize))
    {
        maxSize = m_pieceSize;
    }
    const Support::SqlTypeMetadata& metadata = *m_columns->GetColumn(column)->GetMetadata();
    if (metadata.IsWideCharacterType())
    {
        return DSI::DSITypeUtilities::OutputConvertedStringData(cell.bytes.data(), cell.bytes.size(),
                                                                Support::ENC_UTF_8, data, offset, maxSize);
    }
    if (metadata.IsCharacterType())
    {
        return DSI::DSITypeUtilities::OutputVarCharStringData(cell.bytes, data, offset, maxSize);
    }
    if (metadata.IsBinaryType())
    {
        return DSI::DSITypeUtilities::OutputVarBinaryData(cell.bytes.data(), cell.bytes.size(), data, offset,
                                                          maxSize);
    }
    std::memcpy(data->GetBuffer(), cell.bytes.data(), std::min<size_t>(cell.bytes.size(), data->GetLength()));
    return false;
}

} // namespace Testing
} // namespace Kelvra
