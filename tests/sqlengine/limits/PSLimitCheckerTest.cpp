/*
 * Drives the limit checker without a parser: the tests set connection properties, build a checker
 * from them and compare a call's outcome, either "pass" or the error's description, with the
 * expected one. Properties are set first because building the checker reads them. Length and value
 * checks run from a table over limits and measures, counts over repeated increments, reserved
 * words over lists and spellings. The return escape tests build small parse trees by hand and vary
 * a bit mask.
 */
#include "sqlengine/common/SEInvalidParseTreeException.h"
#include "sqlengine/common/SESqlErrorException.h"
#include "sqlengine/limits/PSLimitChecker.h"
#include "sqlengine/parsetree/PSFlagParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "sqlengine/parsetree/PSNullParseNode.h"
#include "sqlengine/parsetree/PSRootParseNode.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include <functional>
#include <string>

using namespace Kelvra::SQLEngine;
using Kelvra::DSI::DSIConnPropertyKey;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::Describe;
using Kelvra::Testing::SqlEngineConnection;
using namespace Kelvra::DSI;

namespace {

// "pass", or the error's description (SQLSTATE, component, key and parameters).
std::string Outcome(const std::function<void()>& check)
{
    // Other exception types pass through, so a check that fails in an unexpected way breaks the
    // test instead of turning into text.
    try
    {
        check();
        return "pass";
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return Describe(e);
    }
}

kelvra_wstring Wide(const std::string& text)
{
    return kelvra_wstring(text);
}

// What a limit is measured in: UTF-8 bytes, code units of the wide text, or a number passed
// directly. It decides how TextOf builds the input and whether the expected error carries the
// text.
enum Kind
{
    BYTES,
    UNITS,
    VALUE
};

// One length or value check: the property it reads, its kind and the call.
struct LengthCheck
{
    const char* m_name;
    DSIConnPropertyKey m_key;
    // True where the property is set as 32 bits, false for 16. The width has to fit what the
    // checker reads, since a property of the wrong kind makes its constructor throw.
    bool m_wide32;
    Kind m_kind;
    // Receives both the text and the number, and each entry uses the one its check needs, so a
    // single loop can drive the whole table.
    std::function<void(PSLimitChecker&, const std::string&, uint32_t)> m_call;
    const char* m_error;
};

// The entry for columns in an index narrows its argument to 16 bits: the measure 70000 arrives as
// 70000 - 65536 = 4464, which still exceeds the limit of 4, so the expected error stays the same.
const LengthCheck LENGTH_CHECKS[] = {
    {"binary literal", DSI_CONN_MAX_BINARY_LITERAL_LEN, true, BYTES,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxBinaryLiteralLen(t); },
     "MaxBinaryLiteralLenExceeded"},
    {"char literal", DSI_CONN_MAX_CHAR_LITERAL_LEN, true, BYTES,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxCharLiteralLen(t); },
     "MaxCharLiteralLenExceeded"},
    {"index size", DSI_CONN_MAX_INDEX_SIZE, true, VALUE,
     [](PSLimitChecker& c, const std::string&, uint32_t v) { c.CheckMaxIndexSize(v); }, "MaxIndexSizeExceeded"},
    {"row size", DSI_CONN_MAX_ROW_SIZE, true, VALUE,
     [](PSLimitChecker& c, const std::string&, uint32_t v) { c.CheckMaxRowSize(v); }, "MaxRowSizeExceeded"},
    {"statement", DSI_CONN_MAX_STATEMENT_LEN, true, VALUE,
     [](PSLimitChecker& c, const std::string&, uint32_t v) { c.CheckMaxStatementLen(v); },
     "MaxStatementLenExceeded"},
    {"catalog", DSI_CONN_MAX_CATALOG_NAME_LEN, false, UNITS,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxCatalogNameLen(Wide(t)); },
     "MaxCatalogNameLenExceeded"},
    {"column", DSI_CONN_MAX_COLUMN_NAME_LEN, false, UNITS,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxColumnNameLen(Wide(t)); },
     "MaxColumnNameLenExceeded"},
    {"cursor", DSI_CONN_MAX_CURSOR_NAME_LEN, false, BYTES,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxCursorNameLen(t); },
     "MaxCursorNameLenExceeded"},
    {"procedure", DSI_CONN_MAX_PROCEDURE_NAME_LEN, false, UNITS,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxProcedureNameLen(Wide(t)); },
     "MaxProcedureNameLenExceeded"},
    {"schema", DSI_CONN_MAX_SCHEMA_NAME_LEN, false, UNITS,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxSchemaNameLen(Wide(t)); },
     "MaxSchemaNameLenExceeded"},
    {"table", DSI_CONN_MAX_TABLE_NAME_LEN, false, UNITS,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxTableNameLen(Wide(t)); },
     "MaxTableNameLenExceeded"},
    {"user", DSI_CONN_MAX_USER_NAME_LEN, false, BYTES,
     [](PSLimitChecker& c, const std::string& t, uint32_t) { c.CheckMaxUserNameLen(t); },
     "MaxUserNameLenExceeded"},
    {"columns in index", DSI_CONN_MAX_COLUMNS_IN_INDEX, false, VALUE,
     [](PSLimitChecker& c, const std::string&, uint32_t v) { c.CheckMaxColumnsInIndex(static_cast<uint16_t>(v)); },
     "MaxColumnsInIndexExceeded"},
};

// "é" is two bytes and one code unit: bytes and code units are told apart.
std::string TextOf(Kind kind, uint32_t measure)
{
    std::string text;
    for (uint32_t i = 0; i < measure; ++i)
    {
        // Four units make eight bytes here, so under a limit of 4 a check that counted bytes would
        // refuse what the table expects to pass.
        text += kind == UNITS ? "\xC3\xA9" : "x";
    }
    return text;
}

// Runs each check at the limit, one above it and at a size that does not fit in 16 bits, once with
// limits in force and once ignored. A limit of 0 means no limit for these checks, so even 70000
// passes under it.
TEST(PSLimitCheckerTest, LengthAndValueChecksAgainstZeroEqualOverAndIgnored)
{
    for (const LengthCheck& check : LENGTH_CHECKS)
    {
        for (uint32_t limit : {0u, 4u})
        {
            SqlEngineConnection connection;
            if (check.m_wide32)
            {
                connection.SetUInt32(check.m_key, limit);
            }
            else
            {
                connection.SetUInt16(check.m_key, static_cast<uint16_t>(limit));
            }
            PSLimitChecker checker(&connection.Get(), true, false);
            PSLimitChecker ignoring(&connection.Get(), true, true);
            for (uint32_t measure : {4u, 5u, 70000u})
            {
                const std::string text = TextOf(check.m_kind, measure);
                std::string expected = "pass";
                if (limit != 0 && measure > limit)
                {
                    // A text check names the text and the limit, as in
                    // MaxCursorNameLenExceeded(xxxxx|4); a value check names the limit alone, as
                    // in MaxRowSizeExceeded(4).
                    expected = std::string("42000 4 ") + check.m_error + "(" +
                               (check.m_kind == VALUE ? "" : Kelvra::Testing::Utf8(Wide(text)) + "|") + "4)";
                }
                EXPECT_EQ(expected, Outcome([&] { check.m_call(checker, text, measure); }))
                    << check.m_name << " limit " << limit << " measure " << measure;
                EXPECT_EQ("pass", Outcome([&] { check.m_call(ignoring, text, measure); })) << check.m_name;
            }
        }
    }
}

// The identifier length differs from the checks in the table twice over: ignoring limits does not
// switch it off, and a limit of 0 refuses a name of one byte instead of meaning no limit. With no
// property set the limit is 255.
TEST(PSLimitCheckerTest, TheIdentifierLengthIsAlwaysChecked)
{
    SqlEngineConnection connection;
    PSLimitChecker defaults(&connection.Get(), true, false);
    EXPECT_EQ("pass", Outcome([&] { defaults.CheckMaxIdentifierLen(std::string(255, 'i')); }));
    EXPECT_EQ("42000 4 MaxIdentifierLenExceeded(" + std::string(256, 'i') + "|255)",
              Outcome([&] { defaults.CheckMaxIdentifierLen(std::string(256, 'i')); }));
    // Bytes, not characters.
    EXPECT_NE("pass", Outcome([&] { defaults.CheckMaxIdentifierLen(TextOf(UNITS, 128)); }));

    PSLimitChecker ignoring(&connection.Get(), true, true);
    EXPECT_NE("pass", Outcome([&] { ignoring.CheckMaxIdentifierLen(std::string(256, 'i')); }));

    connection.SetUInt16(DSI_CONN_MAX_IDENTIFIER_LEN, 0);
    PSLimitChecker zero(&connection.Get(), true, true);
    EXPECT_EQ("42000 4 MaxIdentifierLenExceeded(a|0)", Outcome([&] { zero.CheckMaxIdentifierLen("a"); }));
    // Zero bytes do not exceed a limit of zero, so the empty name passes even here.
    EXPECT_EQ("pass", Outcome([&] { zero.CheckMaxIdentifierLen(""); }));
}

// Each count runs under a limit of 2, so two increments pass and the third raises. The increments
// made outside Outcome must not throw, or the test ends there as failed.
TEST(PSLimitCheckerTest, CountsRaiseAsSoonAsTheyPassTheLimit)
{
    struct Count
    {
        DSIConnPropertyKey m_key;
        std::function<void(PSLimitChecker&)> m_increment;
        const char* m_error;
    };
    const Count counts[] = {
        {DSI_CONN_MAX_COLUMNS_IN_SELECT, [](PSLimitChecker& c) { c.IncrementSelectListColumnsCount(); },
         "MaxColumnsInSelectExceeded"},
        {DSI_CONN_MAX_COLUMNS_IN_ORDER_BY, [](PSLimitChecker& c) { c.IncrementOrderByColumnsCount(); },
         "MaxColumnsInOrderByExceeded"},
        {DSI_CONN_MAX_COLUMNS_IN_GROUP_BY, [](PSLimitChecker& c) { c.IncrementGroupByColumnsCount(); },
         "MaxColumnsInGroupByExceeded"},
        {DSI_CONN_MAX_COLUMNS_IN_TABLE, [](PSLimitChecker& c) { c.IncrementTableColumnsCount(); },
         "MaxColumnsInTableExceeded"},
        {DSI_CONN_MAX_TABLES_IN_SELECT, [](PSLimitChecker& c) { c.IncrementTablesInSelectCount(); },
         "MaxTablesInSelectExceeded"},
    };
    for (const Count& count : counts)
    {
        SqlEngineConnection connection;
        connection.SetUInt16(count.m_key, 2);
        PSLimitChecker checker(&connection.Get(), true, false);
        count.m_increment(checker);
        count.m_increment(checker);
        // Taken while the original stands at 2, so a copied count would show: the first increment
        // of the copy would already raise.
        PSLimitChecker copy(checker);
        EXPECT_EQ(std::string("42000 4 ") + count.m_error + "(2)", Outcome([&] { count.m_increment(checker); }));
        // A copy starts from zero; Reset clears the counts.
        EXPECT_EQ("pass", Outcome([&] { count.m_increment(copy); count.m_increment(copy); }));
        // Comes after the refused third increment, so whatever that one left in the count has to
        // go as well.
        checker.Reset();
        EXPECT_EQ("pass", Outcome([&] { count.m_increment(checker); count.m_increment(checker); }));
        PSLimitChecker ignoring(&connection.Get(), true, true);
        EXPECT_EQ("pass", Outcome([&] { for (int i = 0; i < 300; ++i) count.m_increment(ignoring); }));
    }
    SqlEngineConnection defaults;
    PSLimitChecker checker(&defaults.Get(), true, false);
    EXPECT_EQ("pass", Outcome([&] { for (int i = 0; i < 300; ++i) checker.IncrementSelectListColumnsCount(); }));
    // The call returns the new count. It is 1 although 300 select columns were just counted on the
    // same checker, so the counts are kept apart.
    EXPECT_EQ(1, checker.IncrementTableColumnsCount());
}

// The list is cut at commas and blanks are kept: in "select, from" the second word starts with a
// blank, so from passes while Select is refused. Comparison ignores case and covers whole words,
// hence selected passes, and the error repeats the word as it was given.
TEST(PSLimitCheckerTest, ReservedWordsSplitAtCommasWithoutTrimming)
{
    struct Case
    {
        const char* m_list;
        bool m_ignoreLimits;
        const char* m_word;
        const char* m_outcome;
    };
    const Case cases[] = {
        {"select,From", false, "from", "42000 4 ReservedKeywordUsed(from)"},
        {"select,From", false, "SELECT", "42000 4 ReservedKeywordUsed(SELECT)"},
        {"select,From", false, "selected", "pass"},
        {"select, from", false, "from", "pass"},
        {"select, from", false, "Select", "42000 4 ReservedKeywordUsed(Select)"},
        {"select,From", true, "from", "pass"},
        {"", false, "select", "pass"},
        {"count,,", false, "count", "42000 4 ReservedKeywordUsed(count)"},
        // Upper-cased as Unicode says: the long s is an S.
        {"select,From", false, "\xc5\xbf" "elect", "42000 4 ReservedKeywordUsed(\xc5\xbf" "elect)"},
    };
    for (const Case& c : cases)
    {
        SqlEngineConnection connection;
        connection.SetText(DSI_CONN_KEYWORDS, c.m_list);
        PSLimitChecker checker(&connection.Get(), true, c.m_ignoreLimits);
        EXPECT_EQ(c.m_outcome, Outcome([&] { checker.CheckKeywordViolation(kelvra_wstring(c.m_word)); }))
            << c.m_list << " / " << c.m_word;
        // A list with text in it counts as soon as limits apply, even when the word tried is not
        // on it, as with selected. An empty list or ignored limits give false.
        EXPECT_EQ(std::string(c.m_outcome) != "pass" || (!c.m_ignoreLimits && *c.m_list != '\0'),
                  checker.HasReservedWords());
        // Unlike the counts, the reserved words go along into a copy.
        PSLimitChecker copy(checker);
        EXPECT_EQ(c.m_outcome, Outcome([&] { copy.CheckKeywordViolation(kelvra_wstring(c.m_word)); }));
        // The scanner's form, the word as UTF-8 bytes, answers alike.
        EXPECT_EQ(c.m_outcome, Outcome([&] { checker.CheckKeywordViolation(c.m_word, std::strlen(c.m_word)); }));
        // A list given in place of the connection's holds instead of it.
        SqlEngineConnection other;
        // None of the words tried is on this list, so a checker that read it would let from pass
        // where the given list refuses it.
        other.SetText(DSI_CONN_KEYWORDS, "elsewhere");
        const kelvra_wstring list(c.m_list);
        PSLimitChecker given(&other.Get(), true, c.m_ignoreLimits, &list);
        EXPECT_EQ(c.m_outcome, Outcome([&] { given.CheckKeywordViolation(kelvra_wstring(c.m_word)); }));
    }
}

// Properties are read while the constructor runs, so a text where a 32-bit number is expected
// throws there and not at the first check.
TEST(PSLimitCheckerTest, APropertyOfTheWrongKindFailsWhileTheCheckerIsBuilt)
{
    SqlEngineConnection text32;
    text32.SetText(DSI_CONN_MAX_CHAR_LITERAL_LEN, "10");
    EXPECT_THROW(PSLimitChecker(&text32.Get(), true, false), Kelvra::Support::ErrorException);
    // With limits ignored only the identifier length is read.
    EXPECT_NO_THROW(PSLimitChecker(&text32.Get(), true, true));

    SqlEngineConnection wide16;
    // The identifier limit is read as 16 bits even with limits ignored, so a 32-bit value still
    // throws.
    wide16.SetUInt32(DSI_CONN_MAX_IDENTIFIER_LEN, 10);
    EXPECT_THROW(PSLimitChecker(&wide16.Get(), true, true), Kelvra::Support::ErrorException);

    SqlEngineConnection defaults;
    PSLimitChecker checker(&defaults.Get(), false, false);
    EXPECT_FALSE(checker.GetParseVendorStrings());
    // The parser limits are the checker itself, the same object and not a copy.
    EXPECT_EQ(&checker, &checker.GetParserLimits());
}

// A return escape over a statement, built as the parser builds it.
class ReturnEscapeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { PSNonTerminalParseNode::InitializeMaps(); }

    // Creates a node and registers it with m_root, so the tests never delete one themselves.
    template <typename T, typename... Args>
    T* Make(Args... args)
    {
        T* node = new T(args...);
        m_root.AddParseNode(node);
        return node;
    }

    // Gives the escape its children in the order a parsed one has, the column list first and the
    // statement second. The list stays empty, as the cases vary only the statement.
    PSNonTerminalParseNode* Escape(PSParseNode* statement)
    {
        PSNonTerminalParseNode* escape = Make<PSNonTerminalParseNode>(PS_NT_RETURN_ESCAPE);
        escape->AddChild(Make<PSNonTerminalParseNode>(PS_NT_COLUMN_NAME_LIST))->AddChild(statement);
        return escape;
    }

    // A null node takes the place of the table name. The second child says what is inserted:
    // default values, rows or a select.
    PSParseNode* Insert(PSParseNode* source)
    {
        PSNonTerminalParseNode* insert = Make<PSNonTerminalParseNode>(PS_NT_INSERT_STATEMENT);
        insert->AddChild(Make<PSNullParseNode>())->AddChild(source);
        return insert;
    }

    // Builds an INSERT with a VALUES list. The null first child of the insert list matches a
    // parsed INSERT without column names. The row nodes stay empty, since the cases vary only how
    // many there are.
    PSParseNode* InsertRows(int rows)
    {
        PSNonTerminalParseNode* values = Make<PSNonTerminalParseNode>(PS_NT_TABLE_VALUE_LIST);
        for (int i = 0; i < rows; ++i)
        {
            values->AddChild(Make<PSNonTerminalParseNode>(PS_NT_ROW_VALUE_LIST));
        }
        PSNonTerminalParseNode* list = Make<PSNonTerminalParseNode>(PS_NT_INSERT_LIST);
        list->AddChild(Make<PSNullParseNode>())->AddChild(values);
        return Insert(list);
    }

    // Lives for one test, as googletest makes a new fixture object for each.
    PSRootParseNode m_root;
};

// The mask bits tried here are 0x100 for delete, 0x40 for update, 0x10 for an insert from a select
// and 0x1 for one row or default values. Two rows need 0x1 and 0x4 together, so 0x5 passes and
// either bit alone is refused. The mask 0x13F sets bits on both sides of 0x40 but not that one, so
// the update is still refused.
TEST_F(ReturnEscapeTest, EachStatementKindNeedsItsMaskBits)
{
    // Shared by the two insert select cases, each of which puts its own insert node above it.
    PSNonTerminalParseNode* insertSelect = Make<PSNonTerminalParseNode>(PS_NT_INSERT_LIST);
    insertSelect->AddChild(Make<PSNullParseNode>())->AddChild(Make<PSNonTerminalParseNode>(PS_NT_SELECT_STATEMENT));
    struct Case
    {
        const char* m_name;
        PSNonTerminalParseNode* m_escape;
        uint32_t m_mask;
        const char* m_outcome;
    };
    const Case cases[] = {
        {"delete", Escape(Make<PSNonTerminalParseNode>(PS_NT_DELETE_STATEMENT_SEARCHED)), 0,
         "HYC00 4 RECDeleteNotSupported"},
        {"delete", Escape(Make<PSNonTerminalParseNode>(PS_NT_DELETE_STATEMENT_SEARCHED)), 0x100, "pass"},
        {"update", Escape(Make<PSNonTerminalParseNode>(PS_NT_UPDATE_STATEMENT_SEARCHED)), 0x13F,
         "HYC00 4 RECUpdateNotSupported"},
        {"update", Escape(Make<PSNonTerminalParseNode>(PS_NT_UPDATE_STATEMENT_SEARCHED)), 0x40, "pass"},
        {"default values", Escape(Insert(Make<PSFlagParseNode>(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT))), 0x4,
         "HYC00 4 RECSingleValueInsertNotSupported"},
        {"default values", Escape(Insert(Make<PSFlagParseNode>(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT))), 0x1, "pass"},
        {"one row", Escape(InsertRows(1)), 0x4, "HYC00 4 RECSingleValueInsertNotSupported"},
        {"one row", Escape(InsertRows(1)), 0x1, "pass"},
        {"two rows", Escape(InsertRows(2)), 0x1, "HYC00 4 RECMultipleValueInsertNotSupported"},
        {"two rows", Escape(InsertRows(2)), 0x4, "HYC00 4 RECMultipleValueInsertNotSupported"},
        {"two rows", Escape(InsertRows(2)), 0x5, "pass"},
        {"insert select", Escape(Insert(insertSelect)), 0x5, "HYC00 4 RECInsertSelectNotSupported"},
        {"insert select", Escape(Insert(insertSelect)), 0x10, "pass"},
    };
    for (const Case& c : cases)
    {
        SqlEngineConnection connection;
        connection.SetUInt32(DSI_CONN_RETURN_VALUE_ESCAPES, c.m_mask);
        PSLimitChecker checker(&connection.Get(), true, false);
        EXPECT_EQ(c.m_outcome, Outcome([&] { checker.CheckReturnEscape(*c.m_escape); }))
            << c.m_name << " mask " << c.m_mask;
    }
    SqlEngineConnection connection;
    PSLimitChecker checker(&connection.Get(), true, false);
    // A select directly under a return escape counts as a malformed tree, so it raises this
    // exception and not one of the not-supported errors.
    EXPECT_THROW(checker.CheckReturnEscape(*Escape(Make<PSNonTerminalParseNode>(PS_NT_SELECT_STATEMENT))),
                 SEInvalidParseTreeException);
}

} // namespace
