#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

#include "dsi/results/IColumn.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataTypeUtilities.h"

namespace Kelvra {
namespace DSI {

using Support::AutoPtr;
using Support::kelvra_wstring;

namespace {

// The OLE DB names of the ODBC referential rules; null for the rules OLE DB
// has no name for (1, restrict, among them).
const char* RuleName(int64_t rule)
{
    switch (rule)
    {
    case 0:
        return "CASCADE";
    case 2:
        return "SET NULL";
    case 3:
        return "NO ACTION";
    case 4:
        return "SET DEFAULT";
    default:
        return nullptr;
    }
}

} // namespace

ConvertingResultAdapter::ConvertingResultAdapter(const ConvertedColumn* columns, size_t count)
    : m_converted(columns), m_convertedCount(count)
{
}

void ConvertingResultAdapter::TakeResult(AutoPtr<IResult> result)
{
    m_cells.DeleteClear();
    m_columns.Clear();
    SetInnerResult(std::move(result));
    IColumns* inner = m_result->GetSelectColumns();
    AutoPtr<ColumnsMetadataAdapter> columns(new ColumnsMetadataAdapter(inner));
    bool replaced = false;
    for (size_t i = 0; i < m_convertedCount; ++i)
    {
        const ConvertedColumn& converted = m_converted[i];
        for (uint16_t index : {converted.index, converted.other})
        {
            if (m_cells.Find(index) == nullptr)
            {
                m_cells.Insert(index, new AdapterCell(*inner->GetColumn(index)->GetMetadata()));
            }
        }
        if (converted.name != nullptr)
        {
            columns->AddMappedColumn(converted.index,
                                     ColumnsMetadataAdapter::MakeColumn(converted.name, converted.sqlType,
                                                                        converted.isUnsigned, converted.nullable));
            replaced = true;
        }
    }
    if (replaced)
    {
        m_columns = std::move(columns);
    }
}

IColumns* ConvertingResultAdapter::GetSelectColumns()
{
    return m_columns.IsNull() ? m_result->GetSelectColumns() : m_columns.Get();
}

AdapterCell& ConvertingResultAdapter::Cell(uint16_t column)
{
    return *m_cells.Find(column);
}

void ConvertingResultAdapter::SetDataNeeded(uint16_t column, bool needed)
{
    m_result->SetDataNeeded(column, needed);
    for (size_t i = 0; i < m_convertedCount; ++i)
    {
        const ConvertedColumn& converted = m_converted[i];
        if (needed && converted.index == column && converted.other != column)
        {
            m_result->SetDataNeeded(converted.other, true);
        }
    }
}

bool ConvertingResultAdapter::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset,
                                           int64_t maxSize)
{
    const ConvertedColumn* converted = nullptr;
    for (size_t i = 0; i < m_convertedCount && converted == nullptr; ++i)
    {
        if (m_converted[i].index == column)
        {
            converted = &m_converted[i];
        }
    }
    if (converted == nullptr)
    {
        return m_result->RetrieveData(column, data, offset, maxSize);
    }

    AdapterCell& cell = Cell(column);
    cell.Read(*m_result, column);
    if (cell.IsNull())
    {
        AdapterCell::WriteNull(data);
        return false;
    }
    switch (converted->rule)
    {
    case CELL_INTEGER:
        AdapterCell::WriteInteger(data, cell.AsInteger());
        return false;
    case CELL_YES_NO:
        AdapterCell::WriteInteger(data, cell.IsYes() ? 1 : 0);
        return false;
    case CELL_DBTYPE:
    {
        AdapterCell& sign = Cell(converted->other);
        sign.Read(*m_result, converted->other);
        const bool isSigned = sign.AsInteger() == 0;
        AdapterCell::WriteInteger(data, Support::SqlDataTypeUtilities::GetProcessWide().GetDBTYPEForSQLType(
                                            static_cast<int16_t>(cell.AsInteger()), isSigned));
        return false;
    }
    case CELL_RULE_NAME:
    {
        const char* name = RuleName(cell.AsInteger());
        if (name == nullptr)
        {
            AdapterCell::WriteNull(data);
            return false;
        }
        return DSITypeUtilities::OutputWVarCharStringData(kelvra_wstring(name), data, offset, maxSize);
    }
    case CELL_PLUS_ONE:
        AdapterCell::WriteInteger(data, cell.AsInteger() + 1);
        return false;
    }
    return false;
}

} // namespace DSI
} // namespace Kelvra
