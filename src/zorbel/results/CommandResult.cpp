#include "zorbel/results/CommandResult.h"

#include "dsi/exceptions/OperationCanceledException.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/interfaces/IWarningListener.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/http/TransferFailure.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace zorbel {

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::ErrorException;

namespace {

const std::chrono::seconds DEFAULT_CLOSE_WAIT(301);
const std::chrono::milliseconds DEFAULT_HAND_STALL_LIMIT(1000);

} // namespace

CommandResult::CommandResult(ResultSet* rowStore, Kelvra::Support::ILogger* logger, ResultFileSource* source,
                             int64_t downloadChunkSize) :
    m_log(logger),
    m_resultSet(rowStore),
    m_source(source),
    m_downloadChunkSize(downloadChunkSize),
    m_fileOffset(0),
    m_isStreaming(false),
    m_piecesRead(0),
    m_failed(false),
    m_maxQueuedFiles(10),
    m_hasStreamedInline(false),
    m_streamedInlineTruncated(false),
    m_warningListener(nullptr),
    m_inlineTruncated(false),
    m_closeWait(DEFAULT_CLOSE_WAIT),
    m_cancel(nullptr),
    m_bufferBytes(DEFAULT_BUFFER_BYTES),
    m_firstPieceBytes(DEFAULT_FIRST_PIECE_BYTES),
    m_handStallLimit(DEFAULT_HAND_STALL_LIMIT),
    m_pieceCounted(false),
    m_handTo(nullptr),
    m_piecesHanded(0),
    m_piecesTaken(0),
    m_lastPiece(0),
    m_exitStopper([this] {
        const std::lock_guard<std::mutex> lock(m_filesMutex);
        m_filesCondition.notify_all();
    })
{
}

CommandResult::~CommandResult()
{
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        m_fetchFinished.Set();
        m_filesCondition.notify_all();
    }
    // Its waits for files end with the flag, its read with its stop.
    m_reader.reset();
    if (m_isStreaming)
    {
        // Every blocking step of both threads ends once the fetch is finished
        // (request time-outs, waits woken by the flag): this wait is bounded.
        WaitForThreads(nullptr);
    }
}

// ---- Rows and files

void CommandResult::SetDelimiter(char delimiter)
{
    m_resultSet->SetDelimiter(delimiter);
}

void CommandResult::AddRows(std::string& text, ZorbelODBC::DeleteRow deleteRow)
{
    // The service separates inline fields with tabs, or with 0x01 when a
    // value holds a tab. A row of one column shows no separator either way,
    // and the row store reads such a line whole.
    if (std::memchr(text.data(), '\x01', text.size()) != nullptr)
    {
        m_resultSet->SetDelimiter('\x01');
    }
    // Every line is a row, an empty one too: a line feed alone is the one row
    // of a single column holding the empty string.
    m_resultSet->ClearRows();
    m_resultSet->AddRows(text, deleteRow, m_log);
    ++m_piecesRead;
}

void CommandResult::AddFile(const std::string& name, long long size)
{
    std::unique_lock<std::mutex> lock(m_filesMutex);
    while (m_isStreaming && m_files.size() >= static_cast<size_t>(m_maxQueuedFiles) && !m_fetchFinished.Get() &&
           !m_failed.load() && !Kelvra::Support::ThreadRegistry::Stopping())
    {
        m_filesCondition.wait(lock);
    }
    m_files.emplace_back(name, size);
    m_filesCondition.notify_all();
}

void CommandResult::AddFiles(const ZResultFileQueue& files)
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_files.insert(m_files.end(), files.begin(), files.end());
    m_filesCondition.notify_all();
}

size_t CommandResult::GetQueuedFileCount()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    return m_files.size();
}

uint32_t CommandResult::getCurrentChunkSize()
{
    // The same whether the result streams or not: rows are handed over as a
    // range's bytes arrive, so a small range would bring the first rows no
    // sooner and only cost one more request for every range it saves.
    return static_cast<uint32_t>(std::max<int64_t>(m_downloadChunkSize, 20));
}

bool CommandResult::GetNextChunk()
{
    if (m_reader == nullptr && !StartReading())
    {
        return ReadNextChunk(*m_resultSet) || TakeStreamedInlineRows();
    }
    CallLimits limits = CallScope::Current();
    if (limits.m_cancel == nullptr)
    {
        limits.m_cancel = m_cancel;
    }
    try
    {
        if (m_reader->Take(*m_resultSet, limits))
        {
            ++m_piecesTaken;
            return true;
        }
    }
    catch (...)
    {
        // A read that failed ended the reader: the next call starts afresh
        // from the first byte not yet handed over. A cancelled wait leaves the
        // reader reading.
        if (m_reader->IsDone())
        {
            m_reader.reset();
        }
        throw;
    }
    return TakeStreamedInlineRows();
}

void CommandResult::SetStreamedInlineRows(std::string& text, bool truncated)
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_streamedInline.swap(text);
    m_hasStreamedInline = true;
    m_streamedInlineTruncated = truncated;
    m_filesCondition.notify_all();
}

bool CommandResult::TakeStreamedInlineRows()
{
    std::string text;
    bool truncated = false;
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        if (!m_hasStreamedInline || m_failed.load())
        {
            return false;
        }
        text.swap(m_streamedInline);
        m_hasStreamedInline = false;
        truncated = m_streamedInlineTruncated;
    }
    if (truncated)
    {
        ReportInlineTruncation();
    }
    // The listing set the delimiter of result files; inline rows separate
    // their fields with tabs, or with 0x01 (AddRows).
    m_resultSet->SetDelimiter('\t');
    AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    return m_resultSet->GetRowCount() > 0;
}

bool CommandResult::StartReading()
{
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        // No file to read: no thread for nothing.
        if ((!m_isStreaming && m_files.empty()) || m_fetchFinished.Get() || m_failed.load())
        {
            return false;
        }
    }
    // The reader's piece and its sink live as long as the reader (they go
    // after it, in m_reader's reset).
    m_pieceCounted = false;
    m_readerPiece.reset(new ResultSet());
    m_pieces.reset(new RowBatcher(
        *m_readerPiece, m_bufferBytes,
        [this](ResultSet& piece, uint64_t bytes, bool wait) {
            // Counted before the cursor can see the piece, so that once it
            // holds a file's last rows the file has left the queue (the row
            // count is known); a piece that has to wait is counted once.
            if (!m_pieceCounted)
            {
                Consumed(bytes);
                m_pieceCounted = true;
            }
            // Decided again on each try: while streaming, a file may be
            // queued while the piece waits. A last piece without rows makes
            // the one before it the last.
            const bool hasRows = piece.GetRowCount() > 0;
            m_lastPiece.store(IsReadToEnd() ? m_piecesHanded + (hasRows ? 1 : 0) : 0);
            if (hasRows && !m_handTo->Hand(piece, wait ? std::chrono::milliseconds(-1) : m_handStallLimit))
            {
                return false;
            }
            m_pieceCounted = false;
            if (hasRows)
            {
                ++m_piecesHanded;
            }
            return true;
        },
        m_log, m_firstPieceBytes));
    try
    {
        m_reader.reset(new ChunkReader([this](ChunkReader& reader) {
            m_handTo = &reader;
            return ReadNextRange(*m_pieces);
        }));
    }
    catch (const std::system_error& error)
    {
        if (m_log != nullptr)
        {
            m_log->LogWarning("zorbel", "ZResult", "GetNextChunk",
                              "No thread to read ahead of the cursor (%s): the chunks are read as they are needed",
                              error.what());
        }
        return false;
    }
    return true;
}

bool CommandResult::IsReadToEnd()
{
    const std::lock_guard<std::mutex> lock(m_filesMutex);
    return m_files.empty() && (!m_isStreaming || m_filesComplete.Get() || m_listingDone.Get());
}

bool CommandResult::HoldsLastPiece() const
{
    return m_piecesTaken != 0 && m_piecesTaken == m_lastPiece.load() && !m_failed.load();
}

void CommandResult::Consumed(uint64_t bytes)
{
    const std::lock_guard<std::mutex> lock(m_filesMutex);
    m_fileOffset += static_cast<long long>(bytes);
    ++m_piecesRead;
    if (m_fileOffset >= m_files.front().second)
    {
        m_fileOffset = 0;
        m_files.pop_front();
        m_filesCondition.notify_all();
    }
}

bool CommandResult::ReadNextChunk(ResultSet& rows)
{
    // One piece for each range, handed where it was cut.
    RowBatcher pieces(rows, UINT64_MAX, [this](ResultSet&, uint64_t bytes, bool) {
        Consumed(bytes);
        return true;
    }, m_log);
    while (true)
    {
        rows.ClearRows();
        if (!ReadNextRange(pieces))
        {
            return false;
        }
        if (rows.GetRowCount() > 0)
        {
            return true;
        }
    }
}

bool CommandResult::ReadNextRange(RowBatcher& pieces)
{
    if (m_failed.load())
    {
        RaiseFailure();
    }
    if (Kelvra::Support::ThreadRegistry::Stopping())
    {
        // Signing the range's request would already use the TLS library,
        // which the end of the process tears down.
        TransferFailure::RaiseCancelled();
    }
    // Inside an execution its limits hold; a fetch adds the statement's cancel.
    CallLimits limits = CallScope::Current();
    if (limits.m_cancel == nullptr)
    {
        limits.m_cancel = m_cancel;
    }
    const CallScope scope(limits);
    std::unique_lock<std::mutex> lock(m_filesMutex);
    // While streaming, an empty queue is the end only once no file can come.
    WaitForFiles(lock);
    if (m_failed.load())
    {
        lock.unlock();
        RaiseFailure();
    }
    if (m_files.empty())
    {
        return false;
    }
    const std::string name = m_files.front().first;
    const long long size = m_files.front().second;
    const long long offset = m_fileOffset;
    if (size <= 0 || offset >= size)
    {
        m_fileOffset = 0;
        m_files.pop_front();
        m_filesCondition.notify_all();
        return true;
    }
    long long end = std::min<long long>(offset + getCurrentChunkSize() - 1, size - 1);
    pieces.BeginRange(*m_resultSet);
    // The front file and the offset are the one reader's (the cursor's call,
    // or the reader ahead of it): the store is read without the lock, so that
    // a download holds up neither the listing nor the polling thread nor the
    // cursor.
    lock.unlock();
    const ResultFileSource::RangeSink sink = [&pieces](const char* data, size_t bytes) {
        return pieces.Add(data, bytes);
    };
    long long received = 0;
    bool lastRange = false;
    try
    {
        while (true)
        {
            // The range that ends at the file's end asks for one byte more
            // than the listing gave, so that a file longer than listed shows.
            lastRange = end >= size - 1;
            const long long last = lastRange ? size : end;
            if (m_source != nullptr && offset + received <= last)
            {
                received += m_source->StreamRange(name, offset + received, last, sink, m_log);
            }
            if (pieces.HandPending())
            {
                // The transfer stopped while the cursor was slow to take a
                // piece: the range goes on from the next byte.
                continue;
            }
            if (lastRange || pieces.HasCompleteRow())
            {
                break;
            }
            // No complete row in the range (a row longer than the chunk): read
            // on, as far again, never an end of the rows.
            const long long span = end - offset + 1;
            end = std::min<long long>(offset + 2 * span - 1, size - 1);
        }
        if (lastRange && received != size - offset)
        {
            // The file is not what the listing said: an error after the rows
            // before it, never a shorter result or a half row.
            if (m_log != nullptr)
            {
                m_log->LogError("zorbel", "ZResult", "GetNextChunk",
                                "The store gave %lld bytes of %s from %lld, the listing %lld in all", received,
                                name.c_str(), offset, size);
            }
            if (received > size - offset)
            {
                ZErrors::Raise(DIAG_GENERAL_ERROR, "ZResultFileLonger", {name, std::to_string(size)});
            }
            ZErrors::Raise(DIAG_GENERAL_ERROR, "ZResultDownloadIncomplete", {name});
        }
        // The file leaves the queue with its last rows (Consumed).
        pieces.EndRange(lastRange);
    }
    catch (...)
    {
        // What was not handed goes: the next read starts at the first byte
        // not handed over.
        pieces.Drop();
        throw;
    }
    return true;
}

void CommandResult::WaitForFiles(std::unique_lock<std::mutex>& lock)
{
    while (m_isStreaming && m_files.empty() && !m_filesComplete.Get() && !m_listingDone.Get() && !m_failed.load() &&
           !m_fetchFinished.Get())
    {
        if (Kelvra::Support::ThreadRegistry::Stopping())
        {
            // The process is ending: the files that were to come never will,
            // and the rows read so far are not the whole result.
            TransferFailure::RaiseCancelled();
        }
        m_filesCondition.wait(lock);
    }
}

// ---- Streaming coordination

void CommandResult::SetFailed(const ErrorException* cause)
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    if (cause != nullptr && m_failure == nullptr)
    {
        m_failure.reset(new ErrorException(*cause));
    }
    m_failed.store(true);
    m_filesCondition.notify_all();
}

void CommandResult::SetFilesComplete()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_filesComplete.Set();
    m_filesCondition.notify_all();
}

void CommandResult::SetListingDone()
{
    // Set and announced under the queue's mutex: once it is released the thread
    // touches the result no more, and the result may be freed.
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_listingDone.Set();
    m_filesCondition.notify_all();
}

void CommandResult::SetPollingDone()
{
    std::lock_guard<std::mutex> lock(m_filesMutex);
    m_pollingDone.Set();
    m_filesCondition.notify_all();
}

bool CommandResult::WaitForFetchFinished(std::chrono::milliseconds pause, bool orPollingDone)
{
    std::unique_lock<std::mutex> lock(m_filesMutex);
    m_filesCondition.wait_for(lock, pause, [&] {
        return m_fetchFinished.Get() || (orPollingDone && m_pollingDone.Get()) ||
               Kelvra::Support::ThreadRegistry::Stopping();
    });
    return m_fetchFinished.Get();
}

bool CommandResult::WaitForThreads(const std::chrono::steady_clock::time_point* deadline)
{
    std::unique_lock<std::mutex> lock(m_filesMutex);
    const auto ended = [this] { return m_listingDone.Get() && m_pollingDone.Get(); };
    if (deadline == nullptr)
    {
        m_filesCondition.wait(lock, ended);
        return true;
    }
    return m_filesCondition.wait_until(lock, *deadline, ended);
}

void CommandResult::FinishFetch()
{
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        m_fetchFinished.Set();
        m_filesCondition.notify_all();
    }
    if (m_reader != nullptr)
    {
        m_reader->Stop();
    }
    if (m_isStreaming)
    {
        const std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + m_closeWait;
        if (!WaitForThreads(&deadline) && m_log != nullptr)
        {
            m_log->LogWarning("zorbel", "ZResult", "DoCloseCursor",
                              "The streaming threads are still running after the cursor was closed");
        }
    }
}

void CommandResult::RaiseFailure()
{
    std::unique_ptr<ErrorException> failure;
    {
        std::lock_guard<std::mutex> lock(m_filesMutex);
        if (m_failure != nullptr)
        {
            failure.reset(new ErrorException(*m_failure));
        }
    }
    if (failure == nullptr)
    {
        ZErrors::Raise(DIAG_GENERAL_ERROR, "QueryFailedOrCancelled");
    }
    if (failure->GetStateKey() == Kelvra::Support::DIAG_OPERATION_CANCELED && !failure->HasPreformattedMessage())
    {
        throw Kelvra::DSI::OperationCanceledException(failure->GetComponentId(), failure->GetMessageKeyOrText(),
                                                      failure->GetMessageParams());
    }
    throw ErrorException(*failure);
}

void CommandResult::ReportInlineTruncation()
{
    m_inlineTruncated = true;
    if (m_warningListener != nullptr)
    {
        m_warningListener->PostWarning(Kelvra::Support::DIAG_GENERAL_WARNING, ZORBEL_MESSAGE_COMPONENT,
                                       Kelvra::Support::kelvra_wstring("ZInlineResultsTruncated"), -1, -1);
    }
}

} // namespace zorbel
