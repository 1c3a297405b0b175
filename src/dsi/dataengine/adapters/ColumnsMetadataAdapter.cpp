#include "dsi/dataengine/adapters/ColumnsMetadataAdapter.h"

#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSIResultSetColumn.h"
#include "dsi/results/IColumn.h"
#include "support/interfaces/ILogger.h"
#include "support/types/SqlTypeMetadataFactory.h"

namespace Kelvra {
namespace DSI {

using Support::AutoPtr;
using Support::kelvra_wstring;

ColumnsMetadataAdapter::ColumnsMetadataAdapter(IColumns* inner) : m_inner(inner)
{
}

IColumn* ColumnsMetadataAdapter::GetColumn(uint16_t index) const
{
    IColumn* replacement = m_replacements.Find(index);
    return replacement != nullptr ? replacement : m_inner->GetColumn(index);
}

uint16_t ColumnsMetadataAdapter::GetColumnCount() const
{
    return m_inner->GetColumnCount();
}

void ColumnsMetadataAdapter::LogColumns(Support::ILogger* logger) const
{
    if (logger == nullptr)
    {
        return;
    }
    logger->LogFunctionEntrance("Kelvra::DSI", "ColumnsMetadataAdapter", "LogColumns");
    for (const auto& entry : m_replacements)
    {
        entry.second->LogColumn(logger);
    }
}

void ColumnsMetadataAdapter::AddMappedColumn(uint16_t index, AutoPtr<IColumn> column)
{
    m_replacements.Insert(index, column.Detach());
}

AutoPtr<IColumn> ColumnsMetadataAdapter::MakeColumn(const char* name, int16_t sqlType, bool isUnsigned,
                                                    int32_t nullable)
{
    AutoPtr<DSIColumnMetadata> description(new DSIColumnMetadata());
    description->label = kelvra_wstring(name);
    description->name = kelvra_wstring(name);
    description->autoUnique = false;
    description->caseSensitive = false;
    description->unnamed = false;
    description->nullable = nullable;
    description->searchable = 0;
    description->updatable = 0;
    description->columnLength = 0;
    AutoPtr<Support::SqlTypeMetadata> type(Support::SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(
        sqlType, isUnsigned, Support::TDW_BUFFER_OWNED));
    return AutoPtr<IColumn>(new DSIResultSetColumn(type, description));
}

} // namespace DSI
} // namespace Kelvra
