#include "sqlengine/parsetree/PSNodeAllocator.h"

#include <new>
#include <utility>
#include <vector>

namespace Kelvra {
namespace SQLEngine {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

void* PSNodeAllocator::Allocate(size_t size)
{
    return ::operator new(size);
}

void PSNodeAllocator::Release(void* block, size_t) noexcept
{
    ::operator delete(block);
}

Support::kelvra_wstring PSNodeAllocator::TakeText() noexcept
{
    return Support::kelvra_wstring();
}

void PSNodeAllocator::KeepText(Support::kelvra_wstring&) noexcept
{
}

void PSNodeAllocator::ReleaseThreadCache() noexcept
{
}

#else

namespace {

const size_t GRANULE = 16;
const size_t CLASSES = 8; // blocks of 16 to 128 bytes
const size_t CACHE_LIMIT = 8 * 1024 * 1024;
// Texts kept: a string object holds up to 27 code units in itself; 32,768 of
// them take about 2.5 MiB.
const int SHORT_TEXT_BYTES = 64;
const size_t TEXT_LIMIT = 32768;

struct FreeBlock
{
    FreeBlock* m_next;
};

class ThreadCache
{
public:
    ThreadCache() : m_bytes(0)
    {
        for (FreeBlock*& head : m_heads)
        {
            head = nullptr;
        }
    }

    ~ThreadCache();

    void Clear() noexcept
    {
        for (FreeBlock*& head : m_heads)
        {
            while (head != nullptr)
            {
                FreeBlock* next = head->m_next;
                ::operator delete(head);
                head = next;
            }
        }
        m_bytes = 0;
        std::vector<Support::kelvra_wstring>().swap(m_texts);
    }

    void* Take(size_t sizeClass)
    {
        FreeBlock* block = m_heads[sizeClass];
        if (block == nullptr)
        {
            return ::operator new((sizeClass + 1) * GRANULE);
        }
        m_heads[sizeClass] = block->m_next;
        m_bytes -= (sizeClass + 1) * GRANULE;
        return block;
    }

    void Keep(void* memory, size_t sizeClass)
    {
        const size_t bytes = (sizeClass + 1) * GRANULE;
        if (m_bytes + bytes > CACHE_LIMIT)
        {
            ::operator delete(memory);
            return;
        }
        FreeBlock* block = static_cast<FreeBlock*>(memory);
        block->m_next = m_heads[sizeClass];
        m_heads[sizeClass] = block;
        m_bytes += bytes;
    }

    Support::kelvra_wstring TakeText() noexcept
    {
        if (m_texts.empty())
        {
            return Support::kelvra_wstring();
        }
        Support::kelvra_wstring text = std::move(m_texts.back());
        m_texts.pop_back();
        return text;
    }

    void KeepText(Support::kelvra_wstring& text) noexcept
    {
        if (m_texts.size() >= TEXT_LIMIT)
        {
            return;
        }
        try
        {
            m_texts.push_back(std::move(text));
        }
        catch (const std::bad_alloc&)
        {
            // Not kept: the string goes with its node.
        }
    }

private:
    FreeBlock* m_heads[CLASSES];
    size_t m_bytes;
    std::vector<Support::kelvra_wstring> m_texts;
};

// The thread's cache once made, and whether it is gone (the thread is ending);
// plain values, readable while the thread's other objects are destroyed.
thread_local ThreadCache* t_current = nullptr;
thread_local bool t_gone = false;

ThreadCache::~ThreadCache()
{
    Clear();
    t_current = nullptr;
    t_gone = true;
}

// The thread's cache, made at its first node; null once the thread is ending and
// its cache is gone (nodes freed then go straight back). Every node comes here:
// a made cache is one read.
inline ThreadCache* Cache()
{
    ThreadCache* current = t_current;
    if (current != nullptr || t_gone)
    {
        return current;
    }
    thread_local ThreadCache cache;
    t_current = &cache;
    return t_current;
}

size_t SizeClass(size_t size)
{
    return (size + GRANULE - 1) / GRANULE - 1;
}

} // namespace

void* PSNodeAllocator::Allocate(size_t size)
{
    const size_t sizeClass = SizeClass(size);
    ThreadCache* cache = sizeClass < CLASSES ? Cache() : nullptr;
    return cache != nullptr ? cache->Take(sizeClass) : ::operator new(size);
}

void PSNodeAllocator::Release(void* block, size_t size) noexcept
{
    const size_t sizeClass = SizeClass(size);
    ThreadCache* cache = sizeClass < CLASSES ? Cache() : nullptr;
    if (cache != nullptr)
    {
        cache->Keep(block, sizeClass);
        return;
    }
    ::operator delete(block);
}

Support::kelvra_wstring PSNodeAllocator::TakeText() noexcept
{
    ThreadCache* cache = Cache();
    return cache != nullptr ? cache->TakeText() : Support::kelvra_wstring();
}

void PSNodeAllocator::KeepText(Support::kelvra_wstring& text) noexcept
{
    if (text.IsNull() || text.GetBufferLength() > SHORT_TEXT_BYTES)
    {
        return;
    }
    if (ThreadCache* cache = Cache())
    {
        cache->KeepText(text);
    }
}

void PSNodeAllocator::ReleaseThreadCache() noexcept
{
    if (ThreadCache* cache = Cache())
    {
        cache->Clear();
    }
}

#endif

} // namespace SQLEngine
} // namespace Kelvra
