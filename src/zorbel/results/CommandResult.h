#ifndef ZORBEL_RESULTS_COMMANDRESULT_H
#define ZORBEL_RESULTS_COMMANDRESULT_H

#include "support/threads/ThreadRegistry.h"
#include "zorbel/results/ChunkReader.h"
#include "zorbel/results/DeleteRow.h"
#include "zorbel/results/GuardedFlag.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/results/RowBatcher.h"
#include "zorbel/storage/ResultFileSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Kelvra {
namespace Support {
class ErrorException;
class ILogger;
class IWarningListener;
} // namespace Support
} // namespace Kelvra

namespace zorbel {

/// The rows of one command as they arrive: its row store, which holds one
/// piece of text at a time (the inline rows, or a chunk of a result file), and
/// its result files, queued with their sizes and read a byte range at a time
/// from the front of the queue through the store that holds them
/// (ResultFileSource). The cursor over it (dsi/ZResult) moves from chunk to
/// chunk with GetNextChunk.
///
/// A streaming query fills the queue from its listing thread while its polling
/// thread follows the command, and the application fetches at the same time.
/// They coordinate through the queue (m_filesMutex and m_filesCondition) and
/// five flags: fetch finished, files complete, listing done and polling done,
/// each under a mutex of its own, and failed, an atomic flag set once. Whoever
/// sets a flag wakes every waiter on m_filesCondition. Every wait of the two
/// threads ends when the fetch is finished, so finishing and destroying a
/// result take bounded time; a result is never freed while a thread still uses
/// it.
///
/// A read takes the queue's front file, the file offset and the chunk size
/// under the queue's mutex and reads the range without it: there is one
/// reader at a time, which alone moves the offset and pops the front. When
/// there are files to read, a ChunkReader reads them on a thread of its own,
/// ahead of the cursor: a range's bytes go, as they arrive, into a buffer of
/// a few MiB (RowBatcher), whose complete rows are handed over as soon as it
/// is full, so that the first rows come after the first buffer, not the
/// whole range, and the memory held is the buffer's, not the range's. The
/// first pieces are smaller (64 KiB, then twice the one before up to the
/// buffer): the execution, which waits for the first piece, and the first
/// fetch wait for the transfer of a few KiB, not of a whole buffer. The
/// cursor takes the pieces over whole with GetNextChunk (it reads through a
/// pointer to its row store). The reader belongs to the fetching thread: it is
/// stopped when the fetch is finished and joined there or at destruction,
/// after the flag that ends its waits for files is set. A read that fails
/// ends the reader after the rows before it; the next GetNextChunk reads
/// again from the first byte not yet handed over.
///
/// Lock order: m_filesMutex first, then a flag's own mutex; no thread holds a
/// flag's mutex while it takes another lock. The query runner's mutex is
/// never held together with any of these.
class CommandResult
{
public:
    static const int64_t DEFAULT_CHUNK_SIZE = 104857600; // 100 MiB
    /// The text a reader holds before it hands its complete rows over.
    static const uint64_t DEFAULT_BUFFER_BYTES = 2097152; // 2 MiB
    /// The text of the first piece handed over; each next one twice as much,
    /// up to the buffer's size.
    static const uint64_t DEFAULT_FIRST_PIECE_BYTES = 65536; // 64 KiB

    /// Takes the row store over. `source` (not owned; null for none) reads the
    /// result files; `downloadChunkSize` is the bytes of a file read at a time.
    CommandResult(ResultSet* rowStore, Kelvra::Support::ILogger* logger, ResultFileSource* source,
                  int64_t downloadChunkSize = DEFAULT_CHUNK_SIZE);
    /// Finishes the fetch and, while streaming, waits until both threads of
    /// the query have ended.
    virtual ~CommandResult();

    CommandResult(const CommandResult&) = delete;
    CommandResult& operator=(const CommandResult&) = delete;

    /// Builds what the result shows of its columns once the row store has
    /// them (after a command that ran without a prepare); the cursor's work,
    /// nothing here.
    virtual void InitializeColumns() {}

    // ---- Rows and files

    ResultSet* GetRowStore() { return m_resultSet.get(); }
    /// The field delimiter of the row store (0x01 for result files).
    void SetDelimiter(char delimiter);
    /// The whole inline text as the rows, one per line, the last one with or
    /// without its line feed (delimiter 0x01 when the text holds one; a row of
    /// one column is its whole line, tabs and 0x01 included).
    void AddRows(std::string& text, ZorbelODBC::DeleteRow deleteRow);
    /// While streaming, the rows that the command's final status carries
    /// inline (the command wrote no result files): the fetch takes them, as
    /// AddRows does, once no file is left to read. Given before the runner
    /// says the command is done, so that the listing cannot end before them;
    /// `truncated` posts the warning of a cut inline result when they are taken.
    void SetStreamedInlineRows(std::string& text, bool truncated);
    /// Queues a file; while streaming it waits while ten files are queued,
    /// until the fetcher takes one or the fetch is finished.
    void AddFile(const std::string& name, long long size);
    /// Queues files of a result that does not stream, before fetching starts.
    void AddFiles(const ZResultFileQueue& files);
    size_t GetQueuedFileCount();
    /// Puts the next piece of rows of the queued files into the row store
    /// (read ahead, once there are files); false when no file is left. A
    /// range without a complete row is widened; the range that ends at a
    /// file's last byte takes a last line without a line feed. Raises the
    /// failure of the command once it failed, and raises when the fetch's call
    /// is cancelled or its time runs out while it waits for the reader.
    bool GetNextChunk();
    /// Reads the next range that holds rows into `rows`, a row store with
    /// this result's columns and delimiter, whole, on the calling thread (when
    /// no thread can read ahead). It holds only complete rows when it returns
    /// true. One reader at a time.
    bool ReadNextChunk(ResultSet& rows);
    /// The size of the next chunk: the download chunk size, streaming or not.
    uint32_t getCurrentChunkSize();
    /// The text the reader holds before it hands rows over (a test's small
    /// buffers); before the first fetch.
    void SetBufferBytes(uint64_t bytes) { m_bufferBytes = bytes; }
    /// The text of the first piece (at most the buffer's size); before the
    /// first fetch.
    void SetFirstPieceBytes(uint64_t bytes) { m_firstPieceBytes = bytes; }
    /// How long a transfer waits for the cursor to take the piece before it
    /// (1 s): after that it stops, and the range goes on with a new request
    /// from the next byte once the cursor took it, so that a slow
    /// application never holds a store's connection idle.
    void SetHandStallLimit(std::chrono::milliseconds limit) { m_handStallLimit = limit; }
    /// Pieces of text read into the row store (inline text or chunks).
    uint64_t GetPiecesRead() const { return m_piecesRead.load(); }
    /// True once the row store holds the last piece of rows the reader ahead
    /// of the cursor hands over: its files are read to their end and no
    /// further file can come (the result does not stream, or its listing is
    /// done). The fetching thread's.
    bool HoldsLastPiece() const;

    // ---- Streaming coordination

    /// Set by the query runner before its threads start.
    void SetStreaming(bool isStreaming) { m_isStreaming = isStreaming; }
    bool IsStreaming() const { return m_isStreaming; }
    /// The command failed or was cancelled: the next fetch raises `cause` (the
    /// command's own error), or "QueryFailedOrCancelled" without one. The first
    /// cause is kept. Wakes every waiter.
    void SetFailed(const Kelvra::Support::ErrorException* cause = nullptr);
    bool IsFailed() const { return m_failed.load(); }
    bool IsFetchFinished() const { return m_fetchFinished.Get(); }
    /// No further file will be queued; wakes a waiting fetcher.
    void SetFilesComplete();
    bool IsFilesComplete() const { return m_filesComplete.Get(); }
    void SetListingDone();
    bool IsListingDone() const { return m_listingDone.Get(); }
    void SetPollingDone();
    bool IsPollingDone() const { return m_pollingDone.Get(); }
    /// Sleeps for the pause, or until the fetch is finished; true when it is.
    /// With `orPollingDone`, the sleep also ends once polling is done (the
    /// command ended, so its last files are there to list).
    bool WaitForFetchFinished(std::chrono::milliseconds pause, bool orPollingDone = false);
    /// Sets fetch finished, wakes every waiter and stops the reader ahead of
    /// the cursor; while streaming, waits up to the close wait for both
    /// threads to end.
    void FinishFetch();

    /// Where warnings of the execution go (not owned; null for none).
    void SetWarningListener(Kelvra::Support::IWarningListener* listener) { m_warningListener = listener; }
    /// The service cut the inline rows short: a warning (01000), never a
    /// silently shorter result.
    void ReportInlineTruncation();
    bool IsInlineTruncated() const { return m_inlineTruncated; }

    /// The statement's cancel flag (not owned; null for none): a fetch's reads
    /// from the store are given up when the fetch is cancelled.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_cancel = cancel; }

    /// How long finishing the fetch waits for the streaming threads (301 s).
    void SetCloseWait(std::chrono::milliseconds wait) { m_closeWait = wait; }

protected:
    /// Raises the stored failure, or "QueryFailedOrCancelled".
    [[noreturn]] void RaiseFailure();

    Kelvra::Support::ILogger* m_log;

private:
    /// Reads the next range of the front file (or drops an empty file),
    /// handing its rows over through `pieces` as its bytes arrive; false when
    /// no file is left.
    bool ReadNextRange(RowBatcher& pieces);
    /// Holding m_filesMutex: waits while the queue is empty and files may come
    /// (streaming, and no flag that ends the wait set).
    void WaitForFiles(std::unique_lock<std::mutex>& lock);
    /// Starts the reader ahead of the cursor when there are files to read;
    /// false when there are none, or no thread can be started (the chunks are
    /// then read in the cursor's calls).
    bool StartReading();
    /// The rows of `bytes` of the front file are handed over: the file
    /// offset moves on, and a file read to its end leaves the queue.
    void Consumed(uint64_t bytes);
    /// No byte of a file is left to read and no file can come.
    bool IsReadToEnd();
    /// The streamed inline rows into the row store, once; false without any.
    bool TakeStreamedInlineRows();
    /// Waits until both streaming threads have ended, at most until the deadline
    /// when one is given; true when both have.
    bool WaitForThreads(const std::chrono::steady_clock::time_point* deadline);

    std::condition_variable m_filesCondition;
    std::unique_ptr<ResultSet> m_resultSet;
    ResultFileSource* m_source;
    int64_t m_downloadChunkSize;
    ZResultFileQueue m_files;
    long long m_fileOffset;
    bool m_isStreaming;
    /// Pieces of text read into the row store (inline text or chunks).
    std::atomic<uint64_t> m_piecesRead;
    GuardedFlag m_fetchFinished;
    GuardedFlag m_filesComplete;
    std::atomic<bool> m_failed;
    GuardedFlag m_listingDone;
    GuardedFlag m_pollingDone;
    int32_t m_maxQueuedFiles;
    std::mutex m_filesMutex;
    /// The command's own error, under m_filesMutex.
    std::unique_ptr<Kelvra::Support::ErrorException> m_failure;
    /// The streamed inline rows until taken, under m_filesMutex.
    std::string m_streamedInline;
    bool m_hasStreamedInline;
    bool m_streamedInlineTruncated;
    Kelvra::Support::IWarningListener* m_warningListener;
    bool m_inlineTruncated;
    std::chrono::milliseconds m_closeWait;
    const std::atomic<bool>* m_cancel;
    uint64_t m_bufferBytes;
    uint64_t m_firstPieceBytes;
    std::chrono::milliseconds m_handStallLimit;
    /// The reader's piece waiting to be handed is counted (Consumed) already.
    bool m_pieceCounted;
    /// The reader's piece to fill and its buffer; they outlive the reader.
    std::unique_ptr<ResultSet> m_readerPiece;
    std::unique_ptr<RowBatcher> m_pieces;
    /// The reader the pieces go to; its own thread's.
    ChunkReader* m_handTo;
    /// Pieces with rows handed over (the reader's thread) and taken (the
    /// fetching thread), counted across readers.
    uint64_t m_piecesHanded;
    uint64_t m_piecesTaken;
    /// The number of the piece after which no rows come (0 while not known);
    /// stored before that piece is handed, so the taker sees it.
    std::atomic<uint64_t> m_lastPiece;
    /// Reads the rows ahead of the cursor; null until the first fetch, and
    /// for a result without files.
    std::unique_ptr<ChunkReader> m_reader;
    /// Wakes the streaming threads' waits when the process ends; goes first.
    Kelvra::Support::ThreadRegistry::Stopper m_exitStopper;
};

} // namespace zorbel

#endif
