#ifndef KELVRA_ODBC_DRIVER_HANDLEMAP_H
#define KELVRA_ODBC_DRIVER_HANDLEMAP_H

#include "odbc/driver/HandleGate.h"
#include "odbc/driver/HandleGenerator.h"
#include "support/exceptions/ErrorException.h"
#include "support/threads/ForkHeldCriticalSection.h"
#include "support/threads/ForkRegistration.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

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
/// registers it after building it and removes it before destroying it.
///
/// Each slot also counts the calls inside the driver on its handle (see
/// HandleGate): a call enters with Enter and leaves when its hold goes; a
/// call that frees the object closes the handle first (Close), which waits
/// for the calls inside to leave, and removes it (Remove) before the object
/// goes. So no object is destroyed under a call that found it through Enter,
/// also when the application frees a handle that another of its threads is
/// still using. Find, which counts nothing, serves the driver's own look-ups
/// of handles that a call already holds.
///
/// The maps are the process's, so a forked child has them as the parent's
/// threads left them at the fork, some of them in the middle of a call (a
/// free gives its value back before its own call leaves it). No thread of the
/// child is inside the driver when it begins: there every count starts from
/// nothing and every gate is open, so a value the child is given carries none
/// of its parent's calls.
template <typename T>
class HandleMap : private Support::IForkListener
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

    /// What Close found.
    enum Closing
    {
        /// Closed to new calls, and no call but the caller's own is inside.
        CLOSED,
        /// Another call is freeing the object; nothing changed.
        BUSY,
        /// The handle does not hold that object (any more).
        GONE
    };

    /// The object registered under the value, with the call counted in on it
    /// (the hold, which leaves when it goes); null, and nothing held, when no
    /// object is registered (or the call turned back at a closed handle).
    /// Waits outside while another call frees the object, as `arrival` says;
    /// the object it then finds may be another one under the same value.
    T Enter(void* handle, HandleGate::Hold& hold, HandleGate::Arrival arrival = HandleGate::WAIT_WHILE_CLOSED)
    {
        Slot* slot = FindSlot(handle);
        if (slot == nullptr || !m_gate.Admit(slot->calls, arrival, hold))
        {
            return T();
        }
        const T object = slot->object.load(std::memory_order_acquire);
        if (object == T())
        {
            hold.Release();
        }
        return object;
    }

    /// Closes the handle of `object` to new calls and waits until the calls
    /// inside it have left, all but `ownCalls` (the caller's own holds on it).
    /// Then nothing else can reach the object through the handle: the caller
    /// removes the handle before destroying it, or opens it again (Open).
    Closing Close(void* handle, T object, uint32_t ownCalls)
    {
        Slot* slot = FindSlot(handle);
        if (slot == nullptr || object == T() || slot->object.load(std::memory_order_acquire) != object)
        {
            return GONE;
        }
        if (!m_gate.BeginClose(slot->calls))
        {
            return BUSY;
        }
        // A value is registered again only after it was removed, which only
        // the call that closed it does: checked once more now that it is ours.
        if (slot->object.load(std::memory_order_acquire) != object)
        {
            m_gate.Open(slot->calls);
            return GONE;
        }
        m_gate.Drain(slot->calls, ownCalls);
        return CLOSED;
    }

    /// Opens the handle of `object` that Close closed again (its free was
    /// refused); nothing when the handle no longer holds it.
    void Open(void* handle, T object)
    {
        Slot* slot = FindSlot(handle);
        if (slot != nullptr && object != T() && slot->object.load(std::memory_order_acquire) == object)
        {
            m_gate.Open(slot->calls);
        }
    }

    /// Waits until no call frees the object under the value (after Close
    /// answered BUSY).
    void WaitWhileClosed(void* handle)
    {
        Slot* slot = FindSlot(handle);
        if (slot != nullptr)
        {
            m_gate.WaitWhileClosed(slot->calls);
        }
    }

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
        const Slot* slot = FindSlot(handle);
        return slot != nullptr ? slot->object.load(std::memory_order_acquire) : T();
    }

    /// Unregisters the value and gives it back to the generator, once; opens
    /// the handle's gate, so that the calls waiting at it find nothing there.
    void Remove(void* handle)
    {
        Support::CriticalSectionLock lock(m_lock);
        Slot* slot = FindSlotLocked(handle);
        if (slot == nullptr || handle == nullptr || slot->object.load(std::memory_order_relaxed) == T())
        {
            return;
        }
        slot->object.store(T(), std::memory_order_release);
        // Open before the value can serve another object, whose own free
        // might be closing it by then.
        m_gate.Open(slot->calls);
        m_generator.RemoveHandle(handle);
    }

private:
    struct Slot
    {
        std::atomic<T> object{T()};
        HandleGate::Count calls{0};
    };

    void PrepareFork() override {}
    void AfterForkInParent() override {}
    /// Runs before the map's lock is released in the child: the forking
    /// thread holds it, so the entries are whole.
    void AfterForkInChild() override
    {
        for (std::atomic<Slot*>& entry : m_blocks)
        {
            Slot* block = entry.load(std::memory_order_relaxed);
            for (size_t i = 0; block != nullptr && i < BLOCK_SLOTS; ++i)
            {
                block[i].calls.store(0, std::memory_order_relaxed);
            }
        }
        for (const auto& entry : m_entries)
        {
            entry.second->calls.store(0, std::memory_order_relaxed);
        }
    }

    Slot* FindSlot(void* handle)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
        if (value < DIRECT_VALUES)
        {
            // Slot 0 of block 0 (the null handle) is never written.
            Slot* block = m_blocks[value / BLOCK_SLOTS].load(std::memory_order_acquire);
            return block != nullptr ? &block[value % BLOCK_SLOTS] : nullptr;
        }
        Support::CriticalSectionLock lock(m_lock);
        return FindSlotLocked(handle);
    }

    /// Under the lock.
    Slot* FindSlotLocked(void* handle)
    {
        const uintptr_t value = reinterpret_cast<uintptr_t>(handle);
        if (value < DIRECT_VALUES)
        {
            Slot* block = m_blocks[value / BLOCK_SLOTS].load(std::memory_order_relaxed);
            return block != nullptr ? &block[value % BLOCK_SLOTS] : nullptr;
        }
        typename std::map<void*, std::unique_ptr<Slot>>::const_iterator found = m_entries.find(handle);
        return found != m_entries.end() ? found->second.get() : nullptr;
    }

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
            // Kept once made, as the blocks are: a call may still count on it.
            std::unique_ptr<Slot>& entry = m_entries[handle];
            if (entry == nullptr)
            {
                entry.reset(new Slot);
            }
            entry->object.store(object, std::memory_order_release);
            return;
        }
        std::atomic<Slot*>& entry = m_blocks[value / BLOCK_SLOTS];
        Slot* block = entry.load(std::memory_order_relaxed);
        if (block == nullptr)
        {
            block = new Slot[BLOCK_SLOTS];
            // Published with its empty slots.
            entry.store(block, std::memory_order_release);
        }
        block[value % BLOCK_SLOTS].object.store(object, std::memory_order_release);
    }

    std::atomic<Slot*> m_blocks[BLOCK_COUNT];
    /// The values from DIRECT_VALUES up; a slot stays once made (the values
    /// given back are handed out again first, so there are few).
    std::map<void*, std::unique_ptr<Slot>> m_entries;
    // Held across a fork (the generator's and the gate's locks are taken
    // under it).
    Support::ForkHeldCriticalSection m_lock{Support::FORK_RANK_OUTER_CACHES};
    HandleGenerator<void*>& m_generator;
    HandleGate m_gate;
    // Last: the map is whole before a fork can reach it.
    Support::ForkRegistration m_forkRegistration{Support::FORK_RANK_RESET, *this};
};

} // namespace ODBC
} // namespace Kelvra

#endif
