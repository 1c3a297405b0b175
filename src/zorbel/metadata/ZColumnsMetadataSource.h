#ifndef ZORBEL_METADATA_ZCOLUMNSMETADATASOURCE_H
#define ZORBEL_METADATA_ZCOLUMNSMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"
#include "zorbel/metadata/Table.h"
#include "zorbel/metadata/TableData.h"

#include <memory>
#include <set>

namespace zorbel {
class ColumnCache;
class CatalogMetadata;
} // namespace zorbel

namespace ZorbelODBC {

/// The rows of SQLColumns: the columns of the one table the call names, or of
/// every table; none for an empty catalog on an engine with catalogs. Types,
/// sizes and digits follow the service's type text; a decimal(p,s) column
/// reports p and s. SMALLINT columns carry 16-bit values, INTEGER ones 32-bit.
class ZColumnsMetadataSource : public Kelvra::DSI::DSIMetadataSource
{
public:
    ZColumnsMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                           zorbel::CatalogMetadata* metadata, bool isOdbc3);
    ~ZColumnsMetadataSource() override;

    /// Keeps the position: a Move after it goes on from there.
    void CloseCursor() override;
    bool GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    bool Move(Kelvra::DSI::DSIDirection direction, int64_t offset) override;

private:
    zorbel::ColumnCache& m_cache;
    int64_t m_maxCharLength;
    bool m_isOdbc3;
    bool m_allTables;
    bool m_started;
    int64_t m_column;
    int16_t m_sqlType;
    std::shared_ptr<zorbel::TableData> m_table;
    std::set<zorbel::Table> m_keys;
    std::set<zorbel::Table>::const_iterator m_key;
};

} // namespace ZorbelODBC

#endif
