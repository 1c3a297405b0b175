#ifndef ZORBEL_METADATA_EXPIRINGCACHE_H
#define ZORBEL_METADATA_EXPIRINGCACHE_H

#include "zorbel/rest/PollClock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace zorbel {

/// A map whose entries expire a fixed time after they were added (a lookup
/// does not extend their life), filled on a miss by the subclass's loader.
/// Values are shared: a caller keeps its value alive past expiry, replacement
/// or clearing for as long as it holds it.
///
/// Besides the single entries the cache records a whole listing: the keys of
/// one load of the whole list (every schema, every table, ...), valid for the
/// expiry from the moment that load began, so never longer than its entries.
/// Entries that came one by one never make a listing whole; recording a
/// listing, and each check that it is still whole, drop the entries of other
/// keys, so that walking the keys then lists every object once.
///
/// Entries are indexed by the time they were added, so that dropping the
/// expired ones costs a logarithmic step per entry dropped, never a walk of
/// the whole cache.
///
/// One mutex per cache guards each lookup, add, purge, listing step and key
/// snapshot; it is never held while a value loads, so loads of different keys
/// run in parallel and two loads of one key both run (the later add wins).
/// Clearing the cache forgets every entry and the listing; a load that began
/// before the clearing adds nothing after it.
template <typename Key, typename Value>
class ExpiringCache
{
public:
    typedef std::shared_ptr<Value> ValuePtr;

    /// The mark of one whole load: when it began, and the clearing it follows.
    struct Listing
    {
        uint64_t m_generation;
        std::chrono::steady_clock::time_point m_began;
    };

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
        const uint64_t generation = Generation();
        ValuePtr loaded = std::make_shared<Value>(MakeEmpty(key));
        Load(key, *loaded);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (generation != m_generation)
            {
                // Cleared while loading: the value answers this lookup only.
                return loaded;
            }
            AddLocked(key, loaded);
        }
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
        if (IsExpired(entry->second.m_added->first, m_clock->Now()))
        {
            EraseLocked(entry);
            return ValuePtr();
        }
        return entry->second.m_value;
    }

    /// Replaces the key's entry by the value, stamped now; drops expired entries.
    void add(const Key& key, ValuePtr value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        AddLocked(key, std::move(value));
    }

    /// Drops expired entries and counts the rest.
    size_t PurgeAndCount()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        PurgeLocked(m_clock->Now());
        return m_entries.size();
    }

    /// The keys of the entries that have not expired.
    std::set<Key> getAllKeys()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        PurgeLocked(m_clock->Now());
        std::set<Key> keys;
        for (const auto& entry : m_entries)
        {
            keys.insert(keys.end(), entry.first);
        }
        return keys;
    }

    void remove(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto entry = m_entries.find(key);
        if (entry != m_entries.end())
        {
            EraseLocked(entry);
        }
    }

    /// Drops the entries whose keys are not among the given ones.
    void KeepOnly(const std::set<Key>& keys)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        KeepOnlyLocked(keys);
    }

    /// Forgets every entry and the listing. Values already handed out stay
    /// whole for their holders; loads running meanwhile add nothing.
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_generation;
        m_entries.clear();
        m_byAge.clear();
        m_listed.reset();
    }

    /// True when a whole listing is recorded and younger than the expiry;
    /// then the entries of any other key go, so that the keys left are the
    /// listing's own.
    bool HasWholeListing()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_listed || IsExpired(m_listed->m_began, m_clock->Now()))
        {
            m_listed.reset();
            return false;
        }
        KeepOnlyLocked(m_listed->m_keys);
        return true;
    }

    /// True when a whole listing is recorded, younger than the expiry, and
    /// holds no entry under the key: the whole list had nothing there. Drops
    /// nothing.
    bool WholeListingLacks(const Key& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listed && !IsExpired(m_listed->m_began, m_clock->Now()) && m_listed->m_keys.count(key) == 0;
    }

    /// The mark a whole load takes before it asks for the list.
    Listing BeginListing()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return Listing{m_generation, m_clock->Now()};
    }

    /// Adds one entry of the whole load; nothing when the cache was cleared
    /// since the load began.
    void AddToListing(const Listing& listing, const Key& key, ValuePtr value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (listing.m_generation == m_generation)
        {
            AddLocked(key, std::move(value));
        }
    }

    /// Records the whole load's keys as the listing (valid for the expiry
    /// from the load's beginning) and drops every other entry; nothing when
    /// the cache was cleared since the load began. A load that failed part
    /// way never ends its listing: its entries serve as single ones.
    void EndListing(const Listing& listing, std::set<Key> keys)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (listing.m_generation != m_generation)
        {
            return;
        }
        KeepOnlyLocked(keys);
        m_listed.reset(new Listed{listing.m_began, std::move(keys)});
    }

    /// The clock that stamps and ages entries (not owned); set before use.
    void SetClock(PollClock* clock) { m_clock = clock; }

protected:
    /// Fills the empty value of a missed key; raises when the data cannot be had.
    virtual void Load(const Key& key, Value& value) = 0;
    /// The empty value a load starts from.
    virtual Value MakeEmpty(const Key&) { return Value(); }

private:
    typedef std::chrono::steady_clock::time_point Time;
    /// The keys by the time of their entry's add, oldest first.
    typedef std::multimap<Time, Key> Ages;

    struct Entry
    {
        ValuePtr m_value;
        /// The entry's place in the index by age (which holds the time of the add).
        typename Ages::iterator m_added;
    };
    typedef std::map<Key, Entry> Entries;

    struct Listed
    {
        Time m_began;
        std::set<Key> m_keys;
    };

    uint64_t Generation()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_generation;
    }

    bool IsExpired(Time added, Time now) const { return now - added >= m_expiry; }

    void AddLocked(const Key& key, ValuePtr value)
    {
        const Time now = m_clock->Now();
        PurgeLocked(now);
        auto found = m_entries.find(key);
        if (found == m_entries.end())
        {
            found = m_entries.emplace(key, Entry{ValuePtr(), m_byAge.end()}).first;
        }
        else
        {
            m_byAge.erase(found->second.m_added);
        }
        found->second.m_value = std::move(value);
        // Stamps grow with the clock: the new one goes last among its equals.
        found->second.m_added = m_byAge.emplace_hint(m_byAge.end(), now, key);
    }

    void EraseLocked(typename Entries::iterator entry)
    {
        m_byAge.erase(entry->second.m_added);
        m_entries.erase(entry);
    }

    /// Drops the expired entries: the oldest first, up to the first young one.
    void PurgeLocked(Time now)
    {
        while (!m_byAge.empty() && IsExpired(m_byAge.begin()->first, now))
        {
            m_entries.erase(m_byAge.begin()->second);
            m_byAge.erase(m_byAge.begin());
        }
    }

    /// Drops the entries whose keys are not among the given ones.
    void KeepOnlyLocked(const std::set<Key>& keys)
    {
        auto kept = keys.begin();
        for (auto entry = m_entries.begin(); entry != m_entries.end();)
        {
            while (kept != keys.end() && *kept < entry->first)
            {
                ++kept;
            }
            if (kept != keys.end() && !(entry->first < *kept))
            {
                ++entry;
            }
            else
            {
                m_byAge.erase(entry->second.m_added);
                entry = m_entries.erase(entry);
            }
        }
    }

    const std::chrono::milliseconds m_expiry;
    PollClock* m_clock;
    std::mutex m_mutex;
    Entries m_entries;
    Ages m_byAge;
    uint64_t m_generation = 0;
    std::unique_ptr<Listed> m_listed;
};

} // namespace zorbel

#endif
