#include "dsi/metadata/StringMetadataFilter.h"

#include "dsi/metadata/DSIConnectionFactories.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "tools/kelvra_trace.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <string>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

const kelvra_wstring g_underscore("_");
const kelvra_wstring g_percent("%");
const kelvra_wstring g_allTableTypes("%");
const kelvra_wstring g_comma(",");
const kelvra_wstring g_commaWithSpace(", ");
const kelvra_wstring g_singleQuote("'");

StringMetadataFilter::StringMetadataFilter(IConnection* connection, DSIOutputMetadataColumnTag tag, bool isWide)
    : DSIMetadataFilter(tag),
      m_connection(connection),
      m_isWide(isWide),
      m_metadata(DSIConnectionFactories::GetSqlTypeMetadataFactory(connection).CreateNewSqlTypeMetadata(
          isWide ? SQL_WVARCHAR : SQL_VARCHAR, false, TDW_BUFFER_OWNED)),
      m_data(DSIConnectionFactories::GetSqlDataFactory(connection).CreateNewSqlData(m_metadata.Get())),
      m_encoding(m_metadata->GetEncoding())
{
    if (static_cast<int>(m_encoding) < 0)
    {
        m_encoding = isWide ? ENC_UTF_16LE : ENC_UTF_8;
        m_metadata->SetEncoding(m_encoding);
    }
}

StringMetadataFilter::~StringMetadataFilter()
{
    // The holder refers to the metadata: it goes first.
    m_data.Clear();
}

SqlData* StringMetadataFilter::GetSqlData()
{
    return m_data.Get();
}

AutoArrayPtr<uint8_t> StringMetadataFilter::ConvertToEncoding(const kelvra_wstring& text, EncodingType encoding,
                                                              uint32_t& length)
{
    length = 0;
    if (text.IsNull())
    {
        return AutoArrayPtr<uint8_t>();
    }
    const std::string bytes = text.GetAsAnsiString(encoding);
    AutoArrayPtr<uint8_t> converted(bytes.size() + 1);
    if (!bytes.empty())
    {
        std::memcpy(converted.Get(), bytes.data(), bytes.size());
    }
    length = static_cast<uint32_t>(bytes.size());
    return converted;
}

kelvra_wstring StringMetadataFilter::GetCellText() const
{
    if (m_data->IsNull() || m_data->GetLength() == 0)
    {
        return kelvra_wstring("");
    }
    return kelvra_wstring(m_data->GetBuffer(), static_cast<int>(m_data->GetLength()), m_encoding);
}

void StringMetadataFilter::LogValue(ILogger* logger, const char* className, const kelvra_wstring& value) const
{
    try
    {
        const bool toLog = logger != nullptr && logger->GetLogLevel() > LOG_DEBUG;
        if (!toLog && !kelvra_trace_mode)
        {
            return;
        }
        const std::string text = value.IsNull() ? std::string("<NULL>") : value.GetAsAnsiString(ENC_UTF_8);
        if (toLog)
        {
            logger->LogTrace("Kelvra::DSI", className, "LogFilter", "Filter string (in UTF-8) is %s", text.c_str());
        }
        if (kelvra_trace_mode)
        {
            Impl::Trace(4, "LogFilter", __FILE__, __LINE__, "Filter string (in UTF-8) is %s", text.c_str());
        }
    }
    catch (...)
    {
        if (logger != nullptr)
        {
            ErrorException::LogCurrentException(*logger, "Kelvra::DSI", className, "LogFilter");
        }
    }
}

} // namespace DSI
} // namespace Kelvra
