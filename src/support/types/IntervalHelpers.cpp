/*
 * Reads, prints, compares and calculates with interval values, driven by a shape that gives field
 * count, units, limits and separators. A value is an array of fields, with the fraction in the
 * slot behind the last field, plus a sign flag. Arithmetic folds the fields into one total, works
 * on magnitudes and goes back through Split; products end in MakeProduct and quotients in
 * MakeQuotient, which carry, test and set the sign. Parse cuts its text with ConvertSlices, which
 * takes the positions of the separators. No state is kept between calls.
 */
#include "support/types/IntervalHelpers.h"

#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/numbers/PowersOfTen.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TypedValueErrors.h"

#include <cmath>
#include <cstring>

namespace Kelvra {
namespace Support {

namespace
{
    /// A fractional precision limited to 0..9, so that 10^p fits 32 bits.
    int64_t ClampPrecision(int64_t precision)
    {
        if (precision < 0)
        {
            return 0;
        }
        return precision > 9 ? 9 : precision;
    }

    /// The size of one second in units of the fraction, for classes with one.
    uint64_t FractionUnit(const IntervalImpl::Shape& shape, int64_t precision)
    {
        // For classes without a fraction the unit of 1 makes the carry steps change nothing, so
        // the arithmetic needs no second path for them.
        return shape.hasFraction ? POWERS_OF_TEN[ClampPrecision(precision)] : 1;
    }

    // Sign and fraction are not part of the total. With units 1440, 60 and 1, the fields 2, 1 and
    // 5 give 2880 + 60 + 5 = 2945.
    uint64_t Total(const IntervalImpl::Shape& shape, const IntervalImpl::Value& value)
    {
        // 32-bit fields times at most 86,400 fit 64 bits whatever the fields hold.
        uint64_t total = 0;
        for (size_t i = 0; i < shape.fieldCount; ++i)
        {
            total += value.fields[i] * shape.units[i];
        }
        return total;
    }

    /// Splits a total of lowest units into fields; the leading field takes the quotient.
    void Split(const IntervalImpl::Shape& shape, uint64_t total, IntervalImpl::Value& value)
    {
        // Has to run from the largest unit down, since each field leaves its remainder to the
        // next: 2945 with units 1440, 60 and 1 gives 2, then 65 gives 1, then 5. The fraction slot
        // and the sign are not touched.
        for (size_t i = 0; i < shape.fieldCount; ++i)
        {
            value.fields[i] = total / shape.units[i];
            total %= shape.units[i];
        }
    }

    // Reads one slot past the fields, which is the fraction. Classes without one must keep 0
    // there, or a zero would not be recognised.
    bool IsZero(const IntervalImpl::Shape& shape, const IntervalImpl::Value& value)
    {
        for (size_t i = 0; i <= shape.fieldCount; ++i)
        {
            if (0 != value.fields[i])
            {
                return false;
            }
        }
        return true;
    }

    [[noreturn]] void ThrowOverflow(const char* operation)
    {
        ThrowTypedValueError(KL_ERR_INTERVAL_ARITH_OVERFLOW, std::string(operation));
    }

    /// One past the largest product a valid result may hold, in lowest units.
    uint64_t ProductLimit(const IntervalImpl::Shape& shape)
    {
        // The limit is exclusive, so a leading field of 999,999,999 still passes with any valid
        // smaller fields behind it.
        return (static_cast<uint64_t>(IntervalImpl::LEADING_FIELD_MAX) + 1) * shape.units[0];
    }

    /// Stores whole units and a fraction (with its carry) as the result of a
    /// product, refusing a leading field past 999,999,999.
    IntervalImpl::Value MakeProduct(const IntervalImpl::Shape& shape,
                                    unsigned __int128 whole,
                                    unsigned __int128 fraction,
                                    uint64_t unit,
                                    bool negative)
    {
        // The carry is added before the limit test, because it can be what pushes the leading
        // field over: with 100 units to a second, 3 and 150 become 4 and 50. The test in turn has
        // to precede the cast to 64 bits.
        whole += fraction / unit;
        if (whole >= ProductLimit(shape))
        {
            ThrowOverflow("*");
        }
        IntervalImpl::Value result;
        Split(shape, static_cast<uint64_t>(whole), result);
        if (shape.hasFraction)
        {
            result.Fraction(shape) = static_cast<uint64_t>(fraction % unit);
        }
        // Set last, since IsZero needs the stored fields and fraction to keep a zero free of a
        // minus sign.
        result.isNegative = negative && !IsZero(shape, result);
        return result;
    }

    /// Stores the result of a quotient; only a leading field past 32 bits is refused.
    IntervalImpl::Value MakeQuotient(const IntervalImpl::Shape& shape,
                                     unsigned __int128 whole,
                                     unsigned __int128 fraction,
                                     uint64_t unit,
                                     bool negative)
    {
        // Same order as in MakeProduct: carry, test in 128 bits, then narrow. The leading field
        // may pass LEADING_FIELD_MAX here, so a quotient can fail IsInRange.
        whole += fraction / unit;
        if (whole / shape.units[0] > IntervalImpl::INVALID_FIELD)
        {
            ThrowOverflow("/");
        }
        IntervalImpl::Value result;
        Split(shape, static_cast<uint64_t>(whole), result);
        if (shape.hasFraction)
        {
            result.Fraction(shape) = static_cast<uint64_t>(fraction % unit);
        }
        result.isNegative = negative && !IsZero(shape, result);
        return result;
    }

    /// The value's magnitude as an exact number of seconds (or lowest units).
    TDWExactNumericType ExactMagnitude(const IntervalImpl::Shape& shape,
                                       const IntervalImpl::Value& value,
                                       int64_t precision)
    {
        TDWExactNumericType magnitude(static_cast<unsigned long long>(Total(shape, value)));
        // The fraction is a count of 10^-p, so 1 second and a fraction of 50 at precision 2 become
        // 1.50.
        if (shape.hasFraction && 0 != value.Fraction(shape))
        {
            magnitude += TDWExactNumericType(static_cast<unsigned long long>(value.Fraction(shape)),
                                             static_cast<int>(ClampPrecision(precision)),
                                             static_cast<short>(1));
        }
        return magnitude;
    }

    TDWExactNumericType AbsoluteValue(const TDWExactNumericType& number)
    {
        TDWExactNumericType magnitude(number);
        if (!magnitude.IsPositive())
        {
            -magnitude;
        }
        return magnitude;
    }

    /// Splits an exact non-negative number into whole units and a fraction of 10^-p.
    void SplitExact(const TDWExactNumericType& number, uint64_t unit, uint64_t& whole, uint64_t& fraction)
    {
        // The caller must have made sure that the number fits 64 bits. For 4.75 and a unit of 100,
        // whole is 4 and the 0.75 left over becomes 75.
        whole = number.GetUInt64();
        TDWExactNumericType rest = number - TDWExactNumericType(static_cast<unsigned long long>(whole));
        fraction = (rest * static_cast<unsigned long long>(unit)).GetUInt64();
    }

    // Pads but does not cut: 5 gives 05, and 123 is written in full, as error texts with
    // out-of-range fields need.
    void AppendTwoDigits(std::string& out, uint64_t field)
    {
        if (field < 10)
        {
            out += '0';
        }
        out += NumberConverter::ConvertUInt64ToString(field);
    }
}

// ConvertSlices -----------------------------------------------------------------------------

template <size_t N>
void ConvertSlices(const char* text,
                   size_t length,
                   const size_t* separatorPositions,
                   size_t separatorCount,
                   uint32_t (&fields)[N])
{
    // N slices have at most N - 1 separators between them; more would write past the array.
    if (separatorCount >= N)
    {
        ThrowTypedValueError(KL_ERR_INVALID_ARG_PARAM, std::string("separatorCount"));
    }
    size_t start = 0;
    for (size_t i = 0; i <= separatorCount; ++i)
    {
        const size_t end = (i < separatorCount) ? separatorPositions[i] : length;
        // Positions must rise and stay inside the text, or end - start would wrap to a huge
        // length. For 12:30 with the position 2, the slices run from 0 to 2 and from 3 to 5.
        if (end < start || end > length)
        {
            ThrowTypedValueError(KL_ERR_INVALID_ARG_PARAM, std::string("separatorPositions"));
        }
        fields[i] = NumberConverter::ConvertStringToUInt32(text + start, static_cast<unsigned long>(end - start), true);
        start = end + 1;
    }
    // Slices without text become 0, so a missing fraction reads as zero instead of whatever the
    // array held before.
    for (size_t i = separatorCount + 1; i < N; ++i)
    {
        fields[i] = 0;
    }
}

// The template body stands in this source file, so other sources can link only to the sizes
// instantiated here. A layout with more slices needs a line of its own.
template void ConvertSlices<2>(const char*, size_t, const size_t*, size_t, uint32_t (&)[2]);
template void ConvertSlices<3>(const char*, size_t, const size_t*, size_t, uint32_t (&)[3]);
template void ConvertSlices<4>(const char*, size_t, const size_t*, size_t, uint32_t (&)[4]);
template void ConvertSlices<5>(const char*, size_t, const size_t*, size_t, uint32_t (&)[5]);

// LTrimAndGetSign ---------------------------------------------------------------------------

bool LTrimAndGetSign(const char*& text, size_t& length)
{
    // Changes the caller's pointer and length in place: two spaces and -12, length 5, become 12
    // with length 2, and the result is false. Null or empty text is left as it is and counts as
    // positive.
    if (0 == length || nullptr == text)
    {
        return true;
    }
    while (length > 0 && ' ' == *text)
    {
        ++text;
        --length;
    }
    if (0 == length)
    {
        return true;
    }
    // Takes one sign at most; spaces or a second sign behind it stay in the text.
    if ('+' == *text || '-' == *text)
    {
        const bool positive = '+' == *text;
        ++text;
        --length;
        return positive;
    }
    return true;
}

namespace
{
    // ConvertSlices wants an array of exactly N numbers, while Parse has one larger buffer. The
    // local array also leaves out unchanged when a slice fails to convert.
    template <size_t N>
    void ConvertInto(const char* text, size_t length, const size_t* positions, size_t count, uint32_t* out)
    {
        uint32_t fields[N];
        ConvertSlices(text, length, positions, count, fields);
        for (size_t i = 0; i < N; ++i)
        {
            out[i] = fields[i];
        }
    }
}

// The shared engine -------------------------------------------------------------------------

namespace IntervalImpl
{
    // The slot behind the fields gets INVALID_FIELD only where it is a fraction; in the other
    // classes it stays 0 for IsZero. The sign is left as it was.
    void SetInvalid(const Shape& shape, Value& value)
    {
        for (size_t i = 0; i <= shape.fieldCount; ++i)
        {
            value.fields[i] = (i < shape.fieldCount || shape.hasFraction) ? INVALID_FIELD : 0;
        }
    }

    // Fraction and sign are not tested. The leading field has its own limit, so limits[0] is not
    // read; the other fields must be strictly below theirs.
    bool IsInRange(const Shape& shape, const Value& value)
    {
        if (value.fields[0] > LEADING_FIELD_MAX)
        {
            return false;
        }
        for (size_t i = 1; i < shape.fieldCount; ++i)
        {
            if (value.fields[i] >= shape.limits[i])
            {
                return false;
            }
        }
        return true;
    }

    // May change the value it checks: a zero loses its sign, so that Equal finds it the same as a
    // plain zero.
    void CheckFields(const Shape& shape, Value& value)
    {
        if (!IsInRange(shape, value))
        {
            ThrowTypedValueError(shape.invalidError, Print(shape, value, FractionDigits(shape, value)));
        }
        if (IsZero(shape, value))
        {
            value.isNegative = false;
        }
    }

    // The outcome lies in value alone: the parsed fields, or INVALID_FIELD after a failure when
    // throwOnError is off. Fields out of range are refused only when throwOnError is on; otherwise
    // they stay in value and the caller must test them. The precision tests need converted numbers
    // and run before the range test, so text that breaks both reports the precision.
    void Parse(const Shape& shape,
               const char* text,
               size_t length,
               bool checkLeading,
               int64_t leadingPrecision,
               int64_t fractionalPrecision,
               bool throwOnError,
               Value& value)
    {
        value.isNegative = false;
        if (nullptr == text)
        {
            length = 0;
            text = "";
        }
        size_t start = 0;
        if (length > 0 && ('+' == text[0] || '-' == text[0]))
        {
            value.isNegative = '-' == text[0];
            start = 1;
        }
        const char* body = text + start;
        const size_t bodyLength = length - start;
        const size_t sliceCount = shape.fieldCount + (shape.hasFraction ? 1 : 0);

        // Separators are searched up to the end of the text or its first NUL.
        const void* nul = (bodyLength > 0) ? std::memchr(body, '\0', bodyLength) : nullptr;
        const size_t scanLength = (nullptr == nul) ? bodyLength : static_cast<size_t>(static_cast<const char*>(nul) - body);

        // Failures clear this flag instead of leaving at once, so unreadable text is reported or
        // marked invalid in one place below.
        bool usable = bodyLength > 0;
        size_t positions[MAX_FIELDS] = {0, 0, 0, 0};
        size_t separatorCount = 0;
        size_t cursor = 0;
        for (size_t i = 0; usable && i + 1 < shape.fieldCount; ++i)
        {
            // The cursor moves behind each hit, so separators must come in field order: 5 12:30
            // split by a space and ':' gives the positions 1 and 4.
            const void* found = (cursor < scanLength) ? std::memchr(body + cursor, shape.separators[i], scanLength - cursor) : nullptr;
            if (nullptr == found)
            {
                usable = false;
                break;
            }
            positions[separatorCount++] = static_cast<size_t>(static_cast<const char*>(found) - body);
            cursor = positions[separatorCount - 1] + 1;
        }
        bool hasPoint = false;
        if (usable && shape.hasFraction && cursor < scanLength)
        {
            // A missing point is no failure; the fraction slice is then filled with 0.
            const void* found = std::memchr(body + cursor, '.', scanLength - cursor);
            if (nullptr != found)
            {
                hasPoint = true;
                positions[separatorCount++] = static_cast<size_t>(static_cast<const char*>(found) - body);
            }
        }

        uint32_t fields[MAX_FIELDS + 1] = {0, 0, 0, 0, 0};
        if (usable)
        {
            try
            {
                // The slice count is a template argument of ConvertInto, so it has to be chosen by
                // case. A single slice is the whole body and needs no cutting.
                switch (sliceCount)
                {
                case 1:
                    fields[0] = NumberConverter::ConvertStringToUInt32(body, static_cast<unsigned long>(bodyLength), true);
                    break;
                case 2:
                    ConvertInto<2>(body, bodyLength, positions, separatorCount, fields);
                    break;
                case 3:
                    ConvertInto<3>(body, bodyLength, positions, separatorCount, fields);
                    break;
                case 4:
                    ConvertInto<4>(body, bodyLength, positions, separatorCount, fields);
                    break;
                default:
                    ConvertInto<5>(body, bodyLength, positions, separatorCount, fields);
                    break;
                }
            }
            catch (const ErrorException&)
            {
                usable = false;
            }
        }
        if (!usable)
        {
            if (throwOnError)
            {
                ThrowTypedValueError(shape.invalidError, std::string(body, bodyLength));
            }
            SetInvalid(shape, value);
            return;
        }
        for (size_t i = 0; i < sliceCount; ++i)
        {
            value.fields[i] = fields[i];
        }

        if (checkLeading)
        {
            // Precision 3 makes the limit 1000, so 999 passes and 1000 fails. Cutting to 0..19
            // keeps the power within 64 bits, while the error names the precision as given.
            const int64_t digits = leadingPrecision < 0 ? 0 : (leadingPrecision > 19 ? 19 : leadingPrecision);
            if (value.fields[0] >= POWERS_OF_TEN[digits])
            {
                if (throwOnError)
                {
                    ThrowTypedValueError(KL_ERR_LEADING_PRECISION_EXCEEDED,
                                         NumberConverter::ConvertInt64ToString(leadingPrecision));
                }
                SetInvalid(shape, value);
                return;
            }
        }

        if (hasPoint)
        {
            const size_t digits = bodyLength - positions[separatorCount - 1] - 1;
            const int64_t allowed = ClampPrecision(fractionalPrecision);
            if (static_cast<int64_t>(digits) > allowed)
            {
                if (throwOnError)
                {
                    ThrowTypedValueError(KL_ERR_FRACTIONAL_PRECISION_EXCEEDED,
                                         NumberConverter::ConvertInt64ToString(fractionalPrecision));
                }
                SetInvalid(shape, value);
                return;
            }
            // Brings the digits to units of 10^-allowed: .25 at precision 6 has two digits and
            // becomes 25 * 10^4 = 250000. Without this, .5 and .05 would both be 5.
            value.Fraction(shape) *= POWERS_OF_TEN[allowed - static_cast<int64_t>(digits)];
        }

        if (throwOnError && !IsInRange(shape, value))
        {
            // A single number is reported as printed; text with separators as written.
            if (1 == sliceCount)
            {
                ThrowTypedValueError(shape.invalidError, Print(shape, value, 0));
            }
            ThrowTypedValueError(shape.invalidError, std::string(body, bodyLength));
        }
        // Input such as -0 must not stay negative, since Compare and Equal test the sign first.
        if (IsZero(shape, value))
        {
            value.isNegative = false;
        }
    }

    int64_t FractionDigits(const Shape& shape, const Value& value)
    {
        // A result of 0 makes Print leave the fraction out.
        if (!shape.hasFraction || 0 == value.Fraction(shape))
        {
            return 0;
        }
        return ComputeDecimalDigits(static_cast<unsigned long long>(value.Fraction(shape)));
    }

    // Does not test ranges, so it can also print a value that is about to be reported as invalid.
    // The fraction appears only when it is not zero and precision is above 0.
    std::string Print(const Shape& shape, const Value& value, int64_t precision)
    {
        std::string out;
        out.reserve(40);
        if (value.isNegative)
        {
            out += '-';
        }
        out += NumberConverter::ConvertUInt64ToString(value.fields[0]);
        for (size_t i = 1; i < shape.fieldCount; ++i)
        {
            out += shape.separators[i - 1];
            AppendTwoDigits(out, value.fields[i]);
        }
        const uint64_t fraction = shape.hasFraction ? value.Fraction(shape) : 0;
        if (0 != fraction && precision > 0)
        {
            std::string digits = NumberConverter::ConvertUInt64ToString(fraction);
            const size_t wanted = static_cast<size_t>(ClampPrecision(precision));
            // The stored fraction has no leading zeros, so 7 at precision 2 is padded to 07. A
            // longer one is cut, not rounded: 129 becomes 12.
            if (digits.size() < wanted)
            {
                digits.insert(0, wanted - digits.size(), '0');
            }
            else
            {
                digits.resize(wanted);
            }
            out += '.';
            out += digits;
        }
        return out;
    }

    // The first field that differs decides, from the leading one down, with the fraction last.
    // This gives the true order only for fields within their limits and fractions of equal
    // precision. Two negative values reverse it: -5 against -3 gives -1.
    int Compare(const Shape& shape, const Value& left, const Value& right)
    {
        if (left.isNegative != right.isNegative)
        {
            return left.isNegative ? -1 : 1;
        }
        const size_t count = shape.fieldCount + (shape.hasFraction ? 1 : 0);
        for (size_t i = 0; i < count; ++i)
        {
            if (left.fields[i] != right.fields[i])
            {
                const int order = left.fields[i] < right.fields[i] ? -1 : 1;
                return left.isNegative ? -order : order;
            }
        }
        return 0;
    }

    // A negative and a positive zero count as different, so zeros need their sign cleared
    // beforehand.
    bool Equal(const Shape& shape, const Value& left, const Value& right)
    {
        return left.isNegative == right.isNegative && 0 == Compare(shape, left, right);
    }

    // Equal signs add the magnitudes; different signs take the smaller from the larger and keep
    // the larger one's sign. Both fractions must already count units of 10^-precision, as they are
    // not rescaled.
    Value Add(const Shape& shape, const Value& left, const Value& right, int64_t precision)
    {
        const uint64_t unit = FractionUnit(shape, precision);
        const uint64_t leftTotal = Total(shape, left);
        const uint64_t rightTotal = Total(shape, right);
        const uint64_t leftFraction = shape.hasFraction ? left.Fraction(shape) : 0;
        const uint64_t rightFraction = shape.hasFraction ? right.Fraction(shape) : 0;

        uint64_t total = 0;
        uint64_t fraction = 0;
        bool negative = false;
        if (left.isNegative == right.isNegative)
        {
            fraction = leftFraction + rightFraction;
            total = leftTotal + rightTotal + fraction / unit;
            fraction %= unit;
            negative = left.isNegative;
        }
        else if (leftTotal != rightTotal)
        {
            const bool leftLarger = leftTotal > rightTotal;
            uint64_t largeTotal = leftLarger ? leftTotal : rightTotal;
            uint64_t largeFraction = leftLarger ? leftFraction : rightFraction;
            const uint64_t smallTotal = leftLarger ? rightTotal : leftTotal;
            const uint64_t smallFraction = leftLarger ? rightFraction : leftFraction;
            // Borrows one second for the fraction; largeTotal is above smallTotal and so at least
            // 1. At precision 2, 10.25 minus 3.75 becomes 9 and 125 less 3 and 75, which is 6.50.
            if (largeFraction < smallFraction)
            {
                --largeTotal;
                largeFraction += unit;
            }
            total = largeTotal - smallTotal;
            fraction = largeFraction - smallFraction;
            total += fraction / unit;
            fraction %= unit;
            negative = leftLarger ? left.isNegative : right.isNegative;
        }
        else
        {
            // With equal totals the fractions decide: 2.30 plus -2.80 gives 50 and, as the left
            // fraction is smaller, the opposite of the left sign, so -0.50.
            fraction = leftFraction >= rightFraction ? leftFraction - rightFraction : rightFraction - leftFraction;
            negative = (leftFraction < rightFraction) ? !left.isNegative : left.isNegative;
        }

        Value result;
        Split(shape, total, result);
        if (shape.hasFraction)
        {
            result.Fraction(shape) = fraction;
        }
        result.isNegative = negative;
        // Refuses a leading field that grew past its limit and clears the sign that cancelling
        // operands can leave on a zero.
        CheckFields(shape, result);
        return result;
    }

    // Adds the totals only; fractions are not read. Unlike Add it lets the leading field pass
    // LEADING_FIELD_MAX, up to INVALID_FIELD.
    Value AddInPlace(const Shape& shape, const Value& left, const Value& right)
    {
        const uint64_t leftTotal = Total(shape, left);
        const uint64_t rightTotal = Total(shape, right);
        Value result;
        uint64_t total = 0;
        if (left.isNegative == right.isNegative)
        {
            total = leftTotal + rightTotal;
            result.isNegative = left.isNegative;
        }
        else if (leftTotal != rightTotal)
        {
            total = leftTotal > rightTotal ? leftTotal - rightTotal : rightTotal - leftTotal;
            result.isNegative = leftTotal > rightTotal ? left.isNegative : right.isNegative;
        }
        else
        {
            // Opposite values cancel, and the zero takes the right operand's sign unless the
            // single-field test below clears it.
            result.isNegative = right.isNegative;
        }
        if (total / shape.units[0] > INVALID_FIELD)
        {
            Value shown;
            shown.fields[0] = total / shape.units[0];
            shown.isNegative = result.isNegative;
            ThrowTypedValueError(shape.invalidError, Print(shape, shown, 0));
        }
        Split(shape, total, result);
        // The single field adds signed values: its zero is never negative.
        if (1 == shape.fieldCount && 0 == total)
        {
            result.isNegative = false;
        }
        return result;
    }

    // Both products are formed in 128 bits, where two 64-bit numbers cannot overflow; MakeProduct
    // carries, tests and narrows. With units 60 and 1, 2:30 times 3 is 150 * 3 = 450, or 7:30.
    Value Multiply(const Shape& shape, const Value& value, uint64_t magnitude, bool negativeFactor, int64_t precision)
    {
        if (!IsInRange(shape, value))
        {
            ThrowOverflow("*");
        }
        const uint64_t unit = FractionUnit(shape, precision);
        const unsigned __int128 fraction =
            static_cast<unsigned __int128>(shape.hasFraction ? value.Fraction(shape) : 0) * magnitude;
        const unsigned __int128 whole = static_cast<unsigned __int128>(Total(shape, value)) * magnitude;
        return MakeProduct(shape, whole, fraction, unit, value.isNegative != negativeFactor);
    }

    Value Multiply(const Shape& shape, const Value& value, double factor, int64_t precision)
    {
        if (!IsInRange(shape, value) || std::isnan(factor))
        {
            ThrowOverflow("*");
        }
        const uint64_t unit = FractionUnit(shape, precision);
        const double magnitude = std::fabs(factor);
        const double limit = static_cast<double>(ProductLimit(shape));
        const double product = static_cast<double>(Total(shape, value)) * magnitude;
        // Negated so that a product that is not a number, such as zero times infinity, is refused
        // too. It has to stay before the casts to integers.
        if (!(product < limit))
        {
            ThrowOverflow("*");
        }
        const double whole = std::trunc(product);
        double fraction = 0.0;
        if (shape.hasFraction)
        {
            // Adds the part of the product below one second to the scaled old fraction. At
            // precision 2, 1.50 times 1.5 gives 1 and 50, plus 75, so 125 units and 2.25 after the
            // carry.
            fraction = std::trunc(std::trunc((product - whole) * static_cast<double>(unit)) +
                                  static_cast<double>(value.Fraction(shape)) * magnitude);
            // When the total is 0, a huge factor shows only in the fraction, which therefore needs
            // a limit test of its own.
            if (!(fraction / static_cast<double>(unit) < limit))
            {
                ThrowOverflow("*");
            }
        }
        return MakeProduct(shape,
                           static_cast<unsigned __int128>(static_cast<uint64_t>(whole)),
                           static_cast<unsigned __int128>(static_cast<uint64_t>(fraction)),
                           unit,
                           value.isNegative != std::signbit(factor));
    }

    Value Multiply(const Shape& shape, const Value& value, const TDWExactNumericType& factor, int64_t precision)
    {
        if (!IsInRange(shape, value))
        {
            ThrowOverflow("*");
        }
        const uint64_t unit = FractionUnit(shape, precision);
        // Seconds and fraction are joined before multiplying, so the part finer than a fraction
        // unit is dropped in one step: 1.50 times 0.1 at precision 2 is 0.150, or 15 units.
        const TDWExactNumericType product = ExactMagnitude(shape, value, precision) * AbsoluteValue(factor);
        if (product >= TDWExactNumericType(static_cast<unsigned long long>(ProductLimit(shape))))
        {
            ThrowOverflow("*");
        }
        uint64_t whole = 0;
        uint64_t fraction = 0;
        SplitExact(product, unit, whole, fraction);
        return MakeProduct(shape, whole, shape.hasFraction ? fraction : 0, unit,
                           value.isNegative != !factor.IsPositive());
    }

    // The remainder of the whole units is turned into fraction units and divided again: at
    // precision 3, 10 by 4 is 2 remainder 2, and 2000 / 4 = 500, so 2.500. In classes without a
    // fraction the remainder is lost. The value itself is not range-tested, unlike in Multiply.
    Value Divide(const Shape& shape, const Value& value, uint64_t magnitude, bool negativeFactor, int64_t precision)
    {
        if (0 == magnitude)
        {
            ThrowOverflow("/");
        }
        const uint64_t unit = FractionUnit(shape, precision);
        const uint64_t total = Total(shape, value);
        const unsigned __int128 rest = static_cast<unsigned __int128>(total % magnitude) * unit +
                                       (shape.hasFraction ? value.Fraction(shape) : 0);
        return MakeQuotient(shape, total / magnitude, rest / magnitude, unit, value.isNegative != negativeFactor);
    }

    Value Divide(const Shape& shape, const Value& value, double factor, int64_t precision)
    {
        const double magnitude = std::fabs(factor);
        // Refuses both zeros and a divisor that is not a number; an infinite divisor passes and
        // gives zero.
        if (std::isnan(factor) || 0.0 == magnitude)
        {
            ThrowOverflow("/");
        }
        const uint64_t unit = FractionUnit(shape, precision);
        const double total = static_cast<double>(Total(shape, value));
        const double quotient = std::trunc(total / magnitude);
        // One past the largest leading field that 32 bits hold, in lowest units.
        const double limit = 4294967296.0 * static_cast<double>(shape.units[0]);
        // A tiny divisor can make the quotient infinite, so this test has to come before the cast.
        if (!(quotient < limit))
        {
            ThrowOverflow("/");
        }
        double fraction = 0.0;
        if (shape.hasFraction)
        {
            // fmod gives the units that the whole quotient left over. For 7 by 2.5 at precision 2,
            // the quotient is 2, the rest 2, and 200 / 2.5 = 80, so 2.80.
            fraction = std::trunc((static_cast<double>(value.Fraction(shape)) +
                                   static_cast<double>(unit) * std::fmod(total, magnitude)) /
                                  magnitude);
            // A value under one second has a whole quotient of 0 whatever the divisor, so the
            // fraction is tested by itself.
            if (!(fraction / static_cast<double>(unit) < limit))
            {
                ThrowOverflow("/");
            }
        }
        return MakeQuotient(shape,
                            static_cast<unsigned __int128>(static_cast<uint64_t>(quotient)),
                            static_cast<unsigned __int128>(static_cast<uint64_t>(fraction)),
                            unit,
                            value.isNegative != std::signbit(factor));
    }

    Value Divide(const Shape& shape, const Value& value, const TDWExactNumericType& factor, int64_t precision)
    {
        if (factor.IsZero())
        {
            ThrowOverflow("/");
        }
        const uint64_t unit = FractionUnit(shape, precision);
        const TDWExactNumericType divisor = AbsoluteValue(factor);
        const TDWExactNumericType total(static_cast<unsigned long long>(Total(shape, value)));
        const uint64_t whole = (total / divisor).GetUInt64();
        uint64_t fraction = 0;
        if (shape.hasFraction)
        {
            // Takes the same steps as the double version on exact numbers. A fractional divisor
            // can bring this quotient to a full second or more, which MakeQuotient carries: 1.99
            // by 1.5 at precision 2 gives 0 and 199 / 1.5 = 132, so 1.32.
            const TDWExactNumericType rest =
                (total % divisor) * static_cast<unsigned long long>(unit) +
                TDWExactNumericType(static_cast<unsigned long long>(value.Fraction(shape)));
            fraction = (rest / divisor).GetUInt64();
        }
        return MakeQuotient(shape, whole, fraction, unit, value.isNegative != !factor.IsPositive());
    }
}

} // namespace Support
} // namespace Kelvra
