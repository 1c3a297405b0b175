#include "zorbel/http/TransferBounds.h"

#include "support/threads/ThreadRegistry.h"
#include "zorbel/ZErrors.h"
#include "zorbel/http/TransferFailure.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

namespace zorbel {

namespace {

// libcurl asks at least once a second, also while nothing arrives.
int OnProgress(void* bounds, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const TransferBounds*>(bounds)->GivesUp() ? 1 : 0;
}

void Check(CURLcode code)
{
    if (code != CURLE_OK)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlErr", {curl_easy_strerror(code)});
    }
}

} // namespace

TransferBounds::TransferBounds(const HttpSettings& http, uint64_t expectedBytes, bool abortable) :
    m_limits(CallScope::Current()),
    m_abortable(abortable),
    m_timeoutMs(static_cast<long long>(http.RequestSeconds(expectedBytes)) * 1000)
{
    if (m_limits.HasDeadline())
    {
        // At least a millisecond: 0 would mean no limit to libcurl.
        m_timeoutMs = std::max(1LL, std::min(m_timeoutMs, m_limits.RemainingMs()));
    }
}

void TransferBounds::CheckStart() const
{
    TransferFailure::CheckCall(m_limits, m_abortable);
}

void TransferBounds::Apply(CURL* handle) const
{
    Check(curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeoutMs)));
    Check(curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress));
    Check(curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this));
    Check(curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L));
}

bool TransferBounds::GivesUp() const
{
    // The end of the process gives up even a request that a cancel may not:
    // the TLS library it runs on is torn down next.
    return (m_abortable && m_limits.Cancelled()) || m_limits.Expired() || Kelvra::Support::ThreadRegistry::Stopping();
}

bool TransferBounds::EndsTheCall(int code) const
{
    return TransferFailure::EndedByTheCall(code, Effective());
}

void TransferBounds::RaiseFailure(int code, const std::string& detail, const std::string& url) const
{
    TransferFailure::RaiseTransfer(code, detail, url, Effective());
}

CallLimits TransferBounds::Effective() const
{
    CallLimits limits = m_limits;
    if (!m_abortable)
    {
        limits.m_cancel = nullptr;
    }
    return limits;
}

uint64_t TransferBounds::RangeLength(const std::string& text)
{
    const size_t bytes = text.find("bytes=");
    if (bytes == std::string::npos)
    {
        return 0;
    }
    const char* cursor = text.c_str() + bytes + 6;
    char* end = nullptr;
    const unsigned long long first = std::strtoull(cursor, &end, 10);
    if (end == cursor || *end != '-')
    {
        return 0;
    }
    cursor = end + 1;
    const unsigned long long last = std::strtoull(cursor, &end, 10);
    if (end == cursor || last < first)
    {
        return 0;
    }
    return last - first + 1;
}

} // namespace zorbel
