#ifndef KELVRA_ODBC_PARAMETERS_OUTPUTPARAMSETITER_H
#define KELVRA_ODBC_PARAMETERS_OUTPUTPARAMSETITER_H

#include "dsi/parameters/IParameterSetIter.h"
#include "odbc/parameters/OutputParameterSet.h"
#include "odbc/parameters/ParameterSetStatusSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
} // namespace Support

namespace ODBC {

class AppDescriptor;
class DiagManager;
class ExecuteParamSource;
class OutputDataConverter;

/// Walks the processed parameter sets of one execution on the output side:
/// each Next first writes the output values of the set handed out before into
/// the application's buffers, then hands out the next set for the data store
/// to fill. The last set is written by the call that returns false. One output
/// converter per parameter serves every set.
class OutputParamSetIter : public DSI::IParameterSetIter
{
public:
    OutputParamSetIter(DiagManager* diagnostics, Support::ILogger* log, AppDescriptor* apd, ImplParamDescriptor* ipd,
                       ParameterSetStatusSet& statusSet, uint16_t paramCount);
    ~OutputParamSetIter() override;

    OutputParamSetIter(const OutputParamSetIter&) = delete;
    OutputParamSetIter& operator=(const OutputParamSetIter&) = delete;

    /// A failure while writing a set back marks that set SQL_PARAM_ERROR and
    /// propagates; truncated values post a warning with their row and parameter.
    bool Next() override;
    DSI::IParameterSet* GetParameterSet() override { return &m_parameterSet; }
    uint64_t GetParameterSetIndex() override { return m_parameterSet.GetParameterSetIndex(); }
    uint64_t GetParameterSetCount() override { return m_statusSet.GetStatusSetCount(); }
    bool IsEmpty() override { return m_parameterSet.IsEmpty(); }

private:
    void PushOutput(uint64_t row);
    void PushOne(ExecuteParamSource& source, uint64_t row);

    AppDescriptor* m_apd;
    OutputParameterSet m_parameterSet;
    DiagManager* m_diagnostics;
    Support::ILogger* m_log;
    ParameterSetStatusSet& m_statusSet;
    ParameterSetStatusSet::ParameterSetIterator m_chunkCursor;
    std::vector<std::unique_ptr<OutputDataConverter>> m_converters;
    std::vector<uint8_t> m_isMultipart;
    bool m_setPending;
};

} // namespace ODBC
} // namespace Kelvra

#endif
