#ifndef ZORBEL_STORAGE_ORACLE_RESTRESPONSE_H
#define ZORBEL_STORAGE_ORACLE_RESTRESPONSE_H

#include <cstdint>
#include <map>
#include <string>

namespace RestAction {

/// What one object-store request returns. No error is raised for a failed
/// request: the status tells, and the caller judges it.
struct Response
{
    /// A transfer that timed out (whole request, connect or low-speed limit).
    static constexpr int32_t STATUS_TIMEOUT = 28;
    /// A transfer that failed for any other reason.
    static constexpr int32_t STATUS_FAILED = -1;

    /// The HTTP status, or STATUS_TIMEOUT / STATUS_FAILED.
    int32_t status = 0;
    /// The reply body, or "Operation Timeout." / "Failed to query.".
    std::string body;
    /// The reply's header lines, names and values trimmed; the status line is
    /// a name with the value "present".
    std::map<std::string, std::string> headers;
    /// The request's body sink took the body (none of it is in `body`).
    bool sunk = false;
    /// The sink asked for no more bytes: the transfer ended there.
    bool sinkStopped = false;

    /// The value of a header, its name compared without regard to case (HTTP
    /// names are case-insensitive); null when the reply has none.
    const std::string* Header(const std::string& name) const;
};

} // namespace RestAction

#endif
