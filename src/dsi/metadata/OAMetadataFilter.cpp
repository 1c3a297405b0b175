#include "dsi/metadata/OAMetadataFilter.h"

#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"

#include <cstring>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

OAMetadataFilter::OAMetadataFilter(IConnection* connection, const kelvra_wstring& value,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_value(value), m_convertedLength(0)
{
    m_converted = ConvertToEncoding(value, m_encoding, m_convertedLength);
}

OAMetadataFilter::OAMetadataFilter(IConnection* connection, const kelvra_wstring& value,
                                   AutoArrayPtr<uint8_t> converted, uint32_t convertedLength,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide),
      m_value(value),
      m_converted(std::move(converted)),
      m_convertedLength(convertedLength)
{
}

DSIMetadataFilter* OAMetadataFilter::Clone() const
{
    return new OAMetadataFilter(m_connection, m_value, GetTag(), m_isWide);
}

bool OAMetadataFilter::Filter()
{
    if (m_value.IsNull())
    {
        return true;
    }
    // A null cell's length is whatever the holder kept from the row before: it
    // counts as empty.
    const uint32_t length = m_data->IsNull() ? 0 : m_data->GetLength();
    if (length != m_convertedLength)
    {
        return false;
    }
    return length == 0 || std::memcmp(m_data->GetBuffer(), m_converted.Get(), length) == 0;
}

void OAMetadataFilter::LogFilter(ILogger* logger)
{
    LogValue(logger, "OAMetadataFilter", m_value);
}

void OAMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void OAMetadataFilter::GetStringFilterValue(kelvra_wstring& out) const
{
    out = m_value;
}

} // namespace DSI
} // namespace Kelvra
