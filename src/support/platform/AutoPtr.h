#ifndef KELVRA_SUPPORT_PLATFORM_AUTOPTR_H
#define KELVRA_SUPPORT_PLATFORM_AUTOPTR_H

#include <cstddef>
#include <utility>

namespace Kelvra {
namespace Support {

/// The default way an owning wrapper frees a single object: plain delete.
template <typename T>
struct AutoPtr_DefaultDeallocator
{
    static void Delete(T* object) { delete object; }
};

/// An owning pointer to one object, freed through the deallocator policy when the
/// wrapper is destroyed or given another object. Moves transfer ownership; copies
/// are not allowed. Detach() hands the object back without freeing it.
template <typename T, typename Deallocator = AutoPtr_DefaultDeallocator<T> >
class AutoPtr
{
public:
    AutoPtr() noexcept : m_object(nullptr) {}

    explicit AutoPtr(T* object) noexcept : m_object(object) {}

    AutoPtr(AutoPtr&& other) noexcept : m_object(other.Detach()) {}

    /// Takes over an object of a derived type (the deallocator must fit T).
    template <typename U, typename D>
    AutoPtr(AutoPtr<U, D>&& other) noexcept : m_object(other.Detach())
    {
    }

    AutoPtr& operator=(AutoPtr&& other) noexcept
    {
        if (this != &other)
        {
            Attach(other.Detach());
        }
        return *this;
    }

    template <typename U, typename D>
    AutoPtr& operator=(AutoPtr<U, D>&& other) noexcept
    {
        Attach(other.Detach());
        return *this;
    }

    AutoPtr(const AutoPtr&) = delete;
    AutoPtr& operator=(const AutoPtr&) = delete;

    ~AutoPtr() { Deallocator::Delete(m_object); }

    /// Frees the held object (unless it is the same one) and takes the new one.
    void Attach(T* object)
    {
        if (object != m_object)
        {
            T* old = m_object;
            m_object = object;
            Deallocator::Delete(old);
        }
    }

    /// Gives up ownership: returns the object and leaves the wrapper empty.
    T* Detach() noexcept
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    /// Frees the held object and leaves the wrapper empty.
    void Clear() { Attach(nullptr); }

    T* Get() const noexcept { return m_object; }
    bool IsNull() const noexcept { return m_object == nullptr; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }

    void Swap(AutoPtr& other) noexcept { std::swap(m_object, other.m_object); }

private:
    T* m_object;
};

} // namespace Support
} // namespace Kelvra

#endif
