/*
 * Stores one lookup per thread in a thread-local entry, which Keep overwrites and Recall answers
 * from when map, handle and removal count all match.
 */
#include "odbc/driver/HandleLookupMemo.h"

namespace Kelvra {
namespace ODBC {

namespace {

/// One thread's last lookup.
struct LookupEntry
{
    const void* m_map;
    const void* m_handle;
    void* m_object;
    uint64_t m_removals;
};

thread_local LookupEntry t_lastLookup = {nullptr, nullptr, nullptr, 0};

} // namespace

std::atomic<uint64_t> HandleLookupMemo::s_removals(0);

void* HandleLookupMemo::Recall(const void* map, const void* handle, uint64_t removals)
{
    const LookupEntry& last = t_lastLookup;
    // A kept null object reads the same as a miss, so null never tells the caller which it was.
    return last.m_map == map && last.m_handle == handle && last.m_removals == removals ? last.m_object : nullptr;
}

void HandleLookupMemo::Keep(const void* map, const void* handle, void* object, uint64_t removals)
{
    LookupEntry& last = t_lastLookup;
    last.m_map = map;
    last.m_handle = handle;
    last.m_object = object;
    last.m_removals = removals;
}

} // namespace ODBC
} // namespace Kelvra
