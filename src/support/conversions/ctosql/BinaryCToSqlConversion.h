#ifndef KELVRA_SUPPORT_BINARYCTOSQLCONVERSION_H
#define KELVRA_SUPPORT_BINARYCTOSQLCONVERSION_H

#include "support/types/TDWType.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class SqlTypeMetadata;

/// SQL_C_BINARY parameters. Into character and binary columns the bytes are copied
/// unchanged, and bytes that do not fit are refused whole (22001). Into every other
/// type they are the value's stored image (TIME in its packed 10-byte form) and must
/// have exactly its length; the image is then checked like any value of its type
/// (BIT 0 or 1, a consistent exact numeric within the column's precision and scale,
/// valid dates, times, timestamps and intervals, a GUID marked valid) and refused as
/// out of range (22003) otherwise, since a bad image would later be printed into SQL
/// text. Padding bytes of the stored value are zero.
namespace BinaryCToSqlConversion {

struct BinaryTarget
{
    BinaryTarget(const SqlTypeMetadata& sqlMeta, TDWType sqlType);

    /// The size given before the call: a copy takes at most the source's length.
    std::uint64_t TargetLengthFor(long long sourceLength) const;

    TDWType m_sqlType;
    /// Character columns: their length in code units' bytes; binary ones: in bytes.
    std::uint64_t m_capacity;
    std::int16_t m_precision;
    std::int16_t m_scale;
};

void Write(const std::uint8_t* source, long long sourceLength, const BinaryTarget& to, void* target,
           long long& length, IConversionListener& listener);

} // namespace BinaryCToSqlConversion
} // namespace Support
} // namespace Kelvra

#endif
