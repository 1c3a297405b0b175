#ifndef ZORBEL_RESULTS_CHUNKREADER_H
#define ZORBEL_RESULTS_CHUNKREADER_H

#include "zorbel/http/CallScope.h"
#include "zorbel/results/ResultSet.h"
#include "support/threads/ThreadRegistry.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace zorbel {

/// Reads a result's rows on a thread of its own, ahead of the cursor, so
/// that a fetch takes the longer of the download and the conversion rather
/// than both. The thread's read step hands pieces of complete rows over as
/// their bytes arrive (Hand, waiting while the piece before is not taken);
/// the cursor takes them (Take swaps the rows over, and the cursor's old row
/// store, its text dropped, its index kept, is the next piece to fill). At
/// most two pieces and two indexes are held here: the cursor's and the one
/// handed ahead.
///
/// A read that fails ends the thread; Take hands over every piece read before
/// it and then raises the read's error, never an end of the rows. The end of
/// the process (ThreadRegistry) stops the thread as Stop does; a Take after it
/// raises HY008, since the rows did not end.
///
/// Threads: the reader's thread reads and hands over; one other thread (the
/// fetching one) takes, and owns the reader: Stop, or the destructor, ends
/// the thread and joins it (unless the end of the process joined it first).
/// Stop gives the read in flight up (its requests
/// see the reader's own cancel flag, and a Hand waiting raises) and ends the
/// wait for the cursor; a read blocked elsewhere (a streaming result waiting
/// for files) must be released by its owner first. The lock m_mutex is a
/// leaf on both sides; the thread holds no lock of its own while it reads.
class ChunkReader
{
public:
    /// Reads on (a range of a file), handing its rows over with Hand; false
    /// at the end of the rows. Raises when the read fails.
    typedef std::function<bool(ChunkReader& reader)> ReadStep;

    /// Starts the thread, which runs the step until the end. Raises
    /// std::system_error when no thread can be started.
    explicit ChunkReader(ReadStep read);
    /// Stops and joins the thread.
    ~ChunkReader();

    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    /// Waits until a piece is handed or the reading has ended, and swaps the
    /// piece's rows into `rows` (the store's earlier rows are dropped); false
    /// at the end of the rows. Raises the read's error once the pieces before
    /// it are taken. The wait raises when `limits` are cancelled or expire
    /// (they are checked every few milliseconds: the cancel flag is a plain
    /// flag that wakes nobody); the read goes on.
    bool Take(ResultSet& rows, const CallLimits& limits);
    /// The reader's thread: swaps the rows of `rows` (a piece with rows) into
    /// the place of the piece for the cursor once the one before is taken,
    /// and wakes the cursor; `rows` then holds an empty row store to fill
    /// next. Waits at most `wait` (forever when negative) and returns false
    /// when it ran out; raises (HY008) once the reader is stopped.
    bool Hand(ResultSet& rows, std::chrono::milliseconds wait);
    /// True once the thread has ended (at the end of the rows, after an
    /// error, or stopped) and every piece it handed is taken.
    bool IsDone();
    /// Ends the thread and joins it; idempotent.
    void Stop();

private:
    void Run();
    /// Sets the stop and wakes both sides; the thread is not joined.
    void RequestStop();

    ReadStep m_read;
    /// Set by Stop: the cancel flag of the thread's requests.
    std::atomic<bool> m_stop;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    /// The piece for the cursor, under m_mutex: the cursor's to take once
    /// m_hasReady is true.
    ResultSet m_ready;
    bool m_hasReady;
    /// Under m_mutex: the thread has ended, with m_error when a read failed.
    bool m_ended;
    /// Under m_mutex: the read step said the rows ended.
    bool m_complete;
    std::exception_ptr m_error;
    /// Registered before the thread starts, unregistered after it is joined.
    Kelvra::Support::ThreadRegistry::Stopper m_exitStopper;
    /// Started last, once every member above is ready.
    Kelvra::Support::ThreadRegistry::Joinable m_thread;
};

} // namespace zorbel

#endif
