#ifndef KELVRA_SUPPORT_TYPES_INTERVALHELPERS_H
#define KELVRA_SUPPORT_TYPES_INTERVALHELPERS_H

#include "support/exceptions/SupportError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Kelvra {
namespace Support {

class TDWExactNumericType;

/// The factor types of the interval arithmetic: every integer width, float,
/// double and the exact decimal. X(type) is applied to each.
#define KELVRA_INTERVAL_FACTOR_TYPES(X)                                                        \
    X(signed char)                                                                             \
    X(short)                                                                                   \
    X(int)                                                                                     \
    X(long)                                                                                    \
    X(long long)                                                                               \
    X(unsigned char)                                                                           \
    X(unsigned short)                                                                          \
    X(unsigned int)                                                                            \
    X(unsigned long)                                                                           \
    X(unsigned long long)                                                                      \
    X(float)                                                                                   \
    X(double)                                                                                  \
    X(TDWExactNumericType)

/// Splits interval text at the given separator positions (separatorCount below N)
/// and stores one unsigned 32-bit number per slice, leading slice first; fields
/// after the last slice become 0. A slice is one or more digits with at most one
/// leading '+'; anything else (an empty slice, a blank, a '-', a value above
/// 4,294,967,295) throws the number converter's error. Instances: N = 2 to 5.
template <size_t N>
void ConvertSlices(const char* text,
                   size_t length,
                   const size_t* separatorPositions,
                   size_t separatorCount,
                   uint32_t (&fields)[N]);

/// Skips leading blanks (spaces only) and one sign, moving `text` and shrinking
/// `length`; returns false only when the sign was '-'.
bool LTrimAndGetSign(const char*& text, size_t& length);

/// The engine that the nine interval classes share. Each class describes its
/// fields once (a Shape) and moves its record in and out of a Value; parsing,
/// printing, ordering and arithmetic are written once here.
namespace IntervalImpl
{
    const uint32_t LEADING_FIELD_MAX = 999999999U;
    const uint32_t INVALID_FIELD = 0xFFFFFFFFU;
    const size_t MAX_FIELDS = 4;

    struct Shape
    {
        /// Whole fields, leading first (1 to 4).
        size_t fieldCount;
        /// A seconds fraction follows the whole fields.
        bool hasFraction;
        /// separators[i] stands between field i and field i + 1.
        char separators[MAX_FIELDS];
        /// Exclusive upper bounds of the fields below the leading one (index 0 unused).
        uint32_t limits[MAX_FIELDS];
        /// Size of each field in units of the lowest field.
        uint64_t units[MAX_FIELDS];
        /// The class's invalid-value error.
        SupportErrorType invalidError;
    };

    /// A record widened to 64-bit fields: the whole fields, then the fraction.
    struct Value
    {
        uint64_t fields[MAX_FIELDS + 1] = {0, 0, 0, 0, 0};
        bool isNegative = false;

        uint64_t& Fraction(const Shape& shape) { return fields[shape.fieldCount]; }
        uint64_t Fraction(const Shape& shape) const { return fields[shape.fieldCount]; }
    };

    /// Parses interval text into `value`. With checkLeading the leading field must
    /// stay below 10^leadingPrecision. For classes with a fraction, the digits
    /// after '.' count units of 10^-fractionalPrecision (0 to 9); more digits than
    /// that fail. With throwOnError off a failure stores the invalid value and
    /// out-of-range fields are kept as parsed.
    void Parse(const Shape& shape,
               const char* text,
               size_t length,
               bool checkLeading,
               int64_t leadingPrecision,
               int64_t fractionalPrecision,
               bool throwOnError,
               Value& value);

    /// The leading field below or at 999,999,999 and every other field below its bound.
    bool IsInRange(const Shape& shape, const Value& value);

    /// Every whole field (and the fraction) set to 4,294,967,295; the sign stays.
    void SetInvalid(const Shape& shape, Value& value);

    /// Throws the class's invalid-value error, with the printed value, when a field
    /// is out of range; gives an all-zero value the sign 0.
    void CheckFields(const Shape& shape, Value& value);

    /// The printed form; the fraction is printed with `precision` digits (none
    /// when it is 0 or the precision is 0).
    std::string Print(const Shape& shape, const Value& value, int64_t precision);

    /// The number of decimal digits of the fraction (0 for a fraction of 0).
    int64_t FractionDigits(const Shape& shape, const Value& value);

    /// Negative, zero or positive as `left` orders before, with or after `right`.
    int Compare(const Shape& shape, const Value& left, const Value& right);
    bool Equal(const Shape& shape, const Value& left, const Value& right);

    /// left + right (sign rules of the checked sum), fractions in units of
    /// 10^-precision; the result is checked like the constructor from fields.
    Value Add(const Shape& shape, const Value& left, const Value& right, int64_t precision);

    /// left += right without a range check: equal totals of different signs give a
    /// zero with the sign of `right`. A leading field past 32 bits is refused.
    Value AddInPlace(const Shape& shape, const Value& left, const Value& right);

    /// Products; an invalid value or a leading field past 999,999,999 throws
    /// "IntervalArithOverflow" with "*".
    Value Multiply(const Shape& shape, const Value& value, uint64_t magnitude, bool negativeFactor, int64_t precision);
    Value Multiply(const Shape& shape, const Value& value, double factor, int64_t precision);
    Value Multiply(const Shape& shape, const Value& value, const TDWExactNumericType& factor, int64_t precision);

    /// Quotients, truncated to whole units of the lowest field (or of the
    /// fraction). A zero factor, or a quotient whose leading field passes 32 bits,
    /// throws "IntervalArithOverflow" with "/".
    Value Divide(const Shape& shape, const Value& value, uint64_t magnitude, bool negativeFactor, int64_t precision);
    Value Divide(const Shape& shape, const Value& value, double factor, int64_t precision);
    Value Divide(const Shape& shape, const Value& value, const TDWExactNumericType& factor, int64_t precision);

    template <typename T>
    uint64_t Magnitude(T factor)
    {
        if constexpr (std::is_signed<T>::value)
        {
            if (factor < 0)
            {
                return 0ULL - static_cast<uint64_t>(static_cast<int64_t>(factor));
            }
        }
        return static_cast<uint64_t>(factor);
    }

    template <typename T>
    bool IsNegative(T factor)
    {
        if constexpr (std::is_signed<T>::value)
        {
            return factor < 0;
        }
        else
        {
            (void)factor;
            return false;
        }
    }

    /// The eleven factor types of the arithmetic operators: integers are widened
    /// to 64 bits (their magnitude and sign), float to double.
    template <typename Factor>
    Value MultiplyBy(const Shape& shape, const Value& value, const Factor& factor, int64_t precision)
    {
        if constexpr (std::is_integral<Factor>::value)
        {
            return Multiply(shape, value, Magnitude(factor), IsNegative(factor), precision);
        }
        else if constexpr (std::is_floating_point<Factor>::value)
        {
            return Multiply(shape, value, static_cast<double>(factor), precision);
        }
        else
        {
            return Multiply(shape, value, factor, precision);
        }
    }

    template <typename Factor>
    Value DivideBy(const Shape& shape, const Value& value, const Factor& factor, int64_t precision)
    {
        if constexpr (std::is_integral<Factor>::value)
        {
            return Divide(shape, value, Magnitude(factor), IsNegative(factor), precision);
        }
        else if constexpr (std::is_floating_point<Factor>::value)
        {
            return Divide(shape, value, static_cast<double>(factor), precision);
        }
        else
        {
            return Divide(shape, value, factor, precision);
        }
    }

}

} // namespace Support
} // namespace Kelvra

#endif
