#ifndef ZORBEL_METADATA_ZTABLESMETADATASOURCE_H
#define ZORBEL_METADATA_ZTABLESMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"
#include "zorbel/metadata/CachedSetWalk.h"
#include "zorbel/metadata/TableCache.h"

namespace zorbel {
class CatalogMetadata;
}

namespace ZorbelODBC {

/// The rows of SQLTables for tables: the tables of one schema when the call
/// names a catalog or schema (other than "%" or "*"), otherwise of every
/// schema; none for an empty catalog on an engine with catalogs. The framework
/// applies the call's patterns to the rows; the names it passes only decide
/// what is loaded.
class ZTablesMetadataSource : public Kelvra::DSI::DSIMetadataSource
{
public:
    ZTablesMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                          zorbel::CatalogMetadata* metadata);
    ~ZTablesMetadataSource() override;

    void CloseCursor() override;
    /// TABLE_CAT, TABLE_SCHEM, TABLE_NAME, TABLE_TYPE ("TABLE") and REMARKS (NULL).
    bool GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    bool Move(Kelvra::DSI::DSIDirection direction, int64_t offset) override;

private:
    CachedSetWalk<zorbel::TableCache, zorbel::Schema, zorbel::Table> m_walk;
};

} // namespace ZorbelODBC

#endif
