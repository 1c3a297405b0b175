#ifndef ZORBEL_DSI_ZRESULT_H
#define ZORBEL_DSI_ZRESULT_H

#include "dsi/results/DSIResultSetColumns.h"
#include "dsi/results/DSISimpleResultSet.h"
#include "support/types/TDWType.h"
#include "zorbel/dsi/_BulkColDataPair.h"
#include "zorbel/query/DeleteRow.h"
#include "zorbel/query/GuardedFlag.h"
#include "zorbel/query/ResultSet.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ErrorException;
class ILogger;
class IWarningListener;
} // namespace Support
} // namespace Kelvra

namespace zorbel {
class Interface;
}

namespace ZorbelODBC {

/// The precision of a service type text: the number before "," or ")" inside
/// its parentheses; bare "decimal" 10, the two interval types 2, others 0.
/// Empty numbers raise "ZInvalidDataTypeError" with the text.
int16_t getPrecision(const std::string& typeText);
/// The scale of a service type text: the number between "," and ")"; bare
/// "interval day to second" 6, anything else 0.
int16_t getScale(const std::string& typeText);

/// The service driver's result set: the rows of one command, held one piece of
/// text at a time in its row store. The text comes inline with the command's
/// status, or from result files in the object store, which the result reads a
/// byte range (a chunk) at a time from the front of its file queue.
///
/// A streaming query fills the queue from its listing thread while its polling
/// thread follows the command, and the application fetches at the same time.
/// They coordinate through the queue (m_filesMutex and m_filesCondition) and
/// five flags: fetch finished, files complete, listing done and polling done,
/// each under a mutex of its own, and failed, an atomic flag set once. Whoever
/// sets a flag wakes every waiter on m_filesCondition. Every wait of the two
/// threads ends when the cursor is closed, so closing and destroying a result
/// take bounded time; a result is never freed while a thread still uses it.
///
/// Lock order: m_filesMutex first, then a flag's own mutex; no thread holds a
/// flag's mutex while it takes another lock. The query runner's mutex is
/// never held together with any of these.
class ZResult : public Kelvra::DSI::DSISimpleResultSet
{
public:
    /// Takes the row store over. Without direct execution the row store holds
    /// the columns already (the statement was prepared) and they are built at
    /// once; otherwise the query runner builds them after the command has run.
    ZResult(zorbel::ResultSet* rowStore, Kelvra::Support::ILogger* logger, bool isODBC3,
            zorbel::Interface* engineInterface, bool directExecution);
    /// Stops a streaming query's threads and waits until both have ended.
    ~ZResult() override;

    ZResult(const ZResult&) = delete;
    ZResult& operator=(const ZResult&) = delete;

    // ---- IResult

    using DSISimpleResultSet::GetRowCount;
    /// The current row's cell of the column as the column's value; true while
    /// bytes of a character or binary cell remain after the piece delivered.
    bool RetrieveData(uint16_t column, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    /// True when no result file is queued.
    bool HasRowCount() override;
    /// The rows of the result when all of them are in the row store (no file
    /// queued, no streaming, at most one piece of text read, result columns);
    /// otherwise all bits set (unknown).
    uint64_t GetRowCount() override;
    Kelvra::DSI::IColumns* GetSelectColumns() override;
    /// Every set of columns without a binary or wide-character column; those
    /// take the row path.
    bool IsBulkFetchSupported(const std::set<uint32_t>& columns) override;
    /// Converts up to rowCount rows of the current chunk (never across two)
    /// column by column and hands each processor its column's segment; 0 at
    /// the end of the result. Character cells are handed over in place. A cell
    /// that is no value of its column gets the retrieval-error length and its
    /// error goes to its processor, so only its row fails and the others arrive.
    uint64_t BulkFetch(uint64_t rowCount, const std::vector<Kelvra::DSI::IBulkProcessor*>& processors) override;
    /// Aims entry i of the bulk columns at processor i's column, with room for
    /// rowCount rows and the column's converter.
    void InitializeBulkFetch(uint64_t rowCount, const std::vector<Kelvra::DSI::IBulkProcessor*>& processors);

    // ---- Building, filled by the service client and the storage clients

    /// Builds the result columns from the row store's names and type texts;
    /// nothing when they exist already.
    void InitializeColumns();
    /// Queues a file; while streaming it waits while ten files are queued,
    /// until the fetcher takes one or the cursor is closed.
    void AddFile(const std::string& name, long long size);
    /// Queues files of a result that does not stream, before fetching starts.
    void AddFiles(const ZResultFileQueue& files);
    /// The field delimiter of the row store (0x01 for result files).
    void SetDelimiter(char delimiter);
    /// The whole inline text as the rows, one per line, the last one with or
    /// without its line feed (delimiter 0x01 when the text holds one).
    void AddRows(std::string& text, DeleteRow deleteRow);
    /// Reads the next chunk of the queued files into the row store; false when
    /// no file is left. A range without a complete row is widened; the range
    /// that ends at a file's last byte takes a last line without a line feed.
    /// Raises the failure of the command once it failed.
    bool GetNextChunk();
    /// The size of the next chunk: the download chunk size; while streaming it
    /// starts at a twentieth and grows by that up to a fifth, then the full size.
    uint32_t getCurrentChunkSize();
    size_t GetQueuedFileCount();

    zorbel::ResultSet* GetRowStore() { return m_resultSet.get(); }
    /// The current row's field of the column as it stands in the text (empty
    /// without a current row or beyond the columns).
    std::string GetCurrentFieldText(uint16_t column) const;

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
    /// Sleeps for the pause, or until the cursor is closed; true when it was.
    bool WaitForFetchFinished(std::chrono::milliseconds pause);

    /// Where warnings of the execution go (not owned; null for none).
    void SetWarningListener(Kelvra::Support::IWarningListener* listener) { m_warningListener = listener; }
    /// The service cut the inline rows short: a warning (01000), never a
    /// silently shorter result.
    void ReportInlineTruncation();
    bool IsInlineTruncated() const { return m_inlineTruncated; }

    /// The statement's cancel flag (not owned; null for none): a fetch's reads
    /// from the store are given up when the fetch is cancelled.
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_cancel = cancel; }

    /// How long closing the cursor waits for the streaming threads (301 s).
    void SetCloseWait(std::chrono::milliseconds wait) { m_closeWait = wait; }

protected:
    /// Closes the cursor: sets fetch finished, wakes every waiter and, while
    /// streaming, waits up to the close wait for both threads to end.
    void DoCloseCursor() override;
    bool MoveToNextRow() override;

private:
    /// Holding m_filesMutex: waits while the queue is empty and files may come
    /// (streaming, and no flag that ends the wait set).
    void WaitForFiles(std::unique_lock<std::mutex>& lock);
    /// Under m_filesMutex: wakes every waiter.
    void NotifyAll();
    /// Raises the stored failure, or "QueryFailedOrCancelled".
    [[noreturn]] void RaiseFailure();
    /// Waits until both streaming threads have ended, at most until the deadline
    /// when one is given; true when both have.
    bool WaitForThreads(const std::chrono::steady_clock::time_point* deadline);
    bool HasCurrentRow() const { return m_currentRowIndex < m_resultSet->GetRowCount(); }

    std::condition_variable m_filesCondition;
    zorbel::Interface* m_interface;
    Kelvra::Support::ILogger* m_log;
    std::unique_ptr<zorbel::ResultSet> m_resultSet;
    /// The row of the row store that RetrieveData and the cursor see.
    size_t m_currentRowIndex;
    Kelvra::DSI::DSIResultSetColumns m_columns;
    std::vector<Kelvra::Support::TDWType> m_columnTypes;
    ZResultFileQueue m_files;
    uint64_t m_rowsFetched;
    long long m_fileOffset;
    bool m_isODBC3;
    bool m_isStreaming;
    bool m_isDirectExecution;
    /// A move or a bulk fetch found no more rows: every later one finds none.
    bool m_atEnd;
    /// Pieces of text read into the row store (inline text or chunks).
    uint64_t m_piecesRead;
    zorbel::GuardedFlag m_fetchFinished;
    zorbel::GuardedFlag m_filesComplete;
    std::atomic<bool> m_failed;
    zorbel::GuardedFlag m_listingDone;
    zorbel::GuardedFlag m_pollingDone;
    int32_t m_maxQueuedFiles;
    int64_t m_chunkSize;
    std::mutex m_filesMutex;
    /// The command's own error, under m_filesMutex.
    std::unique_ptr<Kelvra::Support::ErrorException> m_failure;
    Kelvra::Support::IWarningListener* m_warningListener;
    bool m_inlineTruncated;
    std::chrono::milliseconds m_closeWait;
    const std::atomic<bool>* m_cancel;
    /// One entry per processor of the last bulk fetch.
    std::vector<std::unique_ptr<_BulkColDataPair> > m_bulkColumns;
};

} // namespace ZorbelODBC

#endif
