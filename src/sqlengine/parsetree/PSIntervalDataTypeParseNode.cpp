/*
 * Keeps an interval type with its two precisions and derives two forms from them: the SQL text,
 * built once at construction, and the ODBC type code, looked up on request. Both go by the same
 * thirteen types but treat another value differently: the text is left without a qualifier, while
 * the code lookup raises an error.
 */
#include "sqlengine/parsetree/PSIntervalDataTypeParseNode.h"

#include "sqlengine/common/SEThrow.h"

#include <sqlext.h>

#include <string>

namespace Kelvra {
namespace SQLEngine {

PSIntervalDataTypeParseNode::PSIntervalDataTypeParseNode(PSIntervalDataType type, uint32_t leadingPrecision,
                                                         uint32_t fractionalPrecision)
    : m_type(type), m_leadingPrecision(leadingPrecision), m_fractionalPrecision(fractionalPrecision)
{
    UpdateString();
}

// The base part is default-constructed, not copied, so the text is empty until UpdateString fills
// it; a field added to this class must be added to this list as well.
PSIntervalDataTypeParseNode::PSIntervalDataTypeParseNode(const PSIntervalDataTypeParseNode& other)
    : PSParseNode(), m_type(other.m_type), m_leadingPrecision(other.m_leadingPrecision),
      m_fractionalPrecision(other.m_fractionalPrecision)
{
    UpdateString();
}

void PSIntervalDataTypeParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitIntervalDataTypeParseNode(this);
}

// The type and precisions have no setters, so the calls in the constructors are enough to keep the
// text in step with them.
void PSIntervalDataTypeParseNode::UpdateString()
{
    // The leading precision follows the first field, not the whole qualifier: YEAR TO MONTH with 2
    // gives "INTERVAL YEAR(2) TO MONTH". The fractional one appears only where the type ends in
    // SECOND; DAY with 2 and 6 gives "INTERVAL DAY(2)", and the 6 is still returned by its getter.
    const std::string leading = "(" + std::to_string(m_leadingPrecision) + ")";
    const std::string fractional = "(" + std::to_string(m_fractionalPrecision) + ")";
    std::string qualifier;
    switch (m_type)
    {
    case PS_IDT_YEAR:
        qualifier = "YEAR" + leading;
        break;
    case PS_IDT_YEAR_TO_MONTH:
        qualifier = "YEAR" + leading + " TO MONTH";
        break;
    case PS_IDT_MONTH:
        qualifier = "MONTH" + leading;
        break;
    case PS_IDT_DAY:
        qualifier = "DAY" + leading;
        break;
    case PS_IDT_DAY_TO_HOUR:
        qualifier = "DAY" + leading + " TO HOUR";
        break;
    case PS_IDT_DAY_TO_MINUTE:
        qualifier = "DAY" + leading + " TO MINUTE";
        break;
    case PS_IDT_DAY_TO_SECOND:
        qualifier = "DAY" + leading + " TO SECOND" + fractional;
        break;
    case PS_IDT_HOUR:
        qualifier = "HOUR" + leading;
        break;
    case PS_IDT_HOUR_TO_MINUTE:
        qualifier = "HOUR" + leading + " TO MINUTE";
        break;
    case PS_IDT_HOUR_TO_SECOND:
        qualifier = "HOUR" + leading + " TO SECOND" + fractional;
        break;
    case PS_IDT_MINUTE:
        qualifier = "MINUTE" + leading;
        break;
    case PS_IDT_MINUTE_TO_SECOND:
        qualifier = "MINUTE" + leading + " TO SECOND" + fractional;
        break;
    case PS_IDT_SECOND:
        // The single SECOND field carries the fractional precision only.
        qualifier = "SECOND" + fractional;
        break;
    }
    m_text = Support::kelvra_wstring(L"INTERVAL ") + Support::kelvra_wstring(qualifier);
}

// ODBC numbers the single fields first (YEAR 101 to SECOND 106) and the ranges after them (YEAR TO
// MONTH 107), unlike the order of the cases here, so the types are matched by name, not by
// arithmetic.
int16_t PSIntervalDataTypeParseNode::GetSqlType() const
{
    switch (m_type)
    {
    case PS_IDT_YEAR:
        return SQL_INTERVAL_YEAR;
    case PS_IDT_YEAR_TO_MONTH:
        return SQL_INTERVAL_YEAR_TO_MONTH;
    case PS_IDT_MONTH:
        return SQL_INTERVAL_MONTH;
    case PS_IDT_DAY:
        return SQL_INTERVAL_DAY;
    case PS_IDT_DAY_TO_HOUR:
        return SQL_INTERVAL_DAY_TO_HOUR;
    case PS_IDT_DAY_TO_MINUTE:
        return SQL_INTERVAL_DAY_TO_MINUTE;
    case PS_IDT_DAY_TO_SECOND:
        return SQL_INTERVAL_DAY_TO_SECOND;
    case PS_IDT_HOUR:
        return SQL_INTERVAL_HOUR;
    case PS_IDT_HOUR_TO_MINUTE:
        return SQL_INTERVAL_HOUR_TO_MINUTE;
    case PS_IDT_HOUR_TO_SECOND:
        return SQL_INTERVAL_HOUR_TO_SECOND;
    case PS_IDT_MINUTE:
        return SQL_INTERVAL_MINUTE;
    case PS_IDT_MINUTE_TO_SECOND:
        return SQL_INTERVAL_MINUTE_TO_SECOND;
    case PS_IDT_SECOND:
        return SQL_INTERVAL_SECOND;
    }
    SE_THROW_INVALID_ARGUMENT();
}

Support::kelvra_wstring PSIntervalDataTypeParseNode::GetLogString() const
{
    // The text ends in "; " with nothing after it; code that compares log texts must expect that.
    return PS_DT_INTERVAL_DATATYPE_STR + Support::kelvra_wstring(L": ") + m_text + Support::kelvra_wstring(L"; ");
}

PSParseNode* PSIntervalDataTypeParseNode::Clone() const
{
    return new PSIntervalDataTypeParseNode(*this);
}

} // namespace SQLEngine
} // namespace Kelvra
