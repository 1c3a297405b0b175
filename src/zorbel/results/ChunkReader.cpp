#include "zorbel/results/ChunkReader.h"

#include "zorbel/http/TransferFailure.h"

#include <chrono>

namespace zorbel {

namespace {

// How often a cursor waiting for the next chunk looks at its call's cancel
// flag and deadline.
const std::chrono::milliseconds TAKE_CHECK_PERIOD(10);

} // namespace

ChunkReader::ChunkReader(const ResultSet& layout, ReadStep read) :
    m_read(std::move(read)),
    m_stop(false),
    m_hasReady(false),
    m_ended(false)
{
    m_ready.CopyLayout(layout);
    m_thread = std::thread(&ChunkReader::Run, this);
}

ChunkReader::~ChunkReader()
{
    Stop();
}

void ChunkReader::Run()
{
    // The reads run for the cursor's later fetches, not for the call that
    // started the thread: no deadline of that call, and a cancel flag of their
    // own, which Stop sets.
    CallLimits limits;
    limits.m_cancel = &m_stop;
    const CallScope scope(limits);
    while (true)
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // One chunk ahead: the next read starts once the cursor took the
            // last one, so that no more than two chunks are held.
            m_changed.wait(lock, [this] { return !m_hasReady || m_stop.load(); });
            if (m_stop.load())
            {
                m_ended = true;
                m_changed.notify_all();
                return;
            }
        }
        bool more = false;
        std::exception_ptr error;
        try
        {
            more = m_read(m_ready);
        }
        catch (...)
        {
            error = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (error != nullptr || !more)
        {
            m_error = error;
            m_ended = true;
            m_changed.notify_all();
            return;
        }
        m_hasReady = true;
        m_changed.notify_all();
    }
}

bool ChunkReader::Take(ResultSet& rows, const CallLimits& limits)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_hasReady && !m_ended)
    {
        TransferFailure::CheckCall(limits, true);
        m_changed.wait_for(lock, TAKE_CHECK_PERIOD);
    }
    if (m_hasReady)
    {
        // The cursor's earlier text goes now, before the next read adds a
        // chunk; its index is the next read's.
        rows.SwapRows(m_ready);
        m_ready.ClearRows();
        m_hasReady = false;
        m_changed.notify_all();
        return true;
    }
    if (m_error != nullptr)
    {
        std::rethrow_exception(m_error);
    }
    return false;
}

bool ChunkReader::IsDone()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_ended && !m_hasReady;
}

void ChunkReader::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop.store(true);
        m_changed.notify_all();
    }
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

} // namespace zorbel
