#include "zorbel/metadata/ColumnCache.h"

#include "zorbel/rest/Interface.h"

namespace zorbel {

ColumnCache::ColumnCache(std::chrono::milliseconds expiry, Interface* engineInterface)
    : ExpiringCache(expiry), m_interface(engineInterface)
{
}

ColumnCache::~ColumnCache()
{
}

void ColumnCache::Load(const Table& table, TableData& data)
{
    m_interface->GetColumnsForTable(table, data);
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
