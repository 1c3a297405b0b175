/*
 * Parses, prints, compares and calculates with interval values whose layout comes from a shape the
 * caller passes in. Parse turns text into separate fields; arithmetic folds the fields into one
 * total of the smallest whole unit, works on that and splits the result back. The seconds fraction
 * travels beside the total as a count of 10^-p seconds, and the sign is a separate flag, so totals
 * are plain magnitudes. Nothing is kept between calls, so operands that meet must share one shape
 * and one precision.
 */
#include "support/types/IntervalEngine.h"

#include <cmath>

#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/types/IntervalSlices.h"
#include "support/types/TypedValueErrors.h"

namespace Kelvra
{
namespace Support
{
namespace IntervalEngine
{
    namespace
    {
        // Entry i is 10^i. 10^19 is the last power that fits 64 unsigned bits, so an index must be
        // limited to 0..19 first.
        const uint64_t POWERS_OF_TEN[20] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL,
                                            10000000000000000ULL,
                                            100000000000000000ULL,
                                            1000000000000000000ULL,
                                            10000000000000000000ULL};

        /// 2^64 as a double: the first value a 64-bit count cannot hold.
        constexpr double TWO_TO_64 = 18446744073709551616.0;

        const size_t NOT_FOUND = static_cast<size_t>(-1);

        /// The first in_char at or after in_from; the search stops at the end or a NUL.
        size_t FindSeparator(const char* in_text, size_t in_length, char in_char, size_t in_from)
        {
            for (size_t i = in_from; i < in_length; ++i)
            {
                if ('\0' == in_text[i])
                {
                    return NOT_FOUND;
                }
                if (in_char == in_text[i])
                {
                    return i;
                }
            }
            return NOT_FOUND;
        }

        /// Precisions outside 0..9 count as the nearest end of that range.
        uint64_t UnitOfPrecision(int16_t in_precision)
        {
            const int16_t p = (in_precision < 0) ? 0 : ((in_precision > 9) ? 9 : in_precision);
            return POWERS_OF_TEN[p];
        }

        // Sign and fraction are left out, so callers handle both themselves. With units 3600, 60
        // and 1, the fields 2, 30 and 15 give 7200 + 1800 + 15 = 9015.
        uint64_t Total(const IntervalShape& in_shape, const IntervalFields& in_fields)
        {
            uint64_t total = 0;
            for (uint8_t i = 0; i < in_shape.fieldCount; ++i)
            {
                total += in_fields.field[i] * in_shape.units[i];
            }
            return total;
        }

        // Reverses Total: 9015 with units 3600, 60 and 1 gives 2, the remaining 1815 gives 30, and
        // 15 is left. The leading field has no upper limit here, so a caller that needs one must
        // test it. Sign and fraction come back as false and 0.
        IntervalFields Split(const IntervalShape& in_shape, uint64_t in_total)
        {
            IntervalFields fields;
            fields.field[0] = in_total / in_shape.units[0];
            uint64_t rest = in_total % in_shape.units[0];
            for (uint8_t i = 1; i < in_shape.fieldCount; ++i)
            {
                fields.field[i] = rest / in_shape.units[i];
                rest %= in_shape.units[i];
            }
            return fields;
        }

        // The fraction counts as well, but the sign does not, which lets callers use this to find
        // a negative zero.
        bool IsZero(const IntervalShape& in_shape, const IntervalFields& in_fields)
        {
            for (uint8_t i = 0; i < in_shape.fieldCount; ++i)
            {
                if (0 != in_fields.field[i])
                {
                    return false;
                }
            }
            return 0 == in_fields.fraction;
        }

        [[noreturn]] void ThrowOverflow(const char* in_operator)
        {
            KELVRA_THROW_TYPED_VALUE_ERROR(KL_ERR_INTERVAL_ARITH_OVERFLOW, in_operator);
        }

        // ConvertSlices takes its slice count as a template argument, so the run-time count has to
        // select an instantiation. out_values needs room for in_count numbers; the default branch
        // is four fields and a fraction. Slices for which no separator was found are set to 0,
        // which gives text without a point a zero fraction.
        void ConvertAllSlices(
            const char* in_text,
            size_t in_length,
            const size_t* in_separators,
            size_t in_separatorCount,
            size_t in_count,
            uint32_t* out_values)
        {
            switch (in_count)
            {
                case 1:
                    out_values[0] = NumberConverter::ConvertStringToUInt32(in_text, in_length, true);
                    break;
                case 2:
                    ConvertSlices<2>(in_text, in_length, in_separators, in_separatorCount,
                                     *reinterpret_cast<uint32_t(*)[2]>(out_values));
                    break;
                case 3:
                    ConvertSlices<3>(in_text, in_length, in_separators, in_separatorCount,
                                     *reinterpret_cast<uint32_t(*)[3]>(out_values));
                    break;
                case 4:
                    ConvertSlices<4>(in_text, in_length, in_separators, in_separatorCount,
                                     *reinterpret_cast<uint32_t(*)[4]>(out_values));
                    break;
                default:
                    ConvertSlices<5>(in_text, in_length, in_separators, in_separatorCount,
                                     *reinterpret_cast<uint32_t(*)[5]>(out_values));
                    break;
            }
        }
    }

    int32_t DigitCount(uint64_t in_value)
    {
        // Starts at 1 so that 0 counts as one digit; 1234 is divided three times and gives 4.
        int32_t count = 1;
        while (in_value >= 10)
        {
            in_value /= 10;
            ++count;
        }
        return count;
    }

    // Works in stages: sign, separators, conversion, precision tests, scaling of the fraction,
    // range test. The range test comes last, so text that breaks both a precision and a range
    // reports the precision. After a false return out_fields may hold a partial value. Without
    // in_throwOnError the range test is skipped and the caller has to test the fields itself.
    bool Parse(
        const IntervalShape& in_shape,
        const char* in_text,
        size_t in_length,
        uint64_t in_leadingPrecision,
        int64_t in_fractionalPrecision,
        ParseMode in_mode,
        bool in_throwOnError,
        IntervalFields& out_fields)
    {
        out_fields = IntervalFields();
        size_t start = 0;
        if ((0 < in_length) && (nullptr != in_text) && (('+' == in_text[0]) || ('-' == in_text[0])))
        {
            out_fields.isNegative = ('-' == in_text[0]);
            start = 1;
        }
        // A null text is handled as an empty one, whatever length came with it, and fails the
        // length test below.
        const char* body = (nullptr == in_text) ? "" : in_text + start;
        const size_t bodyLength = (nullptr == in_text) ? 0 : in_length - start;

        // Text that cannot be read as this class's value.
        auto unusable = [&]() -> bool {
            if (in_throwOnError)
            {
                ::Kelvra::Support::ThrowTypedValueError(
                    in_shape.invalidError, in_shape.invalidErrorName,
                    kelvra_wstring(std::string(body, bodyLength)), __func__, __FILE__, __LINE__);
            }
            return false;
        };

        if (0 == bodyLength)
        {
            return unusable();
        }

        size_t separators[5];
        size_t separatorCount = 0;
        size_t from = 0;
        // Each search starts just behind the previous hit, so separators must appear in field
        // order. For three fields split by ':', the text 12:30 has a hit at 2 and none after it,
        // and is refused.
        for (uint8_t i = 0; i + 1 < in_shape.fieldCount; ++i)
        {
            const size_t position = FindSeparator(body, bodyLength, in_shape.separators[i], from);
            if (NOT_FOUND == position)
            {
                return unusable();
            }
            separators[separatorCount++] = position;
            from = position + 1;
        }
        size_t fractionDigits = 0;
        bool hasPoint = false;
        if (in_shape.hasFraction)
        {
            const size_t position = FindSeparator(body, bodyLength, '.', from);
            if (NOT_FOUND != position)
            {
                hasPoint = true;
                separators[separatorCount++] = position;
                fractionDigits = bodyLength - position - 1;
                // A fraction is digits only: a sign after the point would change its scale.
                if ((0 < fractionDigits) && ('+' == body[position + 1]))
                {
                    return unusable();
                }
            }
        }

        uint32_t values[5] = {0, 0, 0, 0, 0};
        try
        {
            ConvertAllSlices(body, bodyLength, separators, separatorCount,
                             in_shape.fieldCount + (in_shape.hasFraction ? 1 : 0), values);
        }
        catch (const ErrorException&)
        {
            return unusable();
        }
        for (uint8_t i = 0; i < in_shape.fieldCount; ++i)
        {
            out_fields.field[i] = values[i];
        }
        // Still the bare digits at this stage: .5 and .05 both hold 5 until the scaling below uses
        // the digit count.
        out_fields.fraction = in_shape.hasFraction ? values[in_shape.fieldCount] : 0;

        if (PARSE_PLAIN != in_mode)
        {
            // The limit is 10^digits, so a precision of 2 allows 99 and refuses 100. The error
            // text names the precision as the caller gave it, not as cut to 19.
            const uint64_t digits = (in_leadingPrecision > 19) ? 19 : in_leadingPrecision;
            if (out_fields.field[0] >= POWERS_OF_TEN[digits])
            {
                if (in_throwOnError)
                {
                    KELVRA_THROW_TYPED_VALUE_ERROR(KL_ERR_LEADING_PRECISION_EXCEEDED, std::to_string(in_leadingPrecision));
                }
                return false;
            }
        }

        if (in_shape.hasFraction)
        {
            const int64_t precision = (PARSE_PLAIN == in_mode) ? 9 : in_fractionalPrecision;
            // A precision outside 0..9 is refused here before it can serve as a table index. The
            // digit count matters only when a point was found.
            if ((PARSE_PRECISIONS == in_mode) &&
                ((precision < 0) || (precision > 9) || (hasPoint && (static_cast<int64_t>(fractionDigits) > precision))))
            {
                if (in_throwOnError)
                {
                    KELVRA_THROW_TYPED_VALUE_ERROR(KL_ERR_FRACTIONAL_PRECISION_EXCEEDED, std::to_string(precision));
                }
                return false;
            }
            if (hasPoint && (static_cast<int64_t>(fractionDigits) > precision))
            {
                // Nanoseconds cannot keep more than nine digits of a second.
                return unusable();
            }
            if (hasPoint)
            {
                // Fills up the missing digits so that the number counts units of 10^-precision: .5
                // at precision 3 has one digit and becomes 5 * 10^2 = 500. Since d digits are
                // worth less than 10^d, the result stays below 10^9 and fits 32 bits.
                out_fields.fraction = static_cast<uint32_t>(
                    out_fields.fraction * POWERS_OF_TEN[precision - static_cast<int64_t>(fractionDigits)]);
            }
        }

        if (in_throwOnError && !IsValid(in_shape, out_fields))
        {
            // A single-field class reports the value as printed, sign included; the others report
            // the text behind the sign.
            if (in_shape.singleField)
            {
                KELVRA_THROW_TYPED_VALUE_ERROR(in_shape.invalidError, Print(in_shape, out_fields, -1));
            }
            return unusable();
        }

        // Compare looks at the sign before the fields, so -0 must lose its sign here or it would
        // sort below 0.
        if (IsZero(in_shape, out_fields))
        {
            out_fields.isNegative = false;
        }
        return true;
    }

    bool IsValid(const IntervalShape& in_shape, const IntervalFields& in_fields)
    {
        // The leading field has a limit of its own, and bounds[0] is not read. The other bounds
        // are exclusive: 60 allows 59 at most.
        if (in_fields.field[0] > MAX_LEADING)
        {
            return false;
        }
        for (uint8_t i = 1; i < in_shape.fieldCount; ++i)
        {
            if (in_fields.field[i] >= in_shape.bounds[i])
            {
                return false;
            }
        }
        return true;
    }

    bool Validate(const IntervalShape& in_shape, const IntervalFields& in_fields)
    {
        return IsValid(in_shape, in_fields) && (!in_shape.hasFraction || (in_fields.fraction < 1000000000U));
    }

    // Fields after the first get at least two digits, so 2, 5 and 7 split by ':' print as 2:05:07.
    // A zero fraction is left out with its point. Ranges are not tested, which lets error messages
    // show values that are not valid.
    std::string Print(const IntervalShape& in_shape, const IntervalFields& in_fields, int32_t in_precision)
    {
        std::string text;
        if (in_fields.isNegative)
        {
            text += '-';
        }
        text += std::to_string(in_fields.field[0]);
        for (uint8_t i = 1; i < in_shape.fieldCount; ++i)
        {
            text += in_shape.separators[i - 1];
            if (in_fields.field[i] < 10)
            {
                text += '0';
            }
            text += std::to_string(in_fields.field[i]);
        }
        if (in_shape.hasFraction && (0 != in_fields.fraction))
        {
            const size_t precision =
                static_cast<size_t>((in_precision < 0) ? DigitCount(in_fields.fraction) : in_precision);
            if (0 < precision)
            {
                std::string digits = std::to_string(in_fields.fraction);
                // The fraction is a count without leading zeros, so 5 at precision 3 is padded to
                // 005. A longer one is cut without rounding: 129 at precision 2 prints as 12.
                if (digits.size() < precision)
                {
                    digits.insert(0, precision - digits.size(), '0');
                }
                else
                {
                    digits.resize(precision);
                }
                text += '.';
                text += digits;
            }
        }
        return text;
    }

    // Orders the magnitudes and turns the result round for two negative values: for -5 and -3 the
    // magnitudes give 1, so the answer is -1. Going field by field is right only while the lower
    // fields keep their bounds and both fractions count the same unit.
    int Compare(const IntervalShape& in_shape, const IntervalFields& in_left, const IntervalFields& in_right)
    {
        if (in_left.isNegative != in_right.isNegative)
        {
            return in_left.isNegative ? -1 : 1;
        }
        int order = 0;
        for (uint8_t i = 0; (i < in_shape.fieldCount) && (0 == order); ++i)
        {
            if (in_left.field[i] != in_right.field[i])
            {
                order = (in_left.field[i] < in_right.field[i]) ? -1 : 1;
            }
        }
        if ((0 == order) && in_shape.hasFraction && (in_left.fraction != in_right.fraction))
        {
            order = (in_left.fraction < in_right.fraction) ? -1 : 1;
        }
        return in_left.isNegative ? -order : order;
    }

    IntervalFields Build(const IntervalShape& in_shape, IntervalFields in_fields)
    {
        if (!IsValid(in_shape, in_fields))
        {
            ::Kelvra::Support::ThrowTypedValueError(
                in_shape.invalidError, in_shape.invalidErrorName, kelvra_wstring(Print(in_shape, in_fields, -1)),
                __func__, __FILE__, __LINE__);
        }
        if (IsZero(in_shape, in_fields))
        {
            in_fields.isNegative = false;
        }
        return in_fields;
    }

    // Equal signs add the magnitudes; different signs take the smaller from the larger, so the
    // unsigned subtraction cannot wrap, and keep the larger one's sign. With units 60 and 1, 1:30
    // plus -0:45 is 90 - 45 = 45, or 0:45. Build then checks the range.
    IntervalFields Add(const IntervalShape& in_shape, const IntervalFields& in_left, const IntervalFields& in_right)
    {
        const uint64_t left = Total(in_shape, in_left);
        const uint64_t right = Total(in_shape, in_right);
        uint64_t total = 0;
        bool negative = false;
        if (in_left.isNegative == in_right.isNegative)
        {
            total = left + right;
            negative = in_left.isNegative;
        }
        else if (left != right)
        {
            total = (left > right) ? (left - right) : (right - left);
            negative = (left > right) ? in_left.isNegative : in_right.isNegative;
        }
        IntervalFields sum = Split(in_shape, total);
        sum.isNegative = negative;
        return Build(in_shape, sum);
    }

    // Returns the split total without going through Build, so the leading field may pass
    // MAX_LEADING.
    IntervalFields AddInPlace(
        const IntervalShape& in_shape, const IntervalFields& in_left, const IntervalFields& in_right)
    {
        const uint64_t left = Total(in_shape, in_left);
        const uint64_t right = Total(in_shape, in_right);
        uint64_t total = 0;
        bool negative = false;
        if (in_left.isNegative == in_right.isNegative)
        {
            total = left + right;
            negative = in_left.isNegative;
        }
        else if (left != right)
        {
            total = (left > right) ? (left - right) : (right - left);
            negative = (left > right) ? in_left.isNegative : in_right.isNegative;
        }
        else
        {
            // Opposite values cancel to a zero that takes the right operand's sign; the test below
            // clears it for single-field classes.
            negative = in_right.isNegative;
        }
        IntervalFields sum = Split(in_shape, total);
        sum.isNegative = negative;
        if (in_shape.singleField && (0 == total))
        {
            sum.isNegative = false;
        }
        return sum;
    }

    // Runs seconds and fraction side by side, with 10^p fraction units to a second. Both operands
    // must already use this precision, because the fractions are combined as they stand.
    IntervalFields AddWithFraction(
        const IntervalShape& in_shape,
        const IntervalFields& in_left,
        const IntervalFields& in_right,
        int16_t in_precision)
    {
        const uint64_t unit = UnitOfPrecision(in_precision);
        const uint64_t left = Total(in_shape, in_left);
        const uint64_t right = Total(in_shape, in_right);
        uint64_t seconds = 0;
        uint64_t fraction = 0;
        bool negative = false;
        if (in_left.isNegative == in_right.isNegative)
        {
            fraction = static_cast<uint64_t>(in_left.fraction) + in_right.fraction;
            seconds = left + right;
            negative = in_left.isNegative;
        }
        else if (left != right)
        {
            const bool leftLarger = left > right;
            const IntervalFields& larger = leftLarger ? in_left : in_right;
            const IntervalFields& smaller = leftLarger ? in_right : in_left;
            seconds = leftLarger ? (left - right) : (right - left);
            // Borrows one second when the larger value has the smaller fraction; the totals
            // differ, so there is one to take. At precision 3, 5.200 minus 3.700 leaves 2 - 1
            // seconds and 200 + 1000 - 700 = 500, giving 1.500.
            if (larger.fraction < smaller.fraction)
            {
                seconds -= 1;
                fraction = larger.fraction + unit - smaller.fraction;
            }
            else
            {
                fraction = larger.fraction - smaller.fraction;
            }
            negative = larger.isNegative;
        }
        else
        {
            // Equal seconds leave the fractions to decide both size and sign. The signs differ in
            // this branch, so the opposite of the left sign is the right one's.
            const bool leftSmaller = in_left.fraction < in_right.fraction;
            fraction = leftSmaller ? (in_right.fraction - in_left.fraction) : (in_left.fraction - in_right.fraction);
            negative = leftSmaller ? !in_left.isNegative : in_left.isNegative;
        }
        // Carries full seconds out of the fraction: 700 + 600 at precision 3 is 1300, or 1 second
        // and 300.
        seconds += fraction / unit;
        fraction %= unit;
        IntervalFields sum = Split(in_shape, seconds);
        sum.fraction = static_cast<uint32_t>(fraction);
        sum.isNegative = negative;
        return Build(in_shape, sum);
    }

    // Multiplies seconds and fraction apart, then carries the excess of the fraction into the
    // seconds. At precision 2, 1.50 times 3 gives 3 and 150, which becomes 4.50.
    IntervalFields Multiply(
        const IntervalShape& in_shape, const IntervalFields& in_value, const Factor& in_factor, int16_t in_precision)
    {
        if (!IsValid(in_shape, in_value))
        {
            ThrowOverflow("*");
        }
        const uint64_t unit = UnitOfPrecision(in_precision);
        const uint64_t total = Total(in_shape, in_value);
        unsigned __int128 seconds = 0;
        unsigned __int128 fraction = 0;
        if (!in_factor.isFloating)
        {
            // The product of two 64-bit numbers can need 128 bits; the leading field is tested at
            // that width before the cast back.
            seconds = static_cast<unsigned __int128>(total) * in_factor.magnitude;
            fraction = static_cast<unsigned __int128>(in_value.fraction) * in_factor.magnitude;
        }
        else
        {
            const double product = static_cast<double>(total) * in_factor.floating;
            const double fractionProduct = static_cast<double>(in_value.fraction) * in_factor.floating;
            // These tests must come before the casts, because converting a double that does not
            // fit the integer type is undefined. The finite tests also catch a factor that is not
            // a number, for which both comparisons would be false.
            if (!std::isfinite(product) || !std::isfinite(fractionProduct) || (product >= TWO_TO_64) ||
                (fractionProduct >= TWO_TO_64))
            {
                ThrowOverflow("*");
            }
            const double whole = std::trunc(product);
            seconds = static_cast<uint64_t>(whole);
            // The part of the product below one second becomes fraction units, and the scaled old
            // fraction joins it: 1.50 times 2.5 at precision 2 gives 2 and 50, plus 125, and after
            // the carry 3.75.
            fraction = static_cast<uint64_t>((product - whole) * static_cast<double>(unit));
            fraction += static_cast<uint64_t>(fractionProduct);
        }
        seconds += fraction / unit;
        fraction %= unit;
        if ((seconds / in_shape.units[0]) > MAX_LEADING)
        {
            ThrowOverflow("*");
        }
        IntervalFields product = Split(in_shape, static_cast<uint64_t>(seconds));
        product.fraction = static_cast<uint32_t>(fraction);
        product.isNegative = in_value.isNegative != in_factor.isNegative;
        if (IsZero(in_shape, product))
        {
            product.isNegative = false;
        }
        return product;
    }

    // Divides the seconds, turns the remainder into fraction units and divides those again. At
    // precision 2, 7.50 by 2 gives 3 remainder 1, then (100 + 50) / 2 = 75, so 3.75. The input is
    // not tested for range, unlike in Multiply.
    IntervalFields Divide(
        const IntervalShape& in_shape, const IntervalFields& in_value, const Factor& in_factor, int16_t in_precision)
    {
        const uint64_t unit = UnitOfPrecision(in_precision);
        const uint64_t total = Total(in_shape, in_value);
        unsigned __int128 seconds = 0;
        unsigned __int128 fraction = 0;
        if (!in_factor.isFloating)
        {
            if (0 == in_factor.magnitude)
            {
                ThrowOverflow("/");
            }
            seconds = total / in_factor.magnitude;
            const uint64_t rest = total % in_factor.magnitude;
            fraction = (static_cast<unsigned __int128>(rest) * unit + in_value.fraction) / in_factor.magnitude;
        }
        else
        {
            const double divisor = in_factor.floating;
            // Written as a negated comparison so that a divisor that is not a number is refused
            // along with zero.
            if (!(divisor > 0.0))
            {
                ThrowOverflow("/");
            }
            const double quotient = static_cast<double>(total) / divisor;
            const double fractionQuotient =
                (static_cast<double>(in_value.fraction) +
                 static_cast<double>(unit) * std::fmod(static_cast<double>(total), divisor)) /
                divisor;
            // A very small divisor can push either quotient past 64 bits, even to infinity, so
            // both are tested before the casts.
            if ((quotient >= TWO_TO_64) || (fractionQuotient >= TWO_TO_64))
            {
                ThrowOverflow("/");
            }
            seconds = static_cast<uint64_t>(std::trunc(quotient));
            fraction = static_cast<uint64_t>(std::trunc(fractionQuotient));
        }
        // A fractional divisor can make the fraction reach a full second: 0.50 by 0.5 at precision
        // 2 gives 100 units, carried as 1 second.
        seconds += fraction / unit;
        fraction %= unit;
        // No range check, but a leading field must still fit its 32 bits to be stored.
        if ((seconds / in_shape.units[0]) > std::numeric_limits<uint32_t>::max())
        {
            ThrowOverflow("/");
        }
        IntervalFields quotient = Split(in_shape, static_cast<uint64_t>(seconds));
        quotient.fraction = static_cast<uint32_t>(fraction);
        quotient.isNegative = in_value.isNegative != in_factor.isNegative;
        if (IsZero(in_shape, quotient))
        {
            quotient.isNegative = false;
        }
        return quotient;
    }
}
}
}
