/*
 * Checks the text, fields and message loading of exceptions that carry a state, a component id, a
 * message key with optional parameters, and a row and column. The tests build exceptions directly
 * or throw them, then compare everything as UTF-8 through small local helpers. Message loading
 * runs against a fake source that counts loads and remembers the last locale, so caching inside
 * the exception shows up as an unchanged count. The helpers that turn the current exception into
 * text, into another exception or into a log line are called inside catch blocks, because they
 * work on the exception being handled.
 */
#include "support/exceptions/BadPrecisionException.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/NumberConversionOutOfRangeException.h"
#include "support/exceptions/ProductException.h"
#include "support/exceptions/StartupInitException.h"
#include "support/exceptions/SupportException.h"
#include "testlib/FakeMessageSource.h"
#include "testlib/RecordingLogger.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::Testing::FakeMessageSource;
using Kelvra::Testing::RecordingLogger;

namespace {

std::string Utf8(const kelvra_wstring& s)
{
    return s.GetAsAnsiString(ENC_UTF_8);
}

// An empty list gives an empty vector, which still counts as having parameters: an exception built
// with Params({}) reports HasMessageParams() as true, unlike one built without the argument.
std::vector<kelvra_wstring> Params(std::initializer_list<const char*> texts)
{
    std::vector<kelvra_wstring> result;
    for (const char* t : texts)
    {
        result.emplace_back(t);
    }
    return result;
}

} // namespace

TEST(ErrorException, UnformattedText)
{
    // Each row pins one rule of the text. A position of -1 prints as UNKNOWN, but 0 and -5 print
    // as numbers. An empty parameter vector prints as [], while a missing one leaves the field
    // out. A custom SQLSTATE replaces DiagState with CustomState, and quotes in keys and
    // parameters are escaped. The smallest 64-bit row is written as a subtraction because its
    // magnitude does not fit a signed 64-bit literal.
    const struct
    {
        ErrorException error;
        const char* expected;
    } cases[] = {
        { ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, "FuncSeqErr", -1, -1),
          "Unformatted ErrorException: {MessageKey=\"FuncSeqErr\" ComponentID=1' RowNumber=UNKNOWN "
          "ColumnNumber=UNKNOWN DiagState=70}" },
        { ErrorException(DIAG_NUMERIC_VAL_OUT_OF_RANGE, 101, "Overflow", Params({ "12", "say \"hi\"" }),
                         9223372036854775807LL, 2147483647),
          "Unformatted ErrorException: {MessageKey=\"Overflow\" ComponentID=101' RowNumber=9223372036854775807 "
          "ColumnNumber=2147483647 DiagState=32 MessageParameters=[\"12\", \"say \\\"hi\\\"\"]}" },
        { ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, "NoParams", std::vector<kelvra_wstring>(), 0, -5),
          "Unformatted ErrorException: {MessageKey=\"NoParams\" ComponentID=3' RowNumber=0 ColumnNumber=-5 "
          "DiagState=63 MessageParameters=[]}" },
        { ErrorException(SQLState::FromString("42S02"), DSI_ERROR, "TableMissing", Params({ "t" }),
                         -9223372036854775807LL - 1, -1),
          "Unformatted ErrorException: {MessageKey=\"TableMissing\" ComponentID=2' "
          "RowNumber=-9223372036854775808 ColumnNumber=UNKNOWN CustomState=\"42S02\" "
          "MessageParameters=[\"t\"]}" },
        { ErrorException(DIAG_INVALID, -7, "Quote\"Key", -1, -1),
          "Unformatted ErrorException: {MessageKey=\"Quote\\\"Key\" ComponentID=-7' RowNumber=UNKNOWN "
          "ColumnNumber=UNKNOWN DiagState=-1}" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, Utf8(c.error.ToString()));
    }
}

TEST(ErrorException, ConstructorsSetTheirFields)
{
    const ErrorException byState(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR, "Key", 4, 5);
    EXPECT_EQ(DIAG_INVALID_CURSOR_STATE, byState.GetStateKey());
    EXPECT_FALSE(byState.HasCustomState());
    EXPECT_EQ(ODBC_ERROR, byState.GetComponentId());
    EXPECT_EQ(4, byState.GetRowNumber());
    EXPECT_EQ(5, byState.GetColumnNumber());
    EXPECT_FALSE(byState.HasMessageParams());
    EXPECT_FALSE(byState.HasPreformattedMessage());

    // A SQLSTATE given as text is kept as the custom state, and the state key falls back to
    // DIAG_GENERAL_ERROR, so code that reads only the key sees HY000 here and not HYT00.
    const ErrorException bySqlState(SQLState::FromString("HYT00"), DSI_ERROR, "Timeout", Params({}), -1, -1);
    EXPECT_EQ(DIAG_GENERAL_ERROR, bySqlState.GetStateKey());
    EXPECT_STREQ("HYT00", bySqlState.GetCustomState().c_str());
    EXPECT_TRUE(bySqlState.HasMessageParams());

    // The leading true selects the constructor for finished text. The number after the state is
    // then the native error code, not a component id, which is why the component id reads 0 below.
    const ErrorException preformatted(true, DIAG_COMM_LINK_FAILURE, 404, "Not found.", -1, 3);
    EXPECT_TRUE(preformatted.HasPreformattedMessage());
    EXPECT_EQ(0, preformatted.GetComponentId());
    // Finished text is returned as it is, without the "Unformatted ErrorException" wrapper and its
    // fields.
    EXPECT_EQ("Not found.", Utf8(preformatted.ToString()));

    const ErrorException preformattedState(true, SQLState::FromString("08S01"), 7, "Lost.", -1, -1);
    EXPECT_EQ(DIAG_GENERAL_ERROR, preformattedState.GetStateKey());
    EXPECT_STREQ("08S01", preformattedState.GetCustomState().c_str());
}

// The row and column setters fill in a position only while it is still unknown (-1). An inner
// layer that knows the exact cell therefore keeps its answer when an outer layer sets its own.
TEST(ErrorException, PositionIsSetOnlyOnce)
{
    ErrorException known(DIAG_GENERAL_ERROR, 1, "K", 3, 4);
    known.SetRowNumber(5);
    known.SetColumnNumber(6);
    EXPECT_EQ(3, known.GetRowNumber());
    EXPECT_EQ(4, known.GetColumnNumber());

    ErrorException unknown(DIAG_GENERAL_ERROR, 1, "K", -1, -1);
    unknown.SetRowNumber(5);
    unknown.SetColumnNumber(6);
    // The row went from -1 to 5 two calls earlier, so this 7 is ignored.
    unknown.SetRowNumber(7);
    EXPECT_EQ(5, unknown.GetRowNumber());
    EXPECT_EQ(6, unknown.GetColumnNumber());

    // The state key has no such guard: a later call replaces the state given at construction.
    unknown.SetStateKey(DIAG_INVALID_ATTR_VAL);
    EXPECT_EQ(DIAG_INVALID_ATTR_VAL, unknown.GetStateKey());
}

TEST(ErrorException, LoadMessageThroughASource)
{
    FakeMessageSource source;
    // The placeholders %1% and %2% are numbered from one and take the parameters in order, so
    // "999" and "C1" land in the value and column places. The last argument is the native error
    // code returned with the text.
    source.Add(SUPPORT_ERROR, "NumericValOutOfRange", "Value %1% is out of range for column %2%.", 42);

    ErrorException withParams(DIAG_NUMERIC_VAL_OUT_OF_RANGE, SUPPORT_ERROR, "NumericValOutOfRange",
                              Params({ "999", "C1" }), -1, -1);
    EXPECT_EQ("Value 999 is out of range for column C1.", Utf8(withParams.GetMessageText(&source, "en-US")));
    EXPECT_EQ("en-US", source.m_lastLocale);
    EXPECT_EQ(42, withParams.GetNativeErrorCode(&source, "en-US"));
    // Loading turns the exception into a preformatted one. From here on ToString gives the loaded
    // sentence instead of the field dump.
    EXPECT_TRUE(withParams.HasPreformattedMessage());
    EXPECT_EQ("Value 999 is out of range for column C1.", Utf8(withParams.ToString()));
    // GetMessageText, GetNativeErrorCode and ToString have all run by now, yet the source was
    // asked a single time, since the first call stored both text and code.
    EXPECT_EQ(1, source.m_loadCount); // loaded once

    // An unknown key keeps the parameters visible.
    ErrorException unknown(DIAG_GENERAL_ERROR, SUPPORT_ERROR, "NoSuchKey", Params({ "a\"b", "c" }), -1, -1);
    // A missing key is not an error for the caller: the text names the key and lists the
    // parameters, quoted and escaped, and the native code becomes -1.
    EXPECT_EQ("Unknown key: NoSuchKey MessageParameters=[\"a\\\"b\", \"c\"]",
              Utf8(unknown.GetMessageText(&source, "en-US")));
    EXPECT_EQ(-1, unknown.GetNativeErrorCode(&source, "en-US"));

    ErrorException unknownPlain(DIAG_GENERAL_ERROR, SUPPORT_ERROR, "NoSuchKey", -1, -1);
    EXPECT_EQ("Unknown key: NoSuchKey", Utf8(unknownPlain.GetMessageText(&source, "en-US")));

    // A preformatted exception never asks the source.
    const int before = source.m_loadCount;
    ErrorException preformatted(true, DIAG_GENERAL_ERROR, 9, "Ready text.", -1, -1);
    EXPECT_EQ("Ready text.", Utf8(preformatted.GetMessageText(&source, "en-US")));
    EXPECT_EQ(9, preformatted.GetNativeErrorCode(&source, "en-US"));
    // Compared with the count taken just before, because the unknown keys above also went to the
    // source.
    EXPECT_EQ(before, source.m_loadCount);
}

TEST(ErrorException, SharedMessageSource)
{
    // The raw pointer stays valid for the whole test because the shared pointer below owns the
    // object until the scope ends. It is kept to reach the fake's own members, which the interface
    // type does not offer.
    FakeMessageSource* fake = new FakeMessageSource;
    fake->Add(ODBC_ERROR, "FuncSeqErr", "Function sequence error", 11);
    const SharedPtr<IMessageSource> source(fake); // deleted with the last reference

    ErrorException e(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, "FuncSeqErr", -1, -1);
    // Here the code is asked for before the text, so asking for the code alone must trigger the
    // load and pass the locale on.
    EXPECT_EQ(11, e.GetNativeErrorCode(source, "de-DE"));
    EXPECT_EQ("de-DE", fake->m_lastLocale);
    EXPECT_EQ("Function sequence error", Utf8(e.GetMessageText(source, "de-DE")));
    try
    {
        throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, "FuncSeqErr", -1, -1);
    }
    catch (...)
    {
        EXPECT_EQ("Function sequence error", Utf8(ErrorException::GetCurrentExceptionMessage(source, "en-US")));
    }
    // An empty shared pointer yields a fixed explanation as the message instead of a crash or a
    // second exception.
    EXPECT_EQ("Cannot create a message with a NULL message source",
              Utf8(ErrorException(DIAG_GENERAL_ERROR, 1, "K", -1, -1)
                       .GetMessageText(SharedPtr<IMessageSource>(), "en-US")));
}

TEST(ErrorException, LoadMessageWithoutASource)
{
    ErrorException e(DIAG_GENERAL_ERROR, SUPPORT_ERROR, "Key", -1, -1);
    e.LoadMessage(nullptr, "en-US");
    // The explanation takes the place of the key, but the exception does not become preformatted,
    // as the last check of this test shows. The native code stays at -1.
    EXPECT_EQ("Cannot create a message with a NULL message source", Utf8(e.GetMessageKeyOrText()));
    EXPECT_EQ(-1, e.GetNativeErrorCode(nullptr, "en-US"));
    EXPECT_FALSE(e.HasPreformattedMessage());
}

namespace {

// Throws a copy of the value with its static type and returns the text found for it. A string
// literal arrives as a reference to an array and decays when thrown, so "literal" is caught as
// const char* and L"wide literal" as const wchar_t*.
template <typename Thrown>
std::string MessageOf(const Thrown& value)
{
    try
    {
        throw value;
    }
    catch (...)
    {
        return Utf8(ErrorException::GetCurrentExceptionMessage(nullptr, std::string()));
    }
}

} // namespace

TEST(ErrorException, CurrentExceptionMessageForEveryKind)
{
    // Without a source, an ErrorException gives its unformatted dump here, not the NULL message
    // source text that GetMessageText returns.
    EXPECT_EQ("Unformatted ErrorException: {MessageKey=\"K\" ComponentID=3' RowNumber=UNKNOWN "
              "ColumnNumber=UNKNOWN DiagState=63}",
              MessageOf(ProductException("K")));
    // The bytes C3 A9 are U+00E9 in UTF-8. Narrow text has to be read as UTF-8 to come back
    // unchanged, and the wide string below must give the same two bytes.
    EXPECT_EQ("bad thing \xC3\xA9", MessageOf(std::runtime_error("bad thing \xC3\xA9")));
    EXPECT_EQ("narrow", MessageOf(std::string("narrow")));
    EXPECT_EQ("wide \xC3\xA9", MessageOf(std::wstring(L"wide \u00E9")));
    EXPECT_EQ("kelvra", MessageOf(kelvra_wstring("kelvra")));
    EXPECT_EQ("literal", MessageOf("literal"));
    EXPECT_EQ("wide literal", MessageOf(L"wide literal"));
    // An int matches none of the known kinds and gets the fixed fallback text.
    EXPECT_EQ("Unknown exception.", MessageOf(42));

    FakeMessageSource source;
    source.Add(SUPPORT_ERROR, "K", "Loaded.", 1);
    try
    {
        throw ProductException("K");
    }
    catch (...)
    {
        EXPECT_EQ("Loaded.", Utf8(ErrorException::GetCurrentExceptionMessage(&source, "en-US")));
    }
}

TEST(ErrorException, CurrentExceptionAsErrorException)
{
    try
    {
        throw std::bad_alloc();
    }
    catch (...)
    {
        // An exception from outside this hierarchy takes the component id passed in, the general
        // state and its what() text in place of a key, with no position and no parameters.
        const ErrorException e = ErrorException::GetCurrentExceptionAsErrorException(SUPPORT_ERROR);
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_FALSE(e.HasCustomState());
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        // Compared with what() of a fresh object because the standard leaves that wording to the
        // library.
        EXPECT_EQ(std::bad_alloc().what(), Utf8(e.GetMessageKeyOrText()));
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
        EXPECT_FALSE(e.HasMessageParams());
        EXPECT_FALSE(e.HasPreformattedMessage());
    }

    try
    {
        // An exception that is already an ErrorException keeps its own state, key, position and
        // parameters when returned as the base class.
        throw InvalidArgumentException(SupportError(KL_ERR_NUMERIC_VAL_OUT_OF_RANGE, 7, 2), Params({ "x" }));
    }
    catch (...)
    {
        const ErrorException e = ErrorException::GetCurrentExceptionAsErrorException(ODBC_ERROR);
        EXPECT_EQ(DIAG_NUMERIC_VAL_OUT_OF_RANGE, e.GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId()); // the original's, not the given id
        EXPECT_EQ("NumericValOutOfRange", Utf8(e.GetMessageKeyOrText()));
        EXPECT_EQ(7, e.GetRowNumber());
        EXPECT_EQ(2, e.GetColumnNumber());
        ASSERT_EQ(1u, e.GetMessageParams().size());
    }
}

TEST(ErrorException, LogCurrentException)
{
    // The exception is logged at error level, so a logger limited to LOG_FATAL must record
    // nothing.
    RecordingLogger fatalOnly(LOG_FATAL);
    try
    {
        throw ProductException("K");
    }
    catch (...)
    {
        ErrorException::LogCurrentException(fatalOnly, "Kelvra::Support", "Test", "Fn");
    }
    EXPECT_TRUE(fatalOnly.m_lines.empty());

    RecordingLogger log(LOG_ERROR);
    try
    {
        throw ProductException("K");
    }
    catch (...)
    {
        ErrorException::LogCurrentException(log, "Kelvra::Support", "Test", "Fn");
    }
    try
    {
        // The percent sign checks that the message is logged as data. Used as a printf format, "%
        // d" would be taken for a conversion and read an argument that does not exist.
        throw std::runtime_error("50% done");
    }
    catch (...)
    {
        ErrorException::LogCurrentException(log, "Kelvra::Support", "Test", "Fn");
    }
    // ASSERT rather than EXPECT, since the lines below index the vector and must not run if an
    // entry is missing.
    ASSERT_EQ(2u, log.m_lines.size());
    EXPECT_EQ("ERROR Kelvra::Support::Test::Fn: Unformatted ErrorException: {MessageKey=\"K\" ComponentID=3' "
              "RowNumber=UNKNOWN ColumnNumber=UNKNOWN DiagState=63}",
              log.m_lines[0]);
    EXPECT_EQ("ERROR Kelvra::Support::Test::Fn: 50% done", log.m_lines[1]);
}

TEST(ErrorException, SubclassesPassTheirFields)
{
    // The braces matter: with parentheses this line would declare a function taking a SupportError
    // parameter named KL_ERR_INVALID_ARG, not an object.
    const SupportException support{ SupportError(KL_ERR_INVALID_ARG) };
    EXPECT_EQ(DIAG_GENERAL_ERROR, support.GetStateKey());
    EXPECT_EQ(SUPPORT_ERROR, support.GetComponentId());
    EXPECT_EQ("InvalidArgument", Utf8(support.GetMessageKeyOrText()));
    EXPECT_FALSE(support.HasMessageParams());

    const BadPrecisionException precision(SupportError(KL_ERR_PREC_EXCEEDED, 1, 2), Params({ "40" }));
    EXPECT_EQ("MaxPrecisionExceeded", Utf8(precision.GetMessageKeyOrText()));
    EXPECT_EQ(1, precision.GetRowNumber());
    EXPECT_EQ(2, precision.GetColumnNumber());
    EXPECT_TRUE(precision.HasMessageParams());

    // This form takes state, component and key directly and has no position arguments, so the row
    // stays -1.
    const InvalidOperationException byKey(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, KL_EK_INVALID_OPR,
                                          Params({ "Op", "File.cpp", "12" }));
    EXPECT_EQ(DIAG_FUNC_SQNCE_ERR, byKey.GetStateKey());
    EXPECT_EQ(ODBC_ERROR, byKey.GetComponentId());
    EXPECT_EQ("InvalidOperation", Utf8(byKey.GetMessageKeyOrText()));
    EXPECT_EQ(-1, byKey.GetRowNumber());

    // The explicit state and component win over those of the SupportError, which alone would give
    // DIAG_GENERAL_ERROR and SUPPORT_ERROR. The key and the position 3, 4 still come from it.
    const InvalidArgumentException byError(DIAG_INVALID_ATTR_VAL, DSI_ERROR, SupportError(KL_ERR_INVALID_ARG, 3, 4),
                                           Params({}));
    EXPECT_EQ(DIAG_INVALID_ATTR_VAL, byError.GetStateKey());
    EXPECT_EQ(DSI_ERROR, byError.GetComponentId());
    EXPECT_EQ(KL_EK_INVALID_ARG, byError.GetMessageKeyOrText());
    EXPECT_EQ(3, byError.GetRowNumber());

    const NumberConversionOutOfRangeException range("StrToNumConvFailedOverflow", Params({ "1e999" }));
    EXPECT_EQ(DIAG_GENERAL_ERROR, range.GetStateKey());
    EXPECT_EQ(SUPPORT_ERROR, range.GetComponentId());
    EXPECT_EQ(-1, range.GetColumnNumber());

    // Raised through the macro and caught as the root class, the fields survive.
    try
    {
        KLTHROW(StartupInitException("BadSetting", Params({ "ANSIENCODING" })));
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("BadSetting", Utf8(e.GetMessageKeyOrText()));
        // Catching by reference keeps the dynamic type. Caught by value, the object would be
        // sliced to ErrorException and this cast would give null.
        EXPECT_NE(nullptr, dynamic_cast<const ProductException*>(&e));
        EXPECT_STREQ("HY000", SQLState(e.GetStateKey()).c_str());
    }
}
