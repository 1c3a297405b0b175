#ifndef KELVRA_ODBC_DRIVER_HANDLEMAP_H
#define KELVRA_ODBC_DRIVER_HANDLEMAP_H

#include "odbc/driver/HandleGenerator.h"
#include "support/exceptions/ErrorException.h"
#include "support/threads/CriticalSection.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>

namespace Kelvra {
namespace ODBC {

/// Binds handle values of one kind to their objects (not owned). Every T is a
/// pointer.
///
/// Every ODBC call looks its handle up, so a lookup takes no lock and touches
/// no thread-local storage: the generator hands out small values (1, 2, 3...,
/// given-back values first), and a value below DIRECT_VALUES is an index into
/// blocks of slots. A block, once made, lives as long as the map, so a lookup
/// of any value (never issued, freed, of another kind, or a stray pointer)
/// reads memory the map owns and finds null where no object is registered.
/// Larger values (a counter run far up) live in a map under the lock.
///
/// Changes are made under the map's lock. A slot is written with release
/// order and read with acquire order, so the thread that finds an object sees
/// it as it was built before it was registered. The owner of an object
/// registers it after building it and removes it before destroying it, so a
/// lookup never yields a destroyed object unless the application frees a
/// handle while another of its threads still uses it.
template <typename T>
class HandleMap
{
public:
    /// Values 1 to DIRECT_VALUES - 1 are found without the lock.
    static constexpr size_t BLOCK_SLOTS = 256;
    static constexpr size_t BLOCK_COUNT = 256;
    static constexpr uintptr_t DIRECT_VALUES = BLOCK_SLOTS * BLOCK_COUNT;

    explicit HandleMap(HandleGenerator<void*>& generator) : m_generator(generator)
    {
        for (std::atomic<Slot*>& block : m_blocks)
        {
            block.store(nullptr, std::memory_order_relaxed);
        }
    }
    virtual ~HandleMap()
    {
        for (std::atomic<Slot*>& block : m_blocks)
        {
            delete[] block.load(std::memory_order_relaxed);
        }
    }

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
        Store(handle, object);
        return handle;
    }

    /// Registers the object under a value generated earlier.
    void Add(void* handle, T object)
    {
        Support::CriticalSectionLock lock(m_lock);
        Store(handle, object);
    }

    /// The object registered under the value, or null. Inline: every call's
    /// entry asks it.
    T Find(void* handle)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
        if (value < DIRECT_VALUES)
        {
            // Slot 0 of block 0 (the null handle) is never written.
            const Slot* block = m_blocks[value / BLOCK_SLOTS].load(std::memory_order_acquire);
            return block != nullptr ? block[value % BLOCK_SLOTS].load(std::memory_order_acquire) : T();
        }
        return FindLocked(handle);
    }

    /// Unregisters the value and gives it back to the generator, once.
    void Remove(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
        bool held = false;
        if (value < DIRECT_VALUES)
        {
            Slot* block = m_blocks[value / BLOCK_SLOTS].load(std::memory_order_relaxed);
            if (block != nullptr && value != 0)
            {
                Slot& slot = block[value % BLOCK_SLOTS];
                held = slot.load(std::memory_order_relaxed) != T();
                slot.store(T(), std::memory_order_release);
            }
        }
        else
        {
            held = m_entries.erase(handle) != 0;
        }
        if (held)
        {
            m_generator.RemoveHandle(handle);
        }
    }

private:
    typedef std::atomic<T> Slot;

    /// Under the lock.
    void Store(void* handle, T object)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
        if (value == 0)
        {
            // Never generated; a lookup of null finds nothing.
            return;
        }
        if (value >= DIRECT_VALUES)
        {
            m_entries[handle] = object;
            return;
        }
        std::atomic<Slot*>& entry = m_blocks[value / BLOCK_SLOTS];
        Slot* block = entry.load(std::memory_order_relaxed);
        if (block == nullptr)
        {
            block = new Slot[BLOCK_SLOTS];
            for (size_t i = 0; i < BLOCK_SLOTS; ++i)
            {
                block[i].store(T(), std::memory_order_relaxed);
            }
            // Published with its empty slots.
            entry.store(block, std::memory_order_release);
        }
        block[value % BLOCK_SLOTS].store(object, std::memory_order_release);
    }

    T FindLocked(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        typename std::map<void*, T>::const_iterator found = m_entries.find(handle);
        return found != m_entries.end() ? found->second : T();
    }

    std::atomic<Slot*> m_blocks[BLOCK_COUNT];
    /// The values from DIRECT_VALUES up.
    std::map<void*, T> m_entries;
    Support::CriticalSection m_lock;
    HandleGenerator<void*>& m_generator;
};

} // namespace ODBC
} // namespace Kelvra

#endif
