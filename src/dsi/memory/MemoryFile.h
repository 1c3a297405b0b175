#ifndef KELVRA_DSI_MEMORYFILE_H
#define KELVRA_DSI_MEMORYFILE_H

#include "support/files/IFile.h"

#include <cstdint>
#include <map>

namespace Kelvra {
namespace DSI {

class MemoryFileBlock;
class MemoryManager;

/// A file kept in memory, in fixed-size blocks that the memory manager grants
/// and charges: code that can spill to a swap file can spill here instead, up
/// to the manager's soft limit. Byte p lives in block p / blockSize.
///
/// Always open; Close and ReOpen change nothing. Seeking past the end is
/// allowed; writing there leaves holes, and reading a hole fails
/// ("SwapReadError"). A write the manager cannot supply a block for fails
/// ("DSIMemAllocErr") and moves neither the position nor the size (the blocks
/// already got stay). Bad arguments are "InvalidArgument". One thread at a time.
class MemoryFile : public Support::IFile
{
public:
    /// An empty file drawing blocks from the manager (the process-wide one
    /// when null). A block size of 0 is refused.
    explicit MemoryFile(uint64_t blockSize, MemoryManager* manager = nullptr);
    /// Gives every block back.
    ~MemoryFile() override;

    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool IsOpen() const override { return true; }
    bool Flush() override { return true; }
    const Support::kelvra_wstring& GetName() const override { return m_name; }
    int64_t GetPosition() override { return m_position; }
    /// The bytes read (0 at the end); a null buffer or a length of 0 or less is
    /// refused.
    int64_t Read(void* buffer, int64_t length) override;
    bool ReOpen(Support::FileOpenMode) override { return true; }
    /// The new position; -1 (and position 0) when it would fall below 0.
    int64_t Seek(int64_t offset, SeekDirection direction) override;
    /// The bytes written (all of them).
    int64_t Write(const void* buffer, int64_t length) override;
    /// Moves the end without adding blocks; -1 when that would shrink the file.
    int64_t Extend(int64_t size) override;
    /// Gives every block back; size and position become 0.
    void Clear() override;
    void Close() override {}

    int64_t GetSize() const { return m_size; }

private:
    /// The block holding byte offset, made when missing.
    MemoryFileBlock* BlockForWrite(uint64_t index);

    std::map<uint64_t, MemoryFileBlock*> m_blocks;
    Support::kelvra_wstring m_name;
    int64_t m_size;
    int64_t m_position;
    uint64_t m_blockSize;
    MemoryManager* m_manager;
};

} // namespace DSI
} // namespace Kelvra

#endif
