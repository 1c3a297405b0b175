#include "zorbel/dsi/ZResult.h"

#include "support/interfaces/IWarningListener.h"
#include "zorbel/ZErrors.h"

#include <algorithm>
#include <cstring>

namespace ZorbelODBC {

namespace {

const long long FULL_CHUNK = 104857600;        // 100 MiB
const long long STREAMING_STEP = 5242880;      // 5 MiB
const long long STREAMING_LIMIT = 20971520;    // 20 MiB
const size_t STREAMING_QUEUE_LIMIT = 10;

} // namespace

ZResult::ZResult(ZCloudStorageClient* storageClient, Kelvra::Support::ILogger* logger, bool isStreaming) :
    m_rowStore(new zorbel::ResultSet()),
    m_storageClient(storageClient),
    m_logger(logger),
    m_isStreaming(isStreaming),
    m_fileOffset(0),
    m_streamingChunk(0),
    m_warningListener(nullptr),
    m_inlineTruncated(false)
{
}

ZResult::~ZResult()
{
}

void ZResult::SetDelimiter(char delimiter)
{
    m_rowStore->SetDelimiter(delimiter);
}

void ZResult::AddFile(const std::string& name, long long size)
{
    std::unique_lock<std::mutex> lock(m_filesMutex);
    if (m_isStreaming)
    {
        m_filesCondition.wait(lock, [this] {
            return m_files.size() < STREAMING_QUEUE_LIMIT || m_fetchFinished.Get() || m_failed.Get();
        });
    }
    m_files.emplace_back(name, size);
    lock.unlock();
    m_filesCondition.notify_one();
}

void ZResult::AddFiles(const ZResultFileQueue& files)
{
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        m_files.insert(m_files.end(), files.begin(), files.end());
    }
    m_filesCondition.notify_all();
}

void ZResult::AddRows(std::string& text, DeleteRow deleteRow)
{
    if (std::memchr(text.data(), '\x01', text.size()) != nullptr)
    {
        m_rowStore->SetDelimiter('\x01');
    }
    m_rowStore->ClearRows();
    m_rowStore->AddRows(text, deleteRow, m_logger);
}

long long ZResult::NextChunkSize()
{
    if (!m_isStreaming || m_streamingChunk > STREAMING_LIMIT)
    {
        return FULL_CHUNK;
    }
    m_streamingChunk += STREAMING_STEP;
    return m_streamingChunk > STREAMING_LIMIT ? FULL_CHUNK : m_streamingChunk;
}

bool ZResult::GetNextChunk()
{
    if (m_failed.Get())
    {
        zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "QueryFailedOrCancelled");
    }
    std::unique_lock<std::mutex> lock(m_filesMutex);
    while (!m_files.empty())
    {
        m_rowStore->ClearRows();
        const long long size = m_files.front().second;
        if (size <= 0)
        {
            m_files.pop_front();
            m_fileOffset = 0;
            m_filesCondition.notify_one();
            continue;
        }
        const long long end = std::min(m_fileOffset + NextChunkSize() - 1, size - 1);
        m_fileOffset += m_storageClient->Download(end, DELETE_ROW_KEEP_TRAILING, m_files, m_fileOffset,
                                                  m_rowStore.get(), m_logger);
        if (m_fileOffset >= size)
        {
            m_files.pop_front();
            m_fileOffset = 0;
            m_filesCondition.notify_one();
        }
        return m_rowStore->GetRowCount() > 0;
    }
    return false;
}

size_t ZResult::GetQueuedFileCount()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    return m_files.size();
}

void ZResult::SetFailed()
{
    m_failed.Set();
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_filesCondition.notify_all();
}

void ZResult::SetFetchFinished()
{
    m_fetchFinished.Set();
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_filesCondition.notify_all();
}

void ZResult::SetFilesComplete()
{
    m_filesComplete.Set();
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_filesCondition.notify_all();
}

void ZResult::ReportInlineTruncation()
{
    m_inlineTruncated = true;
    if (m_warningListener != nullptr)
    {
        m_warningListener->PostWarning(Kelvra::Support::DIAG_GENERAL_WARNING, zorbel::ZORBEL_MESSAGE_COMPONENT,
                                       Kelvra::Support::kelvra_wstring("ZInlineResultsTruncated"), -1, -1);
    }
}

} // namespace ZorbelODBC
