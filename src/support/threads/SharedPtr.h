/*
 * Manages a reference count that lives in the object itself: constructing from a non-null pointer
 * or copying adds one reference, moving hands it over, and destruction gives it back. The
 * assignments build a temporary and swap with it, so the temporary's destructor releases the old
 * object.
 */
#ifndef KELVRA_SUPPORT_SHAREDPTR_H
#define KELVRA_SUPPORT_SHAREDPTR_H

#include <utility>

namespace Kelvra {
namespace Support {

/// Holds a ThreadSafeSharedObject: Retain() when it takes the object,
/// Release() when it lets go.
template <typename T>
class SharedPtr
{
public:
    SharedPtr() : m_object(nullptr) {}
    // Adds a reference of its own; one the caller already holds stays the caller's to release.
    SharedPtr(T* object) : m_object(object) { RetainHeld(); }
    SharedPtr(const SharedPtr& other) : m_object(other.m_object) { RetainHeld(); }
    SharedPtr(SharedPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    template <typename U>
    SharedPtr(const SharedPtr<U>& other) : m_object(other.Get())
    {
        RetainHeld();
    }
    ~SharedPtr() { ReleaseHeld(); }

    SharedPtr& operator=(const SharedPtr& other)
    {
        // The new object is retained before the old one is released, so self-assignment cannot
        // drop the last reference midway.
        SharedPtr copy(other);
        Swap(copy);
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept
    {
        SharedPtr moved(std::move(other));
        Swap(moved);
        return *this;
    }
    SharedPtr& operator=(T* object)
    {
        SharedPtr copy(object);
        Swap(copy);
        return *this;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    bool IsNull() const { return m_object == nullptr; }
    explicit operator bool() const { return m_object != nullptr; }

    void Swap(SharedPtr& other) noexcept { std::swap(m_object, other.m_object); }

    bool operator==(const SharedPtr& other) const { return m_object == other.m_object; }
    bool operator!=(const SharedPtr& other) const { return m_object != other.m_object; }

private:
    void RetainHeld()
    {
        if (m_object != nullptr)
        {
            m_object->Retain();
        }
    }
    void ReleaseHeld()
    {
        if (m_object != nullptr)
        {
            // Cleared before Release(), so code run by Release() that reaches this pointer again
            // finds null and does not release twice.
            T* object = m_object;
            m_object = nullptr;
            object->Release();
        }
    }

    T* m_object;
};

} // namespace Support
} // namespace Kelvra

#endif
