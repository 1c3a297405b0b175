#include "zorbel/metadata/TableCache.h"

#include "zorbel/rest/Interface.h"

namespace zorbel {

TableCache::TableCache(std::chrono::milliseconds expiry, Interface* engineInterface)
    : ExpiringCache(expiry), m_interface(engineInterface)
{
}

TableCache::~TableCache()
{
}

void TableCache::Load(const Schema& schema, std::set<Table>& tables)
{
    m_interface->GetTablesForSchema(schema, tables);
}

} // namespace zorbel
