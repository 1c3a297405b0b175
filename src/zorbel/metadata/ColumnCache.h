#ifndef ZORBEL_METADATA_COLUMNCACHE_H
#define ZORBEL_METADATA_COLUMNCACHE_H

#include "zorbel/metadata/ExpiringCache.h"
#include "zorbel/metadata/Table.h"
#include "zorbel/metadata/TableData.h"

namespace zorbel {

class Interface;

/// The columns of each table, loaded through the engine interface.
class ColumnCache : public ExpiringCache<Table, TableData>
{
public:
    ColumnCache(std::chrono::milliseconds expiry, Interface* engineInterface);
    ~ColumnCache() override;

protected:
    void Load(const Table& table, TableData& data) override;
    /// The table's names, no columns.
    TableData MakeEmpty(const Table& table) override;

private:
    Interface* m_interface;
};

} // namespace zorbel

#endif
