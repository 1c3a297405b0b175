#include "dsi/metadata/SmallIntMetadataFilter.h"

#include "dsi/metadata/DSIConnectionFactories.h"
#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "tools/kelvra_trace.h"

#include <sql.h>

#include <cstring>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

SmallIntMetadataFilter::SmallIntMetadataFilter(IConnection* connection, DSIOutputMetadataColumnTag tag,
                                               int16_t value)
    : DSIMetadataFilter(tag),
      m_metadata(DSIConnectionFactories::GetSqlTypeMetadataFactory(connection).CreateNewSqlTypeMetadata(
          SQL_SMALLINT, false, TDW_BUFFER_OWNED)),
      m_data(DSIConnectionFactories::GetSqlDataFactory(connection).CreateNewSqlData(m_metadata.Get())),
      m_connection(connection),
      m_value(value)
{
}

SmallIntMetadataFilter::SmallIntMetadataFilter(IConnection* connection, DSIOutputMetadataColumnTag tag,
                                               int16_t value, AutoPtr<SqlTypeMetadata> metadata,
                                               AutoPtr<SqlData> data)
    : DSIMetadataFilter(tag),
      m_metadata(std::move(metadata)),
      m_data(std::move(data)),
      m_connection(connection),
      m_value(value)
{
}

SmallIntMetadataFilter::~SmallIntMetadataFilter()
{
    m_data.Clear();
}

DSIMetadataFilter* SmallIntMetadataFilter::Clone() const
{
    return new SmallIntMetadataFilter(m_connection, GetTag(), m_value);
}

bool SmallIntMetadataFilter::Filter()
{
    if (m_data->IsNull())
    {
        return GetTag() == DSI_SCOPE_COLUMN_TAG;
    }
    int16_t cell = 0;
    std::memcpy(&cell, m_data->GetBuffer(), sizeof(cell));
    if (GetTag() == DSI_SCOPE_COLUMN_TAG)
    {
        return cell >= m_value;
    }
    return cell == m_value;
}

SqlData* SmallIntMetadataFilter::GetSqlData()
{
    return m_data.Get();
}

void SmallIntMetadataFilter::LogFilter(ILogger* logger)
{
    try
    {
        if (logger != nullptr && logger->GetLogLevel() > LOG_DEBUG)
        {
            logger->LogTrace("Kelvra::DSI", "SmallIntMetadataFilter", "LogFilter", "Filter value is %d",
                             static_cast<int>(m_value));
        }
        if (kelvra_trace_mode)
        {
            Impl::Trace(4, "LogFilter", __FILE__, __LINE__, "Filter value is %d", static_cast<int>(m_value));
        }
    }
    catch (...)
    {
        if (logger != nullptr)
        {
            ErrorException::LogCurrentException(*logger, "Kelvra::DSI", "SmallIntMetadataFilter", "LogFilter");
        }
    }
}

void SmallIntMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

} // namespace DSI
} // namespace Kelvra
