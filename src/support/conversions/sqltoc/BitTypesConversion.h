#ifndef KELVRA_SUPPORT_BITTYPESCONVERSION_H
#define KELVRA_SUPPORT_BITTYPESCONVERSION_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/text/EncodingType.h"

#include <cstdint>
#include <cstring>

namespace Kelvra {
namespace Support {

/// BIT values (one byte, 0 or 1; any other byte counts as 1) written into application
/// buffers. The fixed-size targets check the captured capacity against the C type's
/// size, and a buffer too small is out of range with nothing written.
namespace BitTypesConversion {

inline unsigned char ReadBit(const void* source)
{
    return 0 != *static_cast<const unsigned char*>(source) ? 1 : 0;
}

/// "0" or "1" and a terminator; the length is 1.
inline void ConvertBitToChar(const void* source, void* target, long long capacity, long long& targetLength,
                             IConversionListener& listener)
{
    targetLength = 1;
    if (capacity < 2)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    if (nullptr != target)
    {
        char* out = static_cast<char*>(target);
        out[0] = static_cast<char>('0' + ReadBit(source));
        out[1] = '\0';
    }
}

/// The digit as one code unit of `encoding` and a terminator; the length is one unit.
inline void ConvertBitToWChar(const void* source, void* target, long long capacity, long long& targetLength,
                              EncodingType encoding, IConversionListener& listener)
{
    targetLength = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    if (nullptr == target)
    {
        return;
    }
    const char digit = static_cast<char>('0' + ReadBit(source));
    if (!SqlToCBufferUtilities::WidenAscii(&digit, 1, target, SqlToCBufferUtilities::NormaliseCapacity(capacity),
                                           encoding, true))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
    }
}

/// The bit as a number of type N (an integer, float or double; SQL_C_BINARY and
/// SQL_C_BIT take it as one byte).
template <typename N>
inline void ConvertBitToNumber(const void* source, void* target, long long capacity, long long& targetLength,
                               IConversionListener& listener)
{
    targetLength = static_cast<long long>(sizeof(N));
    if (capacity < static_cast<long long>(sizeof(N)))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    if (nullptr != target)
    {
        const N value = static_cast<N>(ReadBit(source));
        std::memcpy(target, &value, sizeof(N));
    }
}

/// Precision 1, scale 0, positive, the bit in the first magnitude byte.
inline void ConvertBitToNumeric(const void* source, void* target, long long capacity, long long& targetLength,
                                IConversionListener& listener)
{
    targetLength = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
    if (capacity < static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT)))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    if (nullptr != target)
    {
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0, sizeof(numeric));
        numeric.precision = 1;
        numeric.scale = 0;
        numeric.sign = 1;
        numeric.val[0] = ReadBit(source);
        std::memcpy(target, &numeric, sizeof(numeric));
    }
}

/// The bit in the field of a single-field interval; a leading precision of 0 leaves
/// no room for its one digit.
inline void ConvertBitToSingleFieldInterval(const void* source, void* target, long long& targetLength,
                                            SQLINTERVAL kind, std::uint64_t leadingPrecision,
                                            IConversionListener& listener)
{
    targetLength = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    SQL_INTERVAL_STRUCT interval;
    std::memset(&interval, 0, sizeof(interval));
    interval.interval_type = kind;
    const bool fits = leadingPrecision >= 1;
    if (fits)
    {
        SqlToCBufferUtilities::SetSingleField(interval, kind, ReadBit(source));
    }
    if (nullptr != target)
    {
        std::memcpy(target, &interval, sizeof(interval));
    }
    if (!fits)
    {
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
    }
}

} // namespace BitTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
