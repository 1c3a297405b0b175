#include "odbc/parameters/ParameterSet.h"

#include "odbc/descriptors/ExecuteParamSource.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/diagnostics/ODBCInternalException.h"

namespace Kelvra {
namespace ODBC {

ParameterSet::ParameterSet(ImplParamDescriptor* ipd, uint16_t count, int16_t directionA, int16_t directionB,
                           bool inputSide) :
    m_ipd(ipd),
    m_totalNumParams(count),
    m_setIndex(0)
{
    m_sources.reserve(count);
    for (uint16_t number = 1; number <= count; ++number)
    {
        const ImplParamDescriptorRecord* record = ipd->GetRecord(number);
        if (record == nullptr)
        {
            throw ODBCInternalException(Support::kelvra_wstring("DescRecNotFound"));
        }
        const int16_t direction = record->GetParameterType();
        if (direction == directionA || direction == directionB)
        {
            m_sources.push_back(ipd->MakeNewExecuteParamSource(number, inputSide));
        }
    }
}

ParameterSet::~ParameterSet()
{
}

void ParameterSet::GetParamSources(std::vector<DSI::IParameterSource*>& sources)
{
    sources.clear();
    sources.reserve(m_sources.size());
    for (size_t position = 0; position < m_sources.size(); ++position)
    {
        sources.push_back(m_sources[position]);
    }
}

} // namespace ODBC
} // namespace Kelvra
