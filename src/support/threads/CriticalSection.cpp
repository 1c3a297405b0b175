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

} // namespace Support
} // namespace Kelvra
