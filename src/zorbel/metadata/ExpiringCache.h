#ifndef ZORBEL_METADATA_EXPIRINGCACHE_H
#define ZORBEL_METADATA_EXPIRINGCACHE_H

#include "zorbel/rest/PollClock.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace zorbel {

/// A map whose entries expire a fixed time after they were added (a lookup
/// does not extend their life), filled on a miss by the subclass's loader.
/// Values are shared: a caller keeps its value alive past expiry or
/// replacement for as long as it holds it.
///
/// One mutex per cache guards each lookup, add, purge and key snapshot; it is
/// never held while a value loads, so loads of different keys run in
/// parallel and two loads of one key both run (the later add wins).
template <typename Key, typename Value>
class ExpiringCache
{
public:
    typedef std::shared_ptr<Value> ValuePtr;

    explicit ExpiringCache(std::chrono::milliseconds expiry) : m_expiry(expiry), m_clock(&PollClock::Real()) {}
    virtual ~ExpiringCache() {}

    ExpiringCache(const ExpiringCache&) = delete;
    ExpiringCache& operator=(const ExpiringCache&) = delete;

    /// The key's value, loaded (without the lock) and added on a miss. A
    /// loader's error leaves the key absent and reaches the caller.
    ValuePtr get(const Key& key)
    {
        ValuePtr found = Find(key);
        if (found)
        {
            return found;
        }
        ValuePtr loaded = std::make_shared<Value>(MakeEmpty(key));
        Load(key, *loaded);
        add(key, loaded);
        found = Find(key);
        // An entry that expired or went right after its load: the loaded
        // value is still the answer.
        return found ? found : loaded;
    }

    /// The key's value when present and not expired; null otherwise.
    ValuePtr Find(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto entry = m_entries.find(key);
        if (entry == m_entries.end())
        {
            return ValuePtr();
        }
        if (IsExpired(entry->second))
        {
            m_entries.erase(entry);
            return ValuePtr();
        }
        return entry->second.m_value;
    }

    /// Replaces the key's entry by the value, stamped now; drops expired entries.
    void add(const Key& key, ValuePtr value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        PurgeLocked();
        Entry& entry = m_entries[key];
        entry.m_value = std::move(value);
        entry.m_added = m_clock->Now();
    }

    /// Drops expired entries and counts the rest.
    size_t PurgeAndCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        PurgeLocked();
        return m_entries.size();
    }

    /// The keys of the entries that have not expired.
    std::set<Key> getAllKeys()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        PurgeLocked();
        std::set<Key> keys;
        for (const auto& entry : m_entries)
        {
            keys.insert(entry.first);
        }
        return keys;
    }

    void remove(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.erase(key);
    }

    /// The clock that stamps and ages entries (not owned); set before use.
    void SetClock(PollClock* clock) { m_clock = clock; }

protected:
    /// Fills the empty value of a missed key; raises when the data cannot be had.
    virtual void Load(const Key& key, Value& value) = 0;
    /// The empty value a load starts from.
    virtual Value MakeEmpty(const Key&) { return Value(); }

private:
    struct Entry
    {
        ValuePtr m_value;
        std::chrono::steady_clock::time_point m_added;
    };

    bool IsExpired(const Entry& entry) const { return m_clock->Now() - entry.m_added >= m_expiry; }

    void PurgeLocked()
    {
        for (auto entry = m_entries.begin(); entry != m_entries.end();)
        {
            entry = IsExpired(entry->second) ? m_entries.erase(entry) : std::next(entry);
        }
    }

    const std::chrono::milliseconds m_expiry;
    PollClock* m_clock;
    std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
};

} // namespace zorbel

#endif
