#include "zorbel/metadata/SchemaCache.h"

#include "zorbel/metadata/CatalogMetadata.h"

namespace zorbel {

SchemaCache::SchemaCache(std::chrono::milliseconds expiry, CatalogMetadata* catalog)
    : ExpiringCache(expiry), m_catalog(catalog)
{
}

SchemaCache::~SchemaCache()
{
}

void SchemaCache::Load(const std::string& catalog, std::set<Schema>& schemas)
{
    m_catalog->GetSchemasForCatalog(catalog, schemas);
}

} // namespace zorbel
