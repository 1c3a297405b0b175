// Impl::Trace and Impl::TraceError forward to the trace channel, which reads
// "TR4CE" once per process: the cases run in a child process.
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include "testlib/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the disabled test below once per setting and compares the child's whole stderr, so an extra
// or missing line fails too.
TEST(ImplTrace, ForwardsLevelNamesAndArguments)
{
    struct Case
    {
        const char* value;
        const char* expected;
    };
    // "1" passes the error and level 1 with the file name cut from its path; "2n" adds level 2 and
    // drops the file name.
    const Case cases[] = {
        {KelvraTest::kUnsetVariable, ""},
        {"1", "Open:10\terror 7 x ImplFile.cpp\nOpen:12\tlevel one ImplFile.cpp\n"},
        {"2n", "Open:10\terror 7 x\nOpen:11\tlevel two\nOpen:12\tlevel one\n"},
    };
    for (const Case& c : cases)
    {
        KelvraTest::ChildResult r =
            KelvraTest::RunTestInChild("ImplTraceChild.DISABLED_Run", {{"TR4CE", c.value}});
        EXPECT_EQ(0, r.exitCode) << r.out;
        EXPECT_EQ(c.expected, r.err) << "TR4CE=" << c.value;
    }
}

} // namespace

// The DISABLED_ prefix keeps GoogleTest from running this in an ordinary run.
TEST(ImplTraceChild, DISABLED_Run)
{
    using Kelvra::Support::Impl::Trace;
    using Kelvra::Support::Impl::TraceError;
    TraceError("Open", "/src/ImplFile.cpp", 10, "error %d %s", 7, "x");
    Trace(2, "Open", "/src/ImplFile.cpp", 11, "level %s", "two");
    Trace(1, "Open", "/src/ImplFile.cpp", 12, "level %s", "one");
    // Level 3 lies above both tested settings, so this line must not appear.
    Trace(3, "Open", "/src/ImplFile.cpp", 13, "level %s", "three");
}
