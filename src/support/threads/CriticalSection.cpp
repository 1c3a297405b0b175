#include "support/threads/CriticalSection.h"

namespace Kelvra {
namespace Support {

CriticalSection::CriticalSection() : m_owner(pthread_t()), m_depth(0)
{
    pthread_mutex_init(&m_mutex, nullptr);
}

CriticalSection::~CriticalSection()
{
    pthread_mutex_destroy(&m_mutex);
}

void CriticalSection::ResetInForkedChild()
{
    if (m_owner.load(std::memory_order_relaxed) == pthread_self())
    {
        return;
    }
    // Never destroyed first: a mutex another thread holds cannot be.
    pthread_mutex_init(&m_mutex, nullptr);
    m_owner.store(pthread_t(), std::memory_order_relaxed);
    m_depth = 0;
}

} // namespace Support
} // namespace Kelvra
