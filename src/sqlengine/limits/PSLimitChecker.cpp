/*
 * Holds a data source's size limits and reserved words and raises an SQL error when a statement
 * breaks them. The limits are copied from the DSI connection at construction, and the checks
 * compare a length or count with the stored value through two shared helpers. The counting methods
 * step a counter and check the new total, so Reset must run before the same checker serves another
 * statement. Reserved words are kept as a set of upper-cased UTF-8 strings from a process-wide
 * cache, and a candidate word is brought to the same form before the lookup.
 */
#include "sqlengine/limits/PSLimitChecker.h"

#include "dsi/core/IConnection.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "support/text/StringUtilities.h"
#include "support/threads/ForkHeldMutex.h"

#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

namespace {

// The statement kinds that property 174 admits a return escape over.
const uint32_t RETURN_SINGLE_ROW_INSERT = 0x1;
const uint32_t RETURN_MULTI_ROW_INSERT = 0x4;
const uint32_t RETURN_INSERT_SELECT = 0x10;
const uint32_t RETURN_UPDATE = 0x40;
const uint32_t RETURN_DELETE = 0x100;

kelvra_wstring Decimal(uint64_t value)
{
    return kelvra_wstring(std::to_string(value));
}

kelvra_wstring FromUtf8(const std::string& text)
{
    kelvra_wstring wide;
    wide.SetFromUTF8(text);
    return wide;
}

// A length or count check: nothing with checks off or a limit of 0; equal passes.
template <typename Limit>
void CheckValue(bool ignoreLimits, Limit limit, uint64_t measure, SESqlErrorType error)
{
    // The measure is 64 bits wide whatever the limit's type, so a large size is compared whole
    // instead of being cut to 16 bits first. With a limit of 30, a measure of 30 passes and 31
    // raises the error with "30" as its parameter.
    if (!ignoreLimits && limit != 0 && measure > limit)
    {
        SEThrowSqlError(error, {Decimal(limit)});
    }
}

// The same comparison for limits whose message also quotes the offending text: the text is the
// first parameter, the limit the second. The measure is passed separately because its unit differs
// by caller, bytes for std::string and GetLength for wide strings.
template <typename Limit>
void CheckText(bool ignoreLimits, Limit limit, uint64_t measure, const kelvra_wstring& text, SESqlErrorType error)
{
    if (!ignoreLimits && limit != 0 && measure > limit)
    {
        SEThrowSqlError(error, {text, Decimal(limit)});
    }
}

uint16_t Increment(uint16_t& count)
{
    // Saturates rather than wrapping to 0 and letting a long list through.
    if (count != std::numeric_limits<uint16_t>::max())
    {
        ++count;
    }
    return count;
}

typedef std::unordered_set<std::string> ReservedWordSet;

// Held across a fork (a set is built under it, converting text), so that a
// child finds the sets whole.
Kelvra::Support::ForkHeldMutex s_reservedWordSetsLock(Kelvra::Support::FORK_RANK_OUTER_CACHES);

// The sets of the lists in use (one per engine or data source), built at the
// first parse that needs one and shared by every later one: building a long
// list's set costs more than parsing a short statement.
class ReservedWordSetCache
{
public:
    // Looks the list up by its exact text, so lists that differ in case or word order have
    // separate entries. The set is built under the lock as well, so a second thread asking for the
    // same new list waits and then finds it.
    static std::shared_ptr<const ReservedWordSet> Get(const kelvra_wstring& list)
    {
        static std::map<kelvra_wstring, std::shared_ptr<const ReservedWordSet>> sets;
        std::lock_guard<std::mutex> guard(s_reservedWordSetsLock);
        auto found = sets.find(list);
        if (found != sets.end())
        {
            return found->second;
        }
        // Lists change only with the data source: a bound keeps a process that
        // meets many of them from growing without end.
        if (sets.size() >= 64)
        {
            // This drops the cache's own references. A checker that holds one of these sets keeps
            // it alive through its shared_ptr, and a list still in use is built again at the next
            // request.
            sets.clear();
        }
        std::shared_ptr<const ReservedWordSet> built = Build(list);
        sets.emplace(list, built);
        return built;
    }

private:
    // "user,Order" gives the set {"USER", "ORDER"}. Words must be stored in exactly the form that
    // both CheckKeywordViolation overloads look up: upper-cased first, then encoded as UTF-8.
    static std::shared_ptr<const ReservedWordSet> Build(const kelvra_wstring& list)
    {
        std::shared_ptr<ReservedWordSet> words = std::make_shared<ReservedWordSet>();
        const kelvra_wstring comma(L",");
        int position = 0;
        while (position != -1)
        {
            const kelvra_wstring piece = list.Tokenize(position, comma);
            if (!piece.IsNull())
            {
                words->insert(PSLimitChecker::UpperCase(piece).GetAsAnsiString(Support::ENC_UTF_8));
            }
        }
        return words;
    }
};

} // namespace

// Numeric limits start at 0, so one that InitializeLimits skips reads as "no limit". With checks
// off the keyword set stays null, which makes HasReservedWords false and both keyword checks
// return at once.
PSLimitChecker::PSLimitChecker(DSI::IConnection* connection, bool parseVendorStrings, bool ignoreLimits,
                               const kelvra_wstring* reservedWords)
    : m_maxBinaryLiteralLen(0), m_maxCharLiteralLen(0), m_maxIndexSize(0), m_maxRowSize(0), m_maxStatementLen(0),
      m_maxCatalogNameLen(0), m_maxColumnNameLen(0), m_maxColumnsInGroupBy(0), m_maxColumnsInIndex(0),
      m_maxColumnsInOrderBy(0), m_maxColumnsInSelect(0), m_maxColumnsInTable(0), m_maxCursorNameLen(0),
      m_maxIdentifierLen(0), m_maxProcedureNameLen(0), m_maxSchemaNameLen(0), m_maxTableNameLen(0),
      m_maxTablesInSelect(0), m_maxUserNameLen(0), m_connection(connection), m_selectListColumnsCount(0),
      m_orderByColumnsCount(0), m_groupByColumnsCount(0), m_tableColumnsCount(0), m_tablesInSelectCount(0),
      m_parseVendorStrings(parseVendorStrings), m_ignoreLimits(ignoreLimits)
{
    SE_CHECK_ARGUMENT(connection != nullptr);
    InitializeLimits(ignoreLimits);
    if (!ignoreLimits)
    {
        if (reservedWords != nullptr)
        {
            // Replaces the list that InitializeLimits has just read from the connection, so this
            // has to run after that call and before TokenizeKeywords, which builds the set from
            // m_keywords.
            m_keywords = *reservedWords;
        }
        TokenizeKeywords();
    }
}

// Lets a nested statement, such as the one inside a return escape, keep the same limits while
// counting its own columns and tables. The keyword set is shared, not rebuilt. The connection
// pointer is copied, so the connection must outlive the copy too.
PSLimitChecker::PSLimitChecker(const PSLimitChecker& other)
    : m_keywords(other.m_keywords), m_maxRowSizeIncludesLong(other.m_maxRowSizeIncludesLong),
      m_maxBinaryLiteralLen(other.m_maxBinaryLiteralLen), m_maxCharLiteralLen(other.m_maxCharLiteralLen),
      m_maxIndexSize(other.m_maxIndexSize), m_maxRowSize(other.m_maxRowSize),
      m_maxStatementLen(other.m_maxStatementLen), m_maxCatalogNameLen(other.m_maxCatalogNameLen),
      m_maxColumnNameLen(other.m_maxColumnNameLen), m_maxColumnsInGroupBy(other.m_maxColumnsInGroupBy),
      m_maxColumnsInIndex(other.m_maxColumnsInIndex), m_maxColumnsInOrderBy(other.m_maxColumnsInOrderBy),
      m_maxColumnsInSelect(other.m_maxColumnsInSelect), m_maxColumnsInTable(other.m_maxColumnsInTable),
      m_maxCursorNameLen(other.m_maxCursorNameLen), m_maxIdentifierLen(other.m_maxIdentifierLen),
      m_maxProcedureNameLen(other.m_maxProcedureNameLen), m_maxSchemaNameLen(other.m_maxSchemaNameLen),
      m_maxTableNameLen(other.m_maxTableNameLen), m_maxTablesInSelect(other.m_maxTablesInSelect),
      m_maxUserNameLen(other.m_maxUserNameLen), m_keywordSet(other.m_keywordSet), m_connection(other.m_connection),
      m_selectListColumnsCount(0), m_orderByColumnsCount(0), m_groupByColumnsCount(0), m_tableColumnsCount(0),
      m_tablesInSelectCount(0), m_parseVendorStrings(other.m_parseVendorStrings),
      m_ignoreLimits(other.m_ignoreLimits)
{
}

void PSLimitChecker::InitializeLimits(bool ignoreLimits)
{
    if (!ignoreLimits)
    {
        DSI::IConnection& c = *m_connection;
        m_keywords = *c.GetProperty(DSI::DSI_CONN_KEYWORDS)->GetWStringValue();
        m_maxRowSizeIncludesLong = *c.GetProperty(DSI::DSI_CONN_MAX_ROW_SIZE_INCLUDES_LONG)->GetWStringValue();
        m_maxBinaryLiteralLen = c.GetProperty(DSI::DSI_CONN_MAX_BINARY_LITERAL_LEN)->GetUInt32Value();
        m_maxCharLiteralLen = c.GetProperty(DSI::DSI_CONN_MAX_CHAR_LITERAL_LEN)->GetUInt32Value();
        m_maxIndexSize = c.GetProperty(DSI::DSI_CONN_MAX_INDEX_SIZE)->GetUInt32Value();
        m_maxRowSize = c.GetProperty(DSI::DSI_CONN_MAX_ROW_SIZE)->GetUInt32Value();
        m_maxStatementLen = c.GetProperty(DSI::DSI_CONN_MAX_STATEMENT_LEN)->GetUInt32Value();
        m_maxCatalogNameLen = c.GetProperty(DSI::DSI_CONN_MAX_CATALOG_NAME_LEN)->GetUInt16Value();
        m_maxColumnNameLen = c.GetProperty(DSI::DSI_CONN_MAX_COLUMN_NAME_LEN)->GetUInt16Value();
        m_maxColumnsInGroupBy = c.GetProperty(DSI::DSI_CONN_MAX_COLUMNS_IN_GROUP_BY)->GetUInt16Value();
        m_maxColumnsInIndex = c.GetProperty(DSI::DSI_CONN_MAX_COLUMNS_IN_INDEX)->GetUInt16Value();
        m_maxColumnsInOrderBy = c.GetProperty(DSI::DSI_CONN_MAX_COLUMNS_IN_ORDER_BY)->GetUInt16Value();
        m_maxColumnsInSelect = c.GetProperty(DSI::DSI_CONN_MAX_COLUMNS_IN_SELECT)->GetUInt16Value();
        m_maxColumnsInTable = c.GetProperty(DSI::DSI_CONN_MAX_COLUMNS_IN_TABLE)->GetUInt16Value();
        m_maxCursorNameLen = c.GetProperty(DSI::DSI_CONN_MAX_CURSOR_NAME_LEN)->GetUInt16Value();
        m_maxProcedureNameLen = c.GetProperty(DSI::DSI_CONN_MAX_PROCEDURE_NAME_LEN)->GetUInt16Value();
        m_maxSchemaNameLen = c.GetProperty(DSI::DSI_CONN_MAX_SCHEMA_NAME_LEN)->GetUInt16Value();
        m_maxTableNameLen = c.GetProperty(DSI::DSI_CONN_MAX_TABLE_NAME_LEN)->GetUInt16Value();
        m_maxTablesInSelect = c.GetProperty(DSI::DSI_CONN_MAX_TABLES_IN_SELECT)->GetUInt16Value();
        m_maxUserNameLen = c.GetProperty(DSI::DSI_CONN_MAX_USER_NAME_LEN)->GetUInt16Value();
    }
    // Read in both modes because CheckMaxIdentifierLen has no off switch; left at its initial 0 it
    // would refuse every non-empty identifier.
    m_maxIdentifierLen = m_connection->GetProperty(DSI::DSI_CONN_MAX_IDENTIFIER_LEN)->GetUInt16Value();
}

kelvra_wstring PSLimitChecker::UpperCase(const kelvra_wstring& word)
{
    kelvra_wstring upper(word);
    upper.ToUpper();
    return upper;
}

// An absent or empty list gives a null set instead of an empty one, so a parse without reserved
// words takes no cache lock and makes no lookups.
void PSLimitChecker::TokenizeKeywords()
{
    if (m_keywords.IsNull() || m_keywords.IsEmpty())
    {
        m_keywordSet.reset();
        return;
    }
    m_keywordSet = ReservedWordSetCache::Get(m_keywords);
}

void PSLimitChecker::CheckMaxBinaryLiteralLen(const std::string& text) const
{
    CheckText(m_ignoreLimits, m_maxBinaryLiteralLen, text.size(), FromUtf8(text), SE_ERR_MAX_BINARY_LITERAL_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxCharLiteralLen(const std::string& text) const
{
    CheckText(m_ignoreLimits, m_maxCharLiteralLen, text.size(), FromUtf8(text), SE_ERR_MAX_CHAR_LITERAL_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxIndexSize(uint32_t size) const
{
    CheckValue(m_ignoreLimits, m_maxIndexSize, size, SE_ERR_MAX_INDEX_SIZE_EXCEEDED);
}

void PSLimitChecker::CheckMaxRowSize(uint32_t size) const
{
    CheckValue(m_ignoreLimits, m_maxRowSize, size, SE_ERR_MAX_ROW_SIZE_EXCEEDED);
}

void PSLimitChecker::CheckMaxStatementLen(uint32_t length) const
{
    CheckValue(m_ignoreLimits, m_maxStatementLen, length, SE_ERR_MAX_STATEMENT_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxCatalogNameLen(const kelvra_wstring& name) const
{
    CheckText(m_ignoreLimits, m_maxCatalogNameLen, name.GetLength(), name, SE_ERR_MAX_CATALOG_NAME_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxColumnNameLen(const kelvra_wstring& name) const
{
    CheckText(m_ignoreLimits, m_maxColumnNameLen, name.GetLength(), name, SE_ERR_MAX_COLUMN_NAME_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxCursorNameLen(const std::string& name) const
{
    CheckText(m_ignoreLimits, m_maxCursorNameLen, name.size(), FromUtf8(name), SE_ERR_MAX_CURSOR_NAME_LEN_EXCEEDED);
}

// With a limit of 5, "naive" passes with its five bytes, while "naïve" takes six in UTF-8 and is
// refused.
void PSLimitChecker::CheckMaxIdentifierLen(const std::string& name) const
{
    // No "no limit" value here and no switch: a limit of 0 refuses every non-empty name.
    if (name.size() > m_maxIdentifierLen)
    {
        SEThrowSqlError(SE_ERR_MAX_IDENTIFIER_LEN_EXCEEDED, {FromUtf8(name), Decimal(m_maxIdentifierLen)});
    }
}

void PSLimitChecker::CheckMaxProcedureNameLen(const kelvra_wstring& name) const
{
    CheckText(m_ignoreLimits, m_maxProcedureNameLen, name.GetLength(), name, SE_ERR_MAX_PROCEDURE_NAME_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxSchemaNameLen(const kelvra_wstring& name) const
{
    CheckText(m_ignoreLimits, m_maxSchemaNameLen, name.GetLength(), name, SE_ERR_MAX_SCHEMA_NAME_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxTableNameLen(const kelvra_wstring& name) const
{
    CheckText(m_ignoreLimits, m_maxTableNameLen, name.GetLength(), name, SE_ERR_MAX_TABLE_NAME_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxUserNameLen(const std::string& name) const
{
    CheckText(m_ignoreLimits, m_maxUserNameLen, name.size(), FromUtf8(name), SE_ERR_MAX_USER_NAME_LEN_EXCEEDED);
}

void PSLimitChecker::CheckMaxColumnsInSelect(uint16_t count) const
{
    CheckValue(m_ignoreLimits, m_maxColumnsInSelect, count, SE_ERR_MAX_COLUMNS_IN_SELECT_EXCEEDED);
}

void PSLimitChecker::CheckMaxColumnsInOrderBy(uint16_t count) const
{
    CheckValue(m_ignoreLimits, m_maxColumnsInOrderBy, count, SE_ERR_MAX_COLUMNS_IN_ORDER_BY_EXCEEDED);
}

void PSLimitChecker::CheckMaxColumnsInGroupBy(uint16_t count) const
{
    CheckValue(m_ignoreLimits, m_maxColumnsInGroupBy, count, SE_ERR_MAX_COLUMNS_IN_GROUP_BY_EXCEEDED);
}

void PSLimitChecker::CheckMaxColumnsInTable(uint16_t count) const
{
    CheckValue(m_ignoreLimits, m_maxColumnsInTable, count, SE_ERR_MAX_COLUMNS_IN_TABLE_EXCEEDED);
}

void PSLimitChecker::CheckMaxTablesInSelect(uint16_t count) const
{
    CheckValue(m_ignoreLimits, m_maxTablesInSelect, count, SE_ERR_MAX_TABLES_IN_SELECT_EXCEEDED);
}

void PSLimitChecker::CheckMaxColumnsInIndex(uint16_t count) const
{
    CheckValue(m_ignoreLimits, m_maxColumnsInIndex, count, SE_ERR_MAX_COLUMNS_IN_INDEX_EXCEEDED);
}

// Steps the counter before checking, so with a limit of 2 the third item raises the error. The
// counter keeps its new value after a throw, until Reset clears it. The other Increment methods
// work the same way.
void PSLimitChecker::IncrementSelectListColumnsCount()
{
    CheckMaxColumnsInSelect(Increment(m_selectListColumnsCount));
}

void PSLimitChecker::IncrementOrderByColumnsCount()
{
    CheckMaxColumnsInOrderBy(Increment(m_orderByColumnsCount));
}

void PSLimitChecker::IncrementGroupByColumnsCount()
{
    CheckMaxColumnsInGroupBy(Increment(m_groupByColumnsCount));
}

uint16_t PSLimitChecker::IncrementTableColumnsCount()
{
    CheckMaxColumnsInTable(Increment(m_tableColumnsCount));
    return m_tableColumnsCount;
}

void PSLimitChecker::IncrementTablesInSelectCount()
{
    CheckMaxTablesInSelect(Increment(m_tablesInSelectCount));
}

// The lookup works because UpperCase and the UTF-8 encoding here are the same two steps that built
// the set; changing one side alone would let reserved words through.
void PSLimitChecker::CheckKeywordViolation(const kelvra_wstring& word) const
{
    if (!HasReservedWords())
    {
        return;
    }
    if (m_keywordSet->count(UpperCase(word).GetAsAnsiString(Support::ENC_UTF_8)) != 0)
    {
        SEThrowSqlError(SE_ERR_RESERVED_KEYWORD_USED, {word});
    }
}

// With "ORDER" reserved, "order" is upper-cased byte by byte and found without making a wide
// string; one is built later, for the error message.
void PSLimitChecker::CheckKeywordViolation(const char* word, size_t length) const
{
    if (!HasReservedWords())
    {
        return;
    }
    // ASCII words, nearly all of them, are upper-cased here; any other goes the
    // full way, since upper-casing a non-ASCII letter may give an ASCII one.
    std::string upper(word, length);
    for (char& c : upper)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
        {
            // The original bytes are decoded, not the partly upper-cased copy. Dotless "ı"
            // (U+0131) shows why the detour is needed: it upper-cases to the ASCII "I", so "lımıt"
            // becomes "LIMIT" and matches that reserved word.
            kelvra_wstring wide;
            wide.SetFromUTF8(word, static_cast<int>(length));
            CheckKeywordViolation(wide);
            return;
        }
        c = Support::ToUpperAscii(c);
    }
    if (m_keywordSet->count(upper) != 0)
    {
        kelvra_wstring wide;
        wide.SetFromUTF8(word, static_cast<int>(length));
        SEThrowSqlError(SE_ERR_RESERVED_KEYWORD_USED, {wide});
    }
}

// Expects the escape node complete, with the statement as its second child, as
// BuildReturnEscapeNode leaves it. The statement's kind decides which bits of the mask are needed.
// m_ignoreLimits is not consulted, so this applies with limit checks off as well.
void PSLimitChecker::CheckReturnEscape(PSNonTerminalParseNode& node) const
{
    // A mask of 0x41, for example, holds the bits 0x1 and 0x40: a searched update and a single-row
    // insert pass, while a searched delete is refused because 0x41 & 0x100 is 0.
    const uint32_t mask = m_connection->GetProperty(DSI::DSI_CONN_RETURN_VALUE_ESCAPES)->GetUInt32Value();
    PSNonTerminalParseNode* statement = node.GetChild(1)->GetAsNonTerminalParseNode();
    switch (statement->GetNonTerminalType())
    {
    case PS_NT_UPDATE_STATEMENT_SEARCHED:
        if ((mask & RETURN_UPDATE) == 0)
        {
            SEThrowSqlError(SE_ERR_REC_UPDATE_NOT_SUPPORTED);
        }
        return;
    case PS_NT_DELETE_STATEMENT_SEARCHED:
        if ((mask & RETURN_DELETE) == 0)
        {
            SEThrowSqlError(SE_ERR_REC_DELETE_NOT_SUPPORTED);
        }
        return;
    case PS_NT_INSERT_STATEMENT:
    {
        // An insert is sorted by its second child: a flag node counts as a single row, a value
        // list is judged by its number of rows, and another source is treated as an insert from a
        // query.
        PSParseNode* source = statement->GetChild(1);
        if (source->GetDataType() == PS_DT_FLAG)
        {
            if ((mask & RETURN_SINGLE_ROW_INSERT) == 0)
            {
                SEThrowSqlError(SE_ERR_REC_SINGLE_VALUE_INSERT_NOT_SUPPORTED);
            }
            return;
        }
        PSParseNode* rows = source->GetChild(1);
        const bool valueList =
            rows->GetDataType() == PS_DT_NON_TERMINAL && rows->GetNonTerminalType() == PS_NT_TABLE_VALUE_LIST;
        if (!valueList)
        {
            if ((mask & RETURN_INSERT_SELECT) == 0)
            {
                SEThrowSqlError(SE_ERR_REC_INSERT_SELECT_NOT_SUPPORTED);
            }
            return;
        }
        if (rows->GetChildCount() == 1)
        {
            if ((mask & RETURN_SINGLE_ROW_INSERT) == 0)
            {
                SEThrowSqlError(SE_ERR_REC_SINGLE_VALUE_INSERT_NOT_SUPPORTED);
            }
            return;
        }
        // Several rows need both bits, 0x1 | 0x4 = 0x5. A mask of 0x4 alone gives 0x4 after the &,
        // which differs from 0x5, so the insert is refused; testing for a non-zero result would
        // accept it.
        const uint32_t multiRow = RETURN_SINGLE_ROW_INSERT | RETURN_MULTI_ROW_INSERT;
        if ((mask & multiRow) != multiRow)
        {
            SEThrowSqlError(SE_ERR_REC_MULTIPLE_VALUE_INSERT_NOT_SUPPORTED);
        }
        return;
    }
    default:
        SE_THROW_INVALID_PARSE_TREE();
    }
}

// Limits, reserved words and switches stay, so one checker can serve statement after statement.
// Without this call the counts of the last statement would be added to the next one's.
void PSLimitChecker::Reset()
{
    m_selectListColumnsCount = 0;
    m_orderByColumnsCount = 0;
    m_groupByColumnsCount = 0;
    m_tableColumnsCount = 0;
    m_tablesInSelectCount = 0;
}

} // namespace SQLEngine
} // namespace Kelvra
