#include "zorbel/metadata/TableCache.h"

#include "zorbel/metadata/CatalogMetadata.h"

namespace zorbel {

TableCache::TableCache(std::chrono::milliseconds expiry, CatalogMetadata* catalog)
    : ExpiringCache(expiry), m_catalog(catalog)
{
}

TableCache::~TableCache()
{
}

void TableCache::Load(const Schema& schema, std::set<Table>& tables)
{
    m_catalog->GetTablesForSchema(schema, tables);
}

} // namespace zorbel
