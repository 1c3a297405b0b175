#ifndef ZORBEL_DSI_ZRESULT_H
#define ZORBEL_DSI_ZRESULT_H

#include "zorbel/query/DeleteRow.h"
#include "zorbel/query/GuardedFlag.h"
#include "zorbel/query/ResultSet.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace Kelvra {
namespace Support {
class ILogger;
class IWarningListener;
} // namespace Support
} // namespace Kelvra

namespace ZorbelODBC {

/// The result of one command: its row store, its queue of result files, and
/// the flags through which the fetching thread and a streaming query's polling
/// and listing threads tell each other how far they are.
///
/// Lock order: the file-queue mutex first, then any flag's own mutex; no flag
/// lock is held while another lock is taken. Flags only go from false to true.
class ZResult
{
public:
    /// Files are read through the storage client (not owned); a streaming
    /// result limits the queue and grows its chunks.
    ZResult(ZCloudStorageClient* storageClient, Kelvra::Support::ILogger* logger, bool isStreaming = false);
    virtual ~ZResult();

    ZResult(const ZResult&) = delete;
    ZResult& operator=(const ZResult&) = delete;

    zorbel::ResultSet* GetRowStore() { return m_rowStore.get(); }
    bool IsStreaming() const { return m_isStreaming; }

    /// The field delimiter of the row store (0x01 for result files).
    void SetDelimiter(char delimiter);
    /// Queues a file; a streaming result first waits while 10 files are queued
    /// and the fetch goes on.
    void AddFile(const std::string& name, long long size);
    /// Queues files of a result that does not stream, before fetching starts.
    void AddFiles(const ZResultFileQueue& files);
    /// The whole inline text as rows (delimiter 0x01 when the text holds one).
    void AddRows(std::string& text, DeleteRow deleteRow);
    /// Reads the next range of the front file into the row store; false when no
    /// file is queued. Raises "QueryFailedOrCancelled" once the result failed.
    bool GetNextChunk();
    size_t GetQueuedFileCount();

    /// The command failed or was cancelled; wakes threads waiting for files.
    void SetFailed();
    bool IsFailed() const { return m_failed.Get(); }
    /// The application closed the cursor.
    void SetFetchFinished();
    bool IsFetchFinished() const { return m_fetchFinished.Get(); }
    /// No more files will be queued; wakes a waiting fetcher.
    void SetFilesComplete();
    bool IsFilesComplete() const { return m_filesComplete.Get(); }
    void SetListingDone() { m_listingDone.Set(); }
    bool IsListingDone() const { return m_listingDone.Get(); }
    void SetPollingDone() { m_pollingDone.Set(); }
    bool IsPollingDone() const { return m_pollingDone.Get(); }

    /// Where warnings of the execution go (not owned; null for none).
    void SetWarningListener(Kelvra::Support::IWarningListener* listener) { m_warningListener = listener; }
    /// The service cut the inline rows short: a warning (01000), never a
    /// silently shorter result.
    void ReportInlineTruncation();
    bool IsInlineTruncated() const { return m_inlineTruncated; }

private:
    long long NextChunkSize();

    std::unique_ptr<zorbel::ResultSet> m_rowStore;
    ZCloudStorageClient* m_storageClient;
    Kelvra::Support::ILogger* m_logger;
    const bool m_isStreaming;

    std::mutex m_filesMutex;
    std::condition_variable m_filesCondition;
    ZResultFileQueue m_files;
    long long m_fileOffset;
    long long m_streamingChunk;

    zorbel::GuardedFlag m_failed;
    zorbel::GuardedFlag m_fetchFinished;
    zorbel::GuardedFlag m_filesComplete;
    zorbel::GuardedFlag m_listingDone;
    zorbel::GuardedFlag m_pollingDone;

    Kelvra::Support::IWarningListener* m_warningListener;
    bool m_inlineTruncated;
};

} // namespace ZorbelODBC

#endif
