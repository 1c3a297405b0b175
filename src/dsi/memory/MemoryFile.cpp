/*
 * Keeps a byte stream in a map from block index to a block obtained from the memory manager. Read
 * and Write both cut their range at block borders and copy piece by piece, but Write gets missing
 * blocks as it goes, through BlockForWrite, while Read demands that they exist beforehand. Seek
 * and Extend change numbers only, so the size may cover ranges that have no block. Position and
 * size move after the copying has succeeded, and Clear, which the destructor also runs, hands the
 * blocks back to the manager they came from.
 */
#include "dsi/memory/MemoryFile.h"

#include "dsi/exceptions/DSIException.h"
#include "dsi/memory/MemoryFileBlock.h"
#include "dsi/memory/MemoryManager.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/numbers/NumberConverter.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

namespace {

// The caller passes its own __LINE__, since the macro used in here would report this helper's line
// for each refusal.
[[noreturn]] void RaiseInvalidFileArgument(const char* operation, int line)
{
    KLTHROW(Support::InvalidArgumentException(
        Support::DIAG_GENERAL_ERROR, Support::DSI_ERROR, Support::SupportError(Support::KL_ERR_INVALID_ARG),
        {kelvra_wstring(operation), kelvra_wstring(__FILE__), Support::NumberConverter::ConvertInt32ToWString(line)}));
}

} // namespace

MemoryFile::MemoryFile(uint64_t blockSize, MemoryManager* manager)
    : m_name("MemoryFile"),
      m_size(0),
      m_position(0),
      m_blockSize(blockSize),
      m_manager(manager != nullptr ? manager : MemoryManager::GetInstance())
{
    // A size of 0 would make the divisions and remainders by m_blockSize in Read and Write
    // undefined.
    if (blockSize == 0)
    {
        RaiseInvalidFileArgument("MemoryFile::MemoryFile", __LINE__);
    }
}

MemoryFile::~MemoryFile()
{
    Clear();
}

int64_t MemoryFile::Read(void* buffer, int64_t length)
{
    if (buffer == nullptr || length <= 0)
    {
        RaiseInvalidFileArgument("MemoryFile::Read", __LINE__);
    }
    // A Seek may have left the position past the end. Testing that first keeps m_size - m_position
    // below from going negative and turning into a huge unsigned count.
    if (m_position >= m_size)
    {
        return 0;
    }
    const uint64_t start = static_cast<uint64_t>(m_position);
    const uint64_t count = std::min(static_cast<uint64_t>(length), static_cast<uint64_t>(m_size - m_position));
    // Every block of the range must be there before a byte moves.
    for (uint64_t index = start / m_blockSize; index <= (start + count - 1) / m_blockSize; ++index)
    {
        if (m_blocks.count(index) == 0)
        {
            KLTHROW(DSIException(kelvra_wstring("SwapReadError")));
        }
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    uint64_t done = 0;
    // With blocks of 100 bytes, a read of 120 bytes at position 250 takes 50 bytes from offset 50
    // of block 2, then 70 bytes from the start of block 3.
    while (done < count)
    {
        const uint64_t offset = start + done;
        const uint64_t inner = offset % m_blockSize;
        const uint64_t piece = std::min(count - done, m_blockSize - inner);
        std::memcpy(out + done, m_blocks[offset / m_blockSize]->GetBuffer() + inner, static_cast<size_t>(piece));
        done += piece;
    }
    m_position += static_cast<int64_t>(count);
    return static_cast<int64_t>(count);
}

MemoryFileBlock* MemoryFile::BlockForWrite(uint64_t index)
{
    auto found = m_blocks.find(index);
    if (found != m_blocks.end())
    {
        return found->second;
    }
    MemoryFileBlock* block = m_manager->AllocateMemoryFileBlock(m_blockSize);
    // Tested before the map is touched, so that Read and Clear don't meet a null entry.
    if (block == nullptr)
    {
        KLTHROW(DSIException(kelvra_wstring("DSIMemAllocErr")));
    }
    m_blocks[index] = block;
    return block;
}

int64_t MemoryFile::Write(const void* buffer, int64_t length)
{
    if (buffer == nullptr || length < 0)
    {
        RaiseInvalidFileArgument("MemoryFile::Write", __LINE__);
    }
    if (length == 0)
    {
        return 0;
    }
    // Written as a subtraction because m_position + length could itself overflow.
    if (length > std::numeric_limits<int64_t>::max() - m_position)
    {
        // The end would not fit a file offset.
        RaiseInvalidFileArgument("MemoryFile::Write", __LINE__);
    }
    const unsigned char* in = static_cast<const unsigned char*>(buffer);
    const uint64_t start = static_cast<uint64_t>(m_position);
    const uint64_t count = static_cast<uint64_t>(length);
    uint64_t done = 0;
    while (done < count)
    {
        const uint64_t offset = start + done;
        const uint64_t inner = offset % m_blockSize;
        const uint64_t piece = std::min(count - done, m_blockSize - inner);
        MemoryFileBlock* block = BlockForWrite(offset / m_blockSize);
        std::memcpy(block->GetBuffer() + inner, in + done, static_cast<size_t>(piece));
        done += piece;
    }
    m_position += length;
    m_size = std::max(m_size, m_position);
    return length;
}

int64_t MemoryFile::Seek(int64_t offset, SeekDirection direction)
{
    int64_t base;
    int64_t sign = 1;
    switch (direction)
    {
    case SEEK_DIR_FORWARD:
        base = m_position;
        break;
    case SEEK_DIR_BACKWARD:
        base = m_position;
        sign = -1;
        break;
    case SEEK_DIR_FROM_BEGINNING:
        base = 0;
        break;
    // The offset counts back from the end: with a size of 100, an offset of 10 gives 90 and an
    // offset of -10 gives 110.
    case SEEK_DIR_FROM_END:
        base = m_size;
        sign = -1;
        break;
    default:
        RaiseInvalidFileArgument("MemoryFile::Seek", __LINE__);
    }
    int64_t target = 0;
    const bool overflows = sign > 0 ? __builtin_add_overflow(base, offset, &target)
                                    : __builtin_sub_overflow(base, offset, &target);
    if (overflows || target < 0)
    {
        m_position = 0;
        return -1;
    }
    m_position = target;
    return m_position;
}

int64_t MemoryFile::Extend(int64_t size)
{
    if (size < m_size)
    {
        return -1;
    }
    // The added range gets no blocks, so reading it before it is written fails, except where it
    // falls within a block already held.
    m_size = size;
    return m_size;
}

void MemoryFile::Clear()
{
    for (auto& entry : m_blocks)
    {
        m_manager->ReleaseBlock(entry.second);
    }
    m_blocks.clear();
    m_size = 0;
    m_position = 0;
}

} // namespace DSI
} // namespace Kelvra
