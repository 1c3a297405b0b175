/*
 * Replaces the global new and delete so that live heap bytes and their peak can be read while a
 * benchmark runs. Allocations come from malloc and are added at their usable size; releases
 * subtract the same measure, so plain and sized deletes balance.
 */
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> s_live(0);
std::atomic<long long> s_peak(0);

void Count(void* block)
{
    if (block != nullptr)
    {
        const long long size = static_cast<long long>(malloc_usable_size(block));
        const long long now = s_live.fetch_add(size) + size;
        long long peak = s_peak.load();
        // A failed exchange reloads peak, so the loop ends as soon as another thread has stored a
        // higher one.
        while (now > peak && !s_peak.compare_exchange_weak(peak, now))
        {
        }
    }
}

void Uncount(void* block)
{
    if (block != nullptr)
    {
        s_live.fetch_sub(static_cast<long long>(malloc_usable_size(block)));
    }
}
} // namespace

long long HeapCounter::LiveBytes()
{
    return s_live.load();
}

long long HeapCounter::PeakBytes()
{
    return s_peak.load();
}

// The returned figure is the base to subtract from a later PeakBytes.
long long HeapCounter::RestartPeak()
{
    const long long live = s_live.load();
    s_peak = live;
    return live;
}

void* operator new(size_t size)
{
    // malloc(0) may return null, which would be mistaken for exhaustion.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
    {
        throw std::bad_alloc();
    }
    Count(block);
    return block;
}

void* operator new[](size_t size)
{
    // Counted once, in the call it forwards to.
    return operator new(size);
}

// The replacements allocate with malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* block) noexcept
{
    // The size must be read before free ends the block.
    Uncount(block);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    Uncount(block);
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    Uncount(block);
    std::free(block);
}

void operator delete[](void* block, size_t) noexcept
{
    Uncount(block);
    std::free(block);
}
