// The ODBC-layer query executors over scripted DSI executors: which kind a
// DSI executor gets, how each kind forwards a cancel, and the search for the
// parameters whose values are sent at execution time.

#include "odbc/statement/StatementFixture.h"

#include "odbc/query/QueryExecutor.h"
#include "support/exceptions/ErrorException.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace StatementTest {

using Kelvra::ODBC::QueryExecutor;
using Kelvra::Testing::ScriptedParameter;
using Kelvra::Testing::ScriptedQueryExecutor;

namespace {

class ExecutorFixture : public StatementFixture
{
protected:
    /// An executor over a scripted DSI executor of the mode; the DSI one stays reachable.
    std::unique_ptr<QueryExecutor> Make(Kelvra::DSI::DSIPushedParamMode mode, size_t parameters = 0)
    {
        std::unique_ptr<ScriptedQueryExecutor> dsi(
            new ScriptedQueryExecutor(std::vector<ScriptedParameter>(parameters)));
        dsi->m_pushedParamMode = mode;
        m_dsi = dsi.get();
        return std::unique_ptr<QueryExecutor>(QueryExecutor::CreateQueryExecutor(std::move(dsi), m_statement));
    }

    /// The message key of what the call raised ("" when nothing).
    template <typename Call>
    std::string RaisedKey(Call call)
    {
        try
        {
            call();
        }
        catch (const Kelvra::Support::ErrorException& error)
        {
            return error.GetMessageKeyOrText().GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
        }
        return "";
    }

    ScriptedQueryExecutor* m_dsi = nullptr;
};

TEST_F(ExecutorFixture, TheDSIExecutorsModeChoosesTheKind)
{
    EXPECT_TRUE(Make(Kelvra::DSI::PUSHED_PARAM_BEFORE_EXECUTE)->UseClearCancel());
    EXPECT_FALSE(Make(Kelvra::DSI::PUSHED_PARAM_ON_REQUEST)->UseClearCancel());
    EXPECT_EQ("InvalidQueryMgr", RaisedKey([this]() { Make(static_cast<Kelvra::DSI::DSIPushedParamMode>(5)); }));
    EXPECT_EQ("InvalidExecResults",
              RaisedKey([this]() { QueryExecutor::CreateQueryExecutor(nullptr, m_statement); }));
    EXPECT_EQ("InvalidExecResults", RaisedKey([]() {
                  QueryExecutor::CreateQueryExecutor(
                      std::unique_ptr<Kelvra::DSI::IQueryExecutor>(new ScriptedQueryExecutor()), nullptr);
              }));
}

struct CancelCase
{
    const char* name;
    Kelvra::DSI::DSIPushedParamMode mode;
    bool inProgress;
    int dsiCancels;
    int dsiClears;
};

class CancelForwarding : public ExecutorFixture, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P(CancelForwarding, ReachesTheDSIExecutorAsTheKindSays)
{
    const CancelCase& c = GetParam();
    std::unique_ptr<QueryExecutor> executor = Make(c.mode);
    executor->CancelExecute(c.inProgress);
    EXPECT_EQ(c.dsiCancels, m_dsi->m_cancelCount);
    EXPECT_EQ(c.dsiClears, m_dsi->m_clearCancelCount);
}

const CancelCase kCancelCases[] = {
    // A running classic call keeps its bookkeeping: only the DSI hears of it.
    {"ClassicInProgress", Kelvra::DSI::PUSHED_PARAM_BEFORE_EXECUTE, true, 1, 0},
    {"ClassicAbandoned", Kelvra::DSI::PUSHED_PARAM_BEFORE_EXECUTE, false, 1, 1},
    // The streaming DSI statement was told through OnCancel already.
    {"StreamingInProgress", Kelvra::DSI::PUSHED_PARAM_ON_REQUEST, true, 0, 0},
    {"StreamingAbandoned", Kelvra::DSI::PUSHED_PARAM_ON_REQUEST, false, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, CancelForwarding, ::testing::ValuesIn(kCancelCases),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

TEST_F(ExecutorFixture, ParametersSentAtExecutionAreAskedForRowByRowAndOutputsNever)
{
    // Two rows of three parameters; the third is an output parameter, and
    // row 2 sends parameter 2 with its value bound.
    SQLLEN first[2] = {SQL_DATA_AT_EXEC, SQL_LEN_DATA_AT_EXEC(10)};
    SQLLEN second[2] = {SQL_DATA_AT_EXEC, 4};
    SQLLEN third[2] = {SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC};
    char buffers[3][2][8] = {};
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<void*>(2), 0));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0,
                                                         buffers[0], 8, first));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0,
                                                         buffers[1], 8, second));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(3, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0,
                                                         buffers[2], 8, third));
    std::unique_ptr<QueryExecutor> executor = Make(Kelvra::DSI::PUSHED_PARAM_BEFORE_EXECUTE, 3);
    executor->Reset();
    executor->CheckExecuteErrors();
    ASSERT_EQ(SQL_NEED_DATA, executor->Execute());
    std::vector<std::pair<uint64_t, uint16_t>> asked;
    bool found = true;
    for (int step = 0; step < 5; ++step)
    {
        executor->GetNextNeedDataPtr(found);
        if (!found)
        {
            break;
        }
        asked.emplace_back(executor->GetCurrentRowNumber(), executor->GetCurrentParameterNumber());
    }
    EXPECT_FALSE(found);
    EXPECT_EQ((std::vector<std::pair<uint64_t, uint16_t>>{{1, 1}, {1, 2}, {2, 1}}), asked);
    EXPECT_EQ(0, m_dsi->m_executeCount);

    // An abandoned sequence starts from the first parameter again.
    executor->CancelExecute(false);
    EXPECT_FALSE(executor->IsNeedDataInProgress());
    ASSERT_EQ(SQL_NEED_DATA, executor->Execute());
    executor->GetNextNeedDataPtr(found);
    EXPECT_EQ(1u, executor->GetCurrentRowNumber());
    EXPECT_EQ(1, executor->GetCurrentParameterNumber());
}

TEST_F(ExecutorFixture, AMissingParameterRecordIs07002)
{
    char buffer[8] = {};
    SQLLEN length = 1;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0, buffer,
                                                         8, &length));
    std::unique_ptr<QueryExecutor> executor = Make(Kelvra::DSI::PUSHED_PARAM_BEFORE_EXECUTE, 2);
    EXPECT_EQ("DescRecNotSeq", RaisedKey([&]() { executor->CheckExecuteErrors(); }));
}

} // namespace
} // namespace StatementTest
