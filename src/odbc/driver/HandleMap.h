#ifndef KELVRA_ODBC_DRIVER_HANDLEMAP_H
#define KELVRA_ODBC_DRIVER_HANDLEMAP_H

#include "odbc/driver/HandleGenerator.h"
#include "odbc/driver/HandleLookupMemo.h"
#include "support/exceptions/ErrorException.h"
#include "support/threads/CriticalSection.h"

#include <map>

namespace Kelvra {
namespace ODBC {

/// Binds handle values of one kind to their objects (not owned). Every
/// operation holds the map's lock; a one-entry cache answers repeated lookups
/// of the same handle without a search, and each thread's last answer is
/// given again without the lock while no handle has been removed since
/// (HandleLookupMemo). Every T is a pointer.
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
    virtual ~HandleMap() { HandleLookupMemo::NoteRemoval(); }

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
        const uint64_t removals = HandleLookupMemo::CurrentRemovals();
        void* recalled = HandleLookupMemo::Recall(this, handle, removals);
        if (recalled != nullptr)
        {
            return static_cast<T>(recalled);
        }
        T object = FindLocked(handle);
        if (object != T())
        {
            HandleLookupMemo::Keep(this, handle, object, removals);
        }
        return object;
    }

    /// Unregisters the value and gives it back to the generator, once.
    void Remove(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        if (m_entries.erase(handle) != 0)
        {
            HandleLookupMemo::NoteRemoval();
            m_generator.RemoveHandle(handle);
        }
        m_cachedHandle = nullptr;
        m_cachedObject = T();
    }

private:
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

    std::map<void*, T> m_entries;
    Support::CriticalSection m_lock;
    HandleGenerator<void*>& m_generator;
    void* m_cachedHandle;
    T m_cachedObject;
};

} // namespace ODBC
} // namespace Kelvra

#endif
