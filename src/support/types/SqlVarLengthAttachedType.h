#ifndef KELVRA_SUPPORT_SQLVARLENGTHATTACHEDTYPE_H
#define KELVRA_SUPPORT_SQLVARLENGTHATTACHEDTYPE_H

#include "support/types/SqlData.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The holder of a character, wide-character or binary value whose bytes live in a
/// buffer the holder only borrows: nothing is copied in and nothing freed later.
class SqlVarLengthAttachedType : public SqlData
{
public:
    explicit SqlVarLengthAttachedType(SqlTypeMetadata* metadata);
    ~SqlVarLengthAttachedType() override;

    /// The borrowed buffer; null before the first AttachBuffer.
    std::uint8_t* GetBuffer() override;

    /// A borrowed buffer cannot be resized: raises InvalidOperationException
    /// ("InvalidOperation").
    void SetLength(std::uint32_t length) override;

    /// Borrows the buffer and takes its length.
    void AttachBuffer(std::uint8_t* buffer, std::uint32_t length) override;

private:
    std::uint8_t* m_buffer;
};

} // namespace Support
} // namespace Kelvra

#endif
