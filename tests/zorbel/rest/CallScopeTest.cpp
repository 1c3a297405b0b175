/*
 * Checks how nested call deadlines combine: building a CallScope on the stack changes what
 * CallScope::Current() reports, and leaving its block brings back the limit that held before.
 */
#include "zorbel/rest/CallScope.h"

#include <gtest/gtest.h>

using zorbel::CallLimits;
using zorbel::CallScope;
using zorbel::TimeLimit;

namespace {

TEST(CallScopeTest, ScopesNestAndKeepTheEarlierDeadline)
{
    EXPECT_FALSE(CallScope::Current().HasDeadline());
    {
        const CallScope outer(TimeLimit::CONNECTION, 2);
        {
            // 100 s would end after the outer 2 s, so the outer CONNECTION limit stays in force.
            const CallScope later(TimeLimit::QUERY, 100);
            EXPECT_EQ(TimeLimit::CONNECTION, CallScope::Current().m_limit);
            // Zero seconds adds no deadline; it is not one that has already expired.
            const CallScope none(TimeLimit::QUERY, 0);
            EXPECT_EQ(TimeLimit::CONNECTION, CallScope::Current().m_limit);
            const CallScope earlier(TimeLimit::REQUEST, 1);
            EXPECT_EQ(TimeLimit::REQUEST, CallScope::Current().m_limit);
            EXPECT_LE(CallScope::Current().RemainingMs(), 1000);
        }
        EXPECT_EQ(TimeLimit::CONNECTION, CallScope::Current().m_limit);
        // A kill after an expired limit has only the driver's own bounds.
        const CallScope unbounded{CallLimits()};
        EXPECT_FALSE(CallScope::Current().HasDeadline());
    }
    EXPECT_FALSE(CallScope::Current().HasDeadline());
}

} // namespace
