// The dialect generator's CAST, scalar functions, date-time units and interval
// literals, with the double-quote family's replacement tables.
#include "zorbel/dialect/HiveQLGenerator.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/grammar/PSKeywordTable.h"
#include "sqlengine/parsetree/PSIntervalLiteralParseNode.h"
#include "sqlengine/parsetree/PSLiteralParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"

#include <initializer_list>

namespace ZorbelODBC {

using namespace Kelvra::SQLEngine;
using Kelvra::Support::kelvra_wstring;

namespace {

typedef std::pair<kelvra_wstring, kelvra_wstring> Replacement;

bool Is(const kelvra_wstring& name, const wchar_t* other)
{
    return name.IsEqual(kelvra_wstring(other), false);
}

// The replacement of the name, matched whole and without case; null when none.
const kelvra_wstring* Lookup(const ReplacementTable& table, const kelvra_wstring& name)
{
    for (const Replacement& pair : table)
    {
        if (name.IsEqual(pair.first, false))
        {
            return &pair.second;
        }
    }
    return nullptr;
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

// A form that writes an argument twice would write its marker twice, and the
// markers would no longer match the application's parameters: such a call is
// not translated.
void RefuseRepeatedMarkers(PSNonTerminalParseNode* parameters, std::initializer_list<uint64_t> repeated)
{
    for (uint64_t index : repeated)
    {
        if (ContainsMarker(parameters->GetChild(index)))
        {
            SEThrowSqlError(SE_ERR_FEATURE_NOT_SUPPORTED);
        }
    }
}

kelvra_wstring Joined(std::initializer_list<kelvra_wstring> pieces)
{
    kelvra_wstring text;
    for (const kelvra_wstring& piece : pieces)
    {
        text += piece;
    }
    return text;
}

} // namespace

const ReplacementTable& getPrestoReplacementsForDataTypes()
{
    static const ReplacementTable table = {
        {kelvra_wstring(L"float"), kelvra_wstring(L"double")},
        {kelvra_wstring(L"int"), kelvra_wstring(L"bigint")},
        {kelvra_wstring(L"integer"), kelvra_wstring(L"bigint")},
        {kelvra_wstring(L"numeric"), kelvra_wstring(L"decimal")},
        {kelvra_wstring(L"\"float\""), kelvra_wstring(L"\"double\"")},
        {kelvra_wstring(L"\"NUMERIC"), kelvra_wstring(L"decimal")},
        {kelvra_wstring(L"\"CHAR"), kelvra_wstring(L"char")},
    };
    return table;
}

const ReplacementTable& getPrestoReplacementsForFunctions()
{
    static const ReplacementTable table = {
        {kelvra_wstring(L"DAYOFWEEK"), kelvra_wstring(L"day_of_week")},
        {kelvra_wstring(L"DAYOFMONTH"), kelvra_wstring(L"day")},
        {kelvra_wstring(L"DAYOFYEAR"), kelvra_wstring(L"day_of_year")},
        {kelvra_wstring(L"TIMESTAMPDIFF"), kelvra_wstring(L"date_diff")},
        {kelvra_wstring(L"TIMESTAMPADD"), kelvra_wstring(L"date_add")},
        {kelvra_wstring(L"LCASE"), kelvra_wstring(L"lower")},
        {kelvra_wstring(L"UCASE"), kelvra_wstring(L"upper")},
        {kelvra_wstring(L"LOCATE"), kelvra_wstring(L"strpos")},
        {kelvra_wstring(L"char"), kelvra_wstring(L"chr")},
        {kelvra_wstring(L"LOG10"), kelvra_wstring(L"log10")},
        {kelvra_wstring(L"LOG"), kelvra_wstring(L"ln")},
        {kelvra_wstring(L"COT"), kelvra_wstring(L"1/tan")},
    };
    return table;
}

void HiveQLGenerator::ApplyCastIdentifierRules(kelvra_wstring& type) const
{
    if (IsDoubleQuoteFamily())
    {
        const kelvra_wstring* replacement = Lookup(getPrestoReplacementsForDataTypes(), type);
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

kelvra_wstring HiveQLGenerator::GenerateCastScalarFn(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SCALAR_OR_AGGR_FN));
    PSParseNode* function = node->GetChild(0);
    if (function->GetChild(0)->ToString() != PS_SF_CAST_STR)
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
    // Hive and Spark take a type's length or precision only as part of the type
    // name they know: a CAST with attributes goes as written.
    SE_CHECK_PARSE_TREE(present.size() >= 2 && (!IsBacktickFamily() || present.size() == 2));

    kelvra_wstring text(L"CAST(");
    text += Text(present[0]);
    text += kelvra_wstring(L" AS ");
    PSParseNode* target = present[1];
    kelvra_wstring type;
    if (target->GetDataType() == PS_DT_IDENTIFIER && IsPlainWord(target->ToString()))
    {
        // A plain name loses its quotes; quoted, any other name keeps them.
        type = target->ToString();
        if (IsBacktickFamily())
        {
            if (Is(type, L"integer"))
            {
                type = kelvra_wstring(L"int");
            }
            else if (Is(type, L"numeric"))
            {
                type = kelvra_wstring(L"decimal");
            }
        }
        ApplyCastIdentifierRules(type);
    }
    else if (target->GetDataType() == PS_DT_IDENTIFIER)
    {
        type = Text(target);
    }
    else
    {
        type = Text(target);
        ApplyCastIdentifierRules(type);
    }
    text += type;
    if (present.size() > 2)
    {
        text += PS_LPAREN_STR;
        for (size_t i = 2; i < present.size(); ++i)
        {
            if (i != 2)
            {
                text += kelvra_wstring(L", ");
            }
            text += Text(present[i]);
        }
        text += PS_RPAREN_STR;
    }
    text += PS_RPAREN_STR;
    return text;
}

kelvra_wstring HiveQLGenerator::generateFunctionName(const kelvra_wstring& name) const
{
    if (!IsDoubleQuoteFamily())
    {
        return name;
    }
    const kelvra_wstring* replacement = Lookup(getPrestoReplacementsForFunctions(), name);
    return replacement != nullptr ? *replacement : name;
}

kelvra_wstring HiveQLGenerator::GenerateScalarFn(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SCALAR_OR_AGGR_FN));
    PSParseNode* function = node->GetChild(0);
    PSParseNode* nameNode = function->GetChild(0);
    if (!IsDoubleQuoteFamily() || nameNode->GetDataType() != PS_DT_SCALARORAGGRFN ||
        function->GetNonTerminalType() == PS_NT_CUSTOM_AGGR)
    {
        kelvra_wstring text = PSSql92Generator::GenerateScalarFn(node);
        if (m_logger != nullptr)
        {
            m_logger->LogDebug("Zorbel", "HiveQLGenerator", "GenerateScalarFn", "Return %s",
                               zorbel::ZErrors::ToUtf8(text).c_str());
        }
        return text;
    }
    const kelvra_wstring& odbcName = nameNode->ToString();
    const kelvra_wstring name = generateFunctionName(odbcName);
    // A name written as it stands must read back as the same function: one that
    // is not a plain word (a quoted "f(x); DROP ...") or is a keyword is refused.
    if (name == odbcName &&
        (!IsPlainWord(name) || !PSKeywordTable::CanNameFunction(name.GetAsAnsiString(Kelvra::Support::ENC_UTF_8))))
    {
        SEThrowSqlError(SE_ERR_FEATURE_NOT_SUPPORTED);
    }
    PSParseNode* parameters = function->GetChild(1);
    if (IsAbsent(parameters) && (Is(name, L"current_date") || Is(name, L"current_time") ||
                                 Is(name, L"current_timestamp") || Is(name, L"local_time") ||
                                 Is(name, L"local_timestamp")))
    {
        // These engines write the current date and time without parentheses.
        return name;
    }
    kelvra_wstring text = name;
    if (IsAbsent(parameters))
    {
        text += kelvra_wstring(L"()");
        return text;
    }
    SE_CHECK_PARSE_TREE(IsOfType(parameters, PS_NT_PARAMETER_LIST));
    text = getPrestoIndirectReplacementsForFunctions(odbcName, name, parameters->GetAsNonTerminalParseNode());
    text += PS_RPAREN_STR;
    return text;
}

kelvra_wstring HiveQLGenerator::getPrestoIndirectReplacementsForFunctions(const kelvra_wstring& odbcName,
                                                                          const kelvra_wstring& name,
                                                                          PSNonTerminalParseNode* parameters)
{
    const kelvra_wstring args = ProcessList(parameters);
    const uint64_t count = parameters->GetChildCount();
    auto arg = [this, parameters](uint64_t index) { return Text(parameters->GetChild(index)); };
    const kelvra_wstring comma(L", ");
    const kelvra_wstring space(L" ");
    const kelvra_wstring open(L"(");

    // The forms are chosen by the name the statement used, so a call of the
    // engine's own function (strpos, date_add, day_of_week) keeps its meaning.
    if (Is(odbcName, L"DAYNAME"))
    {
        // The whole name of the day, as MONTHNAME gives the month's: %a would
        // give Mon for Monday.
        return Joined({kelvra_wstring(L"date_format("), args, kelvra_wstring(L",'%W'")});
    }
    if (Is(odbcName, L"SPACE"))
    {
        return Joined({kelvra_wstring(L"lpad(''"), comma, args, comma, kelvra_wstring(L"' '")});
    }
    if (Is(odbcName, L"MONTHNAME"))
    {
        return Joined({kelvra_wstring(L"date_format("), args, kelvra_wstring(L",'%M'")});
    }
    if (Is(odbcName, L"WEEK") && count == 1)
    {
        RefuseRepeatedMarkers(parameters, {0});
        // Weeks begin on Sunday; day_of_week counts Sunday as 7, which the
        // modulo makes 0, so that a year beginning on a Sunday starts in week 1.
        return Joined({kelvra_wstring(L"floor((day_of_year("), args,
                       kelvra_wstring(L") + 6 + mod(day_of_week(date_trunc('year',"), args,
                       kelvra_wstring(L")), 7))/7")});
    }
    if (Is(odbcName, L"DAYOFWEEK"))
    {
        return Joined({kelvra_wstring(L"(mod("), name, open, args, space, kelvra_wstring(L"),7) + 1")});
    }
    if (Is(odbcName, L"LEFT") && count == 2)
    {
        return Joined({kelvra_wstring(L"substr("), arg(0), comma, kelvra_wstring(L"1"), comma, arg(1)});
    }
    if (Is(odbcName, L"RIGHT") && count == 2)
    {
        RefuseRepeatedMarkers(parameters, {0, 1});
        const kelvra_wstring a1 = arg(0);
        const kelvra_wstring a2 = arg(1);
        // A negative count written after the minus would open a comment (--).
        const kelvra_wstring negated = a2.GetLength() > 0 && a2.CodeUnitAt(0) == '-' ? Joined({kelvra_wstring(L"-("), a2, kelvra_wstring(L")")})
                                                               : Joined({kelvra_wstring(L"-"), a2});
        return Joined({kelvra_wstring(L"(CASE WHEN "), a2, kelvra_wstring(L" >= length("), a1,
                       kelvra_wstring(L") THEN substr("), a1, kelvra_wstring(L", 1) ELSE substr("), a1, comma,
                       negated, kelvra_wstring(L") END")});
    }
    if (Is(odbcName, L"IFNULL") && count == 2)
    {
        const kelvra_wstring a1 = arg(0);
        const kelvra_wstring a2 = arg(1);
        if (ContainsMarker(parameters->GetChild(0)))
        {
            return Joined({kelvra_wstring(L"coalesce("), a1, comma, a2});
        }
        return Joined({kelvra_wstring(L"(CASE WHEN "), a1, kelvra_wstring(L" IS NULL THEN "), a2,
                       kelvra_wstring(L" ELSE "), a1, kelvra_wstring(L" END")});
    }
    if (Is(odbcName, L"LOCATE") && count == 2)
    {
        return Joined({name, open, arg(1), comma, arg(0)});
    }
    if (Is(odbcName, L"TRUNCATE") && count == 2)
    {
        const kelvra_wstring a2 = arg(1);
        if (a2 == kelvra_wstring(L"0"))
        {
            return Joined({name, open, arg(0), space});
        }
        // Any other number of places keeps truncate(x, n): rounding would give
        // 1.24 for 1.239.
        return Joined({name, open, args, space});
    }
    if (Is(odbcName, L"TIMESTAMPADD") && count == 3)
    {
        RefuseRepeatedMarkers(parameters, {1});
        const kelvra_wstring a1 = arg(0);
        const kelvra_wstring a2 = arg(1);
        const bool millisecond = Is(a1, L"'millisecond'");
        const kelvra_wstring x(millisecond ? L"*0.000001) as bigint) WHEN SIGN(" : L") as bigint) WHEN SIGN(");
        const kelvra_wstring y(millisecond ? L"*0.000001) as bigint) ELSE cast(" : L") as bigint) ELSE cast(");
        return Joined({name, open, a1, comma, kelvra_wstring(L"CASE WHEN SIGN("), a2,
                       kelvra_wstring(L") = 1 THEN cast(floor("), a2, x, a2, kelvra_wstring(L") = -1 THEN cast(ceil("),
                       a2, y, a2, space, kelvra_wstring(L"as bigint) END"), comma, arg(2)});
    }
    if (Is(odbcName, L"TIMESTAMPDIFF") && count == 3)
    {
        const kelvra_wstring a1 = arg(0);
        if (Is(a1, L"'week'"))
        {
            RefuseRepeatedMarkers(parameters, {1, 2});
            const kelvra_wstring a2 = arg(1);
            const kelvra_wstring a3 = arg(2);
            return Joined({name, open, a1, comma, kelvra_wstring(L"CASE WHEN day_of_week("), a2,
                           kelvra_wstring(L") = 7 THEN date_trunc('week',date_add('day',1"), comma, a2,
                           kelvra_wstring(L")) ELSE date_trunc('week'"), comma, a2, space,
                           kelvra_wstring(L") END, CASE WHEN day_of_week("), a3,
                           kelvra_wstring(L") = 7 THEN date_trunc('week',date_add('day',1"), comma, a3,
                           kelvra_wstring(L")) ELSE date_trunc('week'"), comma, a3, kelvra_wstring(L") END")});
        }
        if (Is(a1, L"'millisecond'"))
        {
            return Joined({open, kelvra_wstring(L"1000000*"), name, open, args, kelvra_wstring(L")")});
        }
        return Joined({name, open, a1, comma, kelvra_wstring(L"date_trunc("), a1, comma, arg(1),
                       kelvra_wstring(L")"), comma, kelvra_wstring(L"date_trunc("), a1, comma, arg(2),
                       kelvra_wstring(L")")});
    }
    if (Is(odbcName, L"LOCATE") && count == 3)
    {
        RefuseRepeatedMarkers(parameters, {0, 1, 2});
        const kelvra_wstring a1 = arg(0);
        const kelvra_wstring a2 = arg(1);
        const kelvra_wstring a3 = arg(2);
        const kelvra_wstring found = Joined({name, kelvra_wstring(L"(substr("), a2, comma, a3, kelvra_wstring(L")"),
                                             comma, a1, kelvra_wstring(L")")});
        return Joined({open, kelvra_wstring(L"CASE WHEN "), found, kelvra_wstring(L" = 0 THEN 0 ELSE "), found,
                       kelvra_wstring(L" + "), a3, kelvra_wstring(L" - 1 END")});
    }
    return Joined({name, open, args, space});
}

kelvra_wstring HiveQLGenerator::GenerateDataTypeLiteral(PSLiteralParseNode* node)
{
    kelvra_wstring text = PSSql92Generator::GenerateDataTypeLiteral(node);
    if (!IsDoubleQuoteFamily())
    {
        return text;
    }
    static const wchar_t* const units[][2] = {
        {L"SQL_TSI_FRAC_SECOND", L"'millisecond'"}, {L"SQL_TSI_SECOND", L"'second'"},
        {L"SQL_TSI_MINUTE", L"'minute'"},           {L"SQL_TSI_HOUR", L"'hour'"},
        {L"SQL_TSI_DAY", L"'day'"},                 {L"SQL_TSI_WEEK", L"'week'"},
        {L"SQL_TSI_MONTH", L"'month'"},             {L"SQL_TSI_QUARTER", L"'quarter'"},
        {L"SQL_TSI_YEAR", L"'year'"},
    };
    for (const auto& unit : units)
    {
        if (text == kelvra_wstring(unit[0]))
        {
            return kelvra_wstring(unit[1]);
        }
    }
    return text;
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
    // The engines take no precisions; the value is quoted by the family's rule.
    kelvra_wstring text(L"INTERVAL ");
    text += QuoteValue(node->ToString());
    text += PS_SPACE_STR;
    text += kelvra_wstring(qualifier);
    return text;
}

} // namespace ZorbelODBC
