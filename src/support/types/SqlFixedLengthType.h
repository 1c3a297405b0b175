#ifndef KELVRA_SUPPORT_SQLFIXEDLENGTHTYPE_H
#define KELVRA_SUPPORT_SQLFIXEDLENGTHTYPE_H

#include "support/types/SqlData.h"

#include <cstring>
#include <new>

namespace Kelvra {
namespace Support {

/// The holder of a fixed-size SQL value: one T embedded right after the base
/// fields, so holding a value never allocates. The length is the size of T; the
/// value starts as T's default.
template <typename T>
class SqlFixedLengthType : public SqlData
{
public:
    explicit SqlFixedLengthType(SqlTypeMetadata* metadata) : SqlData(metadata)
    {
        // The value's bytes are read as a whole (hashed, copied into binary buffers):
        // padding inside the record starts as zeros, not as leftover heap bytes.
        std::memset(m_storage, 0, sizeof(T));
        new (m_storage) T();
        StoreLength(static_cast<std::uint32_t>(sizeof(T)));
    }

    ~SqlFixedLengthType() override { GetValue().~T(); }

    std::uint8_t* GetBuffer() override { return m_storage; }

    T& GetValue() { return *std::launder(reinterpret_cast<T*>(m_storage)); }
    const T& GetValue() const { return *std::launder(reinterpret_cast<const T*>(m_storage)); }

private:
    alignas(T) std::uint8_t m_storage[sizeof(T)];
};

} // namespace Support
} // namespace Kelvra

#endif
