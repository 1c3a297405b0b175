/*
 * Keeps a caller's pointer and length together as one value, replacing both in AttachBuffer and
 * never freeing the bytes.
 */
#include "support/types/SqlVarLengthAttachedType.h"

namespace Kelvra {
namespace Support {

SqlVarLengthAttachedType::SqlVarLengthAttachedType(SqlTypeMetadata* metadata)
    : SqlData(metadata), m_buffer(nullptr)
{
}

SqlVarLengthAttachedType::~SqlVarLengthAttachedType()
{
}

std::uint8_t* SqlVarLengthAttachedType::GetBuffer()
{
    return m_buffer;
}

void SqlVarLengthAttachedType::SetLength(std::uint32_t)
{
    RaiseInvalidOperation("SetLength", __FILE__, __LINE__);
}

void SqlVarLengthAttachedType::AttachBuffer(std::uint8_t* buffer, std::uint32_t length)
{
    // A second attach simply overwrites the pointer; the earlier array remains the caller's to
    // free.
    m_buffer = buffer;
    StoreLength(length);
}

} // namespace Support
} // namespace Kelvra
