/*
 * Verifies how a ConversionResult turns into a diagnostic. Check is given a listener, a column, a
 * row and a flag; it posts a record or raises an exception, and a table of kinds gives the
 * expected key, component and SQLSTATE for both ways. Kinds that need more than a table row, such
 * as numeric range errors with parameters, custom states and retrieval errors, have tests of their
 * own. The rest covers the two ways to obtain a result: shared objects from the MAKE_ functions
 * and owned copies from the allocating ones.
 */
#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/SupportException.h"
#include "testlib/RecordingWarningListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Kelvra::Support;
using Kelvra::Testing::RecordingWarningListener;

namespace {

std::string Utf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(ENC_UTF_8);
}

// A custom state on the exception takes precedence; otherwise the state key is translated through
// SQLState, so both sorts compare as plain five-character text.
std::string StateOf(const ErrorException& e)
{
    return e.HasCustomState() ? std::string(e.GetCustomState().c_str()) : std::string(SQLState(e.GetStateKey()).c_str());
}

// Expected values for one kind of result, used by the posting test and again by the raising test.
struct KindRow
{
    const char* name;
    // The lambdas in the table return std::cref because a lambda without a stated return type
    // would return a copy, and the reference this function promises would then dangle.
    std::function<const ConversionResult&()> make;
    TypeConversionState kind;
    const char* key;
    // The component held by the result. A preformatted result is nevertheless posted with
    // component 0.
    std::int32_t component;
    bool preformatted;
    // False for the string truncation and fractional truncation rows, which are warnings; the
    // other rows are errors.
    bool isError;
    const char* sqlState;
};

// The kind alone does not fix the message: interval overflow, leading precision and fractional
// precision share one kind and the state 22015 but have different keys.
const KindRow KIND_ROWS[] = {
    {"logic", [] { return std::cref(ConversionResult::MAKE_LOGIC_ERROR()); }, CONV_LOGIC_ERROR, "ConvLogicError", 3, false, true, "HY000"},
    {"datetime format", [] { return std::cref(ConversionResult::MAKE_INVALID_DATETIME_FORMAT()); }, CONV_INVALID_DATETIME_FORMAT, "InvalidDatetimeFormat", 3, false, true, "22007"},
    {"datetime value", [] { return std::cref(ConversionResult::MAKE_INVALID_DATETIME_VALUE()); }, CONV_INVALID_DATETIME_VALUE, "InvalidDatetimeValue", 3, false, true, "22007"},
    {"datetime overflow", [] { return std::cref(ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW()); }, CONV_DATETIME_FIELD_OVERFLOW, "DatetimeFieldOverflow", 3, false, true, "22008"},
    {"invalid data", [] { return std::cref(ConversionResult::MAKE_INVALID_DATA()); }, CONV_INVALID_DATA, "ConvInvalidData", 3, false, true, "HY000"},
    {"multi-field interval", [] { return std::cref(ConversionResult::MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION()); }, CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, "InvalidMultiFieldIntervalConversion", 3, false, true, "07006"},
    {"truncation", [] { return std::cref(ConversionResult::MAKE_STRING_TRUNCATION()); }, CONV_STRING_TRUNCATION, "StrRightTrunc", 3, false, false, "01004"},
    {"truncation error", [] { return std::cref(ConversionResult::MAKE_STRING_TRUNCATION_ERR()); }, CONV_STRING_TRUNCATION_ERR, "StrRightTruncErr", 3, false, true, "22001"},
    {"fraction", [] { return std::cref(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(1)); }, CONV_FRACTIONAL_TRUNCATION, "FractionalTrunc", 3, false, false, "01S07"},
    {"interval overflow", [] { return std::cref(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(1)); }, CONV_INTERVAL_FIELD_OVERFLOW, "IntervalFieldOverflow", 3, false, true, "22015"},
    {"leading precision", [] { return std::cref(ConversionResult::MAKE_INVALID_LEADING_PRECISION()); }, CONV_INTERVAL_FIELD_OVERFLOW, "InvalidLeadingPrecision", 3, false, true, "22015"},
    {"fractional precision", [] { return std::cref(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION()); }, CONV_INTERVAL_FIELD_OVERFLOW, "InvalidFractionalPrecision", 3, false, true, "22015"},
    {"cast", [] { return std::cref(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST()); }, CONV_INVALID_CHAR_VAL_FOR_CAST, "InvalidCharValForCast", 3, false, true, "22018"},
    {"memory", [] { return std::cref(ConversionResult::MAKE_OUT_OF_MEMORY()); }, CONV_OUT_OF_MEMORY, "OutOfMemoryError", 3, false, true, "HY013"},
    {"indicator", [] { return std::cref(ConversionResult::MAKE_INDICATOR_VAR_NOT_SUPPLIED()); }, CONV_INDICATOR_VAR_NOT_SUPPLIED, "NullIndPtrNotSupplied", 1, true, true, "22002"},
};

} // namespace

TEST(ConversionResult, EveryKindPostsItsSqlState)
{
    for (const KindRow& row : KIND_ROWS)
    {
        // Adds the row's name to each failure in this round, since the assertions themselves do
        // not tell the kinds apart.
        SCOPED_TRACE(row.name);
        const ConversionResult& result = row.make();
        EXPECT_EQ(row.kind, result.GetConversionState());
        EXPECT_EQ(row.key, Utf8(result.GetMessageKey()));
        EXPECT_EQ(row.component, result.GetComponentId());
        EXPECT_EQ(row.preformatted, result.IsPreformatted());

        RecordingWarningListener listener;
        // Returns whether the result is an error. The arguments are column 4 and row 9, in this
        // order, and with false as the last one an error is posted instead of raised.
        EXPECT_EQ(row.isError, result.Check(listener, 4, 9, false));
        ASSERT_EQ(1u, listener.m_records.size());
        const RecordingWarningListener::Record& posted = listener.m_records[0];
        EXPECT_EQ(row.isError, posted.isError);
        EXPECT_EQ(row.sqlState, posted.sqlState);
        EXPECT_EQ(row.key, posted.keyOrText);
        EXPECT_EQ(row.preformatted, posted.isPreformatted);
        // A finished text goes out with native error -1 and component 0; a message key goes out
        // with native error 0 and its own component. The indicator row is the only one that takes
        // the first way.
        EXPECT_EQ(row.preformatted ? -1 : 0, posted.nativeError);
        EXPECT_EQ(row.preformatted ? 0 : row.component, posted.componentId);
        EXPECT_EQ(9, posted.row);
        EXPECT_EQ(4, posted.column);
    }
}

TEST(ConversionResult, ErrorsRaiseAndWarningsStillPostWhenThrowing)
{
    for (const KindRow& row : KIND_ROWS)
    {
        SCOPED_TRACE(row.name);
        RecordingWarningListener listener;
        if (row.isError)
        {
            try
            {
                // With true as the last argument the same error travels as an exception that
                // carries state, key, row and column.
                row.make().Check(listener, 4, 9, true);
                ADD_FAILURE() << "no exception";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(row.sqlState, StateOf(e));
                EXPECT_EQ(row.key, Utf8(e.GetMessageKeyOrText()));
                EXPECT_EQ(row.preformatted, e.HasPreformattedMessage());
                EXPECT_EQ(9, e.GetRowNumber());
                EXPECT_EQ(4, e.GetColumnNumber());
            }
            // An error is either raised or posted, not both.
            EXPECT_TRUE(listener.m_records.empty());
        }
        else
        {
            // Warnings go through the utility function instead, which must post them and return
            // false without raising.
            EXPECT_FALSE(ConversionUtilities::CheckConversionResultUnsafe(&listener, &row.make(), 4, 9));
            ASSERT_EQ(1u, listener.m_records.size());
            EXPECT_EQ(row.sqlState, listener.m_records[0].sqlState);
        }
    }
}

// The range error is the kind whose message takes parameters: the column, then the row, both as
// text.
TEST(ConversionResult, NumericOutOfRangeNamesColumnAndRow)
{
    RecordingWarningListener listener;
    // A number of 0 means not known and is written as "Unknown". Column 3 with row 0 gives {"3",
    // "Unknown"}, and column 0 with row 12 gives {"Unknown", "12"}.
    EXPECT_TRUE(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(0).Check(listener, 3, 0, false));
    EXPECT_TRUE(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(1).Check(listener, 0, 12, false));
    ASSERT_EQ(2u, listener.m_records.size());
    EXPECT_EQ("22003", listener.m_records[0].sqlState);
    EXPECT_EQ("NumericValOutOfRange", listener.m_records[0].keyOrText);
    EXPECT_TRUE(listener.m_records[0].hasParams);
    EXPECT_EQ((std::vector<std::string>{"3", "Unknown"}), listener.m_records[0].params);
    EXPECT_EQ((std::vector<std::string>{"Unknown", "12"}), listener.m_records[1].params);

    try
    {
        ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(2).Check(listener, 7, 8, true);
        ADD_FAILURE() << "no exception";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("22003", StateOf(e));
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ("7", Utf8(e.GetMessageParams()[0]));
        EXPECT_EQ("8", Utf8(e.GetMessageParams()[1]));
    }
}

// Builds results with a state of the caller's choice in three forms: the numeric range key, some
// other key, and a finished text. All three must count as errors and report 42S22.
TEST(ConversionResult, CustomStatesUseTheirOwnSqlState)
{
    const SQLState state = SQLState::FromString("42S22");
    RecordingWarningListener listener;

    // The numeric key gets the column and row parameters under the custom state.
    const ConversionResult numeric(kelvra_wstring("NumericValOutOfRange"), false, 3, state, 0);
    EXPECT_TRUE(numeric.Check(listener, 2, 5, false));
    const ConversionResult keyed(kelvra_wstring("SomeKey"), false, 101, state, 7);
    EXPECT_TRUE(keyed.Check(listener, 2, 5, false));
    const ConversionResult text(kelvra_wstring("finished text"), true, 101, state, 0);
    EXPECT_TRUE(text.Check(listener, 2, 5, false));

    ASSERT_EQ(3u, listener.m_records.size());
    EXPECT_EQ((std::vector<std::string>{"2", "5"}), listener.m_records[0].params);
    for (const auto& posted : listener.m_records)
    {
        EXPECT_EQ("42S22", posted.sqlState);
        EXPECT_TRUE(posted.isError);
    }
    EXPECT_EQ(101, listener.m_records[1].componentId);
    // Only the range key gets column and row parameters; another key is posted without them,
    // though with its own component 101.
    EXPECT_FALSE(listener.m_records[1].hasParams);
    EXPECT_TRUE(listener.m_records[2].isPreformatted);
    EXPECT_EQ(-1, listener.m_records[2].nativeError);

    // The finished text is checked once more with raising switched on, to see that the custom
    // state also reaches the exception.
    try
    {
        text.Check(listener, 2, 5, true);
        ADD_FAILURE() << "no exception";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("42S22", StateOf(e));
        EXPECT_TRUE(e.HasPreformattedMessage());
    }

    EXPECT_EQ(CONV_CUSTOM_SQLSTATE, keyed.GetConversionState());
    // The last constructor argument is kept as a plain value. For a custom state it is not read as
    // a specifier, so both specifier getters answer with their invalid marker.
    EXPECT_EQ(7u, keyed.GetValue());
    EXPECT_EQ(CONV_OVERFLOW_INVALID, keyed.GetOverflowSpecifier());
    EXPECT_EQ(CONV_TRUNCATION_INVALID, keyed.GetFractionalTruncationSpecifier());
}

TEST(ConversionResult, RetrievalErrorAlwaysRaises)
{
    RecordingWarningListener listener;
    // The flag makes no difference here: with false as well as true the call ends in a
    // SupportException, and nothing reaches the listener.
    for (const bool throwOnError : {false, true})
    {
        try
        {
            ConversionResult::MAKE_RETRIEVAL_ERROR().Check(listener, 1, 1, throwOnError);
            ADD_FAILURE() << "no exception";
        }
        catch (const SupportException& e)
        {
            EXPECT_EQ("DataConvAlgorithmError", Utf8(e.GetMessageKeyOrText()));
            EXPECT_EQ("HY000", StateOf(e));
        }
    }
    EXPECT_TRUE(listener.m_records.empty());
}

TEST(ConversionResult, SpecifiersPickTheSharedResult)
{
    // 0 to 2 are the valid specifiers. A result answers only for its own sort: a range error has
    // no truncation specifier and a fractional truncation has no overflow specifier.
    for (std::int32_t spec = 0; spec <= 2; ++spec)
    {
        EXPECT_EQ(spec, ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(spec).GetOverflowSpecifier());
        EXPECT_EQ(spec, ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(spec).GetOverflowSpecifier());
        EXPECT_EQ(spec, ConversionResult::MAKE_FRACTIONAL_TRUNCATION(spec).GetFractionalTruncationSpecifier());
        EXPECT_EQ(CONV_TRUNCATION_INVALID, ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(spec).GetFractionalTruncationSpecifier());
        EXPECT_EQ(CONV_OVERFLOW_INVALID, ConversionResult::MAKE_FRACTIONAL_TRUNCATION(spec).GetOverflowSpecifier());
    }
    // Repeated calls with the same specifier return the same object, so callers hold a reference
    // and must not delete it.
    EXPECT_EQ(&ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(1), &ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(1));
    EXPECT_EQ(CONV_OVERFLOW_INVALID, ConversionResult::MAKE_STRING_TRUNCATION().GetOverflowSpecifier());
}

TEST(ConversionResult, BadSpecifiersRaiseWithoutAllocating)
{
    // Calls with specifiers just outside the range 0 to 2 and far from it. The allocating forms
    // are wrapped in delete so that a result would not leak if one of them returned after all.
    const struct
    {
        std::function<void()> call;
        const char* argument;
    } rows[] = {
        {[] { ConversionResult::MAKE_FRACTIONAL_TRUNCATION(3); }, "in_fractionalTruncationInfo"},
        {[] { ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(-1); }, "in_overflowInfo"},
        {[] { ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(3); }, "in_overflowInfo"},
        {[] { delete ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(3); }, "in_overflowInfo"},
        {[] { delete ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(-7); }, "in_fractionalTruncationInfo"},
        {[] { delete ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(100); }, "in_overflowInfo"},
    };
    for (const auto& row : rows)
    {
        try
        {
            row.call();
            ADD_FAILURE() << "no exception for " << row.argument;
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ("InvalidArgumentParam", Utf8(e.GetMessageKeyOrText()));
            ASSERT_EQ(3u, e.GetMessageParams().size());
            // The first of the three parameters names the rejected argument, which differs between
            // the overflow and truncation functions.
            EXPECT_EQ(row.argument, Utf8(e.GetMessageParams()[0]));
        }
    }
}

TEST(ConversionResult, AllocatingFormsAreOwnedCopies)
{
    // Runs parallel to kinds below: entry i of one belongs to entry i of the other, so an addition
    // has to go to the same place in both. The later checks also pick entries 5, 7 and 8 by
    // number.
    const std::unique_ptr<ConversionResult> rows[] = {
        std::unique_ptr<ConversionResult>(ConversionResult::LOGIC_ERROR_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::INVALID_DATETIME_FORMAT_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::INVALID_DATETIME_VALUE_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::INVALID_DATA_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(1)),
        std::unique_ptr<ConversionResult>(ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION()),
        std::unique_ptr<ConversionResult>(ConversionResult::STRING_TRUNCATION_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(0)),
        std::unique_ptr<ConversionResult>(ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(0)),
        std::unique_ptr<ConversionResult>(ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::INVALID_CHAR_VAL_FOR_CAST()),
        std::unique_ptr<ConversionResult>(ConversionResult::OUT_OF_MEMORY_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::INDICATOR_VAR_NOT_SUPPLIED_CONV_RESULT()),
        std::unique_ptr<ConversionResult>(ConversionResult::RETRIEVAL_ERROR_CONV_RESULT()),
    };
    const TypeConversionState kinds[] = {
        CONV_LOGIC_ERROR, CONV_INVALID_DATETIME_FORMAT, CONV_INVALID_DATETIME_VALUE,
        CONV_DATETIME_FIELD_OVERFLOW, CONV_INVALID_DATA, CONV_NUMERIC_OUT_OF_RANGE,
        CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, CONV_STRING_TRUNCATION, CONV_STRING_TRUNCATION_ERR,
        CONV_FRACTIONAL_TRUNCATION, CONV_INTERVAL_FIELD_OVERFLOW, CONV_INTERVAL_FIELD_OVERFLOW,
        CONV_INVALID_CHAR_VAL_FOR_CAST, CONV_OUT_OF_MEMORY, CONV_INDICATOR_VAR_NOT_SUPPLIED,
        CONV_RETRIEVAL_ERROR,
    };
    for (std::size_t i = 0; i < sizeof(kinds) / sizeof(kinds[0]); ++i)
    {
        EXPECT_EQ(kinds[i], rows[i]->GetConversionState()) << i;
    }
    // Entry 5 was made with specifier 1, which reads back as too small.
    EXPECT_EQ(CONV_OVERFLOW_TOO_SMALL, rows[5]->GetOverflowSpecifier());
    EXPECT_NE(&ConversionResult::MAKE_STRING_TRUNCATION(), rows[7].get());

    // A copy is independent of the shared result it came from.
    ConversionResult copy = *rows[7];
    // Assigning another result to the copy must replace its key, while the shared truncation
    // result keeps the old one.
    copy = *rows[8];
    EXPECT_EQ("StrRightTruncErr", Utf8(copy.GetMessageKey()));
    EXPECT_EQ("StrRightTrunc", Utf8(ConversionResult::MAKE_STRING_TRUNCATION().GetMessageKey()));
}

#ifdef NDEBUG
TEST(ConversionResult, UnknownKindFailsTheCallInReleaseBuilds)
{
    RecordingWarningListener listener;
    // 16 is cast to a state that Check does not handle. With NDEBUG defined this has to surface as
    // an exception, with nothing posted.
    const ConversionResult broken(kelvra_wstring("x"), false, 3, static_cast<TypeConversionState>(16), 0);
    EXPECT_THROW(broken.Check(listener, 1, 1, false), SupportException);
    EXPECT_TRUE(listener.m_records.empty());
}
#else
// Googletest runs suites whose names end in DeathTest before the others, which is why this one has
// a suite name of its own.
TEST(ConversionResultDeathTest, UnknownKindAbortsInDebugBuilds)
{
    RecordingWarningListener listener;
    const ConversionResult broken(kelvra_wstring("x"), false, 3, static_cast<TypeConversionState>(16), 0);
    // The call runs in a child process that must die with this text on its error output; the test
    // process itself goes on.
    EXPECT_DEATH(broken.Check(listener, 1, 1, false), "Should never get here.");
}
#endif
