#ifndef KELVRA_ODBC_DRIVER_HANDLELOOKUPMEMO_H
#define KELVRA_ODBC_DRIVER_HANDLELOOKUPMEMO_H

#include <atomic>
#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// Each thread's last handle lookup (which map, which handle, what it found),
/// good while no handle has been removed from any map since: every ODBC call
/// looks its handle up, most of them the handle of the call before on the
/// same thread, and this answers them without a map's lock.
///
/// A removal, and a map's end, moves one counter that every lookup reads
/// before its search: an answer found while a removal ran is kept under the
/// older count and refused by the next lookup. The thread's entry is its own;
/// the counter is atomic.
class HandleLookupMemo
{
public:
    /// The count to find (and keep) a lookup under; read before the search.
    static uint64_t CurrentRemovals() { return s_removals.load(std::memory_order_acquire); }
    /// Called on removing a handle and on a map's end.
    static void NoteRemoval() { s_removals.fetch_add(1, std::memory_order_release); }

    /// The thread's last answer for the map and handle, or null.
    static void* Recall(const void* map, const void* handle, uint64_t removals);
    static void Keep(const void* map, const void* handle, void* object, uint64_t removals);

private:
    static std::atomic<uint64_t> s_removals;
};

} // namespace ODBC
} // namespace Kelvra

#endif
