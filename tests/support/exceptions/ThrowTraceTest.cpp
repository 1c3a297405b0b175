// Every raise writes "Throwing: " and the construction to the trace channel, which
// reads "TR4CE" once per process: the cases run in a child process.
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/ProductException.h"
#include "support/text/EncodingInfo.h"
#include "testlib/ChildProcess.h"
#include "testlib/RecordingLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Kelvra::Support;

TEST(ThrowTrace, RaisesAndLoggedExceptionsReachTheTraceChannel)
{
    // The run without the variable comes first and uses the same child test, so the only
    // difference between the two runs is the setting of TR4CE.
    const KelvraTest::ChildResult off =
        KelvraTest::RunTestInChild("ThrowTraceChild.DISABLED_Run", { { "TR4CE", KelvraTest::kUnsetVariable } });
    EXPECT_EQ(0, off.exitCode) << off.out;
    // The child still raises and logs here, so empty error output shows that the channel is
    // silent, not that nothing happened.
    EXPECT_EQ("", off.err);

    const KelvraTest::ChildResult on =
        KelvraTest::RunTestInChild("ThrowTraceChild.DISABLED_Run", { { "TR4CE", "1" } });
    EXPECT_EQ(0, on.exitCode) << on.out;
    const std::string expected[] = {
        "CheckEncodingType:",
        "\tThrowing: ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring(\"EncodingNotRecog\"), -1, "
        "-1) EncodingInfo.cpp\n",
        "LogCurrentException:",
        "\tException: Unformatted ErrorException: {MessageKey=\"K\" ComponentID=3' RowNumber=UNKNOWN "
        "ColumnNumber=UNKNOWN DiagState=63} ErrorException.cpp\n",
        "\tplain failure ErrorException.cpp\n",
    };
    // Each search starts where the previous match ended, so the parts must appear in this order,
    // while other text may stand between them.
    size_t pos = 0;
    for (const std::string& part : expected)
    {
        size_t found = on.err.find(part, pos);
        ASSERT_NE(std::string::npos, found) << "missing '" << part << "' in:\n" << on.err;
        pos = found + part.size();
    }
}

// gtest skips a DISABLED_ name in a plain run; the test above starts this body by name.
TEST(ThrowTraceChild, DISABLED_Run)
{
    try
    {
        EncodingInfo::CheckEncodingType(140);
    }
    catch (const ErrorException&)
    {
    }
    Kelvra::Testing::RecordingLogger log(LOG_ERROR);
    try
    {
        throw ProductException("K");
    }
    catch (...)
    {
        // The call takes no exception argument, so it has to stand inside the handler, where the
        // exception is still the current one.
        ErrorException::LogCurrentException(log, "Kelvra::Support", "Test", "Fn");
    }
    try
    {
        throw std::runtime_error("plain failure");
    }
    catch (...)
    {
        ErrorException::LogCurrentException(log, "Kelvra::Support", "Test", "Fn");
    }
    // CheckEncodingType's error is caught but not logged, which leaves two lines.
    EXPECT_EQ(2u, log.m_lines.size());
}
