#ifndef ZORBEL_METADATA_ZCATALOGONLYMETADATASOURCE_H
#define ZORBEL_METADATA_ZCATALOGONLYMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"

#include <set>
#include <string>

namespace zorbel {
class CatalogMetadata;
}

namespace ZorbelODBC {

/// The rows of SQLTables listing catalogs: the engine's catalog set (none but
/// for Presto), loaded once per connection.
class ZCatalogOnlyMetadataSource : public Kelvra::DSI::DSIMetadataSource
{
public:
    ZCatalogOnlyMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                               zorbel::CatalogMetadata* metadata);
    ~ZCatalogOnlyMetadataSource() override;

    void CloseCursor() override;
    /// TABLE_CAT only.
    bool GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    bool Move(Kelvra::DSI::DSIDirection direction, int64_t offset) override;

private:
    std::set<std::string> m_catalogs;
    std::set<std::string>::const_iterator m_current;
    bool m_started;
};

} // namespace ZorbelODBC

#endif
