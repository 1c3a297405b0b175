/*
 * Checks the SQL engine's errors, from the table that defines them up to the exceptions that carry
 * them, and the exact text of its constants. The table is walked by error value and compared with
 * a second list of SQLSTATEs kept here and with the message file, so a state changed on one side
 * alone fails. For the exceptions, Describe flattens state, component, key and parameters into one
 * line that is compared as a whole.
 */
#include "dsi/messages/DSIMessageSource.h"
#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEDefs.h"
#include "sqlengine/common/SEInvalidArgumentException.h"
#include "sqlengine/common/SEInvalidOperationException.h"
#include "sqlengine/common/SEInvalidParseTreeException.h"
#include "sqlengine/common/SESqlErrorException.h"
#include "sqlengine/common/SEThrow.h"
#include "support/exceptions/SQLState.h"
#include "testlib/RecordingLogger.h"
#include "testlib/ScopedDriverServices.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kelvra::SQLEngine;
using Kelvra::Support::ErrorException;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::SQLState;
using Kelvra::Testing::Describe;
using Kelvra::Testing::Utf8;

namespace {

// The SQLSTATE of each range of error values.
struct StateRange
{
    int m_first;
    int m_last;
    const char* m_state;
};

// Both ends are inclusive, and the ranges follow one another without a gap from 0 to 148. An error
// type inserted in the middle moves the values after it, so the later ranges have to move too.
const StateRange STATE_RANGES[] = {
    {0, 0, "07002"},     {1, 3, "07006"},     {4, 4, "21000"},     {5, 5, "21S01"},     {6, 6, "22001"},
    {7, 10, "22003"},    {11, 11, "22012"},   {12, 14, "22015"},   {15, 23, "22018"},   {24, 24, "22019"},
    {25, 25, "22025"},   {26, 108, "42000"},  {109, 109, "42S01"}, {110, 110, "42S02"}, {111, 111, "42S11"},
    {112, 112, "42S12"}, {113, 114, "42S22"}, {115, 132, "HY000"}, {133, 133, "HY004"}, {134, 134, "HY105"},
    {135, 148, "HYC00"},
};

// Takes the first range that holds the value: 9 lies between 7 and 10 and gives 22003.
std::string ExpectedState(int value)
{
    for (const StateRange& range : STATE_RANGES)
    {
        if (value >= range.m_first && value <= range.m_last)
        {
            return range.m_state;
        }
    }
    // Not a SQLSTATE, so a value beyond the last range fails the comparison instead of passing
    // unnoticed.
    return "none";
}

class SEErrorsTest : public ::testing::Test
{
protected:
    SEErrorsTest()
        : m_services(&m_log, std::string(KELVRA_SOURCE_DIR) + "/resources/messages/"),
          m_source(new Kelvra::DSI::DSIMessageSource(true))
    {
    }

    int32_t NativeCode(const kelvra_wstring& key)
    {
        kelvra_wstring text;
        // The tests read a code still at -1 after LoadMessage as a key the message file does not
        // hold.
        int32_t code = -1;
        m_source->LoadMessage("en-US", key, SQLENGINE_ERROR, text, code);
        return code;
    }

    // The order of these members matters: m_services takes the address of m_log, and m_hold is
    // built from m_source. Destruction runs backwards, so the log outlives the services that were
    // given it.
    Kelvra::Testing::RecordingLogger m_log;
    Kelvra::Testing::ScopedDriverServices m_services;
    Kelvra::DSI::DSIMessageSource* m_source;
    Kelvra::Support::SharedPtr<Kelvra::Support::IMessageSource> m_hold{m_source};
};

TEST_F(SEErrorsTest, EveryRowHasItsStateAndAKeyTheMessageFileHolds)
{
    for (int value = 0; value < SE_SQL_ERROR_COUNT; ++value)
    {
        const SESqlError::Row& row = SESqlError::s_errorTable[value];
        // The table is indexed by error value, so a row out of place would give one error the
        // state and key of another.
        EXPECT_EQ(value, static_cast<int>(row.m_type));
        const SESqlError error(static_cast<SESqlErrorType>(value));
        EXPECT_EQ(ExpectedState(value), SQLState(error.GetDiagState()).c_str()) << row.m_key;
        EXPECT_EQ(row.m_key, Utf8(error.GetMsgKey()));
        EXPECT_EQ(-1, error.GetRowNumber());
        EXPECT_EQ(-1, error.GetColNumber());
        EXPECT_NE(-1, NativeCode(error.GetMsgKey())) << row.m_key << " is not in SQLEngineMessages.xml";
    }
    EXPECT_EQ("TopAndLimit", Utf8(SESqlError(SE_ERR_TOP_AND_LIMIT).GetMsgKey()));
    for (const char* key : {"ParsingFailure", "UknownParsingFailure", "LexerScannerInitFail", "MemAllocErr",
                            "InvalidParseTree"})
    {
        EXPECT_NE(-1, NativeCode(kelvra_wstring(key))) << key;
    }
}

TEST_F(SEErrorsTest, InitReplacesStateAndKeyButKeepsThePosition)
{
    SESqlError error(SE_ERR_TOP_AND_LIMIT, 5, 2);
    EXPECT_EQ("42000", std::string(SQLState(error.GetDiagState()).c_str()));
    // Init is given no position, so row 5 and column 2 from the constructor have to survive it.
    error.Init(SE_ERR_FEATURE_NOT_SUPPORTED);
    EXPECT_EQ("HYC00", std::string(SQLState(error.GetDiagState()).c_str()));
    EXPECT_EQ("FeatureNotSupported", Utf8(error.GetMsgKey()));
    EXPECT_EQ(5, error.GetRowNumber());
    EXPECT_EQ(2, error.GetColNumber());
}

TEST(SEExceptionsTest, EachClassCarriesItsStateComponentAndPosition)
{
    const std::vector<kelvra_wstring> params = {kelvra_wstring("f.cpp"), kelvra_wstring("7")};
    struct Case
    {
        const char* m_name;
        // Held by value as the base class, so the derived part is sliced off. State, component,
        // key, parameters and row must all be readable from ErrorException alone.
        ErrorException m_error;
        std::string m_expected;
        int64_t m_row;
    };
    const Case cases[] = {
        {"argument", SEInvalidArgumentException(kelvra_wstring("InvalidArgument"), params),
         "HY000 3 InvalidArgument(f.cpp|7)", -1},
        {"operation", SEInvalidOperationException(kelvra_wstring("InvalidOperation"), params),
         "HY000 3 InvalidOperation(f.cpp|7)", -1},
        {"parse tree", SEInvalidParseTreeException(SE_EK_INVALID_PT, params), "HY000 4 InvalidParseTree(f.cpp|7)",
         -1},
        {"sql error", SESqlErrorException(SESqlError(SE_ERR_DIVISION_BY_ZERO, 3, 4)), "22012 4 DivisionByZero", 3},
        {"sql error with parameters", SESqlErrorException(SESqlError(SE_ERR_RESERVED_KEYWORD_USED), {params[0]}),
         "42000 4 ReservedKeywordUsed(f.cpp)", -1},
        {"bare key", SESqlErrorException(kelvra_wstring("Whatever")), "HY000 4 Whatever", -1},
        {"engine", SESqlEngineException(Kelvra::Support::DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION,
                                        kelvra_wstring("ParsingFailure"), params, 9, 1),
         "42000 4 ParsingFailure(f.cpp|7)", 9},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.m_expected, Describe(c.m_error)) << c.m_name;
        EXPECT_EQ(c.m_row, c.m_error.GetRowNumber()) << c.m_name;
    }
}

TEST(SEExceptionsTest, InternalErrorsNameTheirFileAndLine)
{
    try
    {
        // The expected text finds this line as __LINE__ - 4, so the throw and the EXPECT_EQ in the
        // handler must stay exactly four lines apart.
        SE_THROW_INVALID_OPERATION("GetNext");
    }
    catch (const SEInvalidOperationException& e)
    {
        EXPECT_EQ("HY000 3 InvalidOperation(GetNext|SEErrorsTest.cpp|" + std::to_string(__LINE__ - 4) + ")",
                  Describe(e));
    }
    EXPECT_THROW(SE_CHECK_ARGUMENT(false), SEInvalidArgumentException);
    EXPECT_THROW(SE_CHECK_PARSE_TREE(false), SEInvalidParseTreeException);
    // The directories are dropped, which is why the text expected above names SEErrorsTest.cpp
    // without a path.
    EXPECT_STREQ("x.cpp", SESourceFileName("/a/b/x.cpp"));
}

TEST(SEDefsTest, TextsAreExact)
{
    EXPECT_EQ(5u, SE_WHITESPACE.size());
    EXPECT_EQ(std::wstring::npos, SE_WHITESPACE.find(L'\v'));
    EXPECT_EQ(L' ', SE_WHITESPACE[0]);
    EXPECT_EQ(L'\t', SE_WHITESPACE[4]);
    // SE_CHARFN_STR and SE_CHAR_STR have similar names but hold CHAR and SQL_CHAR; a swap would
    // still compile, so the texts are compared.
    EXPECT_EQ("CHAR", Utf8(SE_CHARFN_STR));
    EXPECT_EQ("SQL_CHAR", Utf8(SE_CHAR_STR));
    EXPECT_EQ("INSERT", Utf8(SE_INSERT_SCALAR_STR));
    EXPECT_EQ("SQL_TYPE_TIMESTAMP", Utf8(SE_TYPETIMESTAMP_STR));
    EXPECT_EQ("CHAR VARYING", Utf8(SE_SQL92_CHAR_VARYING_STR));
    EXPECT_EQ("INTERVAL DAY TO HOUR", Utf8(SE_SQL92_INTERVAL_DAY_TO_HOUR_STR));
    EXPECT_EQ("SQL_TSI_FRAC_SECOND", Utf8(SE_SCALAR_INTERVAL_FRACTION));
    EXPECT_EQ(65535, SE_INVALID_COLUMN_NUMBER);
    EXPECT_EQ("? = ", Utf8(PS_RETURNVAL_STR));
    EXPECT_EQ("\"\"", Utf8(PS_TWO_DOUBLEQUOTES_STR));
    EXPECT_EQ("+", Utf8(PS_CONCAT_STR));
    EXPECT_EQ("DEFAULT", Utf8(PS_DEFAULT_STR));
    // Empty and null are separate conditions of kelvra_wstring, and this constant has to be the
    // first without the second.
    EXPECT_TRUE(PS_EMPTY_STR.IsEmpty() && !PS_EMPTY_STR.IsNull());
}

} // namespace
