// In a process that exports no step key (this program), the debug step hook
// does nothing.
#include "support/platform/StepUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Kelvra::Support::Kelvra_StepKey;
using Kelvra::Support::StepUtilities;

TEST(StepHookAbsentTest, WithoutTheHostsKeyNothingIsSent)
{
    setenv("STEP", "t1:localhost:1", 1);
    StepUtilities::GetStepKey();
    EXPECT_EQ(nullptr, Kelvra_StepKey.load());
    StepUtilities::SendStepMessage("GetConnectionLock_SQLAllocHandle");
    unsetenv("STEP");
}
