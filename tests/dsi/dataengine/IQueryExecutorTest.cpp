#include "dsi/dataengine/IQueryExecutor.h"
#include "support/exceptions/InvalidOperationException.h"
#include "testlib/dsi/ScriptedQueryExecutor.h"

#include <gtest/gtest.h>

using namespace Kelvra;

TEST(IQueryExecutorTest, ExecutorsPushBeforeExecutionUnlessTheySayOtherwise)
{
    Testing::ScriptedQueryExecutor executor;
    DSI::IQueryExecutor& base = executor;
    EXPECT_EQ(DSI::PUSHED_PARAM_BEFORE_EXECUTE, base.GetPushedParamMode());
    uint64_t row = 0;
    uint16_t parameter = 0;
    // Only executors that ask for data during execution answer which parameter they want.
    EXPECT_THROW(base.GetNextPushedParamRequested(row, parameter), Support::InvalidOperationException);
    EXPECT_NO_THROW(base.Reset());
    EXPECT_EQ(0, base.GetNumParams());
    EXPECT_EQ(nullptr, base.GetResults()->GetCurrentResult());
}
