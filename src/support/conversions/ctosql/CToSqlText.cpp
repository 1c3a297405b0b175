#include "support/conversions/ctosql/CToSqlText.h"

#include "support/text/EncodingInfo.h"
#include "support/text/WideStringConverter.h"
#include "support/types/SqlTypeMetadata.h"

#include <unicode/ucnv.h>

namespace Kelvra {
namespace Support {
namespace CToSqlText {

bool IsUnicode(EncodingType encoding)
{
    return ENC_UTF_8 == encoding || ENC_UTF_16LE == encoding || ENC_UTF_16BE == encoding ||
           ENC_UTF_32LE == encoding || ENC_UTF_32BE == encoding;
}

namespace {

bool IsContinuation(std::uint8_t byte)
{
    return 0x80 == (byte & 0xC0);
}

// The bytes of the UTF-8 character at p, 0 when it is broken or incomplete.
long long NextUtf8(const std::uint8_t* p, long long remaining)
{
    const std::uint8_t lead = p[0];
    long long size = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80)
    {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        size = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        size = 3;
        // No overlong form, and no surrogate (U+D800 to U+DFFF, lead ED A0 and above).
        low = (0xE0 == lead) ? 0xA0 : 0x80;
        high = (0xED == lead) ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        size = 4;
        // No overlong form and nothing above U+10FFFF.
        low = (0xF0 == lead) ? 0x90 : 0x80;
        high = (0xF4 == lead) ? 0x8F : 0xBF;
    }
    else
    {
        return 0;
    }
    if (remaining < size || p[1] < low || p[1] > high)
    {
        return 0;
    }
    for (long long i = 2; i < size; ++i)
    {
        if (!IsContinuation(p[i]))
        {
            return 0;
        }
    }
    return size;
}

std::uint32_t ReadUnit(const std::uint8_t* p, int unit, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < unit; ++i)
    {
        const std::uint32_t byte = p[bigEndian ? i : unit - 1 - i];
        value = (value << 8) | byte;
    }
    return value;
}

// The bytes of the character at p in a Unicode encoding, 0 when broken or incomplete.
long long NextUnicode(const std::uint8_t* p, long long remaining, EncodingType encoding)
{
    switch (encoding)
    {
    case ENC_UTF_8:
        return NextUtf8(p, remaining);
    case ENC_UTF_16LE:
    case ENC_UTF_16BE:
    {
        const bool bigEndian = ENC_UTF_16BE == encoding;
        if (remaining < 2)
        {
            return 0;
        }
        const std::uint32_t first = ReadUnit(p, 2, bigEndian);
        if (first < 0xD800 || first > 0xDFFF)
        {
            return 2;
        }
        if (first > 0xDBFF || remaining < 4)
        {
            return 0;
        }
        const std::uint32_t second = ReadUnit(p + 2, 2, bigEndian);
        return (second >= 0xDC00 && second <= 0xDFFF) ? 4 : 0;
    }
    default:
    {
        if (remaining < 4)
        {
            return 0;
        }
        const std::uint32_t value = ReadUnit(p, 4, ENC_UTF_32BE == encoding);
        return (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) ? 0 : 4;
    }
    }
}

// Encodings with characters of several bytes that are not Unicode: ICU finds the
// character boundaries. Rare enough that opening a converter per value is acceptable.
long long FitPrefixWithIcu(const std::uint8_t* text, long long length, EncodingType encoding,
                           std::uint64_t maxCharacters, long long maxBytes)
{
    UConverter* converter = WideStringConverter::OpenConverter(encoding);
    const char* position = reinterpret_cast<const char*>(text);
    const char* const end = position + length;
    long long fitted = 0;
    std::uint64_t characters = 0;
    while (position < end && characters < maxCharacters)
    {
        UErrorCode status = U_ZERO_ERROR;
        const char* before = position;
        ucnv_getNextUChar(converter, &position, end, &status);
        const long long size = position - before;
        if (U_FAILURE(status) || size <= 0 || fitted + size > maxBytes)
        {
            break;
        }
        fitted += size;
        ++characters;
    }
    WideStringConverter::CloseConverter(converter);
    return fitted;
}

} // namespace

bool IsWellFormed(const void* text, long long length, EncodingType encoding)
{
    if (!IsUnicode(encoding) || length <= 0)
    {
        return true;
    }
    const std::uint8_t* p = static_cast<const std::uint8_t*>(text);
    long long remaining = length;
    while (remaining > 0)
    {
        const long long size = NextUnicode(p, remaining, encoding);
        if (0 == size)
        {
            return false;
        }
        p += size;
        remaining -= size;
    }
    return true;
}

long long FitPrefix(const void* text, long long length, EncodingType encoding, std::uint64_t maxCharacters,
                    long long maxBytes)
{
    if (length <= 0 || maxBytes <= 0)
    {
        return 0;
    }
    const std::uint8_t* const start = static_cast<const std::uint8_t*>(text);
    if (IsUnicode(encoding))
    {
        long long fitted = 0;
        std::uint64_t characters = 0;
        while (fitted < length && characters < maxCharacters)
        {
            const long long size = NextUnicode(start + fitted, length - fitted, encoding);
            if (0 == size || fitted + size > maxBytes)
            {
                break;
            }
            fitted += size;
            ++characters;
        }
        return fitted;
    }
    if (1 == EncodingInfo::GetMaxBytesInCodePoint(encoding))
    {
        long long fitted = (maxBytes < length) ? maxBytes : length;
        if (static_cast<std::uint64_t>(fitted) > maxCharacters)
        {
            fitted = static_cast<long long>(maxCharacters);
        }
        return fitted;
    }
    return FitPrefixWithIcu(start, length, encoding, maxCharacters, maxBytes);
}

std::uint64_t GetColumnCharacters(const SqlTypeMetadata& sqlMetadata)
{
    return sqlMetadata.GetColumnSize(static_cast<std::uint32_t>(sqlMetadata.GetLengthOrIntervalPrecision()));
}

std::uint64_t GetCapturedLength(const SqlTypeMetadata& sqlMetadata)
{
    const EncodingType encoding = sqlMetadata.GetEncoding();
    const std::uint64_t unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    return GetColumnCharacters(sqlMetadata) * EncodingInfo::GetMaxCodeUnitsInCodePoint(encoding) * unit + unit;
}

} // namespace CToSqlText
} // namespace Support
} // namespace Kelvra
