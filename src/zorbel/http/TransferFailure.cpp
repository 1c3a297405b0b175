#include "zorbel/http/TransferFailure.h"

#include "support/security/UrlSafety.h"
#include "support/threads/ThreadRegistry.h"
#include "zorbel/ZErrors.h"

#include <curl/curl.h>

namespace zorbel {

using Kelvra::Support::DiagState;

namespace {

const char* LimitName(TimeLimit limit)
{
    switch (limit)
    {
    case TimeLimit::LOGIN:
        return "login time-out (SQL_ATTR_LOGIN_TIMEOUT)";
    case TimeLimit::CONNECTION:
        return "connection time-out (SQL_ATTR_CONNECTION_TIMEOUT)";
    case TimeLimit::QUERY:
        return "query time-out (SQL_ATTR_QUERY_TIMEOUT)";
    case TimeLimit::REQUEST:
    case TimeLimit::NONE:
    default:
        return "time allowed for one request and its retries (the driver setting RequestTimeout, longer for a "
               "range of a result file)";
    }
}

} // namespace

void TransferFailure::RaiseExpired(const CallLimits& limits)
{
    ZErrors::Raise(limits.m_limit == TimeLimit::CONNECTION ? Kelvra::Support::DIAG_CONN_TIMEOUT_EXPIRED
                                                           : Kelvra::Support::DIAG_TIMEOUT_EXPIRED,
                   "ZTimeoutExpired", {LimitName(limits.m_limit), std::to_string(limits.m_seconds)});
}

void TransferFailure::RaiseCancelled()
{
    ZErrors::RaiseCancelled(Kelvra::Support::DIAG_OPERATION_CANCELED, "ZRequestCancelled", {});
}

void TransferFailure::CheckCall(const CallLimits& limits, bool abortable)
{
    // Once the process is ending no request goes out, not even one that a
    // cancel may not stop.
    if ((abortable && limits.Cancelled()) || Kelvra::Support::ThreadRegistry::Stopping())
    {
        RaiseCancelled();
    }
    if (limits.Expired())
    {
        RaiseExpired(limits);
    }
}

bool TransferFailure::EndedByTheCall(int code, const CallLimits& limits)
{
    if (code == CURLE_ABORTED_BY_CALLBACK && limits.Cancelled())
    {
        return true;
    }
    // libcurl's timer, set to the time left, may fire a moment before the
    // deadline by the call's clock.
    const long long SLACK_MS = 100;
    return (code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_OPERATION_TIMEDOUT) && limits.HasDeadline() &&
           limits.RemainingMs() <= SLACK_MS;
}

void TransferFailure::RaiseTransfer(int code, const std::string& detail, const std::string& url,
                                    const CallLimits& limits)
{
    // The call's own end explains a transfer that was cut short best.
    if (EndedByTheCall(code, limits))
    {
        if (limits.Cancelled())
        {
            RaiseCancelled();
        }
        RaiseExpired(limits);
    }
    const DiagState state = TransferState(code, limits);
    if (state == Kelvra::Support::DIAG_TIMEOUT_EXPIRED)
    {
        ZErrors::Raise(state, "ZRequestTimedOut", {ShownUrl(url), detail});
    }
    if (state != Kelvra::Support::DIAG_GENERAL_ERROR)
    {
        ZErrors::Raise(state, "ZServiceUnreachable", {ShownUrl(url), detail});
    }
    ZErrors::Raise(state, "ZCurlErr", {detail});
}

DiagState TransferFailure::TransferState(int code, const CallLimits& limits)
{
    if (code == CURLE_OPERATION_TIMEDOUT)
    {
        return Kelvra::Support::DIAG_TIMEOUT_EXPIRED;
    }
    if (IsUnreachable(code))
    {
        return limits.m_connecting ? Kelvra::Support::DIAG_UNABLE_TO_CONNECT : Kelvra::Support::DIAG_COMM_LINK_FAILURE;
    }
    return Kelvra::Support::DIAG_GENERAL_ERROR;
}

bool TransferFailure::IsTimeout(int code)
{
    return code == CURLE_OPERATION_TIMEDOUT;
}

bool TransferFailure::IsUnreachable(int code)
{
    switch (code)
    {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_HTTP2_STREAM:
    case CURLE_PROXY:
        return true;
    default:
        return false;
    }
}

DiagState TransferFailure::RefusalState(long status)
{
    return status == 401 ? Kelvra::Support::DIAG_INVALID_AUTH_SPEC : Kelvra::Support::DIAG_INVALID;
}

std::string TransferFailure::ShownUrl(const std::string& url)
{
    // A query may carry a signature or a token: the path names the resource.
    const std::string shown = Kelvra::Support::UrlSafety::HideCredentials(url);
    return shown.substr(0, shown.find_first_of("?#"));
}

} // namespace zorbel
