#ifndef KELVRA_TESTLIB_DSI_SCRIPTEDQUERYEXECUTOR_H
#define KELVRA_TESTLIB_DSI_SCRIPTEDQUERYEXECUTOR_H

#include "dsi/dataengine/IQueryExecutor.h"
#include "dsi/parameters/DSINullable.h"
#include "dsi/parameters/DSIParameterType.h"
#include "dsi/results/DSIResults.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {
class IParameterManager;
class IParameterModifier;
class IParameterSource;
} // namespace DSI

namespace Testing {

/// One parameter marker of a scripted statement, as the executor describes it
/// when it populates the parameter descriptor.
struct ScriptedParameter
{
    int16_t sqlType = 12;
    /// 0 leaves the length alone.
    uint32_t length = 0;
    /// -1 leaves them alone.
    int16_t precision = -1;
    int16_t scale = -1;
    DSI::DSIParameterType type = DSI::PARAM_INPUT;
    DSI::DSINullable nullable = DSI::NULLABLE_NULLABLE;
    std::string name;
};

/// One piece of data sent at execution time, as the executor received it.
struct PushedPiece
{
    uint64_t processedRow = 0;
    uint16_t parameter = 0;
    std::string bytes;
    bool isNull = false;
    bool isDefault = false;
};

/// A query executor of the test DSI driver: it describes its scripted
/// parameters when asked to populate, lets a test look at (and adjust) the
/// application's parameters through hooks, and hands out scripted results.
/// Every call is counted; the hooks, when set, replace the default behaviour.
class ScriptedQueryExecutor : public DSI::IQueryExecutor
{
public:
    explicit ScriptedQueryExecutor(std::vector<ScriptedParameter> parameters = {});
    ~ScriptedQueryExecutor() override;

    void CancelExecute() override;
    void ClearCancel() override;
    /// Registers parameters 1 to n and describes each from its script.
    void PopulateParameters(DSI::IParameterManager* manager) override;
    /// Asks for each scripted parameter and passes what it gets to the update hook.
    void UpdateParameters(DSI::IParameterModifier* modifier) override;
    void PushParamData(uint64_t processedRowNumber, DSI::IParameterSource* source) override;
    void FinalizePushedParamData() override;
    void Execute(Support::IWarningListener* listener, DSI::IParameterSetIter* inputs, DSI::IParameterSetIter* outputs,
                 DSI::IParameterSetStatusSet* statuses) override;
    DSI::IResults* GetResults() override;
    uint16_t GetNumParams() override;

    /// The results GetResults hands out; tests add theirs.
    DSI::DSIResults& Results() { return m_results; }
    const std::vector<ScriptedParameter>& Parameters() const { return m_parameters; }

    /// Called for each parameter with the source the modifier gave (null when
    /// the application described none).
    std::function<void(uint16_t, DSI::IParameterSource*)> m_updateHook;
    /// Replaces the default population.
    std::function<void(DSI::IParameterManager*)> m_populateHook;
    std::function<void(Support::IWarningListener*, DSI::IParameterSetIter*, DSI::IParameterSetIter*,
                       DSI::IParameterSetStatusSet*)>
        m_executeHook;
    /// Runs before a pushed piece is recorded (it may refuse the piece by raising).
    std::function<void(uint64_t, DSI::IParameterSource*)> m_pushHook;
    /// Every piece pushed, in order.
    std::vector<PushedPiece> m_pushed;
    /// Without an execute hook, Execute reads every input set: the values of
    /// each set (pushed values marked, not read), in order.
    std::vector<std::vector<PushedPiece>> m_inputSets;
    /// The parameters the statement has from now on.
    void SetParameters(std::vector<ScriptedParameter> parameters) { m_parameters = std::move(parameters); }

    /// Makes the results: once now (so a prepared statement is described)
    /// and afresh at every Execute, as a data store runs the statement again.
    void SetResultsMaker(std::function<void(DSI::DSIResults&)> maker);
    /// Every Execute first waits until CancelExecute (it then raises HY008
    /// "OperationCanceled") or until the bound has passed (it then goes on).
    void SetWait(int boundMilliseconds) { m_waitMilliseconds = boundMilliseconds; }
    /// Set while an Execute waits.
    std::atomic<bool> m_waiting{false};
    DSI::DSIPushedParamMode m_pushedParamMode = DSI::PUSHED_PARAM_BEFORE_EXECUTE;
    DSI::DSIPushedParamMode GetPushedParamMode() override { return m_pushedParamMode; }
    /// Answers GetNextPushedParamRequested when set (the base refuses otherwise).
    std::function<bool(uint64_t&, uint16_t&)> m_requestHook;
    bool GetNextPushedParamRequested(uint64_t& processedRowNumber, uint16_t& parameterNumber) override
    {
        return m_requestHook ? m_requestHook(processedRowNumber, parameterNumber)
                             : DSI::IQueryExecutor::GetNextPushedParamRequested(processedRowNumber, parameterNumber);
    }

    /// The manager of the last population (kept to try a late registration).
    DSI::IParameterManager* m_lastManager = nullptr;
    std::atomic<int> m_cancelCount{0};
    std::atomic<bool> m_canceled{false};
    std::atomic<int> m_clearCancelCount{0};
    int m_populateCount = 0;
    int m_updateCount = 0;
    int m_executeCount = 0;
    int m_pushCount = 0;

private:
    std::vector<ScriptedParameter> m_parameters;
    DSI::DSIResults m_results;
    std::function<void(DSI::DSIResults&)> m_resultsMaker;
    int m_waitMilliseconds = 0;
};

} // namespace Testing
} // namespace Kelvra

#endif
