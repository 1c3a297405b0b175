#ifndef KELVRA_ODBC_DRIVER_HANDLEMAP_H
#define KELVRA_ODBC_DRIVER_HANDLEMAP_H

#include "odbc/driver/HandleGenerator.h"
#include "support/exceptions/ErrorException.h"
#include "support/threads/CriticalSection.h"

#include <atomic>
#include <cstdint>
#include <map>

namespace Kelvra {
namespace ODBC {

/// Binds handle values of one kind to their objects (not owned). Every
/// operation holds the map's lock; a one-entry cache answers repeated lookups
/// of the same handle without a search.
///
/// Every ODBC call looks its handle up, most of them the handle of the call
/// before on the same thread, so each thread also remembers its last answer
/// and gives it again without the lock while no handle of this kind has been
/// removed since (a removal, or a map's end, moves a counter all threads read).
///
/// The owner of an object registers it after building it and removes it
/// before destroying it, so a lookup never yields a destroyed object; a value
/// that the map does not hold (null, freed, or of another kind) yields null.
template <typename T>
class HandleMap
{
public:
    explicit HandleMap(HandleGenerator<void*>& generator) :
        m_generator(generator), m_cachedHandle(nullptr), m_cachedObject(nullptr)
    {
    }
    virtual ~HandleMap() { s_removals.fetch_add(1, std::memory_order_release); }

    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    /// A fresh value from the generator, not yet registered. Raises HY014
    /// "TooManyHandles" when none is left.
    void* GenerateHandle()
    {
        void* handle = m_generator.GenerateHandle();
        if (handle == nullptr)
        {
            throw Support::ErrorException(Support::DIAG_HANDLE_LIMIT_EXCEEDED, Support::ODBC_ERROR,
                                          Support::kelvra_wstring("TooManyHandles"), -1, -1);
        }
        return handle;
    }

protected:
    /// Generates a value and registers the object under it.
    void* AddNew(T object)
    {
        Support::CriticalSectionLock lock(m_lock);
        void* handle = GenerateHandle();
        m_entries[handle] = object;
        m_cachedHandle = handle;
        m_cachedObject = object;
        return handle;
    }

    /// Registers the object under a value generated earlier.
    void Add(void* handle, T object)
    {
        Support::CriticalSectionLock lock(m_lock);
        m_entries[handle] = object;
        m_cachedHandle = handle;
        m_cachedObject = object;
    }

    T Find(void* handle)
    {
        if (handle == nullptr)
        {
            return T();
        }
        // Read before the search: a removal during it leaves the answer
        // remembered under an older count, which the next lookup refuses.
        const uint64_t removals = s_removals.load(std::memory_order_acquire);
        Remembered& last = t_last;
        if (last.m_map == this && last.m_handle == handle && last.m_removals == removals)
        {
            return last.m_object;
        }
        T object = FindLocked(handle);
        if (object != T())
        {
            last.m_map = this;
            last.m_handle = handle;
            last.m_object = object;
            last.m_removals = removals;
        }
        return object;
    }

    /// Unregisters the value and gives it back to the generator, once.
    void Remove(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        if (m_entries.erase(handle) != 0)
        {
            s_removals.fetch_add(1, std::memory_order_release);
            m_generator.RemoveHandle(handle);
        }
        m_cachedHandle = nullptr;
        m_cachedObject = T();
    }

private:
    /// A thread's last answer and the removal count it was found under.
    struct Remembered
    {
        const HandleMap* m_map;
        void* m_handle;
        T m_object;
        uint64_t m_removals;
    };

    T FindLocked(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        if (handle == m_cachedHandle)
        {
            return m_cachedObject;
        }
        typename std::map<void*, T>::const_iterator found = m_entries.find(handle);
        if (found == m_entries.end())
        {
            return T();
        }
        m_cachedHandle = handle;
        m_cachedObject = found->second;
        return found->second;
    }

    /// Removals of handles of this kind from any map, and maps ended.
    static std::atomic<uint64_t> s_removals;
    static thread_local Remembered t_last;

    std::map<void*, T> m_entries;
    Support::CriticalSection m_lock;
    HandleGenerator<void*>& m_generator;
    void* m_cachedHandle;
    T m_cachedObject;
};

template <typename T>
std::atomic<uint64_t> HandleMap<T>::s_removals(0);

template <typename T>
thread_local typename HandleMap<T>::Remembered HandleMap<T>::t_last = {nullptr, nullptr, T(), 0};

} // namespace ODBC
} // namespace Kelvra

#endif
