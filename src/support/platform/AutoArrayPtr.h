#ifndef KELVRA_SUPPORT_PLATFORM_AUTOARRAYPTR_H
#define KELVRA_SUPPORT_PLATFORM_AUTOARRAYPTR_H

#include <cstddef>
#include <utility>

namespace Kelvra {
namespace Support {

/// An owned array together with its length (in elements), freed with array delete
/// when replaced or destroyed. Empty is length 0 and a null array. Moves transfer
/// ownership; copies are not allowed.
template <typename T>
class AutoArrayPtr
{
public:
    AutoArrayPtr() noexcept : m_length(0), m_array(nullptr) {}

    /// Allocates a value-initialised array of the given length (none for 0).
    explicit AutoArrayPtr(size_t length)
        : m_length(length), m_array(length > 0 ? new T[length]() : nullptr)
    {
    }

    /// Takes over an array made with new[] and its length.
    AutoArrayPtr(T* array, size_t length) noexcept
        : m_length(array != nullptr ? length : 0), m_array(array)
    {
    }

    AutoArrayPtr(AutoArrayPtr&& other) noexcept : m_length(other.m_length), m_array(other.m_array)
    {
        other.m_length = 0;
        other.m_array = nullptr;
    }

    AutoArrayPtr& operator=(AutoArrayPtr&& other) noexcept
    {
        if (this != &other)
        {
            size_t length = other.m_length;
            Attach(other.Detach(), length);
        }
        return *this;
    }

    AutoArrayPtr(const AutoArrayPtr&) = delete;
    AutoArrayPtr& operator=(const AutoArrayPtr&) = delete;

    ~AutoArrayPtr() { delete[] m_array; }

    /// Takes a new array and its length, freeing the old array unless it is the same.
    void Attach(T* array, size_t length) noexcept
    {
        if (array != m_array)
        {
            delete[] m_array;
            m_array = array;
        }
        m_length = array != nullptr ? length : 0;
    }

    /// Gives up ownership: returns the array and leaves the holder empty.
    T* Detach() noexcept
    {
        T* array = m_array;
        m_array = nullptr;
        m_length = 0;
        return array;
    }

    /// Frees the array and leaves the holder empty.
    void Clear() noexcept { Attach(nullptr, 0); }

    /// Replaces the contents by a new value-initialised array of the given length.
    void Reallocate(size_t length)
    {
        T* array = length > 0 ? new T[length]() : nullptr;
        Attach(array, length);
    }

    T* Get() const noexcept { return m_array; }
    size_t GetLength() const noexcept { return m_length; }
    bool IsNull() const noexcept { return m_array == nullptr; }
    T& operator[](size_t index) const noexcept { return m_array[index]; }

    void Swap(AutoArrayPtr& other) noexcept
    {
        std::swap(m_length, other.m_length);
        std::swap(m_array, other.m_array);
    }

private:
    size_t m_length;
    T* m_array;
};

} // namespace Support
} // namespace Kelvra

#endif
