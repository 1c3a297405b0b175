#ifndef ZORBEL_METADATA_COLUMNCACHE_H
#define ZORBEL_METADATA_COLUMNCACHE_H

#include "zorbel/metadata/ExpiringCache.h"
#include "zorbel/metadata/Table.h"
#include "zorbel/metadata/TableData.h"

namespace zorbel {

class CatalogMetadata;

/// The columns of each table, loaded through the connection's catalog metadata.
class ColumnCache : public ExpiringCache<Table, TableData>
{
public:
    ColumnCache(std::chrono::milliseconds expiry, CatalogMetadata* catalog);
    ~ColumnCache() override;

protected:
    void Load(const Table& table, TableData& data) override;
    /// The table's names, no columns.
    TableData MakeEmpty(const Table& table) override;

private:
    CatalogMetadata* m_catalog;
};

} // namespace zorbel

#endif
