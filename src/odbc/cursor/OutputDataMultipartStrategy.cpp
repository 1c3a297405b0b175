#include "odbc/cursor/OutputDataMultipartStrategy.h"

#include "odbc/cursor/OutputDataMultipartConverter.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"

#include <limits>

namespace Kelvra {
namespace ODBC {

OutputDataMultipartStrategy::OutputDataMultipartStrategy(OutputDataMultipartConverter& converter, int16_t cType,
                                                         bool needsReinitialise) :
    m_converter(converter),
    m_adaptor(converter.GetAdaptor()),
    m_target(nullptr),
    m_cType(cType),
    m_offset(0),
    m_dataRemaining(true),
    m_needsReinitialise(needsReinitialise),
    m_boundMode(converter.IsBoundMode())
{
}

OutputDataMultipartStrategy::~OutputDataMultipartStrategy()
{
}

void OutputDataMultipartStrategy::Reset()
{
    m_offset = 0;
    m_dataRemaining = true;
    if (m_needsReinitialise)
    {
        ChildReInitialize();
    }
}

void OutputDataMultipartStrategy::ChildReInitialize()
{
}

uint8_t* OutputDataMultipartStrategy::GetTargetBuffer() const
{
    if (m_target == nullptr || !m_target->HasBuffer() || m_target->GetBuffer() == nullptr)
    {
        return nullptr;
    }
    return m_target->GetBuffer() + m_target->GetOffset();
}

int64_t OutputDataMultipartStrategy::GetTargetCapacity() const
{
    if (GetTargetBuffer() == nullptr)
    {
        return 0;
    }
    const uint64_t length = m_target->GetMetadata()->GetOctetLength();
    const uint64_t largest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return static_cast<int64_t>(length > largest ? largest : length);
}

Support::SqlData* OutputDataMultipartStrategy::FetchSource(int64_t maxSize, int64_t* indicator)
{
    Support::SqlData* data = m_adaptor.GetData(m_offset, maxSize);
    if (data->IsNull())
    {
        if (m_offset != 0)
        {
            throw ODBCInternalException(Support::kelvra_wstring("InvalidSrcData"));
        }
        m_dataRemaining = false;
        m_converter.SetTargetNull(indicator);
        return nullptr;
    }
    return data;
}

void OutputDataMultipartStrategy::WriteLengthAndIndicator(int64_t* length, int64_t* indicator, int64_t value)
{
    if (indicator != nullptr)
    {
        *indicator = 0;
    }
    if (length != nullptr)
    {
        *length = value;
    }
}

} // namespace ODBC
} // namespace Kelvra
