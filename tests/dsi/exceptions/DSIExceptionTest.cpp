/*
 * Checks what the driver's exception classes report about themselves: diagnostic state, component,
 * row and column position, message parameters and native error code. A table of throwers feeds one
 * parameterized test, which catches through the common base ErrorException and compares the object
 * with its table row. Further tests cover exceptions built from finished text, the bases they can
 * be caught by, and the codes and texts of the ExecutedSQLInfo constants. The throwers and the
 * comparison both use PARAMS, while the key is compared with a literal, so KEY has to keep the
 * text "Key".
 */
#include "dsi/ExecutedSQLInfo.h"
#include "dsi/exceptions/BadColumnException.h"
#include "dsi/exceptions/BadDefaultParamException.h"
#include "dsi/exceptions/BadStateException.h"
#include "dsi/exceptions/CallbackException.h"
#include "dsi/exceptions/DSIException.h"
#include "dsi/exceptions/InvalidCatalogException.h"
#include "dsi/exceptions/NoDataInputParamException.h"
#include "dsi/exceptions/OperationCanceledException.h"
#include "dsi/exceptions/ReadFromOutputParamException.h"
#include "dsi/exceptions/WriteToDefaultParamException.h"
#include "dsi/exceptions/WriteToInputParamException.h"
#include "testlib/FakeMessageSource.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <functional>
#include <string>
#include <vector>

using namespace Kelvra::DSI;
using Kelvra::Support::DiagState;
using Kelvra::Support::ErrorException;
using Kelvra::Support::kelvra_wstring;

namespace {

// Converting to std::string lets gtest compare by content and print readable text when a check
// fails.
std::string Utf8(const kelvra_wstring& s)
{
    return s.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
}

const std::vector<kelvra_wstring> PARAMS = {kelvra_wstring("p1"), kelvra_wstring("p2")};

struct ExceptionCase
{
    // Becomes part of the generated test name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores.
    const char* name;
    // Wrapped in a function so that the throw happens inside the test's try block and not while
    // the table is being built.
    std::function<void()> thrower;
    DiagState state;
    int component;
    // Row and column are expected to be -1 when the constructor was given no position.
    int64_t row;
    int column;
    bool hasParams;
};

class DSIExceptionTableTest : public ::testing::TestWithParam<ExceptionCase>
{
};

TEST_P(DSIExceptionTableTest, StateComponentAndPosition)
{
    const ExceptionCase& c = GetParam();
    try
    {
        c.thrower();
        // Reached when the thrower returns normally. An exception that does not derive from
        // ErrorException passes the handler below, and gtest reports it as a failure.
        FAIL() << "nothing thrown";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(c.state, e.GetStateKey());
        EXPECT_EQ(c.component, e.GetComponentId());
        EXPECT_EQ("Key", Utf8(e.GetMessageKeyOrText()));
        EXPECT_EQ(c.row, e.GetRowNumber());
        EXPECT_EQ(c.column, e.GetColumnNumber());
        EXPECT_EQ(c.hasParams, e.HasMessageParams());
        EXPECT_FALSE(e.HasPreformattedMessage());
        // The list is compared just for rows that pass PARAMS; the others are done once
        // HasMessageParams() has returned false.
        if (c.hasParams)
        {
            EXPECT_EQ(PARAMS, e.GetMessageParams());
        }
    }
}

const kelvra_wstring KEY("Key");
const DiagState HY000 = Kelvra::Support::DIAG_GENERAL_ERROR;

// DSIException, BadColumnException and BadDefaultParamException take no component and are expected
// to report 2; the other classes take it as their first argument. For example,
// BadStateException(101, KEY, PARAMS) must give component 101, position -1/-1, the general error
// state and both parameters. The lambdas need no captures because KEY and PARAMS have namespace
// scope.
INSTANTIATE_TEST_SUITE_P(
    Classes, DSIExceptionTableTest,
    ::testing::Values(
        ExceptionCase{"DSIKey", [] { throw DSIException(KEY); }, HY000, 2, -1, -1, false},
        ExceptionCase{"DSIKeyPos", [] { throw DSIException(KEY, 5, 6); }, HY000, 2, 5, 6, false},
        ExceptionCase{"DSIParams", [] { throw DSIException(KEY, PARAMS, 5, 6); }, HY000, 2, 5, 6, true},
        ExceptionCase{"DSIState", [] { throw DSIException(Kelvra::Support::DIAG_OPTL_FEAT_NOT_IMPLD, KEY); },
                      Kelvra::Support::DIAG_OPTL_FEAT_NOT_IMPLD, 2, -1, -1, false},
        ExceptionCase{"DSIStateParams", [] { throw DSIException(Kelvra::Support::DIAG_INVALID_AUTH_SPEC, KEY, PARAMS); },
                      Kelvra::Support::DIAG_INVALID_AUTH_SPEC, 2, -1, -1, true},
        ExceptionCase{"BadColumn", [] { throw BadColumnException(KEY, PARAMS, 1, 2); }, HY000, 2, 1, 2, true},
        ExceptionCase{"BadDefaultParam", [] { throw BadDefaultParamException(KEY, 3, 4); }, HY000, 2, 3, 4, false},
        ExceptionCase{"Callback", [] { throw CallbackException(1, KEY, 7, 8); }, HY000, 1, 7, 8, false},
        ExceptionCase{"BadState", [] { throw BadStateException(101, KEY, PARAMS); }, HY000, 101, -1, -1, true},
        ExceptionCase{"NoDataInput", [] { throw NoDataInputParamException(1, KEY, PARAMS); }, HY000, 1, -1, -1, true},
        ExceptionCase{"ReadFromOutput", [] { throw ReadFromOutputParamException(1, KEY, 2, 3); }, HY000, 1, 2, 3, false},
        ExceptionCase{"WriteToDefault", [] { throw WriteToDefaultParamException(1, KEY, PARAMS, 2, 3); }, HY000, 1, 2, 3,
                      true},
        ExceptionCase{"WriteToInput", [] { throw WriteToInputParamException(4, KEY); }, HY000, 4, -1, -1, false},
        ExceptionCase{"InvalidCatalog", [] { throw InvalidCatalogException(1, KEY, PARAMS); },
                      Kelvra::Support::DIAG_INVALID_CATALOG_NAME, 1, -1, -1, true},
        ExceptionCase{"OperationCanceled", [] { throw OperationCanceledException(1, KEY); },
                      Kelvra::Support::DIAG_OPERATION_CANCELED, 1, -1, -1, false}),
    [](const ::testing::TestParamInfo<ExceptionCase>& info) { return std::string(info.param.name); });

// A leading true selects the constructors that take finished text instead of a message key. Mind
// the argument order: DSIException and BadDefaultParamException take the text before the native
// code, InvalidCatalogException and OperationCanceledException the code before the text.
TEST(DSIExceptionTest, TextFormsKeepTheirTextAndNativeCode)
{
    Kelvra::Testing::FakeMessageSource* source = new Kelvra::Testing::FakeMessageSource();
    // Has to live until the end of the test, because the calls below keep using the raw source
    // pointer.
    Kelvra::Support::SharedPtr<Kelvra::Support::IMessageSource> hold(source);
    DSIException dsi(true, kelvra_wstring("Finished %1% text"), 42);
    EXPECT_EQ(0, dsi.GetComponentId());
    EXPECT_EQ("Finished %1% text", Utf8(dsi.GetMessageText(source, "en-US")));
    EXPECT_EQ(42, dsi.GetNativeErrorCode(source, "en-US"));
    // Finished text and its code come from the exception itself, so the source must not have been
    // asked, and "%1%" stays as written.
    EXPECT_EQ(0, source->m_loadCount);

    BadDefaultParamException bad(true, kelvra_wstring("t"), 9, 1, 2);
    EXPECT_EQ(9, bad.GetNativeErrorCode(source, "en-US"));
    EXPECT_EQ(1, bad.GetRowNumber());

    InvalidCatalogException catalog(true, 17, kelvra_wstring("no catalog"));
    EXPECT_EQ(Kelvra::Support::DIAG_INVALID_CATALOG_NAME, catalog.GetStateKey());
    EXPECT_EQ(17, catalog.GetNativeErrorCode(source, "en-US"));
    EXPECT_EQ(-1, catalog.GetRowNumber());
    EXPECT_EQ(-1, catalog.GetColumnNumber());

    OperationCanceledException canceled(true, 3, kelvra_wstring("stopped"));
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED, canceled.GetStateKey());
    EXPECT_EQ("stopped", Utf8(canceled.GetMessageText(source, "en-US")));
}

// EXPECT_THROW also accepts types derived from the named one, so these checks pin the inheritance
// that existing catch blocks can rely on.
TEST(DSIExceptionTest, CaughtAsTheirBases)
{
    EXPECT_THROW(throw BadColumnException(KEY), DSIException);
    EXPECT_THROW(throw BadDefaultParamException(KEY), DSIException);
    EXPECT_THROW(throw BadStateException(1, KEY), CallbackException);
    EXPECT_THROW(throw WriteToInputParamException(1, KEY), CallbackException);
    EXPECT_THROW(throw OperationCanceledException(1, KEY), ErrorException);
}

TEST(ExecutedSQLInfoTest, DynamicFunctionCodesAndTexts)
{
    // Holds pointers so that the constants themselves are tested, not copies. The two index
    // statements have negative codes, -1 and -2, as ODBC defines them.
    const std::vector<std::pair<const ExecutedSQLInfo*, std::pair<int, const char*> > > cases = {
        {&ExecutedSQLInfo::ALTER_DOMAIN, {3, "ALTER DOMAIN"}},
        {&ExecutedSQLInfo::CREATE_INDEX, {-1, "CREATE INDEX"}},
        {&ExecutedSQLInfo::DROP_INDEX, {-2, "DROP INDEX"}},
        {&ExecutedSQLInfo::CREATE_TABLE, {77, "CREATE TABLE"}},
        {&ExecutedSQLInfo::SELECT_CURSOR, {85, "SELECT CURSOR"}},
        {&ExecutedSQLInfo::DYNAMIC_DELETE_CURSOR, {38, "DYNAMIC DELETE CURSOR"}},
        {&ExecutedSQLInfo::DELETE_WHERE, {19, "DELETE WHERE"}},
        {&ExecutedSQLInfo::INSERT, {50, "INSERT"}},
        {&ExecutedSQLInfo::CALL, {7, "CALL"}},
        {&ExecutedSQLInfo::CREATE_TRANSLATION, {79, "CREATE TRANSLATION"}},
        {&ExecutedSQLInfo::UPDATE_WHERE, {82, "UPDATE WHERE"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second.first, c.first->GetCode()) << c.second.second;
        EXPECT_EQ(c.second.second, Utf8(c.first->GetDescription()));
    }
    EXPECT_EQ(0, ExecutedSQLInfo::UNKNOWN_STATEMENT.GetCode());
    // The description is null here, which is a different state from an empty string.
    EXPECT_TRUE(ExecutedSQLInfo::UNKNOWN_STATEMENT.GetDescription().IsNull());
    ExecutedSQLInfo custom(SQL_DIAG_UNKNOWN_STATEMENT, kelvra_wstring("X"));
    EXPECT_EQ(0, custom.GetCode());
}

} // namespace
