/*
 * Allocates a block's buffer and wraps it, giving null instead of an exception when the memory
 * cannot be had.
 */
#include "dsi/memory/MemoryFileBlock.h"

#include <new>

namespace Kelvra {
namespace DSI {

MemoryFileBlock* MemoryFileBlock::Create(uint64_t size)
{
    if (size > SIZE_MAX)
    {
        return nullptr;
    }
    // The empty parentheses zero the bytes, so parts of a block that were not written read as
    // zeros.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[static_cast<size_t>(size)]());
    if (buffer == nullptr)
    {
        return nullptr;
    }
    return new (std::nothrow) MemoryFileBlock(std::move(buffer), size);
}

MemoryFileBlock::MemoryFileBlock(std::unique_ptr<unsigned char[]> buffer, uint64_t size)
    : m_buffer(std::move(buffer)), m_size(size)
{
}

} // namespace DSI
} // namespace Kelvra
