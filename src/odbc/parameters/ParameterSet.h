#ifndef KELVRA_ODBC_PARAMETERS_PARAMETERSET_H
#define KELVRA_ODBC_PARAMETERS_PARAMETERSET_H

#include "dsi/parameters/IParameterSet.h"
#include "support/platform/AutoVector.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace ODBC {

class ExecuteParamSource;
class ImplParamDescriptor;

/// The parameters of one parameter set as the data store reads them: one
/// source per input (or per output) parameter, in parameter-number order,
/// reused for every set of an execution. The iterator that owns the set
/// rewrites the sources' values at each step.
class ParameterSet : public DSI::IParameterSet
{
public:
    ~ParameterSet() override;

    ParameterSet(const ParameterSet&) = delete;
    ParameterSet& operator=(const ParameterSet&) = delete;

    void GetParamSources(std::vector<DSI::IParameterSource*>& sources) override;
    /// The statement's parameter count, not the number of sources.
    uint16_t GetTotalNumParams() override { return m_totalNumParams; }

    uint64_t GetParameterSetIndex() const { return m_setIndex; }
    void Next() { ++m_setIndex; }
    bool IsEmpty() const { return m_sources.empty(); }
    size_t GetSourceCount() const { return m_sources.size(); }
    ExecuteParamSource& GetSource(size_t position) const { return *m_sources[position]; }

protected:
    /// Takes the parameters 1 to count whose direction is one of the two
    /// given; a missing record is "DescRecNotFound".
    ParameterSet(ImplParamDescriptor* ipd, uint16_t count, int16_t directionA, int16_t directionB, bool inputSide);

    ImplParamDescriptor* m_ipd;
    Support::AutoVector<ExecuteParamSource> m_sources;
    uint16_t m_totalNumParams;
    uint64_t m_setIndex;
};

} // namespace ODBC
} // namespace Kelvra

#endif
