#include "support/platform/kelvra_abort.h"

#include <gtest/gtest.h>

#include <string>

#ifdef NDEBUG

// Release builds report the broken invariant and return, so that the caller can
// fail its call without taking the application down.
TEST(KelvraAbort, ReleaseBuildReportsAndReturns)
{
    testing::internal::CaptureStderr();
    kelvra_abort("/src/Counter.cpp", 42, "count wrapped");
    EXPECT_EQ("kelvra_abort() called from /src/Counter.cpp:42 for reason: count wrapped\n",
              testing::internal::GetCapturedStderr());
}

#else

// Debug builds stop at the fault.
TEST(KelvraAbortDeathTest, DebugBuildAborts)
{
    EXPECT_DEATH(kelvra_abort("/src/Counter.cpp", 42, "count wrapped"),
                 "kelvra_abort\\(\\) called from /src/Counter\\.cpp:42 for reason: count wrapped");
}

#endif
