#include "dsi/metadata/PVMetadataFilter.h"

#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"
#include "dsi/results/DSIColumnMetadata.h"

#include <algorithm>
#include <string>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

PVMetadataFilter::PVMetadataFilter(IConnection* connection, const kelvra_wstring& pattern,
                                   const kelvra_wstring& escape, DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_pattern(pattern), m_escape(escape)
{
    m_matcher = CreateLikeMatcher(pattern, escape, m_encoding);
}

PVMetadataFilter::PVMetadataFilter(IConnection* connection, const kelvra_wstring& pattern,
                                   const kelvra_wstring& escape, AutoPtr<ILikeMatcher> matcher,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_pattern(pattern), m_escape(escape), m_matcher(std::move(matcher))
{
}

AutoPtr<ILikeMatcher> PVMetadataFilter::CreateLikeMatcher(const kelvra_wstring& pattern, const kelvra_wstring& escape,
                                                          EncodingType encoding)
{
    if (pattern.IsNull())
    {
        return AutoPtr<ILikeMatcher>();
    }
    uint32_t patternLength = 0;
    uint32_t escapeLength = 0;
    AutoArrayPtr<uint8_t> patternBytes = ConvertToEncoding(pattern, encoding, patternLength);
    AutoArrayPtr<uint8_t> escapeBytes = ConvertToEncoding(escape, encoding, escapeLength);
    SharedPtr<ICollation> collation = DSIColumnMetadata::GetDefaultCollation();
    return collation->CreateSearchPatternMatcher(patternBytes.Get(), patternLength, escapeBytes.Get(), escapeLength,
                                                 encoding);
}

DSIMetadataFilter* PVMetadataFilter::Clone() const
{
    return new PVMetadataFilter(m_connection, m_pattern, m_escape, GetTag(), m_isWide);
}

bool PVMetadataFilter::Filter()
{
    if (m_matcher.IsNull())
    {
        return true;
    }
    if (m_data->IsNull())
    {
        return m_matcher->Match(nullptr, 0);
    }
    return m_matcher->Match(m_data->GetBuffer(), m_data->GetLength());
}

void PVMetadataFilter::LogFilter(ILogger* logger)
{
    LogValue(logger, "PVMetadataFilter", m_pattern);
}

void PVMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void PVMetadataFilter::GetStringFilterValue(kelvra_wstring& out) const
{
    out = m_pattern;
}

bool PVMetadataFilter::HasSearchPattern() const
{
    if (m_pattern.IsNull())
    {
        return false;
    }
    if (m_pattern.Find(g_underscore) >= 0 || m_pattern.Find(g_percent) >= 0)
    {
        return true;
    }
    return !m_escape.IsNull() && !m_escape.IsEmpty() && m_pattern.Find(m_escape) >= 0;
}

bool PVMetadataFilter::GetLiteral(kelvra_wstring& name) const
{
    if (m_pattern.IsNull())
    {
        return false;
    }
    if (!HasSearchPattern())
    {
        name = m_pattern;
        return true;
    }
    // Only a one-unit escape is ever valid (the matcher refuses any other).
    const bool escapes = !m_escape.IsNull() && m_escape.GetLength() == 1;
    const UChar escape = escapes ? m_escape.GetConstBuffer()[0] : 0;
    const UChar* units = m_pattern.GetConstBuffer();
    const int length = m_pattern.GetLength();
    std::u16string literal;
    literal.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        const UChar unit = units[i];
        if (escapes && unit == escape && i + 1 < length &&
            (units[i + 1] == escape || units[i + 1] == u'%' || units[i + 1] == u'_'))
        {
            literal += static_cast<char16_t>(units[++i]);
        }
        else if (unit == u'%' || unit == u'_')
        {
            return false;
        }
        else
        {
            literal += static_cast<char16_t>(unit);
        }
    }
    name = kelvra_wstring("");
    if (!literal.empty())
    {
        const int bytes = static_cast<int>(literal.size() * sizeof(UChar));
        std::copy(literal.begin(), literal.end(), name.GetWritableBuffer(bytes));
        name.ReleaseWritableBuffer(bytes);
    }
    return true;
}

} // namespace DSI
} // namespace Kelvra
