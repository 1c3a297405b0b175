#include "zorbel/metadata/SchemaCache.h"

#include "zorbel/rest/Interface.h"

namespace zorbel {

SchemaCache::SchemaCache(std::chrono::milliseconds expiry, Interface* engineInterface)
    : ExpiringCache(expiry), m_interface(engineInterface)
{
}

SchemaCache::~SchemaCache()
{
}

void SchemaCache::Load(const std::string& catalog, std::set<Schema>& schemas)
{
    m_interface->GetSchemasForCatalog(catalog, schemas);
}

} // namespace zorbel
