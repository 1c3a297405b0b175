#include "support/threads/ThreadRegistry.h"

#include "support/threads/ForkRegistration.h"

#include <errno.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

namespace Kelvra {
namespace Support {

/// Under the registry's lock, but for the thread itself, which only its
/// joiner touches.
struct ThreadRegistry::Joinable::State
{
    std::thread m_thread;
    pid_t m_process = 0;
    /// The body has left (its Member is counted out).
    bool m_left = false;
    /// Joined, or claimed by the owner's Join.
    bool m_claimed = false;
};

namespace {

// Plain flags of static storage: they are never destroyed, so a thread or an
// exit handler may read them at any time.
std::atomic<bool> s_registryStopping(false);
std::atomic<void (*)()> s_threadEndHook(nullptr);
std::atomic<bool> s_exitHandlerInstalled(false);

timespec DeadlineAfter(std::chrono::milliseconds duration)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long nanoseconds = static_cast<long long>(now.tv_nsec) +
                                  static_cast<long long>(duration.count() % 1000) * 1000000LL;
    timespec deadline;
    deadline.tv_sec = now.tv_sec + static_cast<time_t>(duration.count() / 1000 + nanoseconds / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
    return deadline;
}

// The registry's state, made as the library loads and never freed: the
// process's exit handlers, and a host's that run after the library's static
// objects are gone, still find it.
struct RegistryState : private IForkListener
{
    pthread_mutex_t m_lock;
    /// Broadcast when a member leaves.
    pthread_cond_t m_left;
    /// Broadcast when the end of the process begins.
    pthread_cond_t m_stopped;
    struct MemberEntry
    {
        const ThreadRegistry::Member* m_member;
        pid_t m_process;
        pthread_t m_thread;
    };
    std::vector<MemberEntry> m_members;
    std::vector<ThreadRegistry::Stopper*> m_stoppers;
    /// The Joinables' threads that nobody has claimed to join yet.
    std::vector<ThreadRegistry::Joinable::State*> m_joinables;
    // Whichever thread held the lock in the parent, the child finds it free;
    // a condition's waiters of the parent are not the child's. Last: the
    // state is whole before a fork can reach it.
    ForkRegistration m_forks;

    RegistryState() : m_forks(FORK_RANK_THREADS, *this)
    {
        pthread_mutex_init(&m_lock, nullptr);
        InitializeConditions();
        // Room for a good many threads, so that counting one in seldom
        // allocates.
        m_members.reserve(64);
        m_stoppers.reserve(64);
        m_joinables.reserve(64);
    }

    void InitializeConditions()
    {
        pthread_condattr_t attributes;
        pthread_condattr_init(&attributes);
        pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
        pthread_cond_init(&m_left, &attributes);
        pthread_cond_init(&m_stopped, &attributes);
        pthread_condattr_destroy(&attributes);
    }

    /// Under the lock: the members of this process other than the caller.
    size_t CountOthers() const
    {
        const pid_t process = getpid();
        const pthread_t self = pthread_self();
        size_t count = 0;
        for (const MemberEntry& member : m_members)
        {
            count += member.m_process == process && !pthread_equal(member.m_thread, self);
        }
        return count;
    }

    void Unregister(ThreadRegistry::Joinable::State* joinable)
    {
        for (size_t i = 0; i < m_joinables.size(); ++i)
        {
            if (m_joinables[i] == joinable)
            {
                m_joinables.erase(m_joinables.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void PrepareFork() override { pthread_mutex_lock(&m_lock); }
    void AfterForkInParent() override { pthread_mutex_unlock(&m_lock); }
    void AfterForkInChild() override
    {
        // The forking thread took the lock before the fork and is the child's
        // one thread: it may release it.
        InitializeConditions();
        pthread_mutex_unlock(&m_lock);
    }
};

RegistryState& TheRegistry()
{
    static RegistryState* const state = new RegistryState();
    return *state;
}

// Made as the library loads, holding no lock: the registry's fork listener
// is registered by a thread that holds none of a later rank.
const RegistryState& s_registryAtLoad = TheRegistry();

class RegistryLock
{
public:
    explicit RegistryLock(RegistryState& state) : m_state(state) { pthread_mutex_lock(&m_state.m_lock); }
    ~RegistryLock() { pthread_mutex_unlock(&m_state.m_lock); }

    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

private:
    RegistryState& m_state;
};

void StopAllAtExit()
{
    ThreadRegistry::StopAll(ThreadRegistry::EXIT_BOUND);
}

} // namespace

constexpr std::chrono::milliseconds ThreadRegistry::EXIT_BOUND;

ThreadRegistry::Member::Member() : Member(nullptr)
{
}

ThreadRegistry::Member::Member(bool* left) : m_process(getpid()), m_thread(pthread_self()), m_left(left)
{
    RegistryState& state = TheRegistry();
    RegistryLock lock(state);
    state.m_members.push_back(RegistryState::MemberEntry{this, m_process, m_thread});
}

ThreadRegistry::Member::~Member()
{
    if (void (*hook)() = s_threadEndHook.load())
    {
        hook();
    }
    RegistryState& state = TheRegistry();
    RegistryLock lock(state);
    for (size_t i = 0; i < state.m_members.size(); ++i)
    {
        // A forked child's thread may run on the stack of one of the parent's
        // (glibc hands the parent's stacks out again), whose entry, of the
        // parent's process, the child keeps.
        if (state.m_members[i].m_member == this && state.m_members[i].m_process == m_process)
        {
            state.m_members.erase(state.m_members.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (m_left != nullptr)
    {
        *m_left = true;
    }
    pthread_cond_broadcast(&state.m_left);
}

ThreadRegistry::Joinable::Joinable()
{
}

ThreadRegistry::Joinable::Joinable(std::function<void()> body) : m_state(std::make_shared<State>())
{
    m_state->m_process = getpid();
    RegistryState& registry = TheRegistry();
    RegistryLock lock(registry);
    // The thread keeps the state alive until its last step; it counts itself
    // out (under this lock) only once it is past it.
    std::shared_ptr<State> state = m_state;
    m_state->m_thread = std::thread([state, body] {
        const Member member(&state->m_left);
        body();
    });
    registry.m_joinables.push_back(m_state.get());
}

ThreadRegistry::Joinable::~Joinable()
{
    Join();
}

ThreadRegistry::Joinable::Joinable(Joinable&& other) noexcept : m_state(std::move(other.m_state))
{
}

void ThreadRegistry::Joinable::Join()
{
    if (m_state == nullptr || !m_state->m_thread.joinable())
    {
        return;
    }
    {
        RegistryState& registry = TheRegistry();
        RegistryLock lock(registry);
        registry.Unregister(m_state.get());
        if (m_state->m_claimed)
        {
            return; // joined at the end of the process, or by an earlier Join
        }
        m_state->m_claimed = true;
    }
    if (m_state->m_process != getpid())
    {
        // A parent's thread, which this forked child does not have.
        m_state->m_thread.detach();
        return;
    }
    m_state->m_thread.join();
}

ThreadRegistry::Stopper::Stopper(std::function<void()> wake) : m_wake(std::move(wake)), m_process(getpid())
{
    RegistryState& state = TheRegistry();
    RegistryLock lock(state);
    state.m_stoppers.push_back(this);
}

ThreadRegistry::Stopper::~Stopper()
{
    RegistryState& state = TheRegistry();
    RegistryLock lock(state);
    for (size_t i = 0; i < state.m_stoppers.size(); ++i)
    {
        if (state.m_stoppers[i] == this)
        {
            state.m_stoppers.erase(state.m_stoppers.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void ThreadRegistry::Stopper::FollowIntoForkedChild()
{
    // The registry's lock is the forking thread's until the child's fork
    // handlers are done: the child's one thread writes alone.
    m_process = getpid();
}

bool ThreadRegistry::Stopping()
{
    return s_registryStopping.load(std::memory_order_acquire);
}

bool ThreadRegistry::StopAll(std::chrono::milliseconds bound)
{
    RegistryState& state = TheRegistry();
    const timespec deadline = DeadlineAfter(bound);
    RegistryLock lock(state);
    s_registryStopping.store(true, std::memory_order_release);
    pthread_cond_broadcast(&state.m_stopped);
    const pid_t process = getpid();
    for (Stopper* stopper : state.m_stoppers)
    {
        if (stopper->m_process != process)
        {
            continue; // a parent's object: its threads are not this process's
        }
        try
        {
            stopper->m_wake();
        }
        catch (...)
        {
            // The end of the process goes on; that object's threads are
            // waited for like the others.
        }
    }
    while (state.CountOthers() != 0)
    {
        if (pthread_cond_timedwait(&state.m_left, &state.m_lock, &deadline) == ETIMEDOUT)
        {
            break;
        }
    }
    // The threads that have left run no more of the driver's code: joining
    // them takes no time, and they never outlive the process's own handlers.
    std::vector<Joinable::State*> kept;
    for (Joinable::State* joinable : state.m_joinables)
    {
        if (joinable->m_process == process && joinable->m_left && !joinable->m_claimed)
        {
            joinable->m_claimed = true;
            joinable->m_thread.join();
        }
        else
        {
            kept.push_back(joinable);
        }
    }
    state.m_joinables.swap(kept);
    return state.CountOthers() == 0;
}

void ThreadRegistry::StopAtExit()
{
    if (!s_exitHandlerInstalled.exchange(true))
    {
        atexit(&StopAllAtExit);
    }
}

void ThreadRegistry::SetThreadEndHook(void (*hook)())
{
    s_threadEndHook.store(hook);
}

bool ThreadRegistry::Sleep(std::chrono::milliseconds duration)
{
    RegistryState& state = TheRegistry();
    const timespec deadline = DeadlineAfter(duration);
    RegistryLock lock(state);
    while (!Stopping())
    {
        if (pthread_cond_timedwait(&state.m_stopped, &state.m_lock, &deadline) == ETIMEDOUT)
        {
            break;
        }
    }
    return !Stopping();
}

size_t ThreadRegistry::CountLive()
{
    RegistryState& state = TheRegistry();
    RegistryLock lock(state);
    const pid_t process = getpid();
    size_t count = 0;
    for (const RegistryState::MemberEntry& member : state.m_members)
    {
        count += member.m_process == process;
    }
    return count;
}

} // namespace Support
} // namespace Kelvra
