#include "zorbel/metadata/ColumnCache.h"

#include "zorbel/metadata/CatalogMetadata.h"

namespace zorbel {

ColumnCache::ColumnCache(std::chrono::milliseconds expiry, CatalogMetadata* catalog)
    : ExpiringCache(expiry), m_catalog(catalog)
{
}

ColumnCache::~ColumnCache()
{
}

void ColumnCache::Load(const Table& table, TableData& data)
{
    m_catalog->GetColumnsForTable(table, data);
}

TableData ColumnCache::MakeEmpty(const Table& table)
{
    TableData data;
    data.m_tableName = table.m_name;
    data.m_schemaName = table.m_schema.m_name;
    data.m_catalog = table.m_schema.m_catalog;
    return data;
}

} // namespace zorbel
