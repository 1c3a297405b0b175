/*
 * Tests the parser of SQL interval literals, through the facade and directly. A table of literals
 * drives one parameterised test, which compares the verdict, the last message and the filled
 * IntervalData with the expected values. Separate tests cover null text, reuse of one parser after
 * failures, very long input, two parsers running in parallel and the scanner's fatal-error hook.
 * Several of them parse repeatedly with one object, because each call must replace the message and
 * record of the call before.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/exceptions/ErrorException.h"
#include "support/types/intervalparser/IntervalParserFacade.h"

// The hook that the generated scanner calls in place of printing and exiting.
[[noreturn]] void kelvra_interval_parser_fatal(const char* message);

using namespace Kelvra::Support;

namespace
{
    // One literal and what Parse must make of it. A negative precision means "not checked".
    struct LiteralCase
    {
        const char* text;
        bool accepted;
        // The rows fix these numbers: 0 month, 1 year, 2 year to month, 3 day, 4 hour, 5 minute, 6
        // second, 7 to 9 day to hour, minute or second, 10 and 11 hour to minute or second, 12
        // minute to second. Accepted text that names no known type, such as empty text or MONTH TO
        // YEAR, gives -1.
        int32_t type;
        // The text between the quotes exactly as written: 'it''s' keeps both inner quotes. It is
        // null for rejected rows, which must return before a std::string is built from it.
        const char* value;
        // Only a sign in front of the quotes counts. For -'-1' the flag is true and the value
        // still holds "-1".
        bool negative;
        // Defaults to 2 when none is written. Leading zeros are dropped, so 007 gives 7, and
        // 99999999999 is capped at 2147483647.
        int64_t leading;
        // Tells a written precision from the default: SECOND(2) and plain SECOND both give 2, but
        // only the first sets this. It goes unchecked when leading is negative.
        bool leadingSet;
        // Defaults to 6 for types that end in SECOND and to 0 for the other intervals checked
        // here.
        int64_t fraction;
        bool fractionSet;
    };

    // gtest uses this to print the parameter. Line feeds become '|' so that each case stays on one
    // line.
    std::ostream& operator<<(std::ostream& out, const LiteralCase& in_case)
    {
        std::string shown(in_case.text);
        for (char& c : shown)
        {
            if ('\n' == c) c = '|';
        }
        return out << "[" << shown << "]";
    }

    // Base for the rejected rows; Rejected replaces only the text.
    const LiteralCase kNo = {"", false, -1, nullptr, false, -1, false, -1, false};

    LiteralCase Rejected(const char* in_text)
    {
        LiteralCase c = kNo;
        c.text = in_text;
        return c;
    }

    class IntervalLiteralTest : public ::testing::TestWithParam<LiteralCase>
    {
    };

    TEST_P(IntervalLiteralTest, ParsesAsTheGrammarSays)
    {
        const LiteralCase& c = GetParam();
        IntervalParserFacade facade;
        IntervalData data;
        // Stale contents show that Parse resets the record: empty text must come back with type -1
        // and an empty string, not 99 and "stale".
        data.intervalType = 99;
        data.intervalString = "stale";

        // Fatal on purpose, since the checks below make sense only when the verdict is right.
        ASSERT_EQ(c.accepted, facade.Parse(c.text, data));
        if (!c.accepted)
        {
            EXPECT_EQ(kelvra_wstring("syntax error"), facade.GetLastErrorMessage());
            return;
        }
        EXPECT_EQ(kelvra_wstring("SUCCESS"), facade.GetLastErrorMessage());
        EXPECT_EQ(c.type, data.intervalType);
        EXPECT_EQ(std::string(c.value), data.intervalString);
        EXPECT_EQ(c.negative, data.isNegative);
        if (c.leading >= 0)
        {
            EXPECT_EQ(c.leading, data.leadingPrecision);
            EXPECT_EQ(c.leadingSet, data.isLeadingPrecisionSet);
        }
        if (c.fraction >= 0)
        {
            EXPECT_EQ(c.fraction, data.fractionalPrecision);
            EXPECT_EQ(c.fractionSet, data.isFractionalPrecisionSet);
        }
    }

    // Text after a complete literal is ignored, so "DAY xyz" and "DAYS" parse as DAY. Text that
    // starts a continuation must finish it, so "DAY(" and "DAY TO" are refused. An opening brace
    // demands its closing one, hence DAY TO HOUR(2) passes alone but fails inside braces. A line
    // feed is refused before the literal or between its words, kept inside the quotes and ignored
    // at the end.
    INSTANTIATE_TEST_SUITE_P(
        Grammar,
        IntervalLiteralTest,
        ::testing::Values(
            LiteralCase{"INTERVAL '1' DAY", true, 3, "1", false, 2, false, 0, false},
            LiteralCase{"interval -'1 2' day to hour", true, 7, "1 2", true, 2, false, 0, false},
            LiteralCase{"{INTERVAL '5' YEAR(3)}", true, 1, "5", false, 3, true, 0, false},
            LiteralCase{"{ INTERVAL '1:2:3.5' HOUR TO SECOND(4) }", true, 11, "1:2:3.5", false, 2, false, 4, true},
            LiteralCase{"INTERVAL '1.5' SECOND(2,3)", true, 6, "1.5", false, 2, true, 3, true},
            LiteralCase{"INTERVAL '1.5' SECOND(2)", true, 6, "1.5", false, 2, true, 6, false},
            LiteralCase{"INTERVAL '1.5' SECOND", true, 6, "1.5", false, 2, false, 6, false},
            LiteralCase{"INTERVAL '1' DAY(3) TO SECOND", true, 9, "1", false, 3, true, 6, false},
            LiteralCase{"INTERVAL '1' DAY(3) TO SECOND(4)", true, 9, "1", false, 3, true, 4, true},
            LiteralCase{"INTERVAL '1-2' YEAR(007) TO MONTH", true, 2, "1-2", false, 7, true, 0, false},
            LiteralCase{"INTERVAL +'1:2' HOUR TO MINUTE", true, 10, "1:2", false, 2, false, 0, false},
            LiteralCase{"INTERVAL '1:2' MINUTE TO SECOND", true, 12, "1:2", false, 2, false, 6, false},
            LiteralCase{"INTERVAL '1 2:3' DAY TO MINUTE", true, 8, "1 2:3", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' MONTH", true, 0, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' HOUR", true, 4, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' MINUTE", true, 5, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL -'-1' DAY", true, 3, "-1", true, -1, false, -1, false},
            LiteralCase{"INTERVAL 'it''s' DAY", true, 3, "it''s", false, -1, false, -1, false},
            LiteralCase{"INTERVAL''DAY", true, 3, "", false, -1, false, -1, false},
            LiteralCase{"INTERVAL'1'DAYTOHOUR", true, 7, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '\n\"\\' DAY", true, 3, "\n\"\\", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' MONTH TO YEAR", true, -1, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' DAY xyz", true, 3, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' DAY)", true, 3, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' DAYS", true, 3, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '5' MINUTES", true, 5, "5", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' DAY TO HOUR(2)", true, 7, "1", false, 2, false, 0, false},
            LiteralCase{"INTERVAL '1' SECOND TO MINUTE", true, 6, "1", false, -1, false, -1, false},
            LiteralCase{"{INTERVAL '1' DAY}x", true, 3, "1", false, -1, false, -1, false},
            LiteralCase{"", true, -1, "", false, 2, false, 6, false},
            LiteralCase{"  \t ", true, -1, "", false, 2, false, 6, false},
            LiteralCase{"INTERVAL '1' DAY\n", true, 3, "1", false, -1, false, -1, false},
            LiteralCase{"INTERVAL '1' DAY(99999999999)", true, 3, "1", false, 2147483647, true, 0, false},
            Rejected("'1' DAY"),
            Rejected("INTERVAL 1 DAY"),
            Rejected("INTERVAL '1'"),
            Rejected("INTERVAL +-'1' DAY"),
            Rejected("INTERVAL '1' DAY(-3)"),
            Rejected("INTERVAL '1' DAY("),
            Rejected("INTERVAL '1' DAY TO"),
            Rejected("INTERVAL '1' HOUR TO SECOND(3,4)"),
            Rejected("{INTERVAL '1' MINUTE"),
            Rejected("{INTERVAL '1' DAY TO HOUR(2)}"),
            Rejected("\nINTERVAL '1' DAY"),
            Rejected("INTERVAL\n'1' DAY"),
            Rejected("INTERVAL '1 DAY"),
            Rejected("INTERVAL '1' \xC3\xA9"),
            Rejected("1 2")));

    TEST(IntervalParserTest, NullTextIsEmptyText)
    {
        IntervalParser parser;
        IntervalData data;
        EXPECT_TRUE(parser.Parse(nullptr, data));
        EXPECT_EQ(-1, data.intervalType);
    }

    TEST(IntervalParserTest, MessagesFollowEachParse)
    {
        IntervalParser parser;
        // Before the first parse there is no message at all, neither success nor error.
        EXPECT_EQ(0, parser.GetLastErrorMessage().GetAsAnsiString(ENC_UTF_8).size());
        IntervalData data;
        EXPECT_FALSE(parser.Parse("INTERVAL", data));
        EXPECT_EQ(kelvra_wstring("syntax error"), parser.GetLastErrorMessage());
        EXPECT_TRUE(parser.Parse("INTERVAL '2' HOUR", data));
        EXPECT_EQ(kelvra_wstring("SUCCESS"), parser.GetLastErrorMessage());
        EXPECT_EQ(4, data.intervalType);
        // A failed parse after a successful one starts from a fresh record.
        EXPECT_FALSE(parser.Parse("INTERVAL '1' DAY TO", data));
        EXPECT_TRUE(parser.Parse("INTERVAL '1' SECOND", data));
        // Precision 2 with the flag unset is the default, so nothing is left over from the parses
        // before.
        EXPECT_EQ(2, data.leadingPrecision);
        EXPECT_FALSE(data.isLeadingPrecisionSet);
    }

    TEST(IntervalParserTest, LongTextsNeitherOverreadNorExhaust)
    {
        IntervalParser parser;
        IntervalData data;
        const std::string value(100000, '9');
        // The temporary string lives until the whole statement ends, so the pointer stays valid
        // during Parse.
        EXPECT_TRUE(parser.Parse(("INTERVAL '" + value + "' DAY").c_str(), data));
        EXPECT_EQ(value, data.intervalString);
        // Without a closing quote the scan runs to the end of the text and must be refused there.
        EXPECT_FALSE(parser.Parse(("INTERVAL '" + value).c_str(), data));
        // Many opening brackets in a row must end in a plain refusal.
        EXPECT_FALSE(parser.Parse(std::string(50000, '(').c_str(), data));
    }

    TEST(IntervalParserTest, TwoParsersOnTwoThreads)
    {
        // Each thread has its own facade and its own result flag. Good and bad literals alternate,
        // so state shared between parsers could show up as a wrong type or verdict.
        auto run = [](const char* in_text, int32_t in_type, bool* out_ok) {
            IntervalParserFacade facade;
            bool ok = true;
            for (int i = 0; i < 2000; ++i)
            {
                IntervalData data;
                ok = ok && facade.Parse(in_text, data) && (in_type == data.intervalType);
                ok = ok && !facade.Parse("INTERVAL '1' DAY(", data);
            }
            *out_ok = ok;
        };
        bool firstOk = false;
        bool secondOk = false;
        std::thread first(run, "INTERVAL '1' DAY TO SECOND(3)", 9, &firstOk);
        std::thread second(run, "{INTERVAL -'1-2' YEAR TO MONTH}", 2, &secondOk);
        // Both joins must come before the flags are read, as they make the threads' writes visible
        // here.
        first.join();
        second.join();
        EXPECT_TRUE(firstOk);
        EXPECT_TRUE(secondOk);
    }

    TEST(IntervalParserTest, ScannerFatalErrorRaisesInsteadOfExiting)
    {
        IntervalParser parser;
        bool raised = false;
        try
        {
            // The hook is declared as not returning, so the test can go on only through the catch
            // block. Another exception type would escape and fail the test.
            kelvra_interval_parser_fatal("flex scanner jammed");
        }
        catch (const ErrorException& e)
        {
            raised = true;
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(kelvra_wstring("GenErr1"), e.GetMessageKeyOrText());
            // Stops before the index below if the list is empty.
            ASSERT_EQ(1U, e.GetMessageParams().size());
            EXPECT_EQ(kelvra_wstring("flex scanner jammed"), e.GetMessageParams()[0]);
        }
        EXPECT_TRUE(raised);
        // The process and the parser go on.
        IntervalData data;
        // This parser was built before the fatal error and must still work after it.
        EXPECT_TRUE(parser.Parse("INTERVAL '1' DAY", data));
    }
}
