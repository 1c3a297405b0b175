/*
 * Turns a catalog argument into an identifier once, at construction, and then compares it with the
 * cell of each row. ProcessFilter strips the quotes and reports whether there were any; that
 * answer selects the connection property that decides between exact and case-blind comparison.
 * Filter uses only the stored identifier and flag, so later changes to the connection's properties
 * do not affect an existing filter.
 */
#include "dsi/metadata/IDMetadataFilter.h"

#include "dsi/core/IConnection.h"
#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"
#include "dsi/properties/DSIConnPropertyKey.h"
#include "support/settings/AttributeData.h"

#include <sqlext.h>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

// Whether the connection says identifiers of the kind are case-sensitive; without
// a connection or an answer, the framework's defaults (unquoted SQL_IC_MIXED,
// quoted SQL_IC_SENSITIVE).
bool CaseSensitive(IConnection* connection, bool quoted)
{
    uint16_t identifierCase = quoted ? SQL_IC_SENSITIVE : SQL_IC_MIXED;
    if (connection != nullptr)
    {
        // A property read that throws is swallowed and leaves the default in place, so it cannot
        // stop a filter from being built.
        try
        {
            const AttributeData* value =
                connection->GetProperty(quoted ? DSI_CONN_QUOTED_IDENTIFIER_CASE : DSI_CONN_IDENTIFIER_CASE);
            if (value != nullptr)
            {
                identifierCase = value->GetUInt16Value();
            }
        }
        catch (...)
        {
        }
    }
    // Only SQL_IC_SENSITIVE gives exact comparison. With the defaults, an unquoted name therefore
    // ignores case and a quoted one does not.
    return identifierCase == SQL_IC_SENSITIVE;
}

bool IsBlank(UChar unit)
{
    return unit == u' ' || unit == u'\t';
}

} // namespace

IDMetadataFilter::IDMetadataFilter(IConnection* connection, const kelvra_wstring& value, const kelvra_wstring& quote,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : IDMetadataFilter(connection, value, quote, kelvra_wstring(), tag, isWide)
{
}

IDMetadataFilter::IDMetadataFilter(IConnection* connection, const kelvra_wstring& value, const kelvra_wstring& quote,
                                   const kelvra_wstring& sourceQuote, DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_caseSensitive(false)
{
    bool quoted = false;
    // This must precede the CaseSensitive call, which depends on the quoted flag set here.
    m_identifier = ProcessFilter(value, quote, sourceQuote, quoted);
    m_caseSensitive = CaseSensitive(connection, quoted);
}

IDMetadataFilter::IDMetadataFilter(IConnection* connection, const kelvra_wstring& processedValue, bool caseSensitive,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_identifier(processedValue), m_caseSensitive(caseSensitive)
{
}

kelvra_wstring IDMetadataFilter::ProcessFilter(const kelvra_wstring& value, const kelvra_wstring& quote, bool& quoted)
{
    quoted = false;
    if (value.IsNull())
    {
        return kelvra_wstring();
    }
    const int quoteLength = quote.IsNull() ? 0 : quote.GetLength();
    if (quoteLength > 0)
    {
        const UChar* units = value.GetConstBuffer();
        int first = 0;
        int end = value.GetLength();
        while (first < end && IsBlank(units[first]))
        {
            ++first;
        }
        while (end > first && IsBlank(units[end - 1]))
        {
            --end;
        }
        const kelvra_wstring trimmed = value.Substr(first, end - first);
        // The length test keeps a lone quote character from serving as both the opening and the
        // closing one. Two quotes with nothing between them pass and give an empty, quoted
        // identifier.
        if (end - first >= 2 * quoteLength && trimmed.StartsWith(quote) &&
            trimmed.Substr(end - first - quoteLength) == quote)
        {
            quoted = true;
            // With a double quote as the quote, the argument "a""b" becomes a"b: the outer pair is
            // cut off first, so that only quotes inside the name are halved.
            kelvra_wstring inner = trimmed.Substr(quoteLength, end - first - 2 * quoteLength);
            // A quote inside is written twice.
            inner.Replace(quote + quote, quote);
            return inner;
        }
    }
    // Without enclosing quotes the untrimmed value is used again, so leading blanks stay part of
    // the name.
    kelvra_wstring trimmed(value);
    trimmed.RTrim();
    return trimmed;
}

kelvra_wstring IDMetadataFilter::ProcessFilter(const kelvra_wstring& value, const kelvra_wstring& quote,
                                               const kelvra_wstring& sourceQuote, bool& quoted)
{
    const kelvra_wstring identifier = ProcessFilter(value, quote, quoted);
    // The reported quote takes precedence; the source's own quote is tried only when the first
    // pass found no quotes and the two differ.
    if (quoted || sourceQuote.IsNull() || sourceQuote.IsEmpty() || sourceQuote == quote)
    {
        return identifier;
    }
    // A name quoted as the data source quotes its own names names what a
    // statement of the same text reads.
    const kelvra_wstring inSourceQuotes = ProcessFilter(value, sourceQuote, quoted);
    // The second pass has overwritten quoted, so the flag handed back always matches the
    // identifier returned.
    return quoted ? inSourceQuotes : identifier;
}

DSIMetadataFilter* IDMetadataFilter::Clone() const
{
    // The copy goes through the constructor that skips ProcessFilter. Processing twice could
    // change the name: """a""" gives "a" the first time and would give a the second.
    return new IDMetadataFilter(m_connection, m_identifier, m_caseSensitive, GetTag(), m_isWide);
}

bool IDMetadataFilter::Filter()
{
    // A null identifier sets no restriction, whereas an empty one is still compared with the cell.
    if (m_identifier.IsNull())
    {
        return true;
    }
    const kelvra_wstring cell = GetCellText();
    return m_caseSensitive ? cell == m_identifier : cell.IsEqual(m_identifier, false);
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
