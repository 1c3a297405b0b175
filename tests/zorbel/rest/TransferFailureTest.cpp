#include "zorbel/rest/TransferFailure.h"

#include "testlib/zorbel/CaughtError.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>

using Kelvra::Support::DiagState;
using Kelvra::Testing::CatchError;
using zorbel::CallLimits;
using zorbel::TimeLimit;
using zorbel::TransferFailure;

namespace {

// ---- Which state a failed transfer reports: the class of the failure.

struct StateCase
{
    const char* m_name;
    int m_code;
    bool m_connecting;
    DiagState m_state;
};

void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class TransferStateTest : public ::testing::TestWithParam<StateCase>
{
};

TEST_P(TransferStateTest, FailuresReportTheStateOfTheirClass)
{
    CallLimits limits;
    limits.m_connecting = GetParam().m_connecting;
    EXPECT_EQ(GetParam().m_state, TransferFailure::TransferState(GetParam().m_code, limits));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TransferStateTest,
    ::testing::Values(
        StateCase{"RefusedWhileConnecting", CURLE_COULDNT_CONNECT, true, Kelvra::Support::DIAG_UNABLE_TO_CONNECT},
        StateCase{"RefusedAfterwards", CURLE_COULDNT_CONNECT, false, Kelvra::Support::DIAG_COMM_LINK_FAILURE},
        StateCase{"UnknownHost", CURLE_COULDNT_RESOLVE_HOST, true, Kelvra::Support::DIAG_UNABLE_TO_CONNECT},
        StateCase{"UntrustedCertificate", CURLE_PEER_FAILED_VERIFICATION, true,
                  Kelvra::Support::DIAG_UNABLE_TO_CONNECT},
        StateCase{"ResetMidReply", CURLE_RECV_ERROR, false, Kelvra::Support::DIAG_COMM_LINK_FAILURE},
        StateCase{"TooSlow", CURLE_OPERATION_TIMEDOUT, true, Kelvra::Support::DIAG_TIMEOUT_EXPIRED},
        // Mistakes of the configuration are neither.
        StateCase{"BadUrl", CURLE_URL_MALFORMAT, true, Kelvra::Support::DIAG_GENERAL_ERROR},
        StateCase{"UnreadableCaFile", CURLE_SSL_CACERT_BADFILE, true, Kelvra::Support::DIAG_GENERAL_ERROR}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.m_name); });

TEST(TransferFailureTest, TheCallsOwnEndExplainsACutTransfer)
{
    std::atomic<bool> cancelled(true);
    CallLimits limits;
    limits.m_cancel = &cancelled;
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED,
              CatchError([&] { TransferFailure::RaiseTransfer(CURLE_ABORTED_BY_CALLBACK, "", "", limits); }).m_state);
    // A time-out of libcurl's at the call's deadline is the application's time limit.
    const CallLimits connection = CallLimits().Within(TimeLimit::CONNECTION, 1);
    CallLimits due = connection;
    due.m_deadline = std::chrono::steady_clock::now();
    const Kelvra::Testing::CaughtError expired =
        CatchError([&] { TransferFailure::RaiseTransfer(CURLE_OPERATION_TIMEDOUT, "", "", due); });
    EXPECT_EQ("ZTimeoutExpired", expired.m_key);
    EXPECT_EQ(Kelvra::Support::DIAG_CONN_TIMEOUT_EXPIRED, expired.m_state);
    EXPECT_NE(std::string::npos, expired.Parameter(0).find("SQL_ATTR_CONNECTION_TIMEOUT")) << expired;
    // Well before it, libcurl's own limit spoke.
    EXPECT_EQ("ZRequestTimedOut",
              CatchError([&] { TransferFailure::RaiseTransfer(CURLE_OPERATION_TIMEDOUT, "", "", connection); }).m_key);
}

TEST(TransferFailureTest, ShownUrlsCarryNoCredentialsNorQuery)
{
    EXPECT_EQ("https://***@api.example.com/api/v1.2/about",
              TransferFailure::ShownUrl("https://user:secret@api.example.com/api/v1.2/about?token=x#y"));
    EXPECT_EQ("http://127.0.0.1:1/", TransferFailure::ShownUrl("http://127.0.0.1:1/"));
}

} // namespace
