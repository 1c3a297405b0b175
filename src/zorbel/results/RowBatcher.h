#ifndef ZORBEL_RESULTS_ROWBATCHER_H
#define ZORBEL_RESULTS_ROWBATCHER_H

#include "zorbel/results/ResultSet.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

/// Cuts the bytes of a result file, as a ranged read hands them over, into
/// pieces of complete rows: once the text held reaches the buffer's size, its
/// complete rows go into the piece (a row store of the result's columns) and
/// on to the cursor, and the row cut in two by the buffer's end stays for the
/// next piece. A row longer than the buffer grows it for that row only (the
/// next cut is tried at twice the text held, so that a long row is not
/// scanned again for every few bytes). Memory is the buffer and the piece,
/// whatever the range's length.
///
/// The first piece may be cut smaller than the buffer, and each piece after
/// it twice the one before, up to the buffer's size: the cursor's first rows
/// then wait for a few KiB of text, not for a whole buffer, while the pieces
/// that follow are as large as ever.
///
/// Not synchronised: the one reader of the result uses it, from the sink of
/// its transfer and between its transfers.
class RowBatcher
{
public:
    /// Hands the piece's rows (`bytes` of the file, the complete rows cut
    /// from it; possibly no row at all) on. With `wait` false it may give up
    /// after a while and return false, the piece kept (the transfer is then
    /// stopped, so that a cursor that is slow to take it never holds a
    /// transfer open); with `wait` true it returns true or raises. Once
    /// handed, the piece may hold other rows (a row store to fill next).
    typedef std::function<bool(ResultSet& piece, uint64_t bytes, bool wait)> Hand;

    /// `piece` (not owned) takes the rows cut; `bufferBytes` is the text held
    /// before a cut (UINT64_MAX: one cut, at the end of each range);
    /// `firstBytes` (at most the buffer's size; 0 for the buffer's size) the
    /// text held before the first cut.
    RowBatcher(ResultSet& piece, uint64_t bufferBytes, Hand hand, Kelvra::Support::ILogger* log,
               uint64_t firstBytes = 0);

    /// The sink of a transfer (ResultFileSource::RangeSink): keeps the bytes,
    /// and cuts and hands the complete rows once the buffer is full. False
    /// when a piece could not be handed (HandPending hands it later).
    bool Add(const char* data, size_t size);
    /// Hands the piece that Add could not, and the full buffers received
    /// since, waiting as long as it takes; false when there was none.
    bool HandPending();
    /// A range begins: nothing of it is handed yet; the piece takes the
    /// columns and the delimiter of `layout` (the result's row store, whose
    /// delimiter a streaming listing sets once it knows the files).
    void BeginRange(const ResultSet& layout);
    /// True when the range read so far holds a complete row (handed or held).
    bool HasCompleteRow() const;
    /// The range ended: hands the complete rows held; with `atFileEnd` a last
    /// line without a line feed is a row too. The part of a row left after
    /// the last line feed is dropped (the next range reads it again).
    void EndRange(bool atFileEnd);
    /// Forgets what is held and not handed (after a failed read).
    void Drop();

private:
    /// Cuts the complete rows held, up to about the buffer's size (every line
    /// with `atFileEnd`), into the piece and hands them; false when they
    /// could not be handed yet.
    bool Cut(bool atFileEnd, bool wait);
    size_t HeldBytes() const { return m_held.size() - m_start; }
    bool HandPiece(bool wait);

    ResultSet& m_piece;
    uint64_t m_bufferBytes;
    /// The text held before the next cut of a row that fits: from the first
    /// piece's size, doubled at each cut, up to the buffer's.
    uint64_t m_cutBytes;
    Hand m_hand;
    Kelvra::Support::ILogger* m_log;
    /// The bytes received and not yet cut into the piece: m_held from
    /// m_start on (the text before it is cut, and dropped now and then).
    std::string m_held;
    size_t m_start;
    /// Cut once the bytes held reach this.
    uint64_t m_nextCut;
    /// The piece holds rows Add could not hand (of m_pendingBytes).
    bool m_pending;
    uint64_t m_pendingBytes;
    /// Bytes of the current range cut into pieces and handed.
    uint64_t m_rangeHanded;
};

} // namespace zorbel

#endif
