#ifndef KELVRA_SUPPORT_THREADREGISTRY_H
#define KELVRA_SUPPORT_THREADREGISTRY_H

#include <pthread.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>

namespace Kelvra {
namespace Support {

/// The threads the driver starts, and their end with the process. The driver
/// lives in its host's process: when the host calls exit(), the libraries it
/// uses tear their state down in their exit handlers (OpenSSL frees its locks
/// and tables) while the driver's threads would read on into that state. So
/// the process's end stops them first: StopAll sets the process-wide stop,
/// asks every registered stopper to wake what it owns, and waits, within a
/// bound, until every thread of the driver has left. From then on a request
/// is refused before it is made and every wait of the driver's ends (the
/// stop reads as a cancel), so a host's own exit handler that runs later and
/// frees its handles finds no thread at work and makes no request.
///
/// Each thread of the driver counts itself in with a Member as its first
/// object (a Joinable does it for the threads it starts); an object whose
/// threads wait on something of its own registers a Stopper that wakes them.
/// All of them record the process that made them: a forked child has none of
/// its parent's threads, and waits for, wakes and joins only its own.
///
/// The registry's lock is a leaf: a stopper runs under it and takes only the
/// lock of its own object, which is never held while the registry is
/// entered. Stopping() reads no lock.
class ThreadRegistry
{
public:
    /// Counts the calling thread in while it lives: the first object of the
    /// body of every thread the driver starts.
    class Member
    {
    public:
        Member();
        /// Runs the thread-end hook, then counts the thread out.
        ~Member();

        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        friend class ThreadRegistry;
        /// A Joinable's thread: `left` is set as it is counted out.
        explicit Member(bool* left);

        pid_t m_process;
        pthread_t m_thread;
        bool* m_left;
    };

    /// A joinable thread of the driver, counted in for its whole run: joined
    /// by its owner (Join, or the destructor), or by the end of the process
    /// once the thread has left, whichever comes first; the other then has
    /// nothing to do. A forked child's copy of a parent's Joinable names a
    /// thread the child does not have: it is let go, never waited for.
    class Joinable
    {
    public:
        /// No thread.
        Joinable();
        /// Starts `body` on a new thread; raises std::system_error when no
        /// thread can be started.
        explicit Joinable(std::function<void()> body);
        /// Join().
        ~Joinable();
        Joinable(Joinable&& other) noexcept;
        Joinable& operator=(Joinable&& other) = delete;
        Joinable(const Joinable&) = delete;
        Joinable& operator=(const Joinable&) = delete;

        /// Waits until the thread has ended (at once when the end of the
        /// process joined it); idempotent.
        void Join();

        struct State;

    private:
        std::shared_ptr<State> m_state;
    };

    /// While it lives, `wake` is called once when the process's end begins
    /// (under the registry's lock: it must not block, nor enter the
    /// registry). The object that owns the threads keeps it as a member.
    class Stopper
    {
    public:
        explicit Stopper(std::function<void()> wake);
        ~Stopper();

        /// In a forked child that goes on with the object (the process's
        /// thread pool), whose threads there are the child's own: the end of
        /// the child wakes them too. Called by the child's one thread, from
        /// a fork handler.
        void FollowIntoForkedChild();

        Stopper(const Stopper&) = delete;
        Stopper& operator=(const Stopper&) = delete;

    private:
        friend class ThreadRegistry;
        std::function<void()> m_wake;
        pid_t m_process;
    };

    /// How long the end of the process waits for the driver's threads.
    static constexpr std::chrono::milliseconds EXIT_BOUND{5000};

    /// True once the end of this process has begun.
    static bool Stopping();

    /// Begins the end: sets the stop, wakes every stopper of this process,
    /// waits up to `bound` until no thread of this process (other than the
    /// caller) is counted in, and joins every Joinable's thread that has left.
    /// False when some were still there.
    static bool StopAll(std::chrono::milliseconds bound);

    /// Registers StopAll(EXIT_BOUND) as an exit handler of the process, once.
    /// Exit handlers run in the reverse order of their registration: call it
    /// after the libraries whose exit handlers the threads must not outrun
    /// (libcurl's TLS library) have registered theirs.
    static void StopAtExit();

    /// The function each Member calls as its thread leaves, before it is
    /// counted out: a library's per-thread state is released then, never
    /// beside that library's own exit handler.
    static void SetThreadEndHook(void (*hook)());

    /// Sleeps for `duration`, less when the end of the process begins: false
    /// then.
    static bool Sleep(std::chrono::milliseconds duration);

    /// The threads of this process counted in now.
    static size_t CountLive();
};

} // namespace Support
} // namespace Kelvra

#endif
