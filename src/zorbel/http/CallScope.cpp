#include "zorbel/http/CallScope.h"

#include "support/threads/ThreadRegistry.h"

namespace zorbel {

namespace {

thread_local const CallLimits* t_current = nullptr;

} // namespace

long long CallLimits::RemainingMs() const
{
    const long long left =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? left : 0;
}

bool CallLimits::Expired() const
{
    return HasDeadline() && std::chrono::steady_clock::now() >= m_deadline;
}

bool CallLimits::Cancelled() const
{
    return (m_cancel != nullptr && m_cancel->load()) || Kelvra::Support::ThreadRegistry::Stopping();
}

CallLimits CallLimits::Within(TimeLimit limit, uint64_t seconds) const
{
    CallLimits narrowed = *this;
    if (seconds == 0 || limit == TimeLimit::NONE)
    {
        return narrowed;
    }
    const std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<long long>(seconds));
    if (!HasDeadline() || deadline < m_deadline)
    {
        narrowed.m_limit = limit;
        narrowed.m_seconds = seconds;
        narrowed.m_deadline = deadline;
    }
    return narrowed;
}

CallScope::CallScope(TimeLimit limit, uint64_t seconds) :
    m_limits(Current().Within(limit, seconds)),
    m_previous(t_current)
{
    t_current = &m_limits;
}

CallScope::CallScope(const CallLimits& limits) : m_limits(limits), m_previous(t_current)
{
    t_current = &m_limits;
}

CallScope::~CallScope()
{
    t_current = m_previous;
}

const CallLimits& CallScope::Current()
{
    static const CallLimits none;
    return t_current != nullptr ? *t_current : none;
}

} // namespace zorbel
