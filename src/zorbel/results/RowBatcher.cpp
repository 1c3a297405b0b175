#include "zorbel/results/RowBatcher.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zorbel {

RowBatcher::RowBatcher(ResultSet& piece, uint64_t bufferBytes, Hand hand, Kelvra::Support::ILogger* log,
                       uint64_t firstBytes) :
    m_piece(piece),
    m_bufferBytes(std::max<uint64_t>(bufferBytes, 1)),
    m_cutBytes(firstBytes == 0 ? m_bufferBytes : std::min(firstBytes, m_bufferBytes)),
    m_hand(std::move(hand)),
    m_log(log),
    m_start(0),
    m_nextCut(m_cutBytes),
    m_pending(false),
    m_pendingBytes(0),
    m_rangeHanded(0)
{
}

bool RowBatcher::Add(const char* data, size_t size)
{
    while (size > 0)
    {
        if (m_held.capacity() == 0 && m_bufferBytes != UINT64_MAX)
        {
            // A transfer hands a few KiB at a time: room for a whole buffer
            // at once, not a string grown by doubling.
            m_held.reserve(static_cast<size_t>(m_bufferBytes) + 65536);
        }
        // Every byte given is taken; while a piece waits to be handed they
        // are only kept (HandPending cuts them).
        size_t take = size;
        if (!m_pending && m_nextCut > HeldBytes())
        {
            take = static_cast<size_t>(std::min<uint64_t>(size, m_nextCut - HeldBytes()));
        }
        m_held.append(data, take);
        data += take;
        size -= take;
        if (!m_pending && HeldBytes() >= m_nextCut)
        {
            Cut(false, false);
        }
    }
    return !m_pending;
}

bool RowBatcher::Cut(bool atFileEnd, bool wait)
{
    const char* held = m_held.data() + m_start;
    const size_t available = HeldBytes();
    size_t cut = available;
    if (!atFileEnd)
    {
        // The last line end within the buffer, or else the first after it (a
        // row longer than the buffer).
        const size_t window = static_cast<size_t>(std::min<uint64_t>(available, m_nextCut));
        const void* lineFeed = memrchr(held, '\n', window);
        if (lineFeed == nullptr)
        {
            lineFeed = std::memchr(held + window, '\n', available - window);
        }
        if (lineFeed == nullptr)
        {
            // No complete row yet: the buffer grows for this one.
            m_nextCut = std::max<uint64_t>(m_nextCut, 2 * static_cast<uint64_t>(available));
            return true;
        }
        cut = static_cast<size_t>(static_cast<const char*>(lineFeed) - held) + 1;
    }
    if (cut == 0)
    {
        return true;
    }
    std::string text(held, cut);
    m_start += cut;
    if (m_start == m_held.size())
    {
        m_held.clear();
        m_start = 0;
    }
    else if (m_start > m_held.size() / 2)
    {
        // What is left is shorter than what was cut: moving it is cheap.
        m_held.erase(0, m_start);
        m_start = 0;
    }
    // Each piece twice the one before, up to the buffer: a few small ones
    // first, for the cursor's first rows.
    m_cutBytes = m_cutBytes > m_bufferBytes / 2 ? m_bufferBytes : 2 * m_cutBytes;
    m_nextCut = m_cutBytes;
    m_piece.ClearRows();
    // The piece takes the text over.
    m_pendingBytes = m_piece.AddRows(
        text, atFileEnd ? ZorbelODBC::DELETE_ROW_LAST_RANGE : ZorbelODBC::DELETE_ROW_KEEP_TRAILING, m_log);
    return HandPiece(wait);
}

bool RowBatcher::HandPiece(bool wait)
{
    if (!m_hand(m_piece, m_pendingBytes, wait))
    {
        m_pending = true;
        return false;
    }
    m_pending = false;
    m_rangeHanded += m_pendingBytes;
    m_pendingBytes = 0;
    return true;
}

bool RowBatcher::HandPending()
{
    if (!m_pending)
    {
        return false;
    }
    HandPiece(true);
    // What came while the piece waited (a store that hands a range at once).
    while (HeldBytes() >= m_nextCut)
    {
        Cut(false, true);
    }
    return true;
}

void RowBatcher::BeginRange(const ResultSet& layout)
{
    m_rangeHanded = 0;
    if (&layout != &m_piece)
    {
        m_piece.CopyLayout(layout);
    }
}

bool RowBatcher::HasCompleteRow() const
{
    return m_rangeHanded > 0 || std::memchr(m_held.data() + m_start, '\n', HeldBytes()) != nullptr;
}

void RowBatcher::EndRange(bool atFileEnd)
{
    // Whole buffers first, so that no piece is much larger than the buffer.
    while (!atFileEnd && HeldBytes() >= m_nextCut)
    {
        Cut(false, true);
    }
    while (atFileEnd && HeldBytes() > m_cutBytes && m_nextCut == m_cutBytes)
    {
        const size_t before = HeldBytes();
        Cut(false, true);
        if (HeldBytes() == before)
        {
            break;
        }
    }
    Cut(atFileEnd, true);
    Drop();
}

void RowBatcher::Drop()
{
    std::string().swap(m_held);
    m_start = 0;
    m_nextCut = m_cutBytes;
    m_pending = false;
    m_pendingBytes = 0;
}

} // namespace zorbel
