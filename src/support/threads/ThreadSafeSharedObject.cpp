#include "support/threads/ThreadSafeSharedObject.h"

#include "support/platform/kelvra_abort.h"

namespace Kelvra {
namespace Support {

void ThreadSafeSharedObject::Retain() const
{
    uint32_t current = m_refCount.load();
    while (!m_refCount.compare_exchange_weak(current, current + 1))
    {
    }
    if (current + 1 == 0)
    {
        kelvra_abort("ThreadSafeSharedObject", __LINE__, "Incrementing the refcount should never result in 0.");
        // Still alive (release build): undo the wrap so that no Release frees
        // an object that others hold.
        m_refCount.fetch_sub(1);
    }
}

void ThreadSafeSharedObject::Release() const
{
    uint32_t current = m_refCount.load();
    while (!m_refCount.compare_exchange_weak(current, current - 1))
    {
    }
    if (current - 1 == 0)
    {
        OnFinalRelease();
    }
}

void ThreadSafeSharedObject::OnFinalRelease() const
{
    delete this;
}

} // namespace Support
} // namespace Kelvra
