#ifndef ZORBEL_REST_TRANSFERBOUNDS_H
#define ZORBEL_REST_TRANSFERBOUNDS_H

#include "zorbel/rest/CallScope.h"
#include "zorbel/rest/HttpSettings.h"

#include <cstdint>
#include <string>

typedef void CURL;

namespace zorbel {

/// The limits of one request over libcurl, fixed when it starts: it may take
/// the driver's request time (longer for a ranged read: HttpSettings::
/// RequestSeconds), never past the deadline of the calling thread's call
/// (CallScope), and it is given up as soon as the call is cancelled, unless
/// it must not be (a command's submission, whose id has to come back; a kill).
/// The connect time-out and the low-speed limit are the transport's
/// (Utils::SetTransportOptions). Lives on the stack of the request.
class TransferBounds
{
public:
    /// expectedBytes: the length of a ranged read; 0 for any other request.
    TransferBounds(const HttpSettings& http, uint64_t expectedBytes, bool abortable);

    /// Raises when the call's time ran out or it was cancelled: nothing is sent.
    void CheckStart() const;
    /// Sets the overall time-out and the check that gives the transfer up on
    /// a cancel. These bounds must outlive the transfer.
    void Apply(CURL* handle) const;
    /// The error of a transfer that libcurl ended with `code` (TransferFailure).
    [[noreturn]] void RaiseFailure(int code, const std::string& detail, const std::string& url) const;
    /// True when the transfer ended because the call's time ran out or it was
    /// cancelled: retrying it would only fail again.
    bool EndsTheCall(int code) const;
    /// True once the call is cancelled (for a request that may be given up)
    /// or its deadline has passed; libcurl's progress check asks it.
    bool GivesUp() const;
    /// The overall time-out the transfer gets, in milliseconds.
    long long TimeoutMs() const { return m_timeoutMs; }

    /// The length of a byte range "bytes=first-last" (a header's value, or the
    /// whole header line); 0 when the text is no such range.
    static uint64_t RangeLength(const std::string& text);

private:
    /// The call's limits as this request sees them: without the cancel when
    /// it may not be given up.
    CallLimits Effective() const;

    CallLimits m_limits;
    bool m_abortable;
    long long m_timeoutMs;
};

} // namespace zorbel

#endif
