#ifndef KELVRA_SUPPORT_TYPES_INTERVALENGINE_H
#define KELVRA_SUPPORT_TYPES_INTERVALENGINE_H

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "support/exceptions/SupportError.h"

namespace Kelvra
{
namespace Support
{
    /// The machinery the nine interval classes share. Each class describes its fields with
    /// an IntervalShape and moves its record in and out of IntervalFields; the parsing,
    /// printing, ordering and arithmetic rules live here once.
    namespace IntervalEngine
    {
        /// The largest leading field of a valid interval.
        constexpr uint64_t MAX_LEADING = 999999999;

        /// The layout of one interval class.
        struct IntervalShape
        {
            /// Numeric fields without the fraction, 1 to 4.
            uint8_t fieldCount;

            /// The class carries a seconds fraction after its fields.
            bool hasFraction;

            /// separators[i] stands between field i and field i + 1.
            char separators[4];

            /// bounds[i] (i >= 1): field i must be below it.
            uint32_t bounds[4];

            /// units[i]: field i counted in the smallest whole unit of the class.
            uint64_t units[4];

            /// The class's invalid-value error.
            SupportErrorType invalidError;
            const char* invalidErrorName;

            /// The class serves the five single-field kinds.
            bool singleField;
        };

        /// One interval value, with room for a leading field past 32 bits in results.
        struct IntervalFields
        {
            uint64_t field[4] = {0, 0, 0, 0};
            uint32_t fraction = 0;
            bool isNegative = false;
        };

        /// How a Set reads its text.
        enum ParseMode
        {
            /// Classes without seconds: a leading-precision test, no fraction.
            PARSE_LEADING_PRECISION,

            /// The precision setter of the classes with seconds: leading and fractional
            /// precision tests; the fraction counts units of 10^-fp seconds.
            PARSE_PRECISIONS,

            /// The plain setter of the classes with seconds: no precision tests; the
            /// fraction keeps its value, counted in nanoseconds (fractional precision 9).
            PARSE_PLAIN
        };

        /// Parses interval text. Returns true when out_fields holds the value (perhaps with
        /// out-of-range fields when in_throwOnError is off) and false when the value must
        /// become the invalid value. With in_throwOnError on, every failure throws.
        bool Parse(
            const IntervalShape& in_shape,
            const char* in_text,
            size_t in_length,
            uint64_t in_leadingPrecision,
            int64_t in_fractionalPrecision,
            ParseMode in_mode,
            bool in_throwOnError,
            IntervalFields& out_fields);

        /// The fields keep their bounds (the fraction is not looked at).
        bool IsValid(const IntervalShape& in_shape, const IntervalFields& in_fields);

        /// IsValid and, for the classes with seconds, a fraction below 1,000,000,000.
        bool Validate(const IntervalShape& in_shape, const IntervalFields& in_fields);

        /// The printed form; in_precision is the number of fraction digits, or -1 for the
        /// fraction's own digit count.
        std::string Print(const IntervalShape& in_shape, const IntervalFields& in_fields, int32_t in_precision);

        /// -1, 0 or 1: negative values below the others, fields compared from the leading one.
        int Compare(const IntervalShape& in_shape, const IntervalFields& in_left, const IntervalFields& in_right);

        /// The value as the constructor from fields makes it: bounds checked (the class's
        /// invalid-value error with the printed value), a zero loses its sign.
        IntervalFields Build(const IntervalShape& in_shape, IntervalFields in_fields);

        /// operator+ of the classes without seconds (the sign of in_right already applied).
        IntervalFields Add(const IntervalShape& in_shape, const IntervalFields& in_left, const IntervalFields& in_right);

        /// operator+=: the same sum without the range check.
        IntervalFields AddInPlace(
            const IntervalShape& in_shape, const IntervalFields& in_left, const IntervalFields& in_right);

        /// Add of the classes with seconds, both operands and the result at precision in_precision.
        IntervalFields AddWithFraction(
            const IntervalShape& in_shape,
            const IntervalFields& in_left,
            const IntervalFields& in_right,
            int16_t in_precision);

        /// A multiplication or division factor reduced to its magnitude and sign.
        struct Factor
        {
            bool isFloating = false;
            uint64_t magnitude = 0;
            double floating = 0.0;
            bool isNegative = false;
        };

        template <typename T>
        Factor MakeFactor(T in_value)
        {
            static_assert(std::is_arithmetic<T>::value, "interval factors are numbers");
            Factor factor;
            if constexpr (std::is_floating_point<T>::value)
            {
                factor.isFloating = true;
                factor.floating = static_cast<double>(in_value);
                factor.isNegative = factor.floating < 0;
                factor.floating = factor.isNegative ? -factor.floating : factor.floating;
            }
            else if constexpr (std::is_signed<T>::value)
            {
                const int64_t value = static_cast<int64_t>(in_value);
                factor.isNegative = value < 0;
                factor.magnitude =
                    factor.isNegative ? (0 - static_cast<uint64_t>(value)) : static_cast<uint64_t>(value);
            }
            else
            {
                factor.magnitude = static_cast<uint64_t>(in_value);
            }
            return factor;
        }

        /// The product; the value must be valid and the leading field stay within its bound,
        /// otherwise the interval-arithmetic overflow error with "*".
        IntervalFields Multiply(
            const IntervalShape& in_shape, const IntervalFields& in_value, const Factor& in_factor, int16_t in_precision);

        /// The quotient, truncated. A zero (or not-a-number) factor, or a quotient whose
        /// leading field cannot be stored, raises the interval-arithmetic overflow error with "/".
        IntervalFields Divide(
            const IntervalShape& in_shape, const IntervalFields& in_value, const Factor& in_factor, int16_t in_precision);

        /// Narrows a leading field for storage; a value past 32 bits becomes all bits set.
        inline uint32_t StoreField(uint64_t in_value)
        {
            return (in_value > std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max()
                                                                      : static_cast<uint32_t>(in_value);
        }

        /// The number of decimal digits of a fraction (1 for 0).
        int32_t DigitCount(uint64_t in_value);
    }
}
}

#endif
