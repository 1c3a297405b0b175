#ifndef ZORBEL_RESULTS_CHUNKREADER_H
#define ZORBEL_RESULTS_CHUNKREADER_H

#include "zorbel/http/CallScope.h"
#include "zorbel/results/ResultSet.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zorbel {

/// Reads a result's chunks on a thread of its own, one chunk ahead of the
/// cursor, so that a fetch takes the longer of the download and the
/// conversion rather than both: while the cursor converts chunk N the thread
/// downloads chunk N+1 into the reader's row store and then waits until the
/// cursor takes it (Take swaps the rows over, and the thread reads the next
/// chunk into the cursor's old row store, its text dropped, its index kept).
/// At most two chunks and two indexes are held: the cursor's and the one
/// read ahead.
///
/// A read that fails ends the thread; Take hands over every chunk read before
/// it and then raises the read's error, never an end of the rows.
///
/// Threads: the reader's thread reads and hands over; one other thread (the
/// fetching one) takes, and owns the reader: Stop, or the destructor, ends
/// the thread and joins it. Stop gives the read in flight up (its requests
/// see the reader's own cancel flag) and ends the wait for the cursor; a read
/// blocked elsewhere (a streaming result waiting for files) must be released
/// by its owner first. The lock m_mutex is a leaf on the taking side; the
/// thread holds no lock of its own while it reads.
class ChunkReader
{
public:
    /// Reads the next chunk into the row store given, true when it holds
    /// rows, false at the end; raises when the read fails.
    typedef std::function<bool(ResultSet& rows)> ReadStep;

    /// Starts the thread. `layout` gives the columns and the delimiter of the
    /// row stores the thread reads into. Raises std::system_error when no
    /// thread can be started.
    ChunkReader(const ResultSet& layout, ReadStep read);
    /// Stops and joins the thread.
    ~ChunkReader();

    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    /// Waits until a chunk is read or the reading has ended, and swaps the
    /// chunk's rows into `rows` (the store's earlier rows are dropped); false
    /// at the end of the rows. Raises the read's error once the chunks before
    /// it are taken. The wait raises when `limits` are cancelled or expire
    /// (they are checked every few milliseconds: the cancel flag is a plain
    /// flag that wakes nobody); a chunk being read goes on.
    bool Take(ResultSet& rows, const CallLimits& limits);
    /// True once the thread has ended (at the end of the rows, after an
    /// error, or stopped) and every chunk it read is taken.
    bool IsDone();
    /// Ends the thread and joins it; idempotent.
    void Stop();

private:
    void Run();

    ReadStep m_read;
    /// Set by Stop: the cancel flag of the thread's requests.
    std::atomic<bool> m_stop;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    /// The chunk read ahead: the thread's while m_hasReady is false (it reads
    /// into it without the lock), the cursor's to take once it is true.
    ResultSet m_ready;
    bool m_hasReady;
    /// Under m_mutex: the thread has ended, with m_error when a read failed.
    bool m_ended;
    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace zorbel

#endif
