#ifndef ZORBEL_RESULTS_GUARDEDFLAG_H
#define ZORBEL_RESULTS_GUARDEDFLAG_H

#include <mutex>

namespace zorbel {

/// A flag read and written under a mutex of its own, shared between the
/// fetching thread and a streaming query's polling and listing threads. Its
/// lock is a leaf: nothing else is locked while it is held.
class GuardedFlag
{
public:
    GuardedFlag() : m_value(false) {}

    bool Get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    void Set(bool value = true)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = value;
    }

private:
    mutable std::mutex m_mutex;
    bool m_value;
};

} // namespace zorbel

#endif
