#ifndef ZORBEL_REST_TRANSFERFAILURE_H
#define ZORBEL_REST_TRANSFERFAILURE_H

#include "support/exceptions/DiagState.h"
#include "zorbel/rest/CallScope.h"

#include <string>

namespace zorbel {

/// The one place that decides which SQLSTATE a failed request reports, for
/// the service and the object stores alike, so that an application's retry
/// logic can act on the class of the failure:
///
/// | failure                                                  | state            |
/// |----------------------------------------------------------|------------------|
/// | the call's time limit expired (login, query, request)    | HYT00            |
/// | SQL_ATTR_CONNECTION_TIMEOUT expired                      | HYT01            |
/// | a request ran past the driver's own bounds               | HYT00            |
/// | the call was cancelled                                   | HY008            |
/// | no connection: refused, unknown host, TLS, proxy, reset  | 08001 in a connect, 08S01 after |
/// | the service refused the API token (HTTP 401)             | 28000            |
/// | any other transfer failure                               | HY000            |
///
/// The service's own error replies and replies that are not the service's
/// stay "ZServerError" (Utils::ParseJsonReply).
class TransferFailure
{
public:
    /// HYT00, or HYT01 for the connection time-out, naming the limit that expired.
    [[noreturn]] static void RaiseExpired(const CallLimits& limits);
    /// HY008: the call was cancelled while it waited for a reply.
    [[noreturn]] static void RaiseCancelled();
    /// Raises when the call's time ran out or (for a request that may be
    /// given up) it was cancelled: checked before a request goes out.
    static void CheckCall(const CallLimits& limits, bool abortable);
    /// True when libcurl ended the transfer with `code` because the call was
    /// cancelled or its deadline came.
    static bool EndedByTheCall(int code, const CallLimits& limits);
    /// The state of a transfer that libcurl ended with `code`, under
    /// `limits`, when the call itself goes on (a store names its own error).
    static Kelvra::Support::DiagState TransferState(int code, const CallLimits& limits);
    /// The error of a transfer that libcurl ended with `code` (its text in
    /// `detail`), to `url`, under `limits`.
    [[noreturn]] static void RaiseTransfer(int code, const std::string& detail, const std::string& url,
                                           const CallLimits& limits);
    /// True for the libcurl codes of a service that cannot be reached or
    /// spoken to (connection refused or reset, unknown host, TLS, proxy).
    static bool IsUnreachable(int code);
    /// The state of an HTTP status that refuses the caller (401: 28000), or
    /// DIAG_INVALID when the status is no such refusal.
    static Kelvra::Support::DiagState RefusalState(long status);
    /// The URL as a message may show it: its credentials masked, without
    /// query and fragment.
    static std::string ShownUrl(const std::string& url);
};

} // namespace zorbel

#endif
