#ifndef ZORBEL_METADATA_SCHEMACACHE_H
#define ZORBEL_METADATA_SCHEMACACHE_H

#include "zorbel/metadata/ExpiringCache.h"
#include "zorbel/metadata/Schema.h"

#include <set>
#include <string>

namespace zorbel {

class Interface;

/// The schemas of each catalog (the empty catalog for engines without
/// catalogs), loaded through the engine interface.
class SchemaCache : public ExpiringCache<std::string, std::set<Schema> >
{
public:
    SchemaCache(std::chrono::milliseconds expiry, Interface* engineInterface);
    ~SchemaCache() override;

protected:
    void Load(const std::string& catalog, std::set<Schema>& schemas) override;

private:
    Interface* m_interface;
};

} // namespace zorbel

#endif
