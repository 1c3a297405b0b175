#ifndef KELVRA_SUPPORT_INTERVALTYPESCONVERSION_H
#define KELVRA_SUPPORT_INTERVALTYPESCONVERSION_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/text/EncodingType.h"
#include "support/types/TDWType.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Kelvra {
namespace Support {

class TDWSecondInterval;

/// Writes the leading field of an interval's text right-aligned before a NUL in the
/// last byte of `buffer` (`size` bytes) and returns its first character: the digits,
/// zeros in front up to `leadingPrecision` digits when the process-wide pad switch is
/// on, and a '-' for a negative interval. When digits, zeros and sign do not fit in
/// size - 1 bytes the number formatter's "NumToStrConvFailed" is raised and nothing is
/// written before the buffer.
char* GetLeadingIntervalField(unsigned int value, bool isNegative, unsigned long long leadingPrecision, char* buffer,
                              unsigned short size);

/// SQL interval values fetched into text, numbers and interval structures.
namespace IntervalToOtherTypesConversion {

/// An interval value of any of the thirteen kinds, its fields by unit: day, hour,
/// minute, second (or year, month); `first` and `last` name the kind's fields.
struct IntervalValue
{
    bool yearMonth = false;
    int first = 0;
    int last = 0;
    std::uint32_t fields[4] = {0, 0, 0, 0};
    /// Units of 10^-P second for the kinds with seconds.
    std::uint32_t fraction = 0;
    bool isNegative = false;

    bool HasSeconds() const { return !yearMonth && 3 == last; }
    std::uint32_t Leading() const { return fields[first]; }
};

/// The shape of an interval kind given by its SQL (65 to 77) or C (21 to 33) type number.
IntervalValue DescribeKind(TDWType type);

/// Reads the stored value of the SQL interval type `sqlType`.
IntervalValue ReadIntervalValue(TDWType sqlType, const void* source);

/// The largest interval text: a sign, ten digits, nine characters of later fields, a
/// point and nine fraction digits, and the terminator.
const int INTERVAL_TEXT_CAPACITY = 32;

/// Writes the value part of the interval literal ('-5 10:20:30.500000') into `text`
/// (INTERVAL_TEXT_CAPACITY bytes), NUL-terminated, and returns its length. The leading
/// field is written whole, zero-padded to the leading precision when the process-wide
/// switch asks for it; the fraction has exactly `fractionalPrecision` digits (clamped
/// to 0 to 9). `wholeLength` receives the length without the point and fraction. A
/// later field of 100 or more or a fraction of 10^precision or more (values no interval
/// type holds) raises the number formatter's "NumToStrConvFailed".
int FormatIntervalText(const IntervalValue& value, std::uint64_t leadingPrecision, short fractionalPrecision,
                       char* text, int& wholeLength);

/// Into SQL_C_CHAR (unit 1) or SQL_C_WCHAR (unit of `encoding`). The text and its
/// terminator fit: all of it. Otherwise only fraction digits (and the point) may be cut,
/// posting a fractional truncation; when even the text without its fraction and a
/// terminator does not fit, nothing is written and NumericValOutOfRange is posted.
void ConvertIntervalToChar(TDWType sqlType, const void* source, void* target, long long capacity,
                           long long& targetLength, std::uint64_t leadingPrecision, short fractionalPrecision,
                           IConversionListener& listener);
void ConvertIntervalToWChar(TDWType sqlType, const void* source, void* target, long long capacity,
                            long long& targetLength, std::uint64_t leadingPrecision, short fractionalPrecision,
                            EncodingType encoding, IConversionListener& listener);

/// Interval into interval: the value is totalled in its smallest unit (64 bits) and
/// spread over the target's fields; the fraction is rescaled from the source's
/// precision to the buffer's. Parts below the target's last field are dropped with a
/// fractional truncation; a leading field that does not fit 32 bits, or that breaks
/// the buffer's leading precision where that is checked, is an interval field overflow.
void ConvertIntervalToInterval(TDWType sqlType, TDWType cType, const void* source, void* target,
                               long long& targetLength, std::uint64_t targetLeadingPrecision,
                               short sourcePrecision, short targetPrecision, IConversionListener& listener);

/// YEAR, MONTH, DAY, HOUR, MINUTE into SQL_C_NUMERIC.
void ConvertSingleFieldToNumeric(TDWType sqlType, const void* source, void* target, long long& targetLength,
                                 std::uint64_t leadingPrecision, short targetPrecision, short targetScale,
                                 IConversionListener& listener);

/// SECOND into SQL_C_NUMERIC at the buffer's precision and scale. A scale outside 0 to
/// 38, or a magnitude beyond 128 bits, is out of range.
void ConvertSecondsToNumeric(const TDWSecondInterval* source, SQL_NUMERIC_STRUCT* target, long long& targetLength,
                             const short& fractionalPrecision, const short& targetPrecision,
                             const short& targetScale, IConversionListener& listener);

/// A single-field interval into an integer C type I: the leading field with the
/// interval's sign, range-checked; a SECOND fraction is dropped with a truncation.
template <typename I>
void ConvertIntervalToInteger(TDWType sqlType, const void* source, void* target, long long capacity,
                              long long& targetLength, IConversionListener& listener)
{
    targetLength = capacity;
    if (capacity < static_cast<long long>(sizeof(I)))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    const IntervalValue value = ReadIntervalValue(sqlType, source);
    const std::uint64_t v = value.Leading();
    const bool negative = value.isNegative;
    typedef typename std::make_unsigned<I>::type U;
    if (nullptr != target)
    {
        const U bits = static_cast<U>(negative ? (0ULL - v) : v);
        std::memcpy(target, &bits, sizeof(I));
    }
    bool outOfRange = false;
    std::int32_t direction = CONV_OVERFLOW_TOO_LARGE;
    if (std::is_signed<I>::value)
    {
        const std::uint64_t half = static_cast<std::uint64_t>(std::numeric_limits<I>::max()) + 1ULL;
        if (negative && v > half)
        {
            outOfRange = true;
            direction = CONV_OVERFLOW_TOO_SMALL;
        }
        else if (!negative && v >= half)
        {
            outOfRange = true;
        }
    }
    else if (negative)
    {
        outOfRange = true;
        direction = CONV_OVERFLOW_TOO_SMALL;
    }
    else if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
    {
        outOfRange = true;
    }
    if (outOfRange)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(direction));
        return;
    }
    if (value.HasSeconds() && 0 != value.fraction)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(negative ? CONV_TRUNCATION_ROUNDED_UP
                                                                            : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

} // namespace IntervalToOtherTypesConversion

} // namespace Support
} // namespace Kelvra

#endif
