#ifndef ZORBEL_METADATA_ZSCHEMAONLYMETADATASOURCE_H
#define ZORBEL_METADATA_ZSCHEMAONLYMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"
#include "zorbel/metadata/CachedSetWalk.h"
#include "zorbel/metadata/SchemaCache.h"

#include <string>

namespace zorbel {
class CatalogMetadata;
}

namespace ZorbelODBC {

/// The rows of SQLTables listing schemas: the schemas of the catalog the call
/// names (its text as it stands), or of every catalog.
class ZSchemaOnlyMetadataSource : public Kelvra::DSI::DSIMetadataSource
{
public:
    ZSchemaOnlyMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                              zorbel::CatalogMetadata* metadata);
    ~ZSchemaOnlyMetadataSource() override;

    void CloseCursor() override;
    /// TABLE_SCHEM; TABLE_CAT is the catalog walked (NULL for one catalog).
    bool GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    bool Move(Kelvra::DSI::DSIDirection direction, int64_t offset) override;

private:
    CachedSetWalk<zorbel::SchemaCache, std::string, zorbel::Schema> m_walk;
};

} // namespace ZorbelODBC

#endif
