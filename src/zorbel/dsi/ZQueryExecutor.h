#ifndef ZORBEL_DSI_ZQUERYEXECUTOR_H
#define ZORBEL_DSI_ZQUERYEXECUTOR_H

#include "dsi/dataengine/IQueryExecutor.h"
#include "dsi/results/DSIResults.h"
#include "zorbel/dialect/ZSqlScanner.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {
class Interface;
class ZQuery;
} // namespace zorbel

namespace ZorbelODBC {

class ZResult;
class ZStatement;

/// The executor of one prepared statement: at each execution it writes the
/// parameter values into the statement text as SQL literals of the engine and
/// runs the text through the query runner; each parameter set gets a result of
/// its own, and each execution fresh results.
///
/// Threads: every call comes from the application thread that holds the
/// connection, except CancelExecute, which the thread of SQLCancel calls while
/// Execute runs; it touches only the runner's state (under the runner's
/// mutex) and the kill request.
class ZQueryExecutor : public Kelvra::DSI::IQueryExecutor
{
public:
    /// Takes over the runner and the prepare step's result (the first result).
    /// The statement text keeps its parameter markers. The statement (not
    /// owned; it outlives the executor) gives each execution its limits.
    ZQueryExecutor(zorbel::ZQuery* runner, const std::string& statementText, ZResult* result,
                   zorbel::Interface* engineInterface, bool isOdbc3, int32_t parameterCount,
                   Kelvra::Support::ILogger* logger, ZStatement* statement);
    /// The results first (a streaming result waits for the runner's threads to
    /// end), then the runner.
    ~ZQueryExecutor() override;

    ZQueryExecutor(const ZQueryExecutor&) = delete;
    ZQueryExecutor& operator=(const ZQueryExecutor&) = delete;

    /// Kills the command when one runs and was not killed yet. A cancel that
    /// comes before the service named the command reaches the execution
    /// through the statement's cancel flag (ZStatement::OnCancel), which kills
    /// it as soon as its id is known.
    void CancelExecute() override;
    void ClearCancel() override {}
    /// Every parameter as an input of the SQL type of a string column
    /// (SQL_VARCHAR), of the connection's character column length
    /// (MAX_CHAR_SIZE), nullability unknown.
    void PopulateParameters(Kelvra::DSI::IParameterManager* manager) override;
    void UpdateParameters(Kelvra::DSI::IParameterModifier*) override {}
    /// Appends a piece of a parameter's data, as text, to the value of its set;
    /// the default-value marker is refused.
    void PushParamData(uint64_t processedRowNumber, Kelvra::DSI::IParameterSource* source) override;
    void FinalizePushedParamData() override {}
    /// Runs under SQL_ATTR_QUERY_TIMEOUT and the statement's cancel: when
    /// either ends it, the command is killed on the service (HYT00, HY008).
    /// The parameter sets run in order, each its own command with its own
    /// result; a set whose values cannot be written or whose command the
    /// service fails is marked PARAM_SET_ERROR and ends the execution with its
    /// error, the sets before it keeping their results. Later sets do not run.
    void Execute(Kelvra::Support::IWarningListener* listener, Kelvra::DSI::IParameterSetIter* inputs,
                 Kelvra::DSI::IParameterSetIter* outputs, Kelvra::DSI::IParameterSetStatusSet* statuses) override;
    Kelvra::DSI::IResults* GetResults() override;
    uint16_t GetNumParams() override;

    /// The text escaped for the inside of a string literal of the engine.
    std::string escapeSingleQuotes(const std::string& text) const;
    /// The SQL literal of a parameter value (NULL, a number, a quoted text, a
    /// typed literal); NaN and infinities are refused (22003). A number is one
    /// operand wherever it stands (a negative one parenthesised) and a value of
    /// a floating-point type carries an exponent, whole or not.
    std::string MakeLiteral(Kelvra::DSI::IParameterSource* source, const std::string* pushedText) const;

private:
    // The namespace and class its log lines name (members, so that no other
    // file's names of the same kind are in the way).
    static constexpr const char* LOG_NAMESPACE = "ZorbelODBC";
    static constexpr const char* LOG_CLASS = "ZQueryExecutor";

    struct PushedValue
    {
        std::string m_text;
        bool m_isNull = false;
    };

    /// The literal for marker `marker` bound to the source's value (`pushedText`:
    /// its pushed pieces): MakeLiteral's, except for the whole pattern of a LIKE
    /// on Hive and Spark, whose LIKE reads a backslash as an escape: a pattern
    /// holding one is written as the regular expression of its ODBC meaning,
    /// as the generator writes a constant pattern, and `rlike` is set.
    std::string MarkerLiteral(size_t marker, Kelvra::DSI::IParameterSource* source, const std::string* pushedText,
                              bool& rlike) const;
    /// The statement text with the k-th marker replaced by the k-th literal, and
    /// the LIKE before it by RLIKE where `rlike` says so; a blank goes between a
    /// literal and text it would run into (5AS, 'a''b').
    std::string Substitute(const std::vector<std::string>& literals, const std::vector<bool>& rlike) const;
    /// A new result for a further execution or parameter set: its columns are
    /// read from the command, so the runner executes directly.
    ZResult* NewDirectResult();
    /// Adds a result; its fetches give up their reads on the statement's cancel.
    void AddResult(ZResult* result);
    /// Execute's walk over the parameter sets (the first runs into `first`).
    void ExecuteSets(Kelvra::Support::IWarningListener* listener, Kelvra::DSI::IParameterSetIter* inputs,
                     Kelvra::DSI::IParameterSetStatusSet* statuses, ZResult* first);
    /// The next set; one whose values fail to convert is marked failed.
    bool NextSet(Kelvra::DSI::IParameterSetIter* inputs, Kelvra::DSI::IParameterSetStatusSet* statuses);
    /// The statement text with the values of the current set (`index`) in place.
    std::string SetText(Kelvra::DSI::IParameterSetIter* inputs, uint64_t index) const;
    /// Runs one set's text into the result; a command that the service
    /// failed marks the set failed before its error propagates.
    void RunSet(const std::string& text, ZResult* result, uint64_t index,
                Kelvra::DSI::IParameterSetStatusSet* statuses);
    /// The value of a source as text (its bytes as the framework renders them).
    /// Refused: an interval type (HYC00), and an unsigned value past the signed
    /// range of its integer type (22003), the service's integers being signed.
    std::string ValueText(Kelvra::DSI::IParameterSource* source, bool& isNull) const;

    Kelvra::Support::ILogger* m_logger;
    ZStatement* m_statement;
    Kelvra::DSI::DSIResults m_results;
    zorbel::Interface* m_interface;
    std::unique_ptr<zorbel::ZQuery> m_runner;
    std::string m_statementText;
    zorbel::ZSqlScanner::Family m_family;
    std::vector<size_t> m_markers;
    /// For each marker, where the LIKE whose whole pattern it is begins (npos: none).
    std::vector<size_t> m_likes;
    bool m_isOdbc3;
    bool m_isFirstExecution;
    int32_t m_parameterCount;
    std::map<uint64_t, std::vector<PushedValue> > m_pushedValues;
};

} // namespace ZorbelODBC

#endif
