#include "zorbel/query/ZQuery.h"

#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dialect/ZSqlScanner.h"
#include "zorbel/rest/Interface.h"
#include "zorbel/results/CommandResult.h"
#include "zorbel/results/ResultListing.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <rapidjson/document.h>

#include <system_error>

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "ZQuery";

} // namespace

ZQuery::ZQuery(Interface* engineInterface, Kelvra::Support::ILogger* logger) :
    m_interface(engineInterface),
    m_logger(logger),
    m_commandId(-1),
    m_state(STATE_IDLE),
    m_killClaimed(false),
    m_isDirectExecution(false),
    m_isStatementPrepared(false),
    m_isLimitAppended(false),
    m_streamedResult(nullptr)
{
}

ZQuery::~ZQuery()
{
    JoinThreads();
}

void ZQuery::JoinThreads()
{
    for (Kelvra::Support::ThreadRegistry::Joinable& thread : m_threads)
    {
        thread.Join();
    }
    m_threads.clear();
    m_streamedResult = nullptr;
}

int ZQuery::GetState() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

void ZQuery::SetState(int state)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = state;
}

bool ZQuery::isDDLOrDMLQuery(const std::string& sql) const
{
    return ZSqlScanner::IsDdlOrDml(sql, ZSqlScanner::FamilyOf(m_interface->GetDataSourceType()));
}

void ZQuery::Submit(const std::string& sql, bool isDdlOrDml, const char* function)
{
    std::string path;
    const int32_t commandId = m_interface->IssueCommandAndFetchQueryId(sql, isDdlOrDml, &path);
    if (commandId < 0)
    {
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, function, "Negative Query Id");
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "NegativeQueryId");
    }
    {
        // Stored before the state says running: a cancel that sees state 3
        // kills this command.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commandId = commandId;
        m_commandPath = path;
        m_state = STATE_RUNNING;
        m_killClaimed = false;
    }
    m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, function, "Query id: %d", commandId);
    if (CallScope::Current().Cancelled())
    {
        // The cancel came while the service was still to name the command: it
        // is carried out now that the command has an id.
        KillAfterInterruption();
        ZErrors::RaiseCancelled(Kelvra::Support::DIAG_OPERATION_CANCELED, "ZExecuteOperationCancelled",
                                {std::to_string(commandId)});
    }
}

void ZQuery::OnExecutionFailure()
{
    const CallLimits& limits = CallScope::Current();
    if (limits.Cancelled() || limits.Expired())
    {
        KillAfterInterruption();
    }
}

void ZQuery::GetQueryMetadata(const std::string& sql, ResultSet* rowStore)
{
    m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetQueryMetadata", "Starting to execute query: %s", sql.c_str());
    try
    {
        Submit(sql, isDDLOrDMLQuery(sql), "ExecuteQuery");
        GetQlog(m_commandId, rowStore);
    }
    catch (const Kelvra::Support::ErrorException&)
    {
        OnExecutionFailure();
        throw;
    }
    m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "GetQueryMetadata", "Got qlog.");
}

void ZQuery::GetQlog(int32_t commandId, ResultSet* rowStore)
{
    std::vector<ResultColumn> columns;
    m_interface->GetQlog(commandId, columns);
    for (const ResultColumn& column : columns)
    {
        rowStore->AddColumn(column.m_name, column.m_type);
    }
}

int ZQuery::ExecuteQuery(const std::string& sql, CommandResult* result)
{
    try
    {
        return RunQuery(sql, result);
    }
    catch (const Kelvra::Support::ErrorException&)
    {
        OnExecutionFailure();
        throw;
    }
}

bool ZQuery::HasColumnsToStream(CommandResult* result)
{
    ResultSet* rowStore = result->GetRowStore();
    if (rowStore->GetColumnCount() == 0)
    {
        GetQlog(m_commandId, rowStore);
    }
    if (rowStore->GetColumnCount() > 0)
    {
        return true;
    }
    // Nothing to stream: the execution waits for the command's end, as for a
    // statement without a result set, so that the next statement on the
    // handle never finds it running (and kills it).
    m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ExecuteQuery",
                       "The command has no result columns: its end is awaited");
    return false;
}

int ZQuery::RunQuery(const std::string& sql, CommandResult* result)
{
    const bool isDdlOrDml = isDDLOrDMLQuery(sql);
    if (!m_isStatementPrepared || m_isDirectExecution || m_isLimitAppended)
    {
        Submit(sql, isDdlOrDml, "ExecuteQuery");
    }
    else
    {
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ExecuteQuery",
                           "Got Execute for Prepared query, waiting for it to finish.");
        SetState(STATE_RUNNING);
    }
    // A statement that changes data or schema has no rows to stream: its
    // execution ends with its command.
    if (m_interface->IsStreamResults() && !isDdlOrDml)
    {
        // Streaming lists the files under the account's default location
        // while the command runs. A store client without one (only the S3
        // client has it) would list a location that names nothing: it reads
        // the files that the final status names, after the command.
        if (m_interface->GetStorageClient()->GetStorageLocation().empty())
        {
            m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "ExecuteQuery",
                               "No default storage location to list while the command runs: results are read after it");
        }
        else if (HasColumnsToStream(result))
        {
            return ExecuteStreamingQuery(sql, result, isDdlOrDml);
        }
    }
    result->SetStreaming(false);
    WaitForQueryToFinishAndFetchResults(m_commandId, result, isDdlOrDml);
    if (m_isDirectExecution)
    {
        result->InitializeColumns();
    }
    SetState(STATE_IDLE);
    return 0;
}

int ZQuery::ExecuteStreamingQuery(const std::string& sql, CommandResult* result, bool isDdlOrDml)
{
    // The columns are known before any row is fetched; a prepared statement's
    // row store has them already.
    if (!isDDLOrDMLQuery(sql) && result->GetRowStore()->GetColumnCount() == 0)
    {
        GetQlog(m_commandId, result->GetRowStore());
    }
    if (m_isDirectExecution)
    {
        result->InitializeColumns();
    }
    m_streamedResult = result;
    // Streaming from here on: the result waits for both threads before it goes.
    result->SetStreaming(true);
    try
    {
        m_threads.reserve(m_threads.size() + 2);
        m_threads.emplace_back([this, result, isDdlOrDml, limits = CallScope::Current()] {
            waitForQuerytoFinishHelper(result, isDdlOrDml, limits);
        });
    }
    catch (const std::system_error& error)
    {
        result->SetFilesComplete();
        result->SetListingDone();
        result->SetPollingDone();
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "GenErr1", {error.what()});
    }
    try
    {
        m_threads.emplace_back([this, result, limits = CallScope::Current()] { listResultsFilesHelper(result, limits); });
    }
    catch (const std::system_error& error)
    {
        // The polling thread runs on and is joined as usual.
        result->SetFilesComplete();
        result->SetListingDone();
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "GenErr1", {error.what()});
    }
    return 0;
}

void ZQuery::waitForQuerytoFinishHelper(CommandResult* result, bool isDdlOrDml, const CallLimits& limits)
{
    // The execution's time limit and cancel hold for the command it started.
    const CallScope scope(limits);
    try
    {
        WaitForQueryToFinishAndFetchResults(m_commandId, result, isDdlOrDml);
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "waitForQuerytoFinishHelper", "Exiting Polling Thread");
    }
    catch (const Kelvra::Support::ErrorException& error)
    {
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "waitForQuerytoFinishHelper", "Exception in Polling Thread");
        // The failure is on the result before the state says the command
        // ended: the listing stops on that word, and the fetcher must then
        // find the failure, never a complete result.
        result->SetFailed(&error);
        OnExecutionFailure();
        MarkFailed();
    }
    catch (...)
    {
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "waitForQuerytoFinishHelper", "Exception in Polling Thread");
        result->SetFailed();
        MarkFailed();
    }
    // The thread's last touch of the result.
    result->SetPollingDone();
}

void ZQuery::listResultsFilesHelper(CommandResult* result, const CallLimits& limits)
{
    const CallScope scope(limits);
    try
    {
        ZCloudStorageClient* storage = m_interface->GetStorageClient();
        ResultListing::ProcessResultsHelper(*storage, storage->getResultLocations(), result, m_logger, this);
        m_logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, "listResultsFilesHelper", "Exiting File Listing Thread");
    }
    catch (const Kelvra::Support::ErrorException& error)
    {
        // A listing that failed is a failed result, never a shorter one.
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "listResultsFilesHelper", "Exception in File Listing Thread");
        result->SetFailed(&error);
    }
    catch (...)
    {
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "listResultsFilesHelper", "Exception in File Listing Thread");
        result->SetFailed();
    }
    result->SetFilesComplete();
    // The thread's last touch of the result.
    result->SetListingDone();
}

void ZQuery::WaitForQueryToFinishAndFetchResults(int32_t commandId, CommandResult* result, bool isDdlOrDml)
{
    PollClock& clock = m_interface->GetClock();
    const std::chrono::steady_clock::time_point start = clock.Now();
    rapidjson::Document document;
    // The status reply's text, where the document's strings lie.
    std::string replyText;
    while (true)
    {
        if (result->IsFetchFinished())
        {
            m_logger->LogInfo(LOG_NAMESPACE, LOG_CLASS, "WaitForQueryToFinishAndFetchResults",
                              "Stopping Polling as SqlFetch Finished");
            m_interface->CancelQuery(commandId);
            // The command is gone: the runner no longer counts as running.
            SetState(STATE_CANCELLED);
            break;
        }
        m_interface->GetQueryStatusWithResult(commandId, document, replyText);
        const std::string status = m_interface->GetCommandStatus(document, commandId);
        // Below, a failure goes on the result before the state says the
        // command ended: a streaming listing stops on that word, and the
        // fetcher must then find the failure, never a complete result.
        if (status == "cancelled" || IsQueryCancelledFromClient())
        {
            try
            {
                ZErrors::RaiseCancelled(Kelvra::Support::DIAG_OPERATION_CANCELED, "ZExecuteOperationCancelled",
                                        {std::to_string(commandId)});
            }
            catch (const Kelvra::Support::ErrorException& error)
            {
                result->SetFailed(&error);
                if (status != "cancelled")
                {
                    // A cancel that raced SQLCancel's own kill: one of the two sends it.
                    KillAfterInterruption();
                }
                SetState(STATE_CANCELLED);
                throw;
            }
        }
        if (status == "done")
        {
            if (!isDdlOrDml && result->IsStreaming())
            {
                // Before the state says done: the listing ends on that word.
                HandStreamedInlineRows(document, replyText, result);
            }
            SetState(STATE_DONE);
            if (!isDdlOrDml && !result->IsStreaming())
            {
                if (m_isDirectExecution)
                {
                    std::vector<ResultColumn> columns;
                    m_interface->InitializeMetadata(document, commandId, columns);
                    for (const ResultColumn& column : columns)
                    {
                        result->GetRowStore()->AddColumn(column.m_name, column.m_type);
                    }
                }
                GetResults(document, replyText, result);
            }
            break;
        }
        if (status == "error")
        {
            try
            {
                m_interface->RaiseCommandError(commandId, "WaitForQueryToFinishAndFetchResults");
            }
            catch (const Kelvra::Support::ErrorException& error)
            {
                // The fetcher of a streaming result reports this same error.
                result->SetFailed(&error);
                SetState(STATE_ERROR);
                throw;
            }
            catch (...)
            {
                SetState(STATE_ERROR);
                throw;
            }
        }
        if (result->IsStreaming())
        {
            // A finished fetch ends the pause at once.
            result->WaitForFetchFinished(m_interface->PauseBeforeNextPoll(start));
        }
        else
        {
            clock.Sleep(m_interface->PauseBeforeNextPoll(start));
        }
    }
    m_logger->LogInfo(LOG_NAMESPACE, LOG_CLASS, "WaitForQueryToFinishAndFetchResults",
                      "query id: %d  time taken to complete: %d%s", commandId,
                      static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(clock.Now() - start).count()),
                      "s");
}

void ZQuery::GetResults(rapidjson::Document& statusDocument, std::string& replyText, CommandResult* result)
{
    CommandRows rows;
    m_interface->GetResults(statusDocument, replyText, rows);
    if (rows.m_inline && (!rows.m_inlineText.empty() || rows.m_truncated))
    {
        if (rows.m_truncated)
        {
            result->ReportInlineTruncation();
        }
        result->AddRows(rows.m_inlineText, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
        return;
    }
    if (!rows.m_inline)
    {
        ResultListing::ProcessResultsHelper(*m_interface->GetStorageClient(), rows.m_locations, result, m_logger,
                                            this);
    }
    result->GetNextChunk();
}

void ZQuery::HandStreamedInlineRows(rapidjson::Document& statusDocument, std::string& replyText,
                                    CommandResult* result)
{
    // A command of a streaming query may still answer inline (its connection
    // does not ask for files): no listing finds those rows.
    CommandRows rows;
    m_interface->GetResults(statusDocument, replyText, rows);
    if (rows.m_inline)
    {
        result->SetStreamedInlineRows(rows.m_inlineText, rows.m_truncated);
    }
}

bool ZQuery::IsQueryCancelledFromClient() const
{
    return GetState() == STATE_CANCELLED || CallScope::Current().Cancelled();
}

void ZQuery::CancelCurrentQuery()
{
    int32_t commandId;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        commandId = m_commandId;
    }
    m_interface->CancelQuery(commandId);
    SetState(STATE_CANCELLED);
}

void ZQuery::MarkFailed()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == STATE_RUNNING)
    {
        m_state = STATE_ERROR;
    }
}

bool ZQuery::ClaimKill(int32_t& commandId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != STATE_RUNNING || m_killClaimed)
    {
        return false;
    }
    m_killClaimed = true;
    commandId = m_commandId;
    return true;
}

void ZQuery::CancelIfRunning()
{
    int32_t commandId = -1;
    if (ClaimKill(commandId))
    {
        CancelCurrentQuery();
    }
}

void ZQuery::KillAfterInterruption()
{
    int32_t commandId = -1;
    if (!ClaimKill(commandId))
    {
        return;
    }
    try
    {
        // Whatever ended the call must not stop its kill: the driver's own
        // bounds only.
        const CallScope unbounded{CallLimits()};
        m_interface->CancelQuery(commandId);
    }
    catch (const Kelvra::Support::ErrorException&)
    {
        m_logger->LogError(LOG_NAMESPACE, LOG_CLASS, "KillAfterInterruption", "The kill of query %d failed",
                           commandId);
    }
    SetState(STATE_CANCELLED);
}

} // namespace zorbel
