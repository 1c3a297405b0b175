#ifndef KELVRA_SUPPORT_PLATFORM_AUTOVALUEMAP_H
#define KELVRA_SUPPORT_PLATFORM_AUTOVALUEMAP_H

#include "support/platform/AutoPtr.h"

#include <map>
#include <utility>

namespace Kelvra {
namespace Support {

/// An ordered map that owns its values: destroying it (or replacing or erasing an
/// entry) deletes the values it still holds. Copies are not allowed.
template <typename Key, typename Value>
class AutoValueMap
{
public:
    typedef typename std::map<Key, Value*>::iterator iterator;
    typedef typename std::map<Key, Value*>::const_iterator const_iterator;

    AutoValueMap() = default;
    AutoValueMap(const AutoValueMap&) = delete;
    AutoValueMap& operator=(const AutoValueMap&) = delete;
    ~AutoValueMap() { DeleteClear(); }

    /// Stores the value under the key, deleting the value it replaces; if the map
    /// cannot grow, the value is deleted before the failure propagates.
    void Insert(const Key& key, Value* value)
    {
        AutoPtr<Value> held(value);
        Value*& slot = m_items[key];
        AutoPtr<Value> old(slot);
        slot = held.Detach();
    }

    /// Takes the value out of the map; the caller owns it. Empty when absent.
    AutoPtr<Value> Remove(const Key& key)
    {
        iterator it = m_items.find(key);
        if (it == m_items.end())
        {
            return AutoPtr<Value>();
        }
        AutoPtr<Value> value(it->second);
        m_items.erase(it);
        return value;
    }

    /// The value under the key, still owned by the map; null when absent.
    Value* Find(const Key& key) const
    {
        const_iterator it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second;
    }

    void DeleteClear()
    {
        for (auto& item : m_items)
        {
            delete item.second;
            item.second = nullptr;
        }
        m_items.clear();
    }

    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    std::map<Key, Value*> m_items;
};

} // namespace Support
} // namespace Kelvra

#endif
