// The dialect generator's CAST, scalar functions, LIKE, date-time units and
// interval literals; what ODBC's functions, types and units are in each engine
// comes from the mapping that the token-level translation reads too.
#include "zorbel/dialect/HiveQLGenerator.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/parsetree/PSIntervalLiteralParseNode.h"
#include "sqlengine/parsetree/PSLiteralParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dialect/OdbcEscapeMapping.h"
#include "zorbel/dialect/ZSqlScanner.h"

#include <cstdio>
#include <initializer_list>
#include <string>

namespace ZorbelODBC {

using namespace Kelvra::SQLEngine;
using Kelvra::Support::kelvra_wstring;

namespace {

bool Is(const kelvra_wstring& name, const wchar_t* other)
{
    return PSSql92Generator::IsNamed(name, other);
}

// True when a parameter marker stands anywhere in the subtree. Walked with a
// stack of its own: the subtree may be deep.
bool ContainsMarker(PSParseNode* top)
{
    std::vector<PSParseNode*> pending(1, top);
    while (!pending.empty())
    {
        PSParseNode* node = pending.back();
        pending.pop_back();
        if (node->GetDataType() == PS_DT_PARAMETER)
        {
            return true;
        }
        for (uint64_t i = 0; i < node->GetChildCount(); ++i)
        {
            pending.push_back(node->GetChild(i));
        }
    }
    return false;
}

bool IsNotLike(PSParseNode* flag)
{
    return flag->GetDataType() == PS_DT_FLAG && flag->GetFlagValue() == PS_FLAG_NOT;
}

// Reads the digits of an interval field at `at` (at most nine) into `value`.
bool ReadIntervalField(const std::string& text, size_t& at, uint64_t& value)
{
    const size_t first = at;
    value = 0;
    while (at < text.size() && at - first < 9 && text[at] >= '0' && text[at] <= '9')
    {
        value = value * 10 + static_cast<uint64_t>(text[at++] - '0');
    }
    return at > first && (at == text.size() || text[at] < '0' || text[at] > '9');
}

// The day-time fields, in order: the separator before each, the seconds that
// one stands for, and the bound of its value after the leading field.
struct DayTimeField
{
    char m_separator;
    uint64_t m_seconds;
    uint64_t m_bound;
};
const DayTimeField DAY_TIME_FIELDS[] = {{' ', 86400, 0}, {' ', 3600, 24}, {':', 60, 60}, {':', 1, 60}};

// The day-time ranges of which Hive has no interval literal (it has DAY TO
// SECOND only), with their first and last field.
struct DayTimeRange
{
    PSLiteralType m_type;
    size_t m_first;
    size_t m_last;
};
const DayTimeRange RANGES_WITHOUT_HIVE_LITERAL[] = {
    {PS_LT_INTERVAL_DAY_TO_HOUR, 0, 1},    {PS_LT_INTERVAL_DAY_TO_MINUTE, 0, 2},
    {PS_LT_INTERVAL_HOUR_TO_MINUTE, 1, 2}, {PS_LT_INTERVAL_HOUR_TO_SECOND, 1, 3},
    {PS_LT_INTERVAL_MINUTE_TO_SECOND, 2, 3},
};

const DayTimeRange* FindRangeWithoutHiveLiteral(PSLiteralType type)
{
    for (const DayTimeRange& range : RANGES_WITHOUT_HIVE_LITERAL)
    {
        if (range.m_type == type)
        {
            return &range;
        }
    }
    return nullptr;
}

// The value of an interval literal of such a range written as the DAY TO
// SECOND value of the same length: '1 02' DAY TO HOUR is '1 02:00:00', '30:15'
// HOUR TO MINUTE '1 06:15:00'. The signs in front (outside and inside the
// quotes) are kept; the leading field may exceed a day, the others must be in
// their range. False when the value is not written as ODBC defines it.
bool DayToSecondValue(const DayTimeRange& range, const std::string& value, std::string& out)
{
    const size_t first = range.m_first;
    const size_t last = range.m_last;
    size_t at = 0;
    bool negative = false;
    while (at < value.size() && (value[at] == '+' || value[at] == '-'))
    {
        negative = negative != (value[at++] == '-');
    }
    uint64_t seconds = 0;
    for (size_t i = first; i <= last; ++i)
    {
        const DayTimeField& field = DAY_TIME_FIELDS[i];
        uint64_t count = 0;
        if ((i > first && (at >= value.size() || value[at++] != field.m_separator)) ||
            !ReadIntervalField(value, at, count) || (i > first && count >= field.m_bound))
        {
            return false;
        }
        seconds += count * field.m_seconds;
    }
    // The fraction of a second as written: "." alone is none.
    std::string fraction;
    if (last == 3 && at < value.size() && value[at] == '.')
    {
        const size_t point = at;
        while (++at < value.size() && value[at] >= '0' && value[at] <= '9')
        {
        }
        fraction = at > point + 1 ? value.substr(point, at - point) : std::string();
    }
    if (at != value.size())
    {
        return false;
    }
    char clock[16];
    std::snprintf(clock, sizeof clock, " %02u:%02u:%02u", static_cast<unsigned>(seconds % 86400 / 3600),
                  static_cast<unsigned>(seconds % 3600 / 60), static_cast<unsigned>(seconds % 60));
    out = (negative ? "-" : "") + std::to_string(seconds / 86400) + clock + fraction;
    return true;
}

} // namespace

void HiveQLGenerator::ApplyCastIdentifierRules(kelvra_wstring& type) const
{
    if (IsDoubleQuoteFamily())
    {
        const kelvra_wstring* replacement = FindReplacement(getPrestoReplacementsForDataTypes(), type);
        if (replacement != nullptr)
        {
            type = *replacement;
            return;
        }
    }
    if (type.StartsWith(kelvra_wstring(L"SQL_")))
    {
        type = type.Substr(4);
    }
}

kelvra_wstring HiveQLGenerator::DataTypeName(const kelvra_wstring& odbcType,
                                             const std::vector<kelvra_wstring>& attributes)
{
    kelvra_wstring text;
    std::string reason;
    if (OdbcEscapeMapping::WriteDataType(m_engine, odbcType, attributes, text, reason) != OdbcEscapeMapping::WRITTEN)
    {
        Refuse(reason);
    }
    return text;
}

kelvra_wstring HiveQLGenerator::GenerateCastScalarFn(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SCALAR_OR_AGGR_FN));
    PSParseNode* function = node->GetChild(0);
    const kelvra_wstring& name = function->GetChild(0)->ToString();
    const bool cast = name == PS_SF_CAST_STR;
    if (!cast && name != PS_SF_CONVERT_STR)
    {
        SE_THROW_INVALID_ARGUMENT();
    }
    PSParseNode* parameters = function->GetChild(1);
    SE_CHECK_PARSE_TREE(IsOfType(parameters, PS_NT_PARAMETER_LIST));
    std::vector<PSParseNode*> present;
    for (uint64_t i = 0; i < parameters->GetChildCount(); ++i)
    {
        if (!IsAbsent(parameters->GetChild(i)))
        {
            present.push_back(parameters->GetChild(i));
        }
    }
    SE_CHECK_PARSE_TREE(present.size() >= 2);
    std::vector<kelvra_wstring> attributes;
    for (size_t i = 2; i < present.size(); ++i)
    {
        attributes.push_back(Text(present[i]));
    }

    // CONVERT(x, SQL_type) and CAST(x AS SQL_type) alike: the engine's CAST.
    kelvra_wstring text(L"CAST(");
    text += Text(present[0]);
    text += kelvra_wstring(L" AS ");
    PSParseNode* target = present[1];
    if (target->GetDataType() == PS_DT_LITERAL)
    {
        text += DataTypeName(target->ToString(), attributes);
        text += PS_RPAREN_STR;
        return text;
    }
    SE_CHECK_PARSE_TREE(cast && target->GetDataType() == PS_DT_IDENTIFIER);
    kelvra_wstring type;
    if (IsPlainWord(target->ToString()))
    {
        // A plain name loses its quotes; quoted, any other name keeps them.
        type = target->ToString();
        if (IsBacktickFamily())
        {
            // The engines' names of the SQL types; a length or precision only
            // where the engine's type takes one.
            static const wchar_t* const names[][2] = {
                {L"integer", L"int"},      {L"numeric", L"decimal"}, {L"float", L"double"},
                {L"real", L"float"},       {L"varchar", L"string"},  {L"char", L"string"},
                {L"character", L"string"},
            };
            for (const auto& rename : names)
            {
                if (Is(type, rename[0]) && (attributes.empty() || Is(type, L"numeric")))
                {
                    type = kelvra_wstring(rename[1]);
                    break;
                }
            }
            if (!attributes.empty() && !Is(type, L"varchar") && !Is(type, L"char") && !Is(type, L"decimal"))
            {
                Refuse("its type " + type.GetAsAnsiString(Kelvra::Support::ENC_UTF_8) +
                       " takes no length or precision");
            }
        }
        ApplyCastIdentifierRules(type);
    }
    else
    {
        type = Text(target);
    }
    text += type;
    if (!attributes.empty())
    {
        text += TypeAttributes(attributes);
    }
    text += PS_RPAREN_STR;
    return text;
}

kelvra_wstring HiveQLGenerator::GenerateConvertScalarFn(PSNonTerminalParseNode* node)
{
    return GenerateCastScalarFn(node);
}

kelvra_wstring HiveQLGenerator::GenerateLikePredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_LIKE) && node->GetChildCount() == 4);
    PSParseNode* pattern = node->GetChild(2);
    PSParseNode* escape = node->GetChild(3);
    const bool constantPattern = pattern->GetDataType() == PS_DT_LITERAL && pattern->GetLiteralType() == PS_LT_CHARSTR;
    if (!IsBacktickFamily() ||
        (IsAbsent(escape) && (!constantPattern || pattern->ToString().Find(kelvra_wstring(L"\\")) == -1)))
    {
        // These engines' LIKE means what ODBC's does, here: no escape, and no
        // backslash that Hive or Spark would read as one. A pattern bound to a
        // marker gets the same treatment when it is bound (the executor).
        return PSSql92Generator::GenerateLikePredicate(node);
    }
    // Hive's LIKE has no ESCAPE clause, and both engines read a backslash in a
    // pattern as an escape: a constant pattern is written as the regular
    // expression that means the same (RLIKE), anchored at both ends.
    if (!constantPattern)
    {
        Refuse("its LIKE takes no escape character for a pattern that is not a constant");
    }
    std::string escapeCharacter;
    if (!IsAbsent(escape))
    {
        const kelvra_wstring& scanned = escape->ToString();
        if (escape->GetDataType() != PS_DT_LITERAL || escape->GetLiteralType() != PS_LT_CHARSTR ||
            scanned.GetLength() < 3 || scanned.GetLengthInCodePoints() != 3)
        {
            Refuse("its LIKE takes no escape that is not one constant character");
        }
        escapeCharacter = scanned.Substr(1, scanned.GetLength() - 2).GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
    }
    const kelvra_wstring& scanned = pattern->ToString();
    std::string expression;
    if (!zorbel::ZSqlScanner::LikePatternAsRegex(
            scanned.Substr(1, scanned.GetLength() - 2).GetAsAnsiString(Kelvra::Support::ENC_UTF_8), escapeCharacter,
            expression))
    {
        Refuse("the LIKE pattern ends with its escape character");
    }
    kelvra_wstring regex;
    regex.SetFromUTF8(expression);
    // NOT RLIKE, as NOT LIKE: the escape clause's translation on the token
    // road writes the same without knowing where the operand begins.
    kelvra_wstring text = Text(node->GetChild(0));
    text += kelvra_wstring(IsNotLike(node->GetChild(1)) ? L" NOT RLIKE " : L" RLIKE ");
    text += QuoteValue(regex);
    return text;
}

kelvra_wstring HiveQLGenerator::generateFunctionName(const kelvra_wstring& name) const
{
    return OdbcEscapeMapping::FunctionName(m_engine, name);
}

kelvra_wstring HiveQLGenerator::GenerateScalarFn(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SCALAR_OR_AGGR_FN));
    PSParseNode* function = node->GetChild(0);
    PSParseNode* nameNode = function->GetChild(0);
    if (nameNode->GetDataType() != PS_DT_SCALARORAGGRFN || function->GetNonTerminalType() == PS_NT_CUSTOM_AGGR)
    {
        kelvra_wstring text = PSSql92Generator::GenerateScalarFn(node);
        if (m_logger != nullptr)
        {
            m_logger->LogDebug("Zorbel", "HiveQLGenerator", "GenerateScalarFn", "Return %s",
                               zorbel::ZErrors::ToUtf8(text).c_str());
        }
        return text;
    }
    // The arguments as this engine reads them, with what the shared mapping
    // needs to know of each: a parameter marker in it, an interval unit.
    std::vector<OdbcArgument> arguments;
    PSParseNode* parameters = function->GetChild(1);
    if (!IsAbsent(parameters))
    {
        SE_CHECK_PARSE_TREE(IsOfType(parameters, PS_NT_PARAMETER_LIST));
        for (uint64_t i = 0; i < parameters->GetChildCount(); ++i)
        {
            PSParseNode* parameter = parameters->GetChild(i);
            OdbcArgument argument;
            argument.m_text = Text(parameter);
            argument.m_holdsMarker = ContainsMarker(parameter);
            if (i == 0 && parameter->GetDataType() == PS_DT_LITERAL && parameter->GetLiteralType() == PS_LT_DATATYPE)
            {
                argument.m_unit = parameter->ToString();
            }
            arguments.push_back(argument);
        }
    }
    kelvra_wstring text;
    std::string reason;
    switch (OdbcEscapeMapping::WriteFunction(m_engine, nameNode->ToString(), arguments, text, reason))
    {
    case OdbcEscapeMapping::WRITTEN:
        break;
    case OdbcEscapeMapping::REFUSED:
        Refuse(reason);
    case OdbcEscapeMapping::NOT_WRITABLE:
        SEThrowSqlError(SE_ERR_FEATURE_NOT_SUPPORTED);
    }
    if (m_logger != nullptr)
    {
        m_logger->LogDebug("Zorbel", "HiveQLGenerator", "GenerateScalarFn", "Return %s",
                           zorbel::ZErrors::ToUtf8(text).c_str());
    }
    return text;
}

kelvra_wstring HiveQLGenerator::GenerateDataTypeLiteral(PSLiteralParseNode* node)
{
    return OdbcEscapeMapping::IntervalUnit(m_engine, PSSql92Generator::GenerateDataTypeLiteral(node));
}

kelvra_wstring HiveQLGenerator::GenerateIntervalLiteral(PSIntervalLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    const wchar_t* qualifier = nullptr;
    switch (node->GetLiteralType())
    {
    case PS_LT_INTERVAL_YEAR:
        qualifier = L"YEAR";
        break;
    case PS_LT_INTERVAL_YEAR_TO_MONTH:
        qualifier = L"YEAR TO MONTH";
        break;
    case PS_LT_INTERVAL_MONTH:
        qualifier = L"MONTH";
        break;
    case PS_LT_INTERVAL_DAY:
        qualifier = L"DAY";
        break;
    case PS_LT_INTERVAL_DAY_TO_HOUR:
        qualifier = L"DAY TO HOUR";
        break;
    case PS_LT_INTERVAL_DAY_TO_MINUTE:
        qualifier = L"DAY TO MINUTE";
        break;
    case PS_LT_INTERVAL_DAY_TO_SECOND:
        qualifier = L"DAY TO SECOND";
        break;
    case PS_LT_INTERVAL_HOUR:
        qualifier = L"HOUR";
        break;
    case PS_LT_INTERVAL_HOUR_TO_MINUTE:
        qualifier = L"HOUR TO MINUTE";
        break;
    case PS_LT_INTERVAL_HOUR_TO_SECOND:
        qualifier = L"HOUR TO SECOND";
        break;
    case PS_LT_INTERVAL_MINUTE:
        qualifier = L"MINUTE";
        break;
    case PS_LT_INTERVAL_MINUTE_TO_SECOND:
        qualifier = L"MINUTE TO SECOND";
        break;
    case PS_LT_INTERVAL_SECOND:
        qualifier = L"SECOND";
        break;
    default:
        return PSSql92Generator::GenerateIntervalLiteral(node);
    }
    kelvra_wstring value = node->ToString();
    const DayTimeRange* range =
        m_engine == INTERFACE_HIVE ? FindRangeWithoutHiveLiteral(node->GetLiteralType()) : nullptr;
    if (range != nullptr)
    {
        std::string dayToSecond;
        if (!DayToSecondValue(*range, value.GetAsAnsiString(Kelvra::Support::ENC_UTF_8), dayToSecond))
        {
            Refuse(std::string("its interval literal of ") +
                   kelvra_wstring(qualifier).GetAsAnsiString(Kelvra::Support::ENC_UTF_8) +
                   " is not written as ODBC defines one");
        }
        value.SetFromUTF8(dayToSecond);
        qualifier = L"DAY TO SECOND";
    }
    // The engines take no precisions; the value is quoted by the family's rule.
    kelvra_wstring text(L"INTERVAL ");
    text += QuoteValue(value);
    text += PS_SPACE_STR;
    text += kelvra_wstring(qualifier);
    return text;
}

} // namespace ZorbelODBC
