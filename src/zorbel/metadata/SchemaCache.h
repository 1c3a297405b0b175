#ifndef ZORBEL_METADATA_SCHEMACACHE_H
#define ZORBEL_METADATA_SCHEMACACHE_H

#include "zorbel/metadata/ExpiringCache.h"
#include "zorbel/metadata/Schema.h"

#include <set>
#include <string>

namespace zorbel {

class CatalogMetadata;

/// The schemas of each catalog (the empty catalog for engines without
/// catalogs), loaded through the connection's catalog metadata.
class SchemaCache : public ExpiringCache<std::string, std::set<Schema> >
{
public:
    SchemaCache(std::chrono::milliseconds expiry, CatalogMetadata* catalog);
    ~SchemaCache() override;

protected:
    void Load(const std::string& catalog, std::set<Schema>& schemas) override;

private:
    CatalogMetadata* m_catalog;
};

} // namespace zorbel

#endif
