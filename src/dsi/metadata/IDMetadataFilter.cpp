#include "dsi/metadata/IDMetadataFilter.h"

#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

IDMetadataFilter::IDMetadataFilter(IConnection* connection, const kelvra_wstring& value, const kelvra_wstring& quote,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_identifier(ProcessFilter(value, quote))
{
}

IDMetadataFilter::IDMetadataFilter(IConnection* connection, const kelvra_wstring& processedValue,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_identifier(processedValue)
{
}

kelvra_wstring IDMetadataFilter::ProcessFilter(const kelvra_wstring& value, const kelvra_wstring& quote)
{
    if (value.IsNull())
    {
        return kelvra_wstring();
    }
    if (!quote.IsNull() && !quote.IsEmpty())
    {
        const int open = value.Find(quote);
        if (open >= 0)
        {
            const int start = open + quote.GetLength();
            const int close = value.Find(quote, start);
            if (close >= 0)
            {
                return value.Substr(start, close - start);
            }
        }
    }
    kelvra_wstring trimmed(value);
    trimmed.RTrim();
    return trimmed;
}

DSIMetadataFilter* IDMetadataFilter::Clone() const
{
    return new IDMetadataFilter(m_connection, m_identifier, GetTag(), m_isWide);
}

bool IDMetadataFilter::Filter()
{
    if (m_identifier.IsNull())
    {
        return true;
    }
    return GetCellText().IsEqual(m_identifier, false);
}

void IDMetadataFilter::LogFilter(ILogger* logger)
{
    LogValue(logger, "IDMetadataFilter", m_identifier);
}

void IDMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void IDMetadataFilter::GetStringFilterValue(kelvra_wstring& out) const
{
    out = m_identifier;
}

} // namespace DSI
} // namespace Kelvra
