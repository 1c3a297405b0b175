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
    return PSSql92Generator::IsNamed(name, other);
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

// True when a parameter marker stands in one of the arguments: a form that
// writes that argument twice would write its marker twice, and the markers
// would no longer match the application's parameters.
bool HasMarkerIn(PSNonTerminalParseNode* parameters, std::initializer_list<uint64_t> repeated)
{
    for (uint64_t index : repeated)
    {
        if (ContainsMarker(parameters->GetChild(index)))
        {
            return true;
        }
    }
    return false;
}

// The ODBC functions that a form of each engine family stands for, where the
// general rules would not write them with their ODBC meaning. In a form, $1 to
// $4 stand for the arguments' texts and $* for all of them; a null form means
// the family has no faithful one (the statement is refused); an empty one leaves
// the function to the general rules. `unit` narrows TIMESTAMPADD and
// TIMESTAMPDIFF to one interval. Forms write each argument once where they can,
// so that a parameter marker stays one marker.
struct OdbcFunctionForm
{
    const wchar_t* m_name;
    int m_arguments;
    const wchar_t* m_unit;
    const wchar_t* m_backtick;
    const wchar_t* m_doubleQuote;
    /// Spark's own form where it has not Hive's; null when it has.
    const wchar_t* m_spark = nullptr;
};

// Hive and Spark: weeks begin on Sunday, 1970-01-04 being one; DAYOFWEEK counts
// Sunday as 1; WEEK counts the week holding 1 January as week 1.
const OdbcFunctionForm ODBC_FUNCTION_FORMS[] = {
    {L"ASCII", 1, nullptr, L"ascii($1)", L"codepoint(CAST(substr($1, 1, 1) AS varchar(1)))"},
    {L"BIT_LENGTH", 1, nullptr, L"(octet_length($1) * 8)", L"(length(to_utf8($1)) * 8)"},
    {L"CHAR", 1, nullptr, L"chr($1)", L""},
    {L"CHAR_LENGTH", 1, nullptr, L"length($1)", L"length($1)"},
    {L"CHARACTER_LENGTH", 1, nullptr, L"length($1)", L"length($1)"},
    {L"DIFFERENCE", 2, nullptr, nullptr, nullptr},
    {L"INSERT", 4, nullptr, L"concat(substr($1, 1, $2 - 1), $4, substr($1, $2 + $3))",
     L"concat(substr($1, 1, $2 - 1), $4, substr($1, $2 + $3))"},
    {L"LCASE", 1, nullptr, L"lower($1)", L""},
    {L"UCASE", 1, nullptr, L"upper($1)", L""},
    {L"LEFT", 2, nullptr, L"substr($1, 1, $2)", L""},
    // Without trailing blanks (only blanks: the engines' rtrim of Presto takes
    // every kind of white space).
    {L"LENGTH", 1, nullptr, L"length(rtrim($1))", L"length(regexp_replace($1, ' +\\z', ''))"},
    {L"LOCATE", 2, nullptr, L"locate($1, $2)", L""},
    {L"LOCATE", 3, nullptr, L"locate($1, $2, $3)", L""},
    {L"OCTET_LENGTH", 1, nullptr, L"octet_length($1)", L"length(to_utf8($1))"},
    {L"POSITION", 2, nullptr, L"locate($1, $2)", L"strpos($2, $1)"},
    {L"REPEAT", 2, nullptr, L"", L"array_join(repeat($1, $2), '')"},
    {L"RIGHT", 2, nullptr, L"reverse(substr(reverse($1), 1, $2))", L""},
    {L"SOUNDEX", 1, nullptr, L"", nullptr},
    {L"ATAN2", 2, nullptr,
     L"(CASE WHEN $2 > 0 THEN atan($1 / $2) WHEN $2 < 0 AND $1 >= 0 THEN atan($1 / $2) + pi() "
     L"WHEN $2 < 0 AND $1 < 0 THEN atan($1 / $2) - pi() WHEN $2 = 0 AND $1 > 0 THEN pi() / 2 "
     L"WHEN $2 = 0 AND $1 < 0 THEN -pi() / 2 WHEN $2 = 0 AND $1 = 0 THEN 0E0 END)",
     L""},
    {L"CEILING", 1, nullptr, L"ceil($1)", L""},
    {L"COT", 1, nullptr, L"(1 / tan($1))", L"(1 / tan($1))"},
    {L"LOG", 1, nullptr, L"ln($1)", L""},
    {L"MOD", 2, nullptr, L"($1 % $2)", L""},
    {L"RAND", 1, nullptr, L"", nullptr},
    {L"TRUNCATE", 2, nullptr, nullptr, L""},
    {L"CURDATE", 0, nullptr, L"current_date", L"current_date"},
    {L"CURTIME", 0, nullptr, nullptr, L"current_time"},
    {L"CURRENT_TIME", 0, nullptr, nullptr, L""},
    {L"CURRENT_TIME", 1, nullptr, nullptr, L""},
    {L"NOW", 0, nullptr, L"current_timestamp", L""},
    {L"DAYNAME", 1, nullptr, L"date_format($1, 'EEEE')", L""},
    {L"MONTHNAME", 1, nullptr, L"date_format($1, 'MMMM')", L""},
    {L"DAYOFWEEK", 1, nullptr, L"(pmod(datediff($1, '1970-01-04'), 7) + 1)", L""},
    {L"DAYOFYEAR", 1, nullptr, L"CAST(date_format($1, 'D') AS INT)", L""},
    {L"WEEK", 1, nullptr,
     L"(floor((datediff($1, trunc($1, 'YY')) + pmod(datediff(trunc($1, 'YY'), '1970-01-04'), 7)) / 7) + 1)", L""},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_FRAC_SECOND", nullptr, L""},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_SECOND", L"($3 + INTERVAL ($2) SECOND)", L"", L"($3 + make_interval(0, 0, 0, 0, 0, 0, $2))"},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_MINUTE", L"($3 + INTERVAL ($2) MINUTE)", L"", L"($3 + make_interval(0, 0, 0, 0, 0, $2, 0))"},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_HOUR", L"($3 + INTERVAL ($2) HOUR)", L"", L"($3 + make_interval(0, 0, 0, 0, $2, 0, 0))"},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_DAY", L"($3 + INTERVAL ($2) DAY)", L"", L"($3 + make_interval(0, 0, 0, $2, 0, 0, 0))"},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_WEEK", L"($3 + INTERVAL ($2 * 7) DAY)", L"", L"($3 + make_interval(0, 0, $2, 0, 0, 0, 0))"},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_MONTH", L"($3 + INTERVAL ($2) MONTH)", L"", L"($3 + make_interval(0, $2, 0, 0, 0, 0, 0))"},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_QUARTER", L"($3 + INTERVAL ($2 * 3) MONTH)", L"", L"($3 + make_interval(0, $2 * 3, 0, 0, 0, 0, 0))"},
    {L"TIMESTAMPADD", 3, L"SQL_TSI_YEAR", L"($3 + INTERVAL ($2) YEAR)", L"", L"($3 + make_interval($2, 0, 0, 0, 0, 0, 0))"},
    // The number of boundaries of the unit between the two time stamps.
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_FRAC_SECOND", nullptr, L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_SECOND",
     L"(unix_timestamp(CAST($3 AS TIMESTAMP)) - unix_timestamp(CAST($2 AS TIMESTAMP)))", L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_MINUTE",
     L"(floor(unix_timestamp(CAST($3 AS TIMESTAMP)) / 60) - floor(unix_timestamp(CAST($2 AS TIMESTAMP)) / 60))", L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_HOUR",
     L"(floor(unix_timestamp(CAST($3 AS TIMESTAMP)) / 3600) - floor(unix_timestamp(CAST($2 AS TIMESTAMP)) / 3600))",
     L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_DAY", L"datediff($3, $2)", L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_WEEK",
     L"(floor(datediff($3, '1970-01-04') / 7) - floor(datediff($2, '1970-01-04') / 7))", L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_MONTH", L"CAST(months_between(trunc($3, 'MM'), trunc($2, 'MM')) AS BIGINT)", L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_QUARTER",
     L"(floor(months_between(trunc($3, 'MM'), '1970-01-01') / 3) - floor(months_between(trunc($2, 'MM'), "
     L"'1970-01-01') / 3))",
     L""},
    {L"TIMESTAMPDIFF", 3, L"SQL_TSI_YEAR", L"(year($3) - year($2))", L""},
    {L"IFNULL", 2, nullptr, L"nvl($1, $2)", L""},
    {L"USER", 0, nullptr, L"current_user()", L"current_user"},
    {L"DATABASE", 0, nullptr, L"current_database()", L"current_schema"},
};

// The form of the call in the family, or null when none stands for it.
const OdbcFunctionForm* FindOdbcFunctionForm(const kelvra_wstring& name, uint64_t arguments,
                                             const kelvra_wstring& unit)
{
    for (const OdbcFunctionForm& form : ODBC_FUNCTION_FORMS)
    {
        if (form.m_arguments == static_cast<int>(arguments) && Is(name, form.m_name) &&
            (form.m_unit == nullptr || Is(unit, form.m_unit)))
        {
            return &form;
        }
    }
    return nullptr;
}

// The ODBC data-type names and their CAST targets in each family; null where
// the family has no type of that meaning. Lengths and precisions are kept only
// for the character and decimal types.
struct OdbcDataTypeForm
{
    const wchar_t* m_odbc;
    const wchar_t* m_backtick;
    const wchar_t* m_doubleQuote;
    bool m_takesAttributes;
};

const OdbcDataTypeForm ODBC_DATA_TYPE_FORMS[] = {
    {L"SQL_BIGINT", L"BIGINT", L"bigint", false},
    {L"SQL_BINARY", L"BINARY", L"varbinary", false},
    {L"SQL_BIT", L"BOOLEAN", L"boolean", false},
    {L"SQL_CHAR", L"STRING", L"varchar", false},
    {L"SQL_DATE", L"DATE", L"date", false},
    {L"SQL_DECIMAL", L"DECIMAL", L"decimal", true},
    {L"SQL_DOUBLE", L"DOUBLE", L"double", false},
    {L"SQL_FLOAT", L"DOUBLE", L"double", false},
    {L"SQL_INTEGER", L"INT", L"integer", false},
    {L"SQL_LONGVARBINARY", L"BINARY", L"varbinary", false},
    {L"SQL_LONGVARCHAR", L"STRING", L"varchar", false},
    {L"SQL_NUMERIC", L"DECIMAL", L"decimal", true},
    {L"SQL_REAL", L"FLOAT", L"real", false},
    {L"SQL_SMALLINT", L"SMALLINT", L"smallint", false},
    {L"SQL_TIME", nullptr, L"time", false},
    {L"SQL_TIMESTAMP", L"TIMESTAMP", L"timestamp", false},
    {L"SQL_TINYINT", L"TINYINT", L"tinyint", false},
    {L"SQL_TYPE_DATE", L"DATE", L"date", false},
    {L"SQL_TYPE_TIME", nullptr, L"time", false},
    {L"SQL_TYPE_TIMESTAMP", L"TIMESTAMP", L"timestamp", false},
    {L"SQL_VARBINARY", L"BINARY", L"varbinary", false},
    {L"SQL_VARCHAR", L"STRING", L"varchar", false},
    {L"SQL_WCHAR", L"STRING", L"varchar", false},
    {L"SQL_WLONGVARCHAR", L"STRING", L"varchar", false},
    {L"SQL_WVARCHAR", L"STRING", L"varchar", false},
};

// A type's length or precision and scale: "(10, 2)".
kelvra_wstring ParenthesizedAttributes(const std::vector<kelvra_wstring>& attributes)
{
    kelvra_wstring text = PS_LPAREN_STR;
    for (size_t i = 0; i < attributes.size(); ++i)
    {
        text += i == 0 ? PS_EMPTY_STR : kelvra_wstring(L", ");
        text += attributes[i];
    }
    text += PS_RPAREN_STR;
    return text;
}

// The text of a form with its placeholders filled.
kelvra_wstring ExpandOdbcFunctionForm(const wchar_t* form, const std::vector<kelvra_wstring>& arguments)
{
    kelvra_wstring text;
    const kelvra_wstring pattern(form);
    const int length = pattern.GetLength();
    int copied = 0;
    for (int i = 0; i + 1 < length; ++i)
    {
        if (pattern.CodeUnitAt(i) != '$')
        {
            continue;
        }
        const UChar next = pattern.CodeUnitAt(i + 1);
        text += pattern.Substr(copied, i - copied);
        if (next == '*')
        {
            for (size_t k = 0; k < arguments.size(); ++k)
            {
                if (k != 0)
                {
                    text += kelvra_wstring(L", ");
                }
                text += arguments[k];
            }
        }
        else
        {
            text += arguments.at(static_cast<size_t>(next - '1'));
        }
        copied = i + 2;
        ++i;
    }
    text += pattern.Substr(copied, length - copied);
    return text;
}

// How often the form writes argument `index` (0-based).
int CountOdbcFunctionFormUses(const wchar_t* form, size_t index)
{
    int uses = 0;
    for (const wchar_t* c = form; *c != L'\0' && *(c + 1) != L'\0'; ++c)
    {
        if (*c == L'$' && (*(c + 1) == L'*' || static_cast<size_t>(*(c + 1) - L'1') == index))
        {
            ++uses;
        }
    }
    return uses;
}

// The code unit at `at` of a LIKE pattern as a regular expression that matches
// only it (ASCII punctuation behind a backslash).
kelvra_wstring RegularExpressionLiteral(const kelvra_wstring& pattern, int at)
{
    const UChar c = pattern.CodeUnitAt(at);
    kelvra_wstring text;
    if (c < 0x80 && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '))
    {
        text += kelvra_wstring(L"\\");
    }
    text += pattern.Substr(at, 1);
    return text;
}

bool IsNotLike(PSParseNode* flag)
{
    return flag->GetDataType() == PS_DT_FLAG && flag->GetFlagValue() == PS_FLAG_NOT;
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

kelvra_wstring HiveQLGenerator::DataTypeName(const kelvra_wstring& odbcType,
                                             const std::vector<kelvra_wstring>& attributes)
{
    for (const OdbcDataTypeForm& form : ODBC_DATA_TYPE_FORMS)
    {
        if (!Is(odbcType, form.m_odbc))
        {
            continue;
        }
        const wchar_t* name = IsBacktickFamily() ? form.m_backtick : form.m_doubleQuote;
        if (name == nullptr)
        {
            Refuse("it has no type for " + odbcType.GetAsAnsiString(Kelvra::Support::ENC_UTF_8));
        }
        kelvra_wstring text(name);
        if (!attributes.empty())
        {
            if (!form.m_takesAttributes)
            {
                Refuse("its type for " + odbcType.GetAsAnsiString(Kelvra::Support::ENC_UTF_8) +
                       " takes no length or precision");
            }
            text += ParenthesizedAttributes(attributes);
        }
        return text;
    }
    // Intervals and GUIDs: no engine converts to them.
    Refuse("it has no type for " + odbcType.GetAsAnsiString(Kelvra::Support::ENC_UTF_8));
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
        text += ParenthesizedAttributes(attributes);
    }
    text += PS_RPAREN_STR;
    return text;
}

kelvra_wstring HiveQLGenerator::GenerateConvertScalarFn(PSNonTerminalParseNode* node)
{
    return GenerateCastScalarFn(node);
}

bool HiveQLGenerator::WriteFunctionForm(const kelvra_wstring& name, PSNonTerminalParseNode* parameters,
                                        kelvra_wstring& text)
{
    std::vector<kelvra_wstring> arguments;
    kelvra_wstring unit;
    if (parameters != nullptr)
    {
        for (uint64_t i = 0; i < parameters->GetChildCount(); ++i)
        {
            PSParseNode* argument = parameters->GetChild(i);
            if (i == 0 && argument->GetDataType() == PS_DT_LITERAL && argument->GetLiteralType() == PS_LT_DATATYPE)
            {
                unit = argument->ToString();
            }
            arguments.push_back(Text(argument));
        }
    }
    const OdbcFunctionForm* found = FindOdbcFunctionForm(name, arguments.size(), unit);
    if (found == nullptr)
    {
        return false;
    }
    const wchar_t* form = IsDoubleQuoteFamily()                                  ? found->m_doubleQuote
                          : m_engine == INTERFACE_SPARK && found->m_spark != nullptr ? found->m_spark
                                                                                   : found->m_backtick;
    const std::string odbcName = name.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
    if (form == nullptr)
    {
        Refuse("it has no form of the ODBC function " + odbcName +
               (unit.IsEmpty() ? std::string() : " in " + unit.GetAsAnsiString(Kelvra::Support::ENC_UTF_8)) +
               (found->m_arguments > 0 ? " with these arguments" : std::string()));
    }
    if (*form == L'\0')
    {
        return false;
    }
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        if (CountOdbcFunctionFormUses(form, i) > 1 && ContainsMarker(parameters->GetChild(i)))
        {
            Refuse("its form of " + odbcName + " would repeat a parameter marker");
        }
    }
    text = ExpandOdbcFunctionForm(form, arguments);
    return true;
}

kelvra_wstring HiveQLGenerator::GenerateLikePredicate(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_LIKE) && node->GetChildCount() == 4);
    PSParseNode* pattern = node->GetChild(2);
    PSParseNode* escape = node->GetChild(3);
    const bool constantPattern = pattern->GetDataType() == PS_DT_LITERAL && pattern->GetLiteralType() == PS_LT_CHARSTR;
    if (!IsBacktickFamily() || (IsAbsent(escape) && (!constantPattern || pattern->ToString().Find(kelvra_wstring(L"\\")) == -1)))
    {
        // These engines' LIKE means what ODBC's does, here: no escape, and no
        // backslash that Hive or Spark would read as one.
        return PSSql92Generator::GenerateLikePredicate(node);
    }
    // Hive's LIKE has no ESCAPE clause, and both engines read a backslash in a
    // pattern as an escape: a constant pattern is written as the regular
    // expression that means the same (RLIKE), anchored at both ends.
    if (!constantPattern)
    {
        Refuse("its LIKE takes no escape character for a pattern that is not a constant");
    }
    UChar escapeCharacter = 0;
    if (!IsAbsent(escape))
    {
        const kelvra_wstring& scanned = escape->ToString();
        if (escape->GetDataType() != PS_DT_LITERAL || escape->GetLiteralType() != PS_LT_CHARSTR ||
            scanned.GetLength() != 3)
        {
            Refuse("its LIKE takes no escape that is not one constant character");
        }
        escapeCharacter = scanned.CodeUnitAt(1);
    }
    const kelvra_wstring& scanned = pattern->ToString();
    kelvra_wstring expression(L"(?s)^");
    for (int i = 1; i + 1 < scanned.GetLength(); ++i)
    {
        const UChar c = scanned.CodeUnitAt(i);
        if (escapeCharacter != 0 && c == escapeCharacter)
        {
            if (i + 2 >= scanned.GetLength())
            {
                Refuse("the LIKE pattern ends with its escape character");
            }
            expression += RegularExpressionLiteral(scanned, ++i);
        }
        else if (c == '%')
        {
            expression += kelvra_wstring(L".*");
        }
        else if (c == '_')
        {
            expression += kelvra_wstring(L".");
        }
        else
        {
            expression += RegularExpressionLiteral(scanned, i);
        }
    }
    expression += kelvra_wstring(L"\\z");
    kelvra_wstring text = IsNotLike(node->GetChild(1)) ? kelvra_wstring(L"NOT (") : kelvra_wstring();
    text += Text(node->GetChild(0));
    text += kelvra_wstring(L" RLIKE ");
    text += QuoteValue(expression);
    if (IsNotLike(node->GetChild(1)))
    {
        text += PS_RPAREN_STR;
    }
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
    if (nameNode->GetDataType() == PS_DT_SCALARORAGGRFN && function->GetNonTerminalType() != PS_NT_CUSTOM_AGGR)
    {
        PSParseNode* arguments = function->GetChild(1);
        kelvra_wstring text;
        if (WriteFunctionForm(nameNode->ToString(),
                              IsAbsent(arguments) ? nullptr : arguments->GetAsNonTerminalParseNode(), text))
        {
            return text;
        }
    }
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
        // Weeks begin on Sunday; day_of_week counts Sunday as 7, which the
        // modulo makes 0, so that a year beginning on a Sunday starts in week 1.
        // A marker is written once, bound to the form's variable by a lambda.
        const bool marker = ContainsMarker(parameters->GetChild(0));
        const kelvra_wstring day = marker ? kelvra_wstring(L"d") : args;
        kelvra_wstring week = Joined({kelvra_wstring(L"floor((day_of_year("), day,
                                      kelvra_wstring(L") + 6 + mod(day_of_week(date_trunc('year',"), day,
                                      kelvra_wstring(L")), 7))/7")});
        if (marker)
        {
            // The caller closes the subscript's parenthesis.
            week = Joined({kelvra_wstring(L"element_at(transform(ARRAY["), args, kelvra_wstring(L"], d -> "), week,
                           kelvra_wstring(L")), 1")});
        }
        return week;
    }
    if (Is(odbcName, L"DAYOFWEEK"))
    {
        return Joined({kelvra_wstring(L"(mod("), name, open, args, space, kelvra_wstring(L"),7) + 1")});
    }
    if (Is(odbcName, L"LEFT") && count == 2)
    {
        return Joined({kelvra_wstring(L"substr("), arg(0), comma, kelvra_wstring(L"1"), comma, arg(1)});
    }
    if (Is(odbcName, L"RIGHT") && count == 2 && (ContainsMarker(parameters->GetChild(0)) ||
                                                  ContainsMarker(parameters->GetChild(1))))
    {
        // Each argument once: the last characters are the first of the reversed text.
        return Joined({kelvra_wstring(L"reverse(substr(reverse("), arg(0), kelvra_wstring(L"), 1, "), arg(1),
                       kelvra_wstring(L")")});
    }
    if (Is(odbcName, L"RIGHT") && count == 2)
    {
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
        const kelvra_wstring a1 = arg(0);
        const kelvra_wstring a2 = arg(1);
        const bool millisecond = Is(a1, L"'millisecond'");
        if (ContainsMarker(parameters->GetChild(1)))
        {
            // The count once: truncated toward zero by truncate() itself.
            return Joined({name, open, a1, comma, kelvra_wstring(L"CAST(truncate("), a2,
                           kelvra_wstring(millisecond ? L"*0.000001) AS bigint)" : L") AS bigint)"), comma, arg(2)});
        }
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
            if (HasMarkerIn(parameters, {1, 2}))
            {
                Refuse("its form of TIMESTAMPDIFF in weeks would repeat a parameter marker");
            }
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
        if (HasMarkerIn(parameters, {0, 1, 2}))
        {
            Refuse("its form of LOCATE with a start would repeat a parameter marker");
        }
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
