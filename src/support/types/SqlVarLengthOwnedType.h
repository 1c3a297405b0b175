#ifndef KELVRA_SUPPORT_SQLVARLENGTHOWNEDTYPE_H
#define KELVRA_SUPPORT_SQLVARLENGTHOWNEDTYPE_H

#include "support/platform/AutoArrayPtr.h"
#include "support/types/SqlData.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The holder of a character, wide-character or binary value in a buffer it owns.
/// The buffer starts at no more than 256 bytes, grows by doubling for requests up
/// to 65535 bytes and to the exact size beyond, never shrinks, and keeps its
/// contents when it grows.
class SqlVarLengthOwnedType : public SqlData
{
public:
    /// The capacity is the metadata's length, at most 256 bytes, allocated at once.
    explicit SqlVarLengthOwnedType(SqlTypeMetadata* metadata);
    ~SqlVarLengthOwnedType() override;

    std::uint8_t* GetBuffer() override;

    /// Reserves room for length bytes (keeping the bytes held so far) and sets the
    /// length. When the new buffer cannot be allocated the old one stays.
    void SetLength(std::uint32_t length) override;

    /// An owned buffer cannot be swapped for a borrowed one: raises
    /// InvalidOperationException ("InvalidOperation").
    void AttachBuffer(std::uint8_t* buffer, std::uint32_t length) override;

    /// Adopts the array and its allocated size as buffer and capacity (freeing the
    /// old array) and sets the length to the smaller of length and that size.
    void SetBuffer(AutoArrayPtr<std::uint8_t> buffer, std::uint32_t length);

    /// Hands the buffer and its capacity to the caller; the holder is left without
    /// buffer, with capacity 0 and length 0.
    AutoArrayPtr<std::uint8_t> TakeBuffer();

    std::uint64_t GetCapacity() const { return m_capacity; }

private:
    std::uint64_t m_capacity;
    AutoArrayPtr<std::uint8_t> m_buffer;
};

} // namespace Support
} // namespace Kelvra

#endif
