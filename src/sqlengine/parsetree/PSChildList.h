#ifndef KELVRA_SQLENGINE_PSCHILDLIST_H
#define KELVRA_SQLENGINE_PSCHILDLIST_H

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace SQLEngine {

class PSParseNode;

/// The children of a non-terminal node: references, in order, not owned. Up to
/// four fit in the node itself, so that most nodes (operators, references, names)
/// cost no allocation of their own; longer lists grow on the heap.
class PSChildList
{
public:
    PSChildList() : m_items(m_inline), m_size(0), m_capacity(INLINE_CAPACITY) {}
    ~PSChildList();

    PSChildList(const PSChildList&) = delete;
    PSChildList& operator=(const PSChildList&) = delete;

    size_t size() const { return m_size; }
    PSParseNode* operator[](size_t index) const { return m_items[index]; }
    PSParseNode*& operator[](size_t index) { return m_items[index]; }

    /// Makes room for at least `capacity` children.
    void reserve(size_t capacity);
    void push_back(PSParseNode* node)
    {
        if (m_size == m_capacity)
        {
            Grow();
        }
        m_items[m_size++] = node;
    }
    /// Appends [first, last) in order; all or nothing.
    void append(PSParseNode* const* first, PSParseNode* const* last);
    void clear() { m_size = 0; }

private:
    static const uint32_t INLINE_CAPACITY = 4;

    /// Doubles the capacity (a list full at its inline size moves to the heap).
    void Grow();

    PSParseNode** m_items;
    uint32_t m_size;
    uint32_t m_capacity;
    PSParseNode* m_inline[INLINE_CAPACITY];
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
