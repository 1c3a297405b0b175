#ifndef ZORBEL_METADATA_TABLECACHE_H
#define ZORBEL_METADATA_TABLECACHE_H

#include "zorbel/metadata/ExpiringCache.h"
#include "zorbel/metadata/Schema.h"
#include "zorbel/metadata/Table.h"

#include <set>

namespace zorbel {

class Interface;

/// The tables of each schema, loaded through the engine interface.
class TableCache : public ExpiringCache<Schema, std::set<Table> >
{
public:
    TableCache(std::chrono::milliseconds expiry, Interface* engineInterface);
    ~TableCache() override;

protected:
    void Load(const Schema& schema, std::set<Table>& tables) override;

private:
    Interface* m_interface;
};

} // namespace zorbel

#endif
