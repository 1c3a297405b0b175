#ifndef KELVRA_SUPPORT_APPROXNUMTYPESCONVERSION_H
#define KELVRA_SUPPORT_APPROXNUMTYPESCONVERSION_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/numbers/NumberConverter.h"
#include "support/numbers/PowersOfTen.h"
#include "support/text/EncodingType.h"
#include "support/types/TDWExactNumericType.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {

/// REAL, FLOAT and DOUBLE values (T = float for REAL, double for the others) written
/// into application buffers of every C type they reach.
namespace ApproxNumTypesConversion {

/// Room for the longest text: a sign, 15 digits, a point and a three-digit exponent.
constexpr int MAX_APPROX_TEXT = 32;

/// The display text of a value and the facts its delivery needs.
struct ApproxText
{
    char text[MAX_APPROX_TEXT];
    int length;
    /// "NaN", "INFINITY" or "-INFINITY".
    bool isSpecial;
    /// Written with an exponent ("1e+020").
    bool isExponent;
    /// The characters that must fit (those before the point of a fixed form).
    int wholeLength;
};

/// The text of a value with `precision` significant digits (15 for double, 7 for
/// REAL): fixed notation between 10^-precision and 2^31 - 1, "%g" notation otherwise
/// with an exponent of at least three digits. Written in the C locale.
void FormatApproximate(double value, int precision, ApproxText& out);

/// How a text went into a limited room.
enum FitOutcome
{
    FIT_WHOLE,
    FIT_CUT,
    FIT_NONE
};

/// Chooses the characters of `text` that go into room for `room` characters (no
/// terminator counted) and writes them at `out` (MAX_APPROX_TEXT bytes): the whole
/// text; a fixed form cut after its whole part; an exponent form with mantissa digits
/// dropped before its whole exponent; or nothing (FIT_NONE) when even that does not
/// fit. `outLength` receives the number written.
FitOutcome FitApproximateText(const ApproxText& text, long long room, char* out, long long& outLength);

/// The SQL_C_CHAR delivery; targetLength enters as the capacity. Fraction digits that
/// do not fit are cut with FractionalTrunc; an exponent form may lose mantissa digits
/// but never exponent digits, and a value whose whole part or exponent does not fit
/// is NumericValOutOfRange with nothing written.
template <typename T>
void ConvertToChar(const void* source, long long sourceLength, void* target, long long& targetLength,
                   IConversionListener& listener);

/// The SQL_C_WCHAR delivery in `encoding`, with the rules of ConvertToChar counted in
/// code units.
template <typename T>
void ConvertToWChar(const void* source, long long sourceLength, void* target, long long& targetLength,
                    EncodingType encoding, IConversionListener& listener);

template <typename T>
inline T ReadValue(const void* source)
{
    T value;
    std::memcpy(&value, source, sizeof(T));
    return value;
}

/// The overflow direction of an infinite or NaN value.
inline std::int32_t NonFiniteDirection(double value)
{
    if (std::isnan(value))
    {
        return CONV_OVERFLOW_INVALID;
    }
    return value > 0 ? CONV_OVERFLOW_TOO_LARGE : CONV_OVERFLOW_TOO_SMALL;
}

/// SQL_C_BIT: 0 and 1 exactly, other values below 2 and not negative with a
/// fractional truncation, everything else (NaN included) out of range.
template <typename T>
inline void ConvertToBit(const void* source, void* target, long long& targetLength, IConversionListener& listener)
{
    const T value = ReadValue<T>(source);
    targetLength = 1;
    if (std::isnan(value))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    if (value >= static_cast<T>(2))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
        return;
    }
    if (value < static_cast<T>(0))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
        return;
    }
    const unsigned char bit = value >= static_cast<T>(1) ? 1 : 0;
    if (value != static_cast<T>(bit))
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
    if (nullptr != target)
    {
        *static_cast<unsigned char*>(target) = bit;
    }
}

/// A C integer of type I: the value itself, fraction included, must lie within the
/// integer's range; a dropped fraction is a fractional truncation.
template <typename T, typename I>
inline void ConvertToInteger(const void* source, void* target, long long& targetLength,
                             IConversionListener& listener)
{
    const double value = static_cast<double>(ReadValue<T>(source));
    targetLength = static_cast<long long>(sizeof(I));
    if (std::isnan(value))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    // The largest value of a 64-bit type has no double; every double above it is at
    // least the next power of two.
    constexpr bool wide = std::numeric_limits<I>::digits > std::numeric_limits<double>::digits;
    const double above = std::ldexp(1.0, std::numeric_limits<I>::digits);
    const bool tooLarge =
        wide ? value >= above : value > static_cast<double>(std::numeric_limits<I>::max());
    if (tooLarge)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
        return;
    }
    if (value < static_cast<double>(std::numeric_limits<I>::min()))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
        return;
    }
    const double whole = std::trunc(value);
    if (whole != value)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(value >= 0 ? CONV_TRUNCATION_ROUNDED_DOWN
                                                                              : CONV_TRUNCATION_ROUNDED_UP));
    }
    if (nullptr != target)
    {
        const I stored = static_cast<I>(whole);
        std::memcpy(target, &stored, sizeof(I));
    }
}

/// SQL_C_FLOAT from a double value: rounded to single precision; beyond the largest
/// finite float (infinities included) out of range. NaN stays NaN.
inline void ConvertDoubleToFloat(const void* source, void* target, long long& targetLength,
                                 IConversionListener& listener)
{
    const double value = ReadValue<double>(source);
    targetLength = static_cast<long long>(sizeof(float));
    if (nullptr != target)
    {
        const float stored = static_cast<float>(value);
        std::memcpy(target, &stored, sizeof(float));
    }
    if (value > static_cast<double>(FLT_MAX))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
    }
    else if (value < -static_cast<double>(FLT_MAX))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
    }
}

/// SQL_C_FLOAT or SQL_C_DOUBLE (type C) from a value that fits it exactly.
template <typename T, typename C>
inline void ConvertToWiderFloat(const void* source, void* target, long long& targetLength)
{
    targetLength = static_cast<long long>(sizeof(C));
    if (nullptr != target)
    {
        const C stored = static_cast<C>(ReadValue<T>(source));
        std::memcpy(target, &stored, sizeof(C));
    }
}

/// SQL_C_NUMERIC at the application's precision and scale, through the exact decimal
/// of the binary value. NaN and infinities are out of range; the buffer is written
/// only when the value fits.
template <typename T>
inline void ConvertToNumeric(const void* source, void* target, long long& targetLength, std::int16_t precision,
                             std::int16_t scale, IConversionListener& listener)
{
    const T value = ReadValue<T>(source);
    targetLength = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
    if (!std::isfinite(value))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(NonFiniteDirection(value)));
        return;
    }
    const TDWExactNumericType exact(value);
    SQL_NUMERIC_STRUCT numeric;
    std::memset(&numeric, 0, sizeof(numeric));
    bool overflow = false;
    bool truncated = false;
    exact.ToSqlNumericStruct(numeric, precision, scale, overflow, truncated);
    const bool negative = value < 0;
    if (overflow)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(negative ? CONV_OVERFLOW_TOO_SMALL
                                                                           : CONV_OVERFLOW_TOO_LARGE));
        return;
    }
    if (nullptr != target)
    {
        std::memcpy(target, &numeric, sizeof(numeric));
    }
    if (truncated)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(negative ? CONV_TRUNCATION_ROUNDED_UP
                                                                            : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

/// A single-field C interval of kind `kind`: the whole part of the magnitude in the
/// kind's field, the sign in the sign field; SECOND also keeps `secondsPrecision`
/// fraction digits. NaN and infinities are out of range and write nothing.
template <typename T>
inline void ConvertToSingleFieldInterval(const void* source, void* target, long long& targetLength,
                                         SQLINTERVAL kind, std::uint64_t leadingPrecision,
                                         std::int16_t secondsPrecision, IConversionListener& listener)
{
    const T value = ReadValue<T>(source);
    targetLength = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    if (!std::isfinite(value))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(NonFiniteDirection(static_cast<double>(value))));
        return;
    }
    const bool negative = value < 0;
    const T magnitude = negative ? -value : value;
    SQL_INTERVAL_STRUCT interval;
    std::memset(&interval, 0, sizeof(interval));
    interval.interval_type = kind;
    interval.interval_sign = negative ? SQL_TRUE : SQL_FALSE;
    const std::int32_t overflowDirection = negative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE;
    const std::int32_t truncationDirection = negative ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN;
    const ConversionResult* outcome = nullptr;
    if (static_cast<double>(magnitude) > 999999999.0)
    {
        outcome = &ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(overflowDirection);
    }
    else
    {
        const T whole = std::trunc(magnitude);
        const unsigned int field = static_cast<unsigned int>(whole);
        if (NumberConverter::GetNumberOfDigits(field) > leadingPrecision)
        {
            outcome = &ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(overflowDirection);
        }
        else
        {
            SqlToCBufferUtilities::SetSingleField(interval, kind, field);
            if (SQL_IS_SECOND == kind)
            {
                const int digits = secondsPrecision < 0 ? 0 : (secondsPrecision > 9 ? 9 : secondsPrecision);
                const T scaled = (magnitude - whole) * static_cast<T>(POWERS_OF_TEN[digits]);
                const T kept = std::trunc(scaled);
                interval.intval.day_second.fraction = static_cast<SQLUINTEGER>(kept);
                if (kept != scaled)
                {
                    outcome = &ConversionResult::MAKE_FRACTIONAL_TRUNCATION(truncationDirection);
                }
            }
            else if (whole != magnitude)
            {
                outcome = &ConversionResult::MAKE_FRACTIONAL_TRUNCATION(truncationDirection);
            }
        }
    }
    if (nullptr != target)
    {
        std::memcpy(target, &interval, sizeof(interval));
    }
    if (nullptr != outcome)
    {
        listener.Post(*outcome);
    }
}

/// Numbers never fill a multi-field interval: the value is refused with an interval
/// field overflow, the buffer and the length untouched.
inline void RefuseMultiFieldInterval(IConversionListener& listener)
{
    listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
}

} // namespace ApproxNumTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
