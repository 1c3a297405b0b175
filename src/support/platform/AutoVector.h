#ifndef KELVRA_SUPPORT_PLATFORM_AUTOVECTOR_H
#define KELVRA_SUPPORT_PLATFORM_AUTOVECTOR_H

#include "support/platform/AutoPtr.h"
#include "support/platform/kelvra_abort.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Kelvra {
namespace Support {

/// An owning sequence of object pointers. Destroying it frees every non-null
/// element, in sequence order, through the deallocator policy. Moves take over the
/// whole contents and leave the source empty; copies are not allowed.
template <typename T, typename Deallocator = AutoPtr_DefaultDeallocator<T> >
class AutoVector
{
public:
    typedef typename std::vector<T*>::iterator iterator;
    typedef typename std::vector<T*>::const_iterator const_iterator;

    AutoVector() = default;

    explicit AutoVector(size_t reserve) { m_items.reserve(reserve); }

    AutoVector(AutoVector&& other) noexcept : m_items(std::move(other.m_items))
    {
        other.m_items.clear();
    }

    AutoVector& operator=(AutoVector&& other) noexcept
    {
        if (this != &other)
        {
            DeleteClear();
            m_items = std::move(other.m_items);
            other.m_items.clear();
        }
        return *this;
    }

    AutoVector(const AutoVector&) = delete;
    AutoVector& operator=(const AutoVector&) = delete;

    ~AutoVector() { DeleteClear(); }

    /// Appends an element that the vector now owns.
    void push_back(T* item) { m_items.push_back(item); }

    /// Frees every element and empties the vector.
    void DeleteClear()
    {
        DeleteRange(m_items.begin(), m_items.end());
        m_items.clear();
    }

    /// Frees the elements at index n and above and resizes to n (new entries null).
    void DeleteResize(size_t n)
    {
        if (n < m_items.size())
        {
            DeleteRange(m_items.begin() + static_cast<std::ptrdiff_t>(n), m_items.end());
        }
        m_items.resize(n, nullptr);
    }

    /// Frees the elements of the range and removes it; the others keep their order.
    iterator DeleteErase(iterator first, iterator last)
    {
        DeleteRange(first, last);
        return m_items.erase(first, last);
    }

    /// Frees the element at the position and removes it.
    iterator DeleteErase(iterator position) { return DeleteErase(position, position + 1); }

    /// Removes the element at the position without freeing it and hands it back.
    T* Detach(size_t index)
    {
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    /// Replaces the element at the index, freeing the old one unless it is the same.
    void Replace(size_t index, T* item)
    {
        T* old = m_items[index];
        m_items[index] = item;
        if (old != item)
        {
            Deallocator::Delete(old);
        }
    }

    T* operator[](size_t index) const { return m_items[index]; }
    T* at(size_t index) const { return m_items.at(index); }
    T* back() const { return m_items.back(); }
    T* front() const { return m_items.front(); }
    size_t size() const noexcept { return m_items.size(); }
    bool empty() const noexcept { return m_items.empty(); }
    void reserve(size_t n) { m_items.reserve(n); }

    iterator begin() noexcept { return m_items.begin(); }
    iterator end() noexcept { return m_items.end(); }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }

    /// The raw pointers, still owned by this vector.
    const std::vector<T*>& GetItems() const noexcept { return m_items; }

    void Swap(AutoVector& other) noexcept { m_items.swap(other.m_items); }

private:
    static void DeleteRange(iterator first, iterator last)
    {
        for (iterator it = first; it != last; ++it)
        {
            T* item = *it;
            *it = nullptr;
            if (item != nullptr)
            {
                try
                {
                    Deallocator::Delete(item);
                }
                catch (...)
                {
                    // A destructor that throws leaves the vector half freed; nothing
                    // sound can follow in a debug build.
                    kelvra_abort(__FILE__, __LINE__,
                                 "Exception thrown during range DeleteErase, can't recover.");
                }
            }
        }
    }

    std::vector<T*> m_items;
};

} // namespace Support
} // namespace Kelvra

#endif
