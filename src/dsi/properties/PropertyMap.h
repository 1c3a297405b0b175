#ifndef KELVRA_DSI_PROPERTYMAP_H
#define KELVRA_DSI_PROPERTYMAP_H

#include "dsi/core/DSIErrors.h"
#include "support/settings/AttributeData.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

namespace Kelvra {
namespace DSI {

/// The numbered properties of a DSI object (driver, environment, connection,
/// statement): one owned value per key.
///
/// A value handed to Set belongs to the map from then on, also when Set
/// raises; a pointer returned by Get or Find stays valid until the same key is
/// set again, taken, or the map is cleared. No lock: the owner guards the map
/// where it is shared between threads.
template <typename Key>
class PropertyMap
{
public:
    /// `notFoundKey`: the message raised (with the key's number) by Get for a
    /// key that is not stored; `owner`: the operation named when Set is handed
    /// no value ("Kelvra::DSI::DSIDriver::SetProperty").
    PropertyMap(const char* notFoundKey, const char* owner) : m_notFoundKey(notFoundKey), m_owner(owner)
    {
    }

    PropertyMap(const PropertyMap&) = delete;
    PropertyMap& operator=(const PropertyMap&) = delete;

    /// The value under the key; a key that is not stored raises the map's
    /// "not found" error.
    Support::AttributeData* Get(Key key) const
    {
        Support::AttributeData* value = Find(key);
        if (value == nullptr)
        {
            DSIErrors::RaiseForNumber(m_notFoundKey, static_cast<long long>(key));
        }
        return value;
    }

    /// The value under the key, or null when it is not stored.
    Support::AttributeData* Find(Key key) const
    {
        typename Values::const_iterator it = m_values.find(key);
        return it == m_values.end() ? nullptr : it->second.get();
    }

    bool Contains(Key key) const { return m_values.find(key) != m_values.end(); }

    std::size_t Size() const { return m_values.size(); }

    /// Stores the value, which the map owns from then on; the value stored
    /// before under the key is deleted (unless it is the same object). No value
    /// raises the null-value error naming the owner.
    void Set(Key key, Support::AttributeData* value)
    {
        std::unique_ptr<Support::AttributeData> owned(value);
        if (owned == nullptr)
        {
            DSIErrors::RaiseNullValue(m_owner);
        }
        std::unique_ptr<Support::AttributeData>& slot = m_values[key];
        if (slot.get() == owned.get())
        {
            // Storing the stored value again: it stays, once.
            owned.release();
            return;
        }
        slot = std::move(owned);
    }

    /// Removes the value under the key and hands it to the caller; null when
    /// the key is not stored.
    std::unique_ptr<Support::AttributeData> Take(Key key)
    {
        typename Values::iterator it = m_values.find(key);
        if (it == m_values.end())
        {
            return nullptr;
        }
        std::unique_ptr<Support::AttributeData> value = std::move(it->second);
        m_values.erase(it);
        return value;
    }

    /// Deletes every value of `out` and fills it with a copy of every value
    /// stored here, which the caller owns.
    void Clone(std::map<Key, Support::AttributeData*>& out) const
    {
        for (typename std::map<Key, Support::AttributeData*>::value_type& entry : out)
        {
            delete entry.second;
        }
        out.clear();
        for (const typename Values::value_type& entry : m_values)
        {
            out[entry.first] = entry.second->Clone();
        }
    }

    /// Deletes every value.
    void Clear() { m_values.clear(); }

    /// Calls `visit(key)` for every stored key, in ascending order.
    template <typename Visitor>
    void ForEachKey(Visitor visit) const
    {
        for (const typename Values::value_type& entry : m_values)
        {
            visit(entry.first);
        }
    }

private:
    typedef std::map<Key, std::unique_ptr<Support::AttributeData>> Values;

    Values m_values;
    const char* m_notFoundKey;
    const char* m_owner;
};

} // namespace DSI
} // namespace Kelvra

#endif
