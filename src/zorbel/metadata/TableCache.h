#ifndef ZORBEL_METADATA_TABLECACHE_H
#define ZORBEL_METADATA_TABLECACHE_H

#include "zorbel/metadata/ExpiringCache.h"
#include "zorbel/metadata/Schema.h"
#include "zorbel/metadata/Table.h"

#include <set>

namespace zorbel {

class CatalogMetadata;

/// The tables of each schema, loaded through the connection's catalog metadata.
class TableCache : public ExpiringCache<Schema, std::set<Table> >
{
public:
    TableCache(std::chrono::milliseconds expiry, CatalogMetadata* catalog);
    ~TableCache() override;

protected:
    void Load(const Schema& schema, std::set<Table>& tables) override;

private:
    CatalogMetadata* m_catalog;
};

} // namespace zorbel

#endif
