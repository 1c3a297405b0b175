#ifndef ZORBEL_DSI_ZCOLUMNALLOCATOR_H
#define ZORBEL_DSI_ZCOLUMNALLOCATOR_H

#include "support/conversions/bulk/DataLengthColumn.h"
#include "support/types/TDWType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZorbelODBC {

/// The typed value buffer of one bound column in a bulk fetch, and its entries
/// (value pointer and length per row) that the bulk converters read. The buffer
/// and the entries only grow: a smaller row set, or the same type again, reuses
/// them without allocating; another type or more rows replace the buffer.
class ZColumnAllocator
{
public:
    /// One row's cell: where its value is, and its length in bytes (the
    /// minimum 64-bit integer for a null). The result sets the lengths.
    typedef Kelvra::Support::DataLengthColumn Entry;

    ZColumnAllocator();
    ~ZColumnAllocator();

    ZColumnAllocator(const ZColumnAllocator&) = delete;
    ZColumnAllocator& operator=(const ZColumnAllocator&) = delete;

    /// Makes room for rowCount values of the type, each new one holding the
    /// type's initial value, and points the first rowCount entries at them
    /// (the entries grow when needed). Types without a buffer (character
    /// columns point into the row text) only record the type.
    void setVoidPtr(Kelvra::Support::TDWType type, uint64_t rowCount);

    /// At least rowCount entries (new ones null); never fewer than before.
    void EnsureEntries(uint64_t rowCount);

    /// The row's value in the buffer, for the converter to write (row below
    /// the capacity).
    void* GetValue(uint64_t row) { return m_buffer.get() + row * m_valueSize; }

    /// The size of one value of the type; 0 for a type without a buffer.
    static size_t ValueSize(Kelvra::Support::TDWType type);

    std::vector<Entry>& GetEntries() { return m_entries; }
    Kelvra::Support::TDWType GetValueType() const { return m_valueType; }
    uint64_t GetCapacity() const { return m_capacity; }
    const unsigned char* GetBuffer() const { return m_buffer.get(); }

private:
    std::vector<Entry> m_entries;
    std::unique_ptr<unsigned char[]> m_buffer;
    Kelvra::Support::TDWType m_valueType;
    Kelvra::Support::TDWType m_bufferType;
    size_t m_valueSize;
    uint64_t m_capacity;
};

} // namespace ZorbelODBC

#endif
