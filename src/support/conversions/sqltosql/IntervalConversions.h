#ifndef KELVRA_SUPPORT_INTERVALCONVERSIONS_H
#define KELVRA_SUPPORT_INTERVALCONVERSIONS_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/SqlData.h"
#include "support/types/TDWExactNumericType.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// The conversions of SQL-to-SQL converters that have an interval on either side.
/// Fields are read and combined in 64 bits, so a folded field never wraps; the
/// interval types are known from the metadata of the values. A conversion that
/// returns an error leaves the target's value as it was.
namespace IntervalConversions {

/// The largest leading field an interval holds.
const std::uint64_t LEADING_FIELD_MAX = 999999999ULL;

/// The number of decimal digits of a magnitude (zero has one).
unsigned DigitCount(std::uint64_t value);

/// A leading field beyond 999,999,999 or wider than the leading precision: interval
/// field overflow in the direction of the sign. Null when it fits.
ConversionResult* CheckLeadingField(std::uint64_t leading, bool negative, std::uint64_t leadingPrecision);

/// Sets the target's converted length to the size of its interval value.
void SetIntervalConvertedLength(SqlData& target);

/// An exact number into the target's single-field interval or SECOND: its integer
/// part checked against 999,999,999 and the target's leading precision (interval
/// field overflow by the sign), its fraction kept to the target's precision for
/// SECOND. Fraction digits that are dropped and not zero are a fractional truncation
/// by the sign.
ConversionResult* NumberToInterval(const TDWExactNumericType& value, SqlData& target);

/// The number of the source, of value type T (an integer or TDWExactNumericType), into
/// the target's single-field interval or SECOND as NumberToInterval does. The converted
/// length is the size of the interval value, set for a NULL source too.
template <typename T>
ConversionResult* ConvertNumberToInterval(SqlData& source, SqlData& target)
{
    SetIntervalConvertedLength(target);
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    if constexpr (std::is_same<T, TDWExactNumericType>::value)
    {
        return NumberToInterval(*reinterpret_cast<const T*>(source.GetBuffer()), target);
    }
    else
    {
        T number;
        std::memcpy(&number, source.GetBuffer(), sizeof(T));
        return NumberToInterval(TDWExactNumericType(number), target);
    }
}

/// An interval into 8-bit or wide text: the value of its literal, as the fetch into
/// SQL_C_CHAR writes it (the leading field padded when the process-wide switch asks
/// for it). A value whose fields are out of their ranges is interval field overflow
/// with no direction; a leading field wider than the source's leading precision is an
/// invalid leading precision. A target that cannot grow to the text loses fraction
/// digits (and the point) only, with a fractional truncation; otherwise nothing is
/// kept and the result is numeric value out of range with no direction.
ConversionResult* IntervalToText(SqlData& source, SqlData& target);

/// A single-field interval or SECOND into an integer of type T with the interval's
/// sign (a negative interval never fits an unsigned type); a SECOND fraction is
/// dropped with a fractional truncation.
template <typename T>
ConversionResult* IntervalToInteger(SqlData& source, SqlData& target);

/// A single-field interval or SECOND into NUMERIC or DECIMAL, exactly, fitted to the
/// target's scale and precision.
ConversionResult* IntervalToExact(SqlData& source, SqlData& target);

/// An interval into an interval of the same class (day-time or year-month): coarser
/// source fields fold into the target's leading field, a coarser target spreads the
/// source's leading field over its fields, the seconds fraction is rescaled to the
/// target's precision. A part of the value the target cannot hold (a finer field or
/// remainder, a fraction into a type without seconds) is interval field overflow with
/// no direction; a leading field beyond the target's leading precision is interval
/// field overflow by the sign, and wins; fraction digits cut off are a fractional
/// truncation by the sign.
ConversionResult* IntervalToInterval(SqlData& source, SqlData& target);

/// Whether the value's interval type has more than one field.
bool IsMultiField(const SqlData& value);

/// The conversion of an interval value into the target value type X: text (char*,
/// wchar_t*), an integer or an exact number. A multi-field interval never converts to
/// a number: whatever the source, NULL included, the result is an invalid multi-field
/// interval conversion (07006) with the converted length set to the size of X and
/// nothing else touched.
template <typename X>
ConversionResult* ConvertIntervalValue(SqlData& source, SqlData& target)
{
    if constexpr (std::is_same<X, char*>::value || std::is_same<X, wchar_t*>::value)
    {
        return SqlToSqlHelpers::ApplyNullRule(source, target) ? nullptr : IntervalToText(source, target);
    }
    else
    {
        if (IsMultiField(source))
        {
            target.SetConvertedLength(sizeof(X));
            return ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
        }
        if (SqlToSqlHelpers::ApplyNullRule(source, target))
        {
            return nullptr;
        }
        if constexpr (std::is_same<X, TDWExactNumericType>::value)
        {
            return IntervalToExact(source, target);
        }
        else
        {
            return IntervalToInteger<X>(source, target);
        }
    }
}

} // namespace IntervalConversions

} // namespace Support
} // namespace Kelvra

#endif
