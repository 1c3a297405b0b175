#ifndef KELVRA_SUPPORT_CRITICALSECTION_H
#define KELVRA_SUPPORT_CRITICALSECTION_H

#include <pthread.h>

namespace Kelvra {
namespace Support {

/// A recursive mutex: the thread that holds it may lock it again and must
/// unlock it as often. Every lock of the driver is one of these.
class CriticalSection
{
public:
    CriticalSection();
    virtual ~CriticalSection();

    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Lock();
    void Unlock();

protected:
    pthread_mutex_t m_mutex;
};

/// Holds a CriticalSection for a scope and unlocks it on every exit path.
class CriticalSectionLock
{
public:
    explicit CriticalSectionLock(CriticalSection& section) : m_section(section) { m_section.Lock(); }
    ~CriticalSectionLock() { m_section.Unlock(); }

    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& m_section;
};

} // namespace Support
} // namespace Kelvra

#endif
