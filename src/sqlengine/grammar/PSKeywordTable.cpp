/*
 * Decides what a word means to the SQL scanner by matching it, without regard to ASCII case,
 * against three constant tables. Keywords are folded to upper case in a local buffer and found by
 * binary search, which yields a grammar token; data-type names and interval units are compared one
 * after another. PSScannerSupport::Word looks a word up first and then asks about the token's
 * class, while CanNameFunction does its own lookup. No call leaves any state behind, so calls may
 * come in any order.
 */
#include "sqlengine/grammar/PSKeywordTable.h"

#include "PSGrammar.tab.h"
#include "support/text/StringUtilities.h"

#include <algorithm>
#include <cstring>

namespace Kelvra {
namespace SQLEngine {

namespace {

// One keyword and its grammar token. The word must be in upper case, because Lookup folds only the
// word it is given, not the table.
struct Keyword
{
    const char* m_word;
    int m_token;
};

// Sorted by word (byte order of the upper-case spellings) for the binary search.
const Keyword KWTab[] = {
    {"ADD", T_ADD},
    {"ALL", T_ALL},
    {"ALTER", T_ALTER},
    {"AND", T_AND},
    {"ANY", T_ANY},
    {"AS", T_AS},
    {"ASC", T_ASC},
    {"AVG", T_AVG},
    {"BETWEEN", T_BETWEEN},
    {"BY", T_BY},
    {"CALL", T_CALL},
    {"CASCADE", T_CASCADE},
    {"CASE", T_CASE},
    {"CAST", T_CAST},
    {"CATALOG", T_CATALOG},
    {"CHECK", T_CHECK},
    {"COALESCE", T_COALESCE},
    {"COLUMN", T_COLUMN},
    {"COLUMNS", T_COLUMNS},
    {"CONSTRAINT", T_CONSTRAINT},
    {"CONVERT", T_CONVERT},
    {"CORRESPONDING", T_CORRESPONDING},
    {"COUNT", T_COUNT},
    {"CREATE", T_CREATE},
    {"CROSS", T_CROSS},
    {"CURRENT_DATE", T_CURRENT_DATE},
    {"CURRENT_TIME", T_CURRENT_TIME},
    {"CURRENT_TIMESTAMP", T_CURRENT_TIMESTAMP},
    {"DATE", T_DATE},
    {"DAY", T_DAY},
    {"DEFAULT", T_DEFAULT},
    {"DELETE", T_DELETE},
    {"DESC", T_DESC},
    {"DISTINCT", T_DISTINCT},
    {"DROP", T_DROP},
    {"ELSE", T_ELSE},
    {"END", T_END},
    {"ESCAPE", T_ESCAPE},
    {"EXCEPT", T_EXCEPT},
    {"EXISTS", T_EXISTS},
    {"EXTRACT", T_EXTRACT},
    {"FN", T_FN},
    {"FOR", T_FOR},
    {"FOREIGN", T_FOREIGN},
    {"FROM", T_FROM},
    {"FULL", T_FULL},
    {"GRANT", T_GRANT},
    {"GROUP", T_GROUP},
    {"HAVING", T_HAVING},
    {"HOUR", T_HOUR},
    {"IF", T_IF},
    {"IN", T_IN},
    {"INDEX", T_INDEX},
    {"INNER", T_INNER},
    {"INSERT", T_INSERT},
    {"INTERSECT", T_INTERSECT},
    {"INTERVAL", T_INTERVAL},
    {"INTO", T_INTO},
    {"IS", T_IS},
    {"JOIN", T_JOIN},
    {"KEY", T_KEY},
    {"LEFT", T_LEFT},
    {"LIKE", T_LIKE},
    {"LIMIT", T_LIMIT},
    {"MATCHED", T_MATCHED},
    {"MAX", T_MAX},
    {"MERGE", T_MERGE},
    {"MIN", T_MIN},
    {"MINUTE", T_MINUTE},
    {"MONTH", T_MONTH},
    {"NATIVE", T_NATIVE},
    {"NOT", T_NOT},
    {"NULL", T_NULL},
    {"NULLIF", T_NULLIF},
    {"ON", T_ON},
    {"OPTION", T_OPTION},
    {"OR", T_OR},
    {"ORDER", T_ORDER},
    {"OUTER", T_OUTER},
    {"PASSING", T_PASSING},
    {"PERCENT", T_PERCENT},
    {"PRIMARY", T_PRIMARY},
    {"PRIVILEGES", T_PRIVILEGES},
    {"PROCEDURE", T_PROCEDURE},
    {"PUBLIC", T_PUBLIC},
    {"REFERENCES", T_REFERENCES},
    {"RESTRICT", T_RESTRICT},
    {"RETURN", T_RETURN},
    {"RETURNING", T_RETURNING},
    {"REVOKE", T_REVOKE},
    {"RIGHT", T_RIGHT},
    {"SCHEMA", T_SCHEMA},
    {"SECOND", T_SECOND},
    {"SELECT", T_SELECT},
    {"SET", T_SET},
    {"SOME", T_SOME},
    {"STDDEV", T_STDDEV},
    {"STDDEV_POP", T_STDDEV_POP},
    {"SUM", T_SUM},
    {"SVBEGIN", T_SVBEGIN},
    {"SVEND", T_SVEND},
    {"TABLE", T_TABLE},
    {"THEN", T_THEN},
    {"TIME", T_TIME},
    {"TIMESTAMP", T_TIMESTAMP},
    {"TIMESTAMPADD", T_TIMESTAMPADD},
    {"TIMESTAMPDIFF", T_TIMESTAMPDIFF},
    {"TO", T_TO},
    {"TOP", T_TOP},
    {"UNION", T_UNION},
    {"UNIQUE", T_UNIQUE},
    {"UPDATE", T_UPDATE},
    {"USAGE", T_USAGE},
    {"USER", T_USER},
    {"USING", T_USING},
    {"VALUES", T_VALUES},
    {"VAR", T_VAR},
    {"VAR_POP", T_VAR_POP},
    {"VIEW", T_VIEW},
    {"WHEN", T_WHEN},
    {"WHERE", T_WHERE},
    {"WITH", T_WITH},
    {"YEAR", T_YEAR},
};
// This catches a lost or extra row but not one in the wrong place, which could make the search
// miss words. A new keyword goes in at its byte-order position: a word comes before its own
// extensions, as STDDEV before STDDEV_POP, and an underscore sorts after the letters. A word
// longer than 17 characters also needs a larger LONGEST_KEYWORD.
static_assert(sizeof(KWTab) / sizeof(KWTab[0]) == 123, "123 keywords");

// Searched from start to end, so the order has no effect on the result. The names must be in upper
// case, as EqualIgnoringCase folds only the other side.
const char* const DataTypeTab[] = {
    "SQL_BIGINT",           "SQL_BINARY",
    "SQL_BIT",              "SQL_CHAR",
    "SQL_DATE",             "SQL_DECIMAL",
    "SQL_DOUBLE",           "SQL_FLOAT",
    "SQL_GUID",             "SQL_INTEGER",
    "SQL_INTERVAL_DAY",     "SQL_INTERVAL_DAY_TO_HOUR",
    "SQL_INTERVAL_DAY_TO_MINUTE", "SQL_INTERVAL_DAY_TO_SECOND",
    "SQL_INTERVAL_HOUR",    "SQL_INTERVAL_HOUR_TO_MINUTE",
    "SQL_INTERVAL_HOUR_TO_SECOND", "SQL_INTERVAL_MINUTE",
    "SQL_INTERVAL_MINUTE_TO_SECOND", "SQL_INTERVAL_MONTH",
    "SQL_INTERVAL_SECOND",  "SQL_INTERVAL_YEAR",
    "SQL_INTERVAL_YEAR_TO_MONTH", "SQL_LONGVARBINARY",
    "SQL_LONGVARCHAR",      "SQL_NUMERIC",
    "SQL_REAL",             "SQL_SMALLINT",
    "SQL_TIME",             "SQL_TIMESTAMP",
    "SQL_TYPE_DATE",        "SQL_TYPE_TIME",
    "SQL_TYPE_TIMESTAMP",   "SQL_TINYINT",
    "SQL_VARBINARY",        "SQL_VARCHAR",
    "SQL_WCHAR",            "SQL_WLONGVARCHAR",
    "SQL_WVARCHAR",
};
static_assert(sizeof(DataTypeTab) / sizeof(DataTypeTab[0]) == 39, "39 data-type names");

const char* const INTERVAL_UNITS[] = {
    "SQL_TSI_FRAC_SECOND", "SQL_TSI_SECOND", "SQL_TSI_MINUTE",  "SQL_TSI_HOUR", "SQL_TSI_DAY",
    "SQL_TSI_WEEK",        "SQL_TSI_MONTH",  "SQL_TSI_QUARTER", "SQL_TSI_YEAR",
};

// The longest keyword, CURRENT_TIMESTAMP.
const size_t LONGEST_KEYWORD = 17;

// Compares a word given by length, with no terminator needed, with a terminated upper-case name.
bool EqualIgnoringCase(const char* word, size_t length, const char* upper)
{
    for (size_t i = 0; i < length; ++i)
    {
        const char c = Support::ToUpperAscii(word[i]);
        // The terminator test comes before the comparison so that a zero byte in the word can't
        // match the end of the name and carry the loop past it.
        if (upper[i] == '\0' || c != upper[i])
        {
            return false;
        }
    }
    // A match so far may be only the start of a longer name: SQL_TIME agrees with SQL_TIMESTAMP
    // for all 8 characters, but the name goes on with S, so the answer is false.
    return upper[length] == '\0';
}

} // namespace

int PSKeywordTable::Lookup(const char* word, size_t length)
{
    // Nothing longer than 17 characters can be a keyword, and this bound also keeps the copy below
    // within its 18 bytes.
    if (length == 0 || length > LONGEST_KEYWORD)
    {
        return 0;
    }
    char upper[LONGEST_KEYWORD + 1];
    for (size_t i = 0; i < length; ++i)
    {
        upper[i] = Support::ToUpperAscii(word[i]);
    }
    upper[length] = '\0';
    const Keyword* begin = KWTab;
    const Keyword* end = KWTab + sizeof(KWTab) / sizeof(KWTab[0]);
    const Keyword* found = std::lower_bound(
        begin, end, upper, [](const Keyword& entry, const char* key) { return std::strcmp(entry.m_word, key) < 0; });
    // The search gives the first entry not below the word, which need not be equal to it. SELECTS
    // lands on SET and is refused by the comparison; ZONE lands on the end, which must not be
    // read.
    return (found != end && std::strcmp(found->m_word, upper) == 0) ? found->m_token : 0;
}

// A token listed here changes two callers: Word puts the text through the identifier checks and
// copies it, still returning the keyword's token, and CanNameFunction accepts it. The grammar has
// to accept such a token as a name as well.
bool PSKeywordTable::IsRelaxed(int token)
{
    switch (token)
    {
    case T_AVG:
    case T_COLUMNS:
    case T_COUNT:
    case T_DATE:
    case T_DAY:
    case T_EXTRACT:
    case T_HOUR:
    case T_MAX:
    case T_MIN:
    case T_MINUTE:
    case T_MONTH:
    case T_NATIVE:
    case T_PASSING:
    case T_RETURN:
    case T_RETURNING:
    case T_SECOND:
    case T_SUM:
    case T_TIME:
    case T_TIMESTAMP:
    case T_USER:
    case T_YEAR:
        return true;
    default:
        return false;
    }
}

bool PSKeywordTable::CanNameFunction(const std::string& word)
{
    const int token = Lookup(word.data(), word.size());
    switch (token)
    {
    // Zero means no keyword, so ordinary names pass here. LEFT passes by its own case, COUNT
    // through IsRelaxed, and SELECT is refused.
    case 0:
    case T_CONVERT:
    case T_CAST:
    case T_EXTRACT:
    case T_CURRENT_DATE:
    case T_CURRENT_TIME:
    case T_CURRENT_TIMESTAMP:
    case T_USER:
    case T_LEFT:
    case T_RIGHT:
    case T_INSERT:
    case T_NULL:
    case T_TIMESTAMPADD:
    case T_TIMESTAMPDIFF:
        return true;
    default:
        return IsRelaxed(token);
    }
}

// Word uses this to pass on the text of these three, which are not relaxed keywords and would
// otherwise return a token alone.
bool PSKeywordTable::IsCurrentDateTime(int token)
{
    return token == T_CURRENT_DATE || token == T_CURRENT_TIME || token == T_CURRENT_TIMESTAMP;
}

// The result points into the constant table, so it stays valid and must not be freed. For
// sql_varchar it is SQL_VARCHAR.
const char* PSKeywordTable::LookupDataType(const char* word, size_t length)
{
    for (const char* name : DataTypeTab)
    {
        if (EqualIgnoringCase(word, length, name))
        {
            return name;
        }
    }
    return nullptr;
}

// Gives only a yes or no; CopyIntervalUnit then copies the unit as it was written, keeping its
// case.
bool PSKeywordTable::IsIntervalUnit(const char* word, size_t length)
{
    for (const char* unit : INTERVAL_UNITS)
    {
        if (EqualIgnoringCase(word, length, unit))
        {
            return true;
        }
    }
    return false;
}

} // namespace SQLEngine
} // namespace Kelvra
