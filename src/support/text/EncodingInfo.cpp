#include "support/text/EncodingInfo.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/text/ICUUtils.h"

#include <limits>

namespace Kelvra {
namespace Support {

namespace {

// Maximum UTF-16 code units per code point for encodings 0 to 119; any other
// value counts 2. Buffer sizes throughout the driver follow from these values,
// so they stay as they are even where a code page would need fewer.
const uint8_t g_maxCodeUnitsInCodePoint[120] = {
    4, 2, 2, 1, 1, 1, 1, 1, 1, 1, // 0-9
    1, 1, 1, 1, 1, 1, 2, 2, 2, 3, // 10-19
    2, 2, 2, 2, 2, 2, 2, 2, 2, 1, // 20-29
    1, 1, 2, 2, 1, 2, 1, 2, 2, 2, // 30-39
    1, 1, 1, 1, 1, 2, 1, 1, 1, 1, // 40-49
    1, 2, 1, 2, 2, 2, 2, 2, 2, 2, // 50-59
    2, 2, 1, 2, 2, 2, 1, 2, 1, 1, // 60-69
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // 70-79
    2, 2, 1, 1, 1, 1, 1, 1, 1, 2, // 80-89
    2, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 90-99
    1, 1, 1, 1, 1, 1, 1, 1, 1, 2, // 100-109
    2, 2, 2, 2, 2, 2, 2, 2, 2, 3, // 110-119
};

// True where US-ASCII text is the same bytes in the encoding.
const bool g_asciiCompatible[ENCODING_TYPE_COUNT] = {
    true, false, false, false, false, true, true, true, true, true, // 0-9
    true, true, true, true, true, true, true, false, false, false, // 10-19
    true, false, false, false, false, false, false, false, false, true, // 20-29
    true, true, false, true, true, true, true, false, false, false, // 30-39
    true, false, false, false, false, false, false, false, false, false, // 40-49
    false, false, false, false, true, true, true, true, true, true, // 50-59
    true, true, false, false, false, false, false, false, true, true, // 60-69
    true, false, false, false, false, false, false, false, false, false, // 70-79
    false, false, true, true, false, true, true, true, true, true, // 80-89
    false, true, true, true, true, true, true, true, true, true, // 90-99
    true, true, true, true, true, true, true, true, true, false, // 100-109
    false, false, false, false, false, false, false, false, false, false, // 110-119
    false, false, false, false, false, false, false, false, false, false, // 120-129
    false, false, false, false, false, false, false, false, false, false, // 130-139
};

} // namespace

const char* EncodingInfo::GetEncodingName(EncodingType encoding)
{
    return ICUUtils::s_encodings[encoding];
}

EncodingType EncodingInfo::GetEncodingEnum(const std::string& name)
{
    return ICUUtils::GetEncodingEnum(name);
}

uint8_t EncodingInfo::GetNumBytesInCodeUnit(EncodingType encoding)
{
    switch (encoding)
    {
    case ENC_UTF_16LE:
    case ENC_UTF_16BE:
        return 2;
    case ENC_UTF_32LE:
    case ENC_UTF_32BE:
        return 4;
    default:
        return 1;
    }
}

uint8_t EncodingInfo::GetMaxCodeUnitsInCodePoint(EncodingType encoding)
{
    const unsigned int index = static_cast<unsigned int>(encoding);
    return index < sizeof(g_maxCodeUnitsInCodePoint) ? g_maxCodeUnitsInCodePoint[index] : 2;
}

uint8_t EncodingInfo::GetMaxBytesInCodePoint(EncodingType encoding)
{
    return static_cast<uint8_t>(GetNumBytesInCodeUnit(encoding) * GetMaxCodeUnitsInCodePoint(encoding));
}

bool EncodingInfo::IsAsciiCompatible(EncodingType encoding)
{
    const unsigned int index = static_cast<unsigned int>(encoding);
    return index < static_cast<unsigned int>(ENCODING_TYPE_COUNT) && g_asciiCompatible[index];
}

size_t EncodingInfo::GetMaxBytesAfterConversion(size_t length, EncodingType source, EncodingType target)
{
    if (source == target)
    {
        return length;
    }
    // length * (target bytes per code point / source bytes per code unit), rounded
    // up, computed exactly in 128 bits.
    const unsigned __int128 product = static_cast<unsigned __int128>(length) * GetMaxBytesInCodePoint(target);
    const unsigned int unitBytes = GetNumBytesInCodeUnit(source);
    const unsigned __int128 bound = (product + unitBytes - 1) / unitBytes;
    if (bound > std::numeric_limits<size_t>::max())
    {
        return std::numeric_limits<size_t>::max();
    }
    return static_cast<size_t>(bound);
}

size_t EncodingInfo::GetMaxCodeUnitsAfterConversion(size_t length, EncodingType target)
{
    const size_t units = GetMaxCodeUnitsInCodePoint(target);
    if (length > std::numeric_limits<size_t>::max() / units)
    {
        return std::numeric_limits<size_t>::max();
    }
    return length * units;
}

EncodingType EncodingInfo::CheckEncodingType(int16_t value)
{
    if (static_cast<uint16_t>(value) >= ENCODING_TYPE_COUNT)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("EncodingNotRecog"), -1, -1));
    }
    return static_cast<EncodingType>(value);
}

} // namespace Support
} // namespace Kelvra
