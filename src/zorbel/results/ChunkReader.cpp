#include "zorbel/results/ChunkReader.h"

#include "zorbel/http/TransferFailure.h"

#include <chrono>

namespace zorbel {

namespace {

// How often a cursor waiting for the next chunk looks at its call's cancel
// flag and deadline.
const std::chrono::milliseconds TAKE_CHECK_PERIOD(10);

} // namespace

ChunkReader::ChunkReader(ReadStep read) :
    m_read(std::move(read)),
    m_stop(false),
    m_hasReady(false),
    m_ended(false),
    m_complete(false),
    m_exitStopper([this] { RequestStop(); }),
    m_thread([this] { Run(); })
{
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
    bool more = true;
    std::exception_ptr error;
    // A reader made once the process is ending reads nothing: its stopper
    // came too late to be woken.
    while (more && !m_stop.load() && !Kelvra::Support::ThreadRegistry::Stopping())
    {
        try
        {
            more = m_read(*this);
        }
        catch (...)
        {
            error = std::current_exception();
            break;
        }
    }
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A read given up by Stop is no error of the rows: nobody takes them.
    m_error = m_stop.load() ? nullptr : error;
    m_complete = !more && error == nullptr && !Kelvra::Support::ThreadRegistry::Stopping();
    m_ended = true;
    m_changed.notify_all();
}

bool ChunkReader::Hand(ResultSet& rows, std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const std::chrono::steady_clock::time_point until = std::chrono::steady_clock::now() + wait;
    while (m_hasReady && !m_stop.load())
    {
        if (wait.count() < 0)
        {
            m_changed.wait(lock);
        }
        else if (m_changed.wait_until(lock, until) == std::cv_status::timeout && m_hasReady)
        {
            return false;
        }
    }
    if (m_stop.load())
    {
        lock.unlock();
        TransferFailure::RaiseCancelled();
    }
    m_ready.SwapRows(rows);
    m_hasReady = true;
    m_changed.notify_all();
    return true;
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
        // The cursor's earlier text goes now, before the next piece comes;
        // its index is the next piece's.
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
    if (!m_complete)
    {
        // Stopped before the end of the rows (the process is ending): the
        // rows read are not the whole result.
        lock.unlock();
        TransferFailure::RaiseCancelled();
    }
    return false;
}

bool ChunkReader::IsDone()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_ended && !m_hasReady;
}

void ChunkReader::RequestStop()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop.store(true);
    m_changed.notify_all();
}

void ChunkReader::Stop()
{
    RequestStop();
    m_thread.Join();
}

} // namespace zorbel
