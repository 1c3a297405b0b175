#ifndef KELVRA_DSI_MEMORYFILEBLOCK_H
#define KELVRA_DSI_MEMORYFILEBLOCK_H

#include <cstdint>
#include <memory>

namespace Kelvra {
namespace DSI {

/// One zero-filled block of a memory file, granted and charged by the memory
/// manager (its size plus MemoryFileBlock::OVERHEAD bytes) and freed only by
/// it.
class MemoryFileBlock
{
public:
    /// What the manager charges for a block beyond its bytes.
    static const uint64_t OVERHEAD = 32;

    unsigned char* GetBuffer() const { return m_buffer.get(); }
    uint64_t GetSize() const { return m_size; }

private:
    friend class MemoryManager;

    /// Null when the memory cannot be had.
    static MemoryFileBlock* Create(uint64_t size);
    MemoryFileBlock(std::unique_ptr<unsigned char[]> buffer, uint64_t size);

    std::unique_ptr<unsigned char[]> m_buffer;
    uint64_t m_size;
};

} // namespace DSI
} // namespace Kelvra

#endif
