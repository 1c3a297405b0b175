#ifndef KELVRA_SUPPORT_THREADSAFESHAREDOBJECT_H
#define KELVRA_SUPPORT_THREADSAFESHAREDOBJECT_H

#include <atomic>
#include <cstdint>

namespace Kelvra {
namespace Support {

/// The atomically reference-counted base of shared service objects. The count
/// starts at 0; the Release that brings it back to 0 calls OnFinalRelease.
class ThreadSafeSharedObject
{
public:
    ThreadSafeSharedObject() : m_refCount(0) {}
    virtual ~ThreadSafeSharedObject() {}

    ThreadSafeSharedObject(const ThreadSafeSharedObject&) = delete;
    ThreadSafeSharedObject& operator=(const ThreadSafeSharedObject&) = delete;

    void Retain() const;
    void Release() const;

protected:
    /// Default: deletes the object.
    virtual void OnFinalRelease() const;

private:
    mutable std::atomic<uint32_t> m_refCount;
};

} // namespace Support
} // namespace Kelvra

#endif
