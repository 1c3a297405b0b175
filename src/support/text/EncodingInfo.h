#ifndef KELVRA_SUPPORT_ENCODINGINFO_H
#define KELVRA_SUPPORT_ENCODINGINFO_H

#include "support/text/EncodingType.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// Facts about each encoding, all pure functions of its number, and the checked
/// conversion of outside numbers and names into encodings.
class EncodingInfo
{
public:
    /// The ICU converter name of the encoding (no range check).
    static const char* GetEncodingName(EncodingType encoding);

    /// The encoding of a name, without regard to ASCII case, through the fixed
    /// aliases and then ICU's alias lists; raises "EncodingNotRecog".
    static EncodingType GetEncodingEnum(const std::string& name);

    /// 2 for UTF-16, 4 for UTF-32, 1 for every other value.
    static uint8_t GetNumBytesInCodeUnit(EncodingType encoding);
    static uint8_t GetMaxCodeUnitsInCodePoint(EncodingType encoding);
    static uint8_t GetMaxBytesInCodePoint(EncodingType encoding);
    /// True when US-ASCII text may be copied into the encoding byte for byte.
    static bool IsAsciiCompatible(EncodingType encoding);

    /// An upper bound, in bytes, for converting length bytes of source text into
    /// target; all ones when the bound does not fit.
    static size_t GetMaxBytesAfterConversion(size_t length, EncodingType source, EncodingType target);
    /// length times the target's maximum code units per code point; all ones when
    /// that does not fit.
    static size_t GetMaxCodeUnitsAfterConversion(size_t length, EncodingType target);

    /// The value as an encoding when, read as unsigned 16-bit, it is below 140;
    /// raises "EncodingNotRecog" otherwise.
    static EncodingType CheckEncodingType(int16_t value);
};

} // namespace Support
} // namespace Kelvra

#endif
