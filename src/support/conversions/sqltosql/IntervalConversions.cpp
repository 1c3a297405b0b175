/*
 * Converts interval values to and from numbers, text and other intervals, driven by the shape that
 * the metadata's interval type has. Interval sources are unpacked into 64-bit fields by
 * ReadIntervalFields, and interval targets are packed by WriteIntervalFields only after the range
 * checks have passed. The null rule is not applied here, so callers must deal with a NULL source
 * first. For interval and integer targets, errors return before the value is stored, while
 * truncation results come after it.
 */
#include "support/conversions/sqltosql/IntervalConversions.h"

#include "support/conversions/sqltoc/IntervalTypesConversion.h"
#include "support/conversions/sqltosql/IntervalFields.h"
#include "support/conversions/sqltosql/KELExactNumToKELExactNumCvt.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {
namespace IntervalConversions {

namespace {

const std::uint64_t POWERS_OF_TEN[] = {1ULL,          10ULL,          100ULL,         1000ULL,
                                       10000ULL,      100000ULL,      1000000ULL,     10000000ULL,
                                       100000000ULL,  1000000000ULL};

// The result indexes POWERS_OF_TEN, which has ten entries: -1 becomes 0 and 12 becomes 9, so the
// lookup stays within the table.
short ClampPrecision(short precision)
{
    return precision < 0 ? 0 : (precision > 9 ? 9 : precision);
}

TDWType TypeOf(const SqlData& value)
{
    return value.GetMetadata()->GetTDWType();
}

/// The size of a unit in the finest unit of its class (seconds or months).
std::uint64_t UnitSize(IntervalUnit unit)
{
    // Months for the first two units, seconds for the other four. Ratios mean something only
    // within one class: DAY over HOUR is 86400 / 3600 = 24, while YEAR over DAY means nothing.
    static const std::uint64_t SIZES[INTERVAL_UNIT_COUNT] = {12, 1, 86400, 3600, 60, 1};
    return SIZES[unit];
}

// Looks only at the first count entries; the ones after them are zero and would read as YEAR.
bool HasUnit(const IntervalShape& shape, IntervalUnit unit)
{
    for (std::size_t i = 0; i < shape.count; ++i)
    {
        if (shape.units[i] == unit)
        {
            return true;
        }
    }
    return false;
}

/// Every field within its range: the leading one at most 999,999,999, the others below
/// their next unit; a fraction below 10 to the power of the precision.
bool IsValidInterval(const IntervalShape& shape, const IntervalFields& fields, short precision)
{
    // The zeros for YEAR and DAY are not consulted, because those units occur only as leading
    // fields and the loop below starts at 1. The limits are exclusive: hour 23 passes, 24 fails.
    static const std::uint64_t LIMITS[INTERVAL_UNIT_COUNT] = {0, 12, 0, 24, 60, 60};
    if (fields.field[shape.Leading()] > LEADING_FIELD_MAX)
    {
        return false;
    }
    for (std::size_t i = 1; i < shape.count; ++i)
    {
        if (fields.field[shape.units[i]] >= LIMITS[shape.units[i]])
        {
            return false;
        }
    }
    // With precision 3 the fraction must stay below 1000, since 1000 would be a whole second that
    // belongs in the seconds field.
    return !shape.hasFraction || fields.fraction < POWERS_OF_TEN[ClampPrecision(precision)];
}

} // namespace

unsigned DigitCount(std::uint64_t value)
{
    unsigned digits = 1;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Both tests matter: 1,000,000,000 is stopped by the first even if the leading precision allows
// ten digits, while 100 at leading precision 2 has three digits and is stopped by the second.
ConversionResult* CheckLeadingField(std::uint64_t leading, bool negative, std::uint64_t leadingPrecision)
{
    if (leading > LEADING_FIELD_MAX || DigitCount(leading) > leadingPrecision)
    {
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(negative ? CONV_OVERFLOW_TOO_SMALL
                                                                              : CONV_OVERFLOW_TOO_LARGE);
    }
    return nullptr;
}

void SetIntervalConvertedLength(SqlData& target)
{
    target.SetConvertedLength(static_cast<std::int64_t>(GetIntervalShape(TypeOf(target)).valueSize));
}

// Decided from the metadata alone, so it also works for a NULL source. SECOND counts as one field,
// because its fraction is not part of count.
bool IsMultiField(const SqlData& value)
{
    return GetIntervalShape(TypeOf(value)).count > 1;
}

// Splits the number into sign, whole part and fraction, as an interval keeps its sign apart from
// its unsigned fields. For example, -12.345 into SECOND with leading precision 2 and precision 2
// stores second 12, fraction 34 and isNegative, then returns the truncation for a negative value.
// The converted length is left to the caller.
ConversionResult* NumberToInterval(const TDWExactNumericType& value, SqlData& target)
{
    const TDWType type = TypeOf(target);
    const IntervalShape shape = GetIntervalShape(type);
    const bool negative = !value.IsPositive();
    TDWExactNumericType magnitude(value);
    if (negative)
    {
        -magnitude;
    }
    bool overflow = false;
    std::uint64_t whole = magnitude.GetUInt64(overflow);
    if (overflow)
    {
        // Saturating makes CheckLeadingField reject the number whatever the leading precision is,
        // so the sign still picks the direction of the overflow.
        whole = std::numeric_limits<std::uint64_t>::max();
    }
    if (ConversionResult* failure =
            CheckLeadingField(whole, negative, target.GetMetadata()->GetLengthOrIntervalPrecision()))
    {
        return failure;
    }
    IntervalFields fields;
    fields.isNegative = negative;
    fields.field[shape.Leading()] = whole;
    bool truncated = false;
    if (shape.hasFraction)
    {
        bool fractionOverflow = false;
        fields.fraction = magnitude.GetFraction(truncated, fractionOverflow,
                                                static_cast<unsigned short>(
                                                    ClampPrecision(target.GetMetadata()->GetPrecision())));
    }
    else
    {
        // There is no field for a fraction here: 7.5 into DAY stores 7 and reports the loss, while
        // 7.0 reports nothing.
        truncated = magnitude.HasFraction();
    }
    WriteIntervalFields(type, fields, target.GetBuffer());
    return truncated ? SqlToSqlHelpers::TruncationBySign(negative) : nullptr;
}

ConversionResult* IntervalToText(SqlData& source, SqlData& target)
{
    const TDWType type = TypeOf(source);
    const IntervalShape shape = GetIntervalShape(type);
    const IntervalFields fields = ReadIntervalFields(type, source.GetBuffer());
    const SqlTypeMetadata& metadata = *source.GetMetadata();
    const short precision = ClampPrecision(metadata.GetPrecision());
    // The text buffer below has a fixed capacity, so FormatIntervalText is reached only with
    // fields that are in range.
    if (!IsValidInterval(shape, fields, precision))
    {
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    if (DigitCount(fields.field[shape.Leading()]) > metadata.GetLengthOrIntervalPrecision())
    {
        return ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT();
    }
    char text[IntervalToOtherTypesConversion::INTERVAL_TEXT_CAPACITY];
    int wholeLength = 0;
    const int length = IntervalToOtherTypesConversion::FormatIntervalText(
        IntervalToOtherTypesConversion::ReadIntervalValue(type, source.GetBuffer()),
        metadata.GetLengthOrIntervalPrecision(), precision, text, wholeLength);
    // Covers the whole text in bytes and is set before the write, so it does not shrink when the
    // target holds less: 8 characters of 2 bytes each give 16.
    target.SetConvertedLength(static_cast<std::int64_t>(length) * SqlToSqlHelpers::CodeUnitBytes(target));
    std::size_t kept = 0;
    if (ConversionResult* failure = SqlToSqlHelpers::WriteNumberText(text, static_cast<std::size_t>(length), target, kept))
    {
        return failure;
    }
    // Only lost digits other than zero count as a loss: 12.50 cut to 12.5 returns null, 12.55 cut
    // to 12.5 returns a truncation. A lost point is ignored as well.
    for (std::size_t i = kept; i < static_cast<std::size_t>(length); ++i)
    {
        if (text[i] >= '1' && text[i] <= '9')
        {
            return SqlToSqlHelpers::TruncationBySign(fields.isNegative);
        }
    }
    return nullptr;
}

template <typename T>
ConversionResult* IntervalToInteger(SqlData& source, SqlData& target)
{
    target.SetConvertedLength(sizeof(T));
    const TDWType type = TypeOf(source);
    const IntervalShape shape = GetIntervalShape(type);
    const IntervalFields fields = ReadIntervalFields(type, source.GetBuffer());
    const std::uint64_t value = fields.field[shape.Leading()];
    const bool negative = fields.isNegative;
    if (negative)
    {
        // The largest magnitude a negative T takes; none for an unsigned T.
        const std::uint64_t most =
            std::numeric_limits<T>::is_signed
                ? static_cast<std::uint64_t>(-(static_cast<long long>(std::numeric_limits<T>::min()) + 1)) + 1
                : 0;
        // For signed char, most is -(-128 + 1) + 1 = 128, so -128 passes and -129 is too small.
        // Adding 1 before negating avoids overflow at the minimum of long long. An unsigned T is
        // refused even when the negative interval's field is 0.
        if (!std::numeric_limits<T>::is_signed || value > most)
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
        }
    }
    else if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
    }
    // Unsigned subtraction wraps by definition: 5 becomes 2^64 - 5, which the cast turns into -5.
    // No signed negation takes place, so the minimum of T is reached without overflow.
    const T result = static_cast<T>(negative ? 0ULL - value : value);
    std::memcpy(target.GetBuffer(), &result, sizeof(T));
    return (shape.hasFraction && 0 != fields.fraction) ? SqlToSqlHelpers::TruncationBySign(negative) : nullptr;
}

ConversionResult* IntervalToExact(SqlData& source, SqlData& target)
{
    target.SetConvertedLength(sizeof(TDWExactNumericType));
    const TDWType type = TypeOf(source);
    const IntervalShape shape = GetIntervalShape(type);
    const IntervalFields fields = ReadIntervalFields(type, source.GetBuffer());
    const std::uint64_t whole = fields.field[shape.Leading()];
    const short sign = fields.isNegative ? -1 : 1;
    TDWExactNumericType value(static_cast<unsigned long long>(whole), 0, sign);
    // Whole seconds and fraction are joined into one integer: 12.34 seconds at precision 2 is 12 *
    // 100 + 34 = 1234 with two decimal places. Types without a fraction keep the value built
    // above.
    if (shape.hasFraction)
    {
        const short precision = ClampPrecision(source.GetMetadata()->GetPrecision());
        // A fraction that reached 10 to the power of the precision would carry into the whole
        // seconds of the number built below.
        if (!IsValidInterval(shape, fields, precision))
        {
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID);
        }
        // At most 9 + 9 digits: exact in 64 bits.
        value = TDWExactNumericType(static_cast<unsigned long long>(whole * POWERS_OF_TEN[precision] + fields.fraction),
                                    precision, sign);
    }
    return KELExactNumToKELExactNumCvt::ConvertNumeric(
        value, *reinterpret_cast<TDWExactNumericType*>(target.GetBuffer()), *target.GetMetadata());
}

// Builds the target's fields in out: the leading field by folding or splitting, later fields by
// copying, the fraction by rescaling. Nothing is stored until the checks near the end pass. Both
// types must be of the same class, because UnitSize counts months for one class and seconds for
// the other.
ConversionResult* IntervalToInterval(SqlData& source, SqlData& target)
{
    const TDWType sourceType = TypeOf(source);
    const TDWType targetType = TypeOf(target);
    const IntervalShape from = GetIntervalShape(sourceType);
    const IntervalShape to = GetIntervalShape(targetType);
    target.SetConvertedLength(static_cast<std::int64_t>(to.valueSize));
    const IntervalFields in = ReadIntervalFields(sourceType, source.GetBuffer());
    IntervalFields out;
    out.isNegative = in.isNegative;

    const IntervalUnit sourceLeading = from.Leading();
    const IntervalUnit targetLeading = to.Leading();
    bool dropped = false;
    // Example of a fold: 1 day 2 hours 3 minutes into HOUR TO MINUTE gives 1 * 24 + 2 = 26 hours,
    // and the 3 minutes are copied further down.
    if (UnitSize(targetLeading) <= UnitSize(sourceLeading))
    {
        // Fold: every source field at least as coarse as the target's leading unit
        // counts into the leading field.
        std::uint64_t leading = 0;
        for (std::size_t i = 0; i < from.count; ++i)
        {
            const IntervalUnit unit = from.units[i];
            if (UnitSize(unit) >= UnitSize(targetLeading))
            {
                leading += in.field[unit] * (UnitSize(unit) / UnitSize(targetLeading));
            }
        }
        out.field[targetLeading] = leading;
    }
    else
    {
        // Split: the source's leading value spreads over the target's fields down to
        // the source's leading unit; what remains below the target's finest is lost.
        std::uint64_t rest = in.field[sourceLeading];
        // MINUTE 1501 into DAY TO HOUR: the day ratio is 1440, giving 1 day and leaving 61; the
        // hour ratio is 60, giving 1 hour and leaving 1, which sets dropped. The size test ends
        // the loop before a ratio could become 0 and be divided by.
        for (std::size_t i = 0; i < to.count && UnitSize(to.units[i]) >= UnitSize(sourceLeading); ++i)
        {
            const std::uint64_t ratio = UnitSize(to.units[i]) / UnitSize(sourceLeading);
            out.field[to.units[i]] = rest / ratio;
            rest %= ratio;
        }
        dropped = 0 != rest;
    }
    // The target's later fields finer than both leading units take the source's field
    // of the same unit; source fields finer than the target's finest are lost.
    for (std::size_t i = 1; i < from.count; ++i)
    {
        const IntervalUnit unit = from.units[i];
        // With a target ending at MINUTE, 30 source seconds set dropped, while 0 seconds lose
        // nothing.
        if (UnitSize(unit) < UnitSize(to.Finest()))
        {
            dropped = dropped || 0 != in.field[unit];
        }
        else if (UnitSize(unit) < UnitSize(targetLeading) && HasUnit(to, unit))
        {
            out.field[unit] = in.field[unit];
        }
    }

    bool truncated = false;
    const short targetPrecision = ClampPrecision(target.GetMetadata()->GetPrecision());
    if (from.hasFraction && to.hasFraction)
    {
        const short sourcePrecision = ClampPrecision(source.GetMetadata()->GetPrecision());
        // From precision 6 to 3, fraction 123456 is divided by 1000: 123 is kept and the remainder
        // 456 sets truncated. From precision 1 to 3, fraction 5 becomes 500.
        if (sourcePrecision > targetPrecision)
        {
            const std::uint64_t cut = POWERS_OF_TEN[sourcePrecision - targetPrecision];
            truncated = 0 != in.fraction % cut;
            out.fraction = in.fraction / cut;
        }
        else
        {
            out.fraction = in.fraction * POWERS_OF_TEN[targetPrecision - sourcePrecision];
        }
    }
    else if (from.hasFraction)
    {
        dropped = dropped || 0 != in.fraction;
    }

    // Must stay ahead of the dropped test, so that the overflow with a direction is the one
    // returned when both apply.
    if (ConversionResult* overflow = CheckLeadingField(out.field[targetLeading], out.isNegative,
                                                       target.GetMetadata()->GetLengthOrIntervalPrecision()))
    {
        return overflow;
    }
    // Upscaling a fraction wider than its own precision can pass 32 bits, and storing it would cut
    // off the high bits. A fraction within its precision stays below 10^9 and fits.
    if (dropped || out.fraction > std::numeric_limits<std::uint32_t>::max())
    {
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    WriteIntervalFields(targetType, out, target.GetBuffer());
    // A source fraction wider than its own precision stays wider than the target's.
    truncated = truncated || (to.hasFraction && out.fraction >= POWERS_OF_TEN[targetPrecision]);
    return truncated ? SqlToSqlHelpers::TruncationBySign(out.isNegative) : nullptr;
}

// The header only declares IntervalToInteger, so its callers can link only to the types
// instantiated here. A further integer type, such as long, needs its own line.
#define KELVRA_INTERVAL_TO_INTEGER(T) template ConversionResult* IntervalToInteger<T>(SqlData&, SqlData&);
KELVRA_INTERVAL_TO_INTEGER(signed char)
KELVRA_INTERVAL_TO_INTEGER(unsigned char)
KELVRA_INTERVAL_TO_INTEGER(short)
KELVRA_INTERVAL_TO_INTEGER(unsigned short)
KELVRA_INTERVAL_TO_INTEGER(int)
KELVRA_INTERVAL_TO_INTEGER(unsigned int)
KELVRA_INTERVAL_TO_INTEGER(long long)
KELVRA_INTERVAL_TO_INTEGER(unsigned long long)
#undef KELVRA_INTERVAL_TO_INTEGER

} // namespace IntervalConversions
} // namespace Support
} // namespace Kelvra
