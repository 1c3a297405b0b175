// A failed conversion leaves one level-1 trace record naming the function and
// the raised exception. The trace channel reads "TR4CE" once per process, so
// the conversions run in a child process.
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"

#include "testlib/ChildProcess.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace Kelvra::Support;

TEST(NumberTrace, FailuresWriteOneThrowingRecord)
{
    // The child runs the disabled test at the end of this file, with the variable set before its
    // process starts.
    KelvraTest::ChildResult traced = KelvraTest::RunTestInChild("NumberTraceChild.DISABLED_Run", {{"TR4CE", "1n"}});
    EXPECT_EQ(0, traced.exitCode) << traced.out;
    const std::string lines[] = {
        "\tThrowing: NumberConversionOutOfRangeException((L\"StrToNumConvFailedOverflow\"), msgParams)\n",
        "\tThrowing: NumberConversionInvalidDataException((L\"StrToNumConvFailed\"), msgParams)\n",
        "\tThrowing: NumberConversionOutOfRangeException((L\"StrToNumConvFailedUnsigned\"), msgParams)\n",
    };
    // The function names tell apart records whose exception text is the same: both the 1.5x parse
    // and the short buffer for the minimum raise StrToNumConvFailed.
    EXPECT_NE(std::string::npos, traced.err.find("StringToInteger:")) << traced.err;
    EXPECT_NE(std::string::npos, traced.err.find(lines[0])) << traced.err;
    EXPECT_NE(std::string::npos, traced.err.find(lines[1])) << traced.err;
    EXPECT_NE(std::string::npos, traced.err.find(lines[2])) << traced.err;
    EXPECT_NE(std::string::npos, traced.err.find("ConvertStringToFloatingPoint:")) << traced.err;
    EXPECT_NE(std::string::npos, traced.err.find("CopyMinimumIntToBuffer:")) << traced.err;
    // Four failures traced; the buffer-too-small failure writes none.
    size_t records = 0;
    // Each search resumes one character past the last match, so a record is counted once.
    for (size_t at = traced.err.find("\tThrowing: "); at != std::string::npos; at = traced.err.find("\tThrowing: ", at + 1))
    {
        ++records;
    }
    EXPECT_EQ(4u, records) << traced.err;

    // With the variable unset the same five failures must leave the error stream empty.
    KelvraTest::ChildResult quiet =
        KelvraTest::RunTestInChild("NumberTraceChild.DISABLED_Run", {{"TR4CE", KelvraTest::kUnsetVariable}});
    EXPECT_EQ(0, quiet.exitCode);
    EXPECT_EQ("", quiet.err);
}

// The DISABLED_ prefix makes GoogleTest skip this body in a normal run; it is there for the child
// process.
TEST(NumberTraceChild, DISABLED_Run)
{
    char buffer[24];
    // Each call is expected to throw. Catching the exception lets the remaining calls run and the
    // child exit with 0.
    auto swallow = [](auto call) {
        try
        {
            call();
        }
        catch (const ErrorException&)
        {
        }
    };
    swallow([] { NumberConverter::ConvertStringToInt32("2147483648", true); });
    swallow([] { NumberConverter::ConvertStringToType<double>("1.5x", true); });
    swallow([] { NumberConverter::ConvertStringToUInt8("-1", false); });
    // The text needs 21 bytes, so 20 takes the traced failure path for the minimum; the next call
    // fails for lack of space and writes no record.
    swallow([&] { NumberConverter::ConvertInt64ToString(std::numeric_limits<long long>::min(), 20, buffer); });
    swallow([&] { NumberConverter::ConvertInt32ToString(123, 2, buffer); });
}
