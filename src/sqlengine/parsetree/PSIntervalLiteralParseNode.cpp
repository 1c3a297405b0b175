/*
 * Implements the interval literal node; its log text joins the value with a readable name of the
 * kind, found by the type's offset in a table.
 */
#include "sqlengine/parsetree/PSIntervalLiteralParseNode.h"

#include <utility>

namespace Kelvra {
namespace SQLEngine {

PSIntervalLiteralParseNode::PSIntervalLiteralParseNode(PSLiteralType type, Support::kelvra_wstring value,
                                                       uint32_t leadingPrecision, uint32_t fractionalPrecision)
    : m_type(type), m_leadingPrecision(leadingPrecision), m_fractionalPrecision(fractionalPrecision)
{
    m_text = std::move(value);
}

void PSIntervalLiteralParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitIntervalLiteralParseNode(this);
}

Support::kelvra_wstring PSIntervalLiteralParseNode::GetLogString() const
{
    // The order must follow that of the interval types in PSLiteralType, from YEAR to SECOND: the
    // offset of YEAR is 0 and that of SECOND must be 12, the last entry.
    static const wchar_t* const KINDS[] = {
        L"Year Interval",        L"Year-Month Interval",  L"Month Interval",        L"Day Interval",
        L"Day-Hour Interval",    L"Day-Minute Interval",  L"Day-Second Interval",   L"Hour Interval",
        L"Hour-Minute Interval", L"Hour-Second Interval", L"Minute Interval",       L"Minute-Second Interval",
        L"Second Interval"};
    Support::kelvra_wstring text = PS_DT_INTERVAL_LITERAL_STR + Support::kelvra_wstring(L": ") + m_text +
                                   Support::kelvra_wstring(L"; ");
    // Keeps the index inside the table; for a type outside the range the log text ends after the
    // value and "; ".
    if (m_type >= PS_LT_INTERVAL_YEAR && m_type <= PS_LT_INTERVAL_SECOND)
    {
        text += Support::kelvra_wstring(KINDS[m_type - PS_LT_INTERVAL_YEAR]);
    }
    return text;
}

PSParseNode* PSIntervalLiteralParseNode::Clone() const
{
    return new PSIntervalLiteralParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
