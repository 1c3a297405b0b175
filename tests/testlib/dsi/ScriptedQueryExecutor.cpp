/*
 * Plays the data store's side of a prepared statement: it describes parameters from a script,
 * copies the data it is sent into vectors a test can inspect, and hands out results from one
 * stored object. Execute runs in a fixed order: an optional wait that a cancel can break, a
 * rebuild of the results, then either the execute hook or the default reading of the input sets.
 * The cancel flag is atomic, so CancelExecute may come from another thread during the wait. The
 * recorded vectors have no lock; read them once the call that fills them has returned.
 */
#include "testlib/dsi/ScriptedQueryExecutor.h"

#include "dsi/parameters/IParameterManager.h"
#include "dsi/parameters/IParameterModifier.h"
#include "dsi/parameters/IParameterSet.h"
#include "dsi/parameters/IParameterSetIter.h"
#include "dsi/parameters/IParameterSource.h"
#include "dsi/exceptions/OperationCanceledException.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/kelvra_wstring.h"

#include <chrono>
#include <thread>

namespace Kelvra {
namespace Testing {

using namespace Kelvra::Support;

ScriptedQueryExecutor::ScriptedQueryExecutor(std::vector<ScriptedParameter> parameters) :
    m_parameters(std::move(parameters))
{
}

ScriptedQueryExecutor::~ScriptedQueryExecutor()
{
}

void ScriptedQueryExecutor::CancelExecute()
{
    ++m_cancelCount;
    // Stays set until ClearCancel, so an Execute with a wait that starts after a cancel raises at
    // once. An Execute without a wait does not look at the flag.
    m_canceled = true;
}

void ScriptedQueryExecutor::ClearCancel()
{
    ++m_clearCancelCount;
    m_canceled = false;
}

void ScriptedQueryExecutor::PopulateParameters(DSI::IParameterManager* manager)
{
    ++m_populateCount;
    m_lastManager = manager;
    if (m_populateHook)
    {
        m_populateHook(manager);
        return;
    }
    for (size_t index = 0; index < m_parameters.size(); ++index)
    {
        const ScriptedParameter& parameter = m_parameters[index];
        // Parameter numbers start at 1: script entry 0 becomes parameter 1.
        DSI::IParameterSource* source = manager->RegisterParameter(static_cast<uint16_t>(index + 1));
        source->SetSQLType(parameter.sqlType);
        source->SetParameterType(parameter.type);
        source->SetNullable(parameter.nullable);
        if (parameter.length != 0)
        {
            source->SetLength(parameter.length);
        }
        // Zero is a real precision or scale, so just negative values count as unset; a script with
        // precision 10 and scale 0 sends both.
        if (parameter.precision >= 0)
        {
            source->SetPrecision(parameter.precision);
        }
        if (parameter.scale >= 0)
        {
            source->SetScale(parameter.scale);
        }
        if (!parameter.name.empty())
        {
            source->SetName(kelvra_wstring(parameter.name));
            source->SetUnnamed(false);
        }
    }
}

void ScriptedQueryExecutor::UpdateParameters(DSI::IParameterModifier* modifier)
{
    ++m_updateCount;
    for (size_t index = 0; index < m_parameters.size(); ++index)
    {
        const uint16_t number = static_cast<uint16_t>(index + 1);
        DSI::IParameterSource* source = modifier->GetParameter(number);
        // The modifier is asked for each number even without a hook. Its answer is passed on
        // unchecked, so a hook has to handle null.
        if (m_updateHook)
        {
            m_updateHook(number, source);
        }
    }
}

void ScriptedQueryExecutor::PushParamData(uint64_t processedRowNumber, DSI::IParameterSource* source)
{
    ++m_pushCount;
    // When the hook raises, the piece is absent from m_pushed although m_pushCount already
    // includes it.
    if (m_pushHook)
    {
        m_pushHook(processedRowNumber, source);
    }
    PushedPiece piece;
    piece.processedRow = processedRowNumber;
    piece.parameter = source->GetParameterNumber();
    piece.isDefault = source->IsInputDefaultValue();
    // A default piece is not asked whether it is null, so isDefault and isNull are never both
    // true, and the data is read when neither holds.
    piece.isNull = !piece.isDefault && source->IsNull();
    if (!piece.isDefault && !piece.isNull)
    {
        uint32_t length = 0;
        const void* bytes = source->GetInputData(length);
        piece.bytes.assign(static_cast<const char*>(bytes), length);
    }
    // Pieces are not joined: a value sent in three pieces leaves three entries with the same row
    // and parameter.
    m_pushed.push_back(piece);
}

void ScriptedQueryExecutor::FinalizePushedParamData()
{
}

void ScriptedQueryExecutor::Execute(IWarningListener* listener, DSI::IParameterSetIter* inputs,
                                    DSI::IParameterSetIter* outputs, DSI::IParameterSetStatusSet* statuses)
{
    ++m_executeCount;
    if (m_waitMilliseconds > 0)
    {
        m_waiting = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_waitMilliseconds);
        while (!m_canceled && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Lowered before the throw as well, so a test watching the flag sees the wait end on a
        // cancel too.
        m_waiting = false;
        // The loop ends on a cancel or on the bound, so the flag is read again; a cancel that
        // lands just as the bound passes still raises.
        if (m_canceled)
        {
            throw DSI::OperationCanceledException(ODBC_ERROR, kelvra_wstring("OperationCanceled"));
        }
    }
    if (m_resultsMaker)
    {
        // Without this the results of the previous run would remain beside the new ones. Results a
        // test added by hand go too once a maker is set.
        m_results.Clear();
        m_resultsMaker(m_results);
    }
    m_results.Reset();
    if (m_executeHook)
    {
        m_executeHook(listener, inputs, outputs, statuses);
        return;
    }
    // Null inputs record nothing. Sets are appended and not cleared here, so m_inputSets runs on
    // across several Executes.
    while (inputs != nullptr && inputs->Next())
    {
        std::vector<DSI::IParameterSource*> sources;
        inputs->GetParameterSet()->GetParamSources(sources);
        std::vector<PushedPiece> values;
        for (DSI::IParameterSource* source : sources)
        {
            PushedPiece value;
            value.processedRow = inputs->GetParameterSetIndex();
            value.parameter = source->GetParameterNumber();
            if (source->IsPushedValue())
            {
                value.bytes = "(pushed)";
            }
            else
            {
                value.isDefault = source->IsInputDefaultValue();
                value.isNull = !value.isDefault && source->IsNull();
                if (!value.isDefault && !value.isNull)
                {
                    uint32_t length = 0;
                    const void* bytes = source->GetInputData(length);
                    value.bytes.assign(static_cast<const char*>(bytes), length);
                }
            }
            values.push_back(value);
        }
        m_inputSets.push_back(values);
    }
}

void ScriptedQueryExecutor::SetResultsMaker(std::function<void(DSI::DSIResults&)> maker)
{
    m_resultsMaker = maker;
    // The maker is called right here, so it must not be empty. After two Executes it has run three
    // times.
    m_results.Clear();
    m_resultsMaker(m_results);
}

DSI::IResults* ScriptedQueryExecutor::GetResults()
{
    // The executor keeps ownership: the pointer lasts as long as the executor, and the same object
    // is refilled by later Executes.
    return &m_results;
}

uint16_t ScriptedQueryExecutor::GetNumParams()
{
    return static_cast<uint16_t>(m_parameters.size());
}

} // namespace Testing
} // namespace Kelvra
