#ifndef ZORBEL_QUERY_ZQUERY_H
#define ZORBEL_QUERY_ZQUERY_H

#include "support/threads/ThreadRegistry.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/results/CommandProgress.h"

#include <rapidjson/fwd.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

class CommandResult;
class Interface;
class ResultSet;

/// The query runner of one prepared statement: it submits the statement's
/// commands through the connection's engine interface, follows each command to
/// its end and turns what the service says of it into the result: the columns
/// of its query log, its inline rows or its result files (listed through the
/// storage client, results/ResultListing). A streaming execution runs two
/// threads of the runner, one polling the command and one listing its result
/// files, while the application fetches.
///
/// Threads: the executing application thread; the two streaming threads; the
/// thread of SQLCancel (CancelCurrentQuery). The mutex guards only the state,
/// the command id and whether its kill was sent, and whoever holds it takes no
/// other lock. The flags are written by the executing thread before any
/// thread of the runner starts.
///
/// A command is killed once: by SQLCancel's thread when the command runs, and
/// otherwise by the executing thread as soon as it learns the command's id
/// after a cancel, or when the execution's time limit expires (CallScope).
class ZQuery : public CommandProgress
{
public:
    /// Neither is owned; both outlive the runner.
    ZQuery(Interface* engineInterface, Kelvra::Support::ILogger* logger);
    /// Joins the streaming threads; the result they stream into has been
    /// destroyed before (which ends them).
    ~ZQuery() override;

    ZQuery(const ZQuery&) = delete;
    ZQuery& operator=(const ZQuery&) = delete;

    /// True when the statement changes data or schema (INSERT, UPDATE, DELETE,
    /// DROP, CREATE, ANALYZE, ALTER), read after leading blanks, comments and
    /// the data engine's USE line.
    bool isDDLOrDMLQuery(const std::string& sql) const;

    /// Submits the text and adds the command's result columns to the row store
    /// from its query log. The command goes on running; the first ExecuteQuery
    /// of a prepared statement waits for it. Raises "NegativeQueryId".
    void GetQueryMetadata(const std::string& sql, ResultSet* rowStore);
    /// Waits until the command's query log exists and adds its result columns
    /// to the row store (Interface::GetQlog).
    void GetQlog(int32_t commandId, ResultSet* rowStore);
    /// One execution: submits (or, for the first execution of a prepared
    /// statement, reuses the prepare's command), then waits for the command
    /// and hands its rows to the result, or starts the streaming threads.
    int ExecuteQuery(const std::string& sql, CommandResult* result);
    /// Reads the columns (unless the statement changes data), then starts the
    /// polling and the listing thread and returns at once.
    int ExecuteStreamingQuery(const std::string& sql, CommandResult* result, bool isDdlOrDml);
    /// The polling thread, under the execution's limits: waits for the
    /// command's end; a failure marks the result failed with the failure
    /// itself (a cancel or an expired time limit kills the command first).
    /// Sets polling done at its end.
    void waitForQuerytoFinishHelper(CommandResult* result, bool isDdlOrDml, const CallLimits& limits = CallLimits());
    /// The listing thread, under the execution's limits: queues the result
    /// files as the storage client finds them; a failure marks the result
    /// failed (never a shorter result). Sets files complete and listing done
    /// at its end.
    void listResultsFilesHelper(CommandResult* result, const CallLimits& limits = CallLimits());

    /// Polls at the service's pace until the command ends. "done" hands the
    /// rows to the result (unless the statement is DDL/DML or the query
    /// streams); "error" raises "ZUnknownError" with the analysis link and the
    /// error log; "cancelled", or a cancel by the client, raises
    /// "ZExecuteOperationCancelled" (HY008). A result whose fetch was finished
    /// (the cursor closed) stops the polling and kills the command.
    void WaitForQueryToFinishAndFetchResults(int32_t commandId, CommandResult* result, bool isDdlOrDml);
    /// The rows of the final status into the result: the inline text (a
    /// truncation reported as a warning, never a shorter complete result), or
    /// the result files' first chunk once the storage client has listed them.
    /// The document and its reply's text are Interface::GetQueryStatusWithResult's;
    /// inline rows take over the text's buffer (Interface::ProcessResults).
    void GetResults(rapidjson::Document& statusDocument, std::string& replyText, CommandResult* result);
    /// The runner was cancelled, or the call (CallScope) was.
    bool IsQueryCancelledFromClient() const;

    /// Kills the current command and marks the runner cancelled; an error of
    /// the kill request propagates and leaves the state alone.
    void CancelCurrentQuery();
    /// Cancels when a command is running (state 3) and was not killed yet;
    /// otherwise does nothing.
    void CancelIfRunning();
    /// On the executing thread, when the call was cancelled or its time limit
    /// expired: kills a running command not killed yet, under the driver's own
    /// request bounds (a kill error is logged, never raised over the call's own).
    void KillAfterInterruption();

    /// Waits for the streaming threads of earlier executions, whose results
    /// have been destroyed (which ended them).
    void JoinThreads();

    int GetState() const override;
    void SetState(int state);
    int32_t GetCommandId() const { return m_commandId; }
    /// The result path the service gave the last submission ("" for none).
    const std::string& GetCommandPath() const { return m_commandPath; }

    /// Direct execution (SQLExecDirect, or a statement that SQLPrepare does not
    /// submit): every execution submits, and the columns are read after the
    /// command has run.
    bool IsDirectExecution() const { return m_isDirectExecution; }
    void SetDirectExecution(bool isDirect) { m_isDirectExecution = isDirect; }
    /// The prepare step submitted the statement, which has no markers: the
    /// first execution waits for that command.
    bool isStatementPrepared() const { return m_isStatementPrepared; }
    void SetStatementPrepared(bool isPrepared) { m_isStatementPrepared = isPrepared; }
    /// The prepare step submitted a probe limited to no rows: every execution
    /// submits the real statement.
    bool IsLimitAppended() const { return m_isLimitAppended; }
    void SetLimitAppended(bool isAppended) { m_isLimitAppended = isAppended; }

private:
    /// Submits and stores the command id and path; raises for a negative id,
    /// and kills the command and raises HY008 when the call was cancelled
    /// while the service answered.
    void Submit(const std::string& sql, bool isDdlOrDml, const char* function);
    /// ExecuteQuery's work.
    int RunQuery(const std::string& sql, CommandResult* result);
    /// Whether a streaming execution has rows to stream: the result's columns,
    /// read from the command's query log when the row store has none yet.
    bool HasColumnsToStream(CommandResult* result);
    /// Under the mutex: true (once per command) when a running command's kill
    /// is this caller's to send; its id in `commandId`.
    bool ClaimKill(int32_t& commandId);
    /// After a failure of the execution: kills the command when the call was
    /// cancelled or its time ran out.
    void OnExecutionFailure();
    /// A running command's runner counts as failed (state 1).
    void MarkFailed();
    /// While streaming, at the command's end: rows of the final status that
    /// came inline go to the result (files are the listing's).
    void HandStreamedInlineRows(rapidjson::Document& statusDocument, std::string& replyText, CommandResult* result);

    Interface* m_interface;
    Kelvra::Support::ILogger* m_logger;
    int32_t m_commandId;
    int m_state;
    /// The kill of the current command was sent (or is being sent).
    bool m_killClaimed;
    mutable std::mutex m_mutex;
    bool m_isDirectExecution;
    bool m_isStatementPrepared;
    bool m_isLimitAppended;
    /// The polling and listing threads of every streaming execution not yet
    /// joined (several parameter sets stream into results of their own).
    std::vector<Kelvra::Support::ThreadRegistry::Joinable> m_threads;
    CommandResult* m_streamedResult;
    std::string m_commandPath;
};

} // namespace zorbel

#endif
