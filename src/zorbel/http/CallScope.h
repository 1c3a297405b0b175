#ifndef ZORBEL_HTTP_CALLSCOPE_H
#define ZORBEL_HTTP_CALLSCOPE_H

#include <atomic>
#include <chrono>
#include <cstdint>

namespace zorbel {

/// Whose time limit a deadline is: it decides the state and the words of its
/// expiry (TransferFailure).
enum class TimeLimit
{
    NONE,
    /// SQL_ATTR_LOGIN_TIMEOUT: a connect (HYT00).
    LOGIN,
    /// SQL_ATTR_CONNECTION_TIMEOUT: a call other than a connect or a query (HYT01).
    CONNECTION,
    /// SQL_ATTR_QUERY_TIMEOUT: the execution of a statement (HYT00).
    QUERY,
    /// The driver's "RequestTimeout": one request and its retries together (HYT00).
    REQUEST
};

/// What bounds the driver call that runs on a thread: a deadline, when a time
/// limit is set, with the limit it stands for; the statement's cancel flag,
/// when the call can be cancelled; and whether the call is a connect (a
/// service that cannot be reached is 08001 then, 08S01 afterwards). Every
/// request of the call obeys them (Utils, StoreTransfer).
struct CallLimits
{
    TimeLimit m_limit = TimeLimit::NONE;
    /// The limit as it was given, for the message of its expiry.
    uint64_t m_seconds = 0;
    /// Valid unless m_limit is NONE.
    std::chrono::steady_clock::time_point m_deadline;
    /// Set once the call is cancelled; null when it cannot be. Not owned.
    const std::atomic<bool>* m_cancel = nullptr;
    bool m_connecting = false;

    bool HasDeadline() const { return m_limit != TimeLimit::NONE; }
    /// Milliseconds until the deadline, never below 0; only with a deadline.
    long long RemainingMs() const;
    bool Expired() const;
    /// The call was cancelled, or the process is ending (ThreadRegistry):
    /// every call is then given up.
    bool Cancelled() const;
    /// These limits, with a deadline `seconds` from now (of `limit`) when that
    /// comes before the one they have; 0 seconds adds none.
    CallLimits Within(TimeLimit limit, uint64_t seconds) const;
};

/// Installs limits for the calling thread while the scope lives, and puts the
/// ones before it back when it ends. Scopes nest on one thread's stack; a
/// thread that works for a call (a streaming query's poller, a metadata
/// loader) opens a scope with a copy of the call's limits.
class CallScope
{
public:
    /// The current limits, narrowed by a deadline `seconds` from now (0: none).
    CallScope(TimeLimit limit, uint64_t seconds);
    /// Exactly these limits: CallLimits() gives a request only the driver's
    /// own bounds (the kill of a command whose time ran out).
    explicit CallScope(const CallLimits& limits);
    ~CallScope();

    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    /// The innermost scope's limits on this thread; none outside every scope.
    static const CallLimits& Current();

private:
    CallLimits m_limits;
    const CallLimits* m_previous;
};

} // namespace zorbel

#endif
