#ifndef ZORBEL_METADATA_CACHEDSETWALK_H
#define ZORBEL_METADATA_CACHEDSETWALK_H

#include "zorbel/metadata/Schema.h"
#include "zorbel/metadata/Table.h"

#include <memory>
#include <set>
#include <string>

namespace ZorbelODBC {

/// Whether an item of the set kept under a key is that key's own: a schema
/// of the catalog, a table of the schema. A set loaded for a key with an
/// empty name (a catalog's every schema) holds others too.
inline bool IsItemOf(const zorbel::Schema& schema, const std::string& catalog)
{
    return schema.m_catalog == catalog;
}
inline bool IsItemOf(const zorbel::Table& table, const zorbel::Schema& schema)
{
    return table.m_schema == schema;
}

/// A forward walk over the items of cached sets: either of one set, or of
/// the set of each key of a key snapshot in turn, each looked up in the cache
/// (loading on a miss) when the walk reaches its key; empty sets yield no
/// row. The walk holds each set it reads, so an entry that expires or is
/// dropped meanwhile stays whole for it. Walking every key, it yields only
/// each key's own items (IsItemOf), so that whatever a set loaded again on
/// the way holds, each item is listed once, under its own key.
template <typename Cache, typename Key, typename Item>
class CachedSetWalk
{
public:
    explicit CachedSetWalk(Cache& cache) : m_cache(cache), m_allKeys(false), m_started(false) {}

    void WalkOne(std::shared_ptr<std::set<Item> > items)
    {
        m_allKeys = false;
        m_items = std::move(items);
    }

    void WalkAll(std::set<Key> keys)
    {
        m_allKeys = true;
        m_keys = std::move(keys);
    }

    /// The next item; false after the last.
    bool Move()
    {
        if (!m_started)
        {
            m_started = true;
            if (m_allKeys)
            {
                m_key = m_keys.begin();
                if (m_key == m_keys.end())
                {
                    m_items.reset();
                    return false;
                }
                m_items = m_cache.get(*m_key);
            }
            m_item = m_items->begin();
        }
        else if (m_items && m_item != m_items->end())
        {
            ++m_item;
        }
        if (!m_items)
        {
            return false;
        }
        if (!m_allKeys)
        {
            return m_item != m_items->end();
        }
        for (;;)
        {
            while (m_item != m_items->end() && !IsItemOf(*m_item, *m_key))
            {
                ++m_item;
            }
            if (m_item != m_items->end())
            {
                return true;
            }
            if (m_key == m_keys.end() || ++m_key == m_keys.end())
            {
                return false;
            }
            m_items = m_cache.get(*m_key);
            m_item = m_items->begin();
        }
    }

    /// The next Move starts again at the first item.
    void Rewind() { m_started = false; }

    const Item* Current() const
    {
        return m_started && m_items && m_item != m_items->end() ? &*m_item : nullptr;
    }
    /// The key being walked (all-keys walks only).
    const Key* CurrentKey() const
    {
        return m_allKeys && m_started && m_key != m_keys.end() ? &*m_key : nullptr;
    }

private:
    Cache& m_cache;
    bool m_allKeys;
    bool m_started;
    std::set<Key> m_keys;
    typename std::set<Key>::const_iterator m_key;
    std::shared_ptr<std::set<Item> > m_items;
    typename std::set<Item>::const_iterator m_item;
};

} // namespace ZorbelODBC

#endif
