#include "dsi/metadata/VLMetadataFilter.h"

#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"
#include "dsi/results/DSIErrorThrower.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

// The text between the first two occurrences of quote, when it occurs twice.
bool StripQuotes(kelvra_wstring& item, const kelvra_wstring& quote)
{
    const int open = item.Find(quote);
    if (open < 0)
    {
        return false;
    }
    const int start = open + quote.GetLength();
    const int close = item.Find(quote, start);
    if (close < 0)
    {
        return false;
    }
    item = item.Substr(start, close - start);
    return true;
}

} // namespace

VLMetadataFilter::VLMetadataFilter(IConnection* connection, const kelvra_wstring& value, const kelvra_wstring& quote,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_value(value), m_matchNothing(false)
{
    ParseFilter(value, quote, m_list, m_matchNothing);
}

VLMetadataFilter::VLMetadataFilter(IConnection* connection, const kelvra_wstring& value,
                                   const std::vector<kelvra_wstring>& list, DSIOutputMetadataColumnTag tag,
                                   bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_value(value), m_list(list), m_matchNothing(false)
{
}

VLMetadataFilter::VLMetadataFilter(IConnection* connection, const kelvra_wstring& value,
                                   const std::vector<kelvra_wstring>& list, const kelvra_wstring&,
                                   DSIOutputMetadataColumnTag tag, bool isWide)
    : StringMetadataFilter(connection, tag, isWide), m_value(value), m_list(list), m_matchNothing(false)
{
}

void VLMetadataFilter::ParseFilter(const kelvra_wstring& value, const kelvra_wstring& quote,
                                   std::vector<kelvra_wstring>& list, bool& matchNothing)
{
    TrimBlanksAndParseCommaSeparatedStringForTableType(value, quote, list, matchNothing);
}

void VLMetadataFilter::TrimBlanksAndParseCommaSeparatedStringForTableType(const kelvra_wstring& value,
                                                                          const kelvra_wstring& quote,
                                                                          std::vector<kelvra_wstring>& list,
                                                                          bool& matchNothing)
{
    list.clear();
    matchNothing = false;
    if (value.IsNull() || value == g_allTableTypes)
    {
        return;
    }
    kelvra_wstring text(value);
    text.Trim();
    if (text.IsEmpty())
    {
        matchNothing = true;
        return;
    }
    const int length = text.GetLength();
    if (text.Substr(length - 1) == g_comma)
    {
        text = text.Substr(0, length - 1);
    }
    int position = 0;
    while (position >= 0)
    {
        kelvra_wstring item = text.Tokenize(position, g_comma);
        if (item.IsNull())
        {
            DSIErrorThrower::Throw("InvalidFilterVal");
        }
        if (quote.IsNull() || quote.IsEmpty() || !StripQuotes(item, quote))
        {
            StripQuotes(item, g_singleQuote);
        }
        item.Trim();
        list.push_back(item);
    }
}

DSIMetadataFilter* VLMetadataFilter::Clone() const
{
    VLMetadataFilter* clone = new VLMetadataFilter(m_connection, m_value, m_list, GetTag(), m_isWide);
    clone->m_matchNothing = m_matchNothing;
    return clone;
}

bool VLMetadataFilter::Filter()
{
    if (m_matchNothing)
    {
        return false;
    }
    if (m_list.empty())
    {
        return true;
    }
    const kelvra_wstring cell = GetCellText();
    for (const kelvra_wstring& item : m_list)
    {
        if (cell.IsEqual(item, false))
        {
            return true;
        }
    }
    return false;
}

void VLMetadataFilter::LogFilter(ILogger* logger)
{
    try
    {
        const bool toLog = logger != nullptr && logger->GetLogLevel() > LOG_DEBUG;
        if (!toLog && !kelvra_trace_mode)
        {
            return;
        }
        const kelvra_wstring joined = kelvra_wstring::Join(m_list.begin(), m_list.end(), g_commaWithSpace);
        const std::string text = joined.IsNull() ? std::string() : joined.GetAsAnsiString(ENC_UTF_8);
        if (toLog)
        {
            logger->LogTrace("Kelvra::DSI", "VLMetadataFilter", "LogFilter", "Filter strings are (in UTF-8): %s",
                             text.c_str());
        }
        if (kelvra_trace_mode)
        {
            Impl::Trace(4, "LogFilter", __FILE__, __LINE__, "Filter strings are (in UTF-8): %s", text.c_str());
        }
    }
    catch (...)
    {
        if (logger != nullptr)
        {
            ErrorException::LogCurrentException(*logger, "Kelvra::DSI", "VLMetadataFilter", "LogFilter");
        }
    }
}

void VLMetadataFilter::Accept(DSIMetadataRestrictionGenerator* generator) const
{
    generator->Visit(this);
}

void VLMetadataFilter::GetStringFilterValue(kelvra_wstring& out) const
{
    out = m_value;
}

} // namespace DSI
} // namespace Kelvra
