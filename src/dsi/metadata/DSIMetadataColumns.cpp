#include "dsi/metadata/DSIMetadataColumns.h"

#include "dsi/results/DSIErrorThrower.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIMetadataColumns::DSIMetadataColumns(const std::vector<DSIOutputMetadataColumn*>& outputColumns,
                                       const std::vector<DSICustomMetadataColumn*>& customColumns)
    : m_outputColumns(outputColumns), m_customColumns(customColumns)
{
}

DSIMetadataColumns::~DSIMetadataColumns()
{
}

IColumn* DSIMetadataColumns::GetColumn(uint16_t index) const
{
    if (index < m_outputColumns.size())
    {
        return m_outputColumns[index];
    }
    const size_t customIndex = index - m_outputColumns.size();
    if (customIndex < m_customColumns.size())
    {
        return m_customColumns[customIndex];
    }
    DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(index));
}

uint16_t DSIMetadataColumns::GetColumnCount() const
{
    return static_cast<uint16_t>(m_outputColumns.size() + m_customColumns.size());
}

void DSIMetadataColumns::LogColumns(ILogger* logger) const
{
    if (logger == nullptr)
    {
        return;
    }
    if (logger->GetLogLevel() > LOG_DEBUG)
    {
        logger->LogFunctionEntrance("Kelvra::DSI", "DSIMetadataColumns", "LogColumns");
    }
    if (kelvra_trace_mode)
    {
        Impl::Trace(4, __func__, __FILE__, __LINE__, "Entering function");
    }
    for (DSIOutputMetadataColumn* column : m_outputColumns)
    {
        column->LogColumn(logger);
    }
    for (DSICustomMetadataColumn* column : m_customColumns)
    {
        column->LogColumn(logger);
    }
}

} // namespace DSI
} // namespace Kelvra
