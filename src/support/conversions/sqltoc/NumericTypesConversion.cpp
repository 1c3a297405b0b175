/*
 * Writes exact numeric values into application buffers as narrow or wide text, bits, integers,
 * floating-point numbers, numeric structures and single-field intervals. Text is made in two
 * steps: a layout routine first fills an ExactText with counts, then Emit walks those counts and
 * sends the characters to a sink. Because the length is known before anything is written, the text
 * routines can answer a length query or refuse a small buffer first. The other conversions build
 * their result in a local variable and copy it out when there is a target. Outcomes such as
 * overflow and truncation go to the listener, not to a return value.
 */
#include "support/conversions/sqltoc/NumericTypesConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/numbers/NumberConverter.h"
#include "support/numbers/modp_numtoa.h"
#include "support/types/TDWExactNumericType.h"

#include <algorithm>
#include <cstring>

namespace Kelvra {
namespace Support {
namespace NumericTypesConversion {

namespace {

// The text of an exact number, described rather than built: its magnitude's digits
// and the runs of zeros, point and sign around them. A large positive exponent makes
// a long run of zeros, which is written straight into the buffer.
struct ExactText
{
    // A 32-bit word adds at most ten decimal digits (4294967295 has ten), so ten characters per
    // word hold the largest magnitude, with a few to spare.
    char digits[LargeInteger::MAX_WORDS * 10 + 8];
    long long digitCount;
    bool negative;
    bool leadingZero;       // "0" before the point of a value below one
    long long whole;     // characters before the point, sign and leading zero excluded
    long long wholeFromDigits; // of those, taken from the digits; the rest are zeros
    bool point;
    long long fractionZeros;   // zeros between the point and the first digit
    long long fractionDigits;  // digits after them

    // The fraction counts matter only when `point` is set. For -12.05 the sum is 1 for the sign, 2
    // whole digits, 1 for the point and 2 fraction digits, which gives 6.
    long long Length() const
    {
        return (negative ? 1 : 0) + (leadingZero ? 1 : 0) + whole + (point ? 1 + fractionZeros + fractionDigits : 0);
    }

    // Whether the first `count` characters hold a digit.
    bool PrefixHasDigit(long long count) const
    {
        // The index of the first digit: past the sign, and also past the point when nothing stands
        // before it. For "-0.5" it is 1, and for ".05" it is 1 as well, so ".0" counts as holding
        // a digit.
        const long long firstDigit = (negative ? 1 : 0) + ((leadingZero || whole > 0) ? 0 : 1);
        return count > firstDigit;
    }
};

// Fills only `digits` and `digitCount`; the digits carry no sign or point, and the layout decides
// where those go.
void ReadDigits(const TDWExactNumericType& value, ExactText& text)
{
    const LargeInteger& magnitude = value.GetMagnitude();
    // Two 32-bit words fit in one 64-bit integer, so such magnitudes take the plain integer
    // formatter; wider ones need the big-number conversion.
    if (magnitude.GetUsedWords() <= 2)
    {
        // The widening cast must come before the shift, since shifting a 32-bit word by 32 is
        // undefined.
        const std::uint64_t small =
            (static_cast<std::uint64_t>(magnitude.GetWord(1)) << 32) | magnitude.GetWord(0);
        modp_ulitoa10(small, text.digits);
        text.digitCount = static_cast<long long>(std::strlen(text.digits));
    }
    else
    {
        text.digitCount = static_cast<long long>(magnitude.ToString(text.digits, 0));
    }
}

// Lays out the text of a value that is not zero.
void LayOut(const TDWExactNumericType& value, ExactText& text)
{
    ReadDigits(value, text);
    const long long d = text.digitCount;
    // The value is digits times ten to the exponent, so a positive scale is the number of fraction
    // places: digits 1205 with exponent -2 mean 12.05.
    const long long scale = -static_cast<long long>(value.GetExponent());
    text.negative = !value.IsPositive();
    text.point = false;
    text.fractionZeros = 0;
    text.fractionDigits = 0;
    if (scale <= 0)
    {
        text.leadingZero = false;
        // Subtracting a scale that is zero or negative adds the missing zeros. Digits 12 with
        // exponent 3 give d = 2 and scale = -3, so `whole` is 5 and the text is "12000".
        text.whole = d - scale;
        text.wholeFromDigits = d;
        return;
    }
    // With scale >= d no digit is left for the whole part, so the value is below one: digits 5
    // with scale 1 read "0.5", or ".5" when the switch is off.
    text.leadingZero = ConversionUtilities::s_keepNumstringLeadingZero && scale >= d;
    text.whole = d > scale ? d - scale : 0;
    text.wholeFromDigits = text.whole;
    // Digits 5 with scale 3 need two zeros after the point and one digit, as in ".005". When d is
    // at least the scale there are no such zeros, and the last `scale` digits form the fraction.
    long long zerosBefore = scale > d ? scale - d : 0;
    long long fromDigits = scale - zerosBefore;
    if (ConversionUtilities::s_numstringTruncateZero)
    {
        long long trailing = 0;
        // The bound stops the scan at the point, so zeros of the whole part survive. Digits 1250
        // with scale 3 become "1.25"; digits 100 with scale 1 lose one zero and become "10",
        // without a point.
        while (trailing < fromDigits && '0' == text.digits[d - 1 - trailing])
        {
            ++trailing;
        }
        fromDigits -= trailing;
        if (0 == fromDigits)
        {
            zerosBefore = 0;
        }
        text.point = fromDigits > 0;
        text.fractionZeros = zerosBefore;
        text.fractionDigits = fromDigits;
        return;
    }
    text.point = true;
    text.fractionZeros = zerosBefore;
    text.fractionDigits = fromDigits;
}

// Writes the first `count` characters of the text through the sink, which takes runs
// of characters (Put) and of one repeated character (Fill).
template <typename Sink>
void Emit(const ExactText& text, long long count, Sink& sink)
{
    // Each part asks for its full length and gets at most what is left, so a cut can fall inside
    // any part. For 12.34 and a count of 4, the whole part takes 2, the point 1 and the fraction 1
    // of its 2, which gives "12.3".
    struct Budget
    {
        long long left;
        long long Take(long long n)
        {
            const long long taken = std::min(n, left);
            left -= taken;
            return taken;
        }
    } budget{count};
    if (text.negative && budget.Take(1) > 0)
    {
        sink.Fill('-', 1);
    }
    if (text.leadingZero && budget.Take(1) > 0)
    {
        sink.Fill('0', 1);
    }
    // The parts must be taken in reading order, because each one uses up budget that the later
    // ones would get.
    sink.Put(text.digits, budget.Take(text.wholeFromDigits));
    sink.Fill('0', budget.Take(text.whole - text.wholeFromDigits));
    if (text.point && budget.Take(1) > 0)
    {
        sink.Fill('.', 1);
        sink.Fill('0', budget.Take(text.fractionZeros));
        // The fraction continues in the digit array where the whole part stopped; for a value
        // below one that is the start of the array.
        sink.Put(text.digits + text.wholeFromDigits, budget.Take(text.fractionDigits));
    }
}

// Checks no bounds: the count given to Emit is the only limit. `out` moves past each run, so after
// Emit it points at the place for the terminator.
struct NarrowSink
{
    char* out;
    void Put(const char* text, long long n)
    {
        // A part that is absent or cut off arrives with a count of zero and is skipped here.
        if (n > 0)
        {
            std::memcpy(out, text, static_cast<size_t>(n));
            out += n;
        }
    }
    void Fill(char c, long long n)
    {
        if (n > 0)
        {
            std::memset(out, c, static_cast<size_t>(n));
            out += n;
        }
    }
};

// The wide counterpart of NarrowSink: counts are in characters, while `out` moves in bytes, `unit`
// of them per character.
struct WideSink
{
    unsigned char* out;
    EncodingType encoding;
    long long unit;
    void Put(const char* text, long long n)
    {
        if (n > 0)
        {
            SqlToCBufferUtilities::WidenInto(text, n, out, encoding, unit);
            out += n * unit;
        }
    }
    void Fill(char c, long long n)
    {
        // WidenInto reads as many source characters as it writes, so a repeated character has to
        // go out one at a time.
        for (long long i = 0; i < n; ++i)
        {
            SqlToCBufferUtilities::WidenInto(&c, 1, out, encoding, unit);
            out += unit;
        }
    }
};

// The text of zero: "0" unless the switches ask for the bare fraction (".00"), then
// the point and the scale's zeros when trailing zeros are kept. `room` is the room
// for characters; a room of one always gets the "0".
void LayOutZero(long long scale, long long room, ExactText& text)
{
    // The digit array is filled but no digit is taken from it, since `wholeFromDigits` is 0; the
    // visible "0" comes from `leadingZero`.
    text.digits[0] = '0';
    text.digitCount = 1;
    text.negative = false;
    text.whole = 0;
    text.wholeFromDigits = 0;
    text.fractionDigits = 0;
    const bool showFraction = scale > 0 && !ConversionUtilities::s_numstringTruncateZero;
    // With scale 2, trailing zeros kept and the leading zero off, the text is ".00". In a room of
    // one that would leave a bare point, so the leading zero is forced and the cut text is "0".
    text.leadingZero = !showFraction || ConversionUtilities::s_keepNumstringLeadingZero || 1 == room;
    text.point = showFraction;
    text.fractionZeros = showFraction ? scale : 0;
}

inline std::int32_t OverflowOfSign(const TDWExactNumericType& value)
{
    return value.IsPositive() ? CONV_OVERFLOW_TOO_LARGE : CONV_OVERFLOW_TOO_SMALL;
}

inline std::int32_t TruncationOfSign(const TDWExactNumericType& value)
{
    // Dropping a fraction moves the value toward zero: 2.7 becomes 2, which is rounded down, and
    // -2.7 becomes -2, which is rounded up.
    return value.IsPositive() ? CONV_TRUNCATION_ROUNDED_DOWN : CONV_TRUNCATION_ROUNDED_UP;
}

} // namespace

// The checks run from cheap to fine: length query, then sign and whole digits, then the place of
// the cut. The refusing paths return before `length` is assigned, so it keeps the capacity.
void ConvertExactNumericToChar(const TDWExactNumericType* value, long long /*sourceLength*/, char* target,
                               long long& length, IConversionListener& listener, bool terminate)
{
    const long long capacity = length;
    const long long t = terminate ? 1 : 0;
    ExactText text;
    if (value->IsZero())
    {
        const long long scale = -static_cast<long long>(value->GetExponent());
        LayOutZero(scale, capacity - t, text);
        if (nullptr == target)
        {
            length = text.Length();
            return;
        }
        // Zero has no sign or whole digits to measure, so the one case to refuse is having no room
        // for a single character beside the NUL.
        if (capacity <= 0 || (1 == capacity && terminate))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
    }
    else
    {
        LayOut(*value, text);
        if (nullptr == target)
        {
            length = text.Length();
            return;
        }
        // Losing a whole digit would change the number, so this is refused, not cut: -123.4 with a
        // NUL needs 1 + 3 + 1 = 5 bytes at least. The leading zero is left out here because the
        // prefix test below covers values under one.
        if ((text.negative ? 1 : 0) + text.whole + t > capacity)
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
    }
    const long long full = text.Length();
    long long copied = full;
    if (full + t > capacity)
    {
        copied = capacity - t;
        // A cut never ends on the point, and it keeps at least one digit.
        if (copied > 0 && copied - 1 == (text.negative ? 1 : 0) + (text.leadingZero ? 1 : 0) + text.whole &&
            text.point)
        {
            // For 12.34 with a NUL and a capacity of 4, three characters would give "12."; one is
            // given back and "12" is written.
            --copied;
        }
        // Catches a cut that leaves just the sign: "-0.5" with a NUL in 2 bytes has room for "-"
        // alone. It also catches a count of zero or less.
        if (!text.PrefixHasDigit(copied))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
    NarrowSink sink{target};
    Emit(text, copied, sink);
    if (terminate)
    {
        *sink.out = '\0';
    }
    // The whole length is reported even after a cut, so the caller can tell how large a buffer the
    // full text takes, terminator excluded.
    length = full;
}

void ConvertExactNumericToWChar(const TDWExactNumericType* value, void* target, long long capacity,
                                long long& length, EncodingType encoding, IConversionListener& listener)
{
    ExactText text;
    if (value->IsZero())
    {
        // A room of -1 turns off the single-character rule, as wide text is never cut.
        LayOutZero(-static_cast<long long>(value->GetExponent()), -1, text);
    }
    else
    {
        LayOut(*value, text);
    }
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const long long full = text.Length();
    // Set before the capacity check, so the caller learns the needed size, without the terminator,
    // even when the text is refused.
    length = full * unit;
    if (nullptr == target)
    {
        return;
    }
    // The terminator is a full code unit: "12.5" in a two-byte encoding needs (4 + 1) * 2 = 10
    // bytes.
    if ((full + 1) * unit > capacity)
    {
        if (capacity > 0)
        {
            std::memset(target, 0, static_cast<size_t>(capacity));
        }
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    WideSink sink{static_cast<unsigned char*>(target), encoding, unit};
    Emit(text, full, sink);
    std::memset(sink.out, 0, static_cast<size_t>(unit));
}

void ConvertExactNumericToBit(const TDWExactNumericType* value, void* target, long long& length,
                              IConversionListener& listener)
{
    length = 1;
    // The sign is tested before any rounding, so -0.5 is out of range and does not become 0.
    if (*value < 0)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
        return;
    }
    if (*value >= 2)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
        return;
    }
    // The value now lies in 0 up to but not including 2, so this keeps the integer part: 0.5 gives
    // 0 and 1.9 gives 1, and both report a truncation below.
    const unsigned char bit = *value >= 1 ? 1 : 0;
    if (nullptr != target)
    {
        *static_cast<unsigned char*>(target) = bit;
    }
    if (!(*value == static_cast<int>(bit)))
    {
        // The kept bit lies below the value.
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

template <typename I>
void ConvertExactNumericToInteger(const TDWExactNumericType* value, void* target, long long& length,
                                  IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(I));
    bool overflow = false;
    // Overflow is judged before the target is touched, so a failed conversion leaves the buffer as
    // it was, though `length` is already set.
    const I result = value->GetInteger<I>(overflow);
    if (overflow)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(OverflowOfSign(*value)));
        return;
    }
    if (nullptr != target)
    {
        // A byte copy, because an application buffer need not be aligned for I.
        std::memcpy(target, &result, sizeof(I));
    }
    if (value->HasFraction())
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(TruncationOfSign(*value)));
    }
}

template <typename F>
void ConvertExactNumericToFloat(const TDWExactNumericType* value, void* target, long long& length,
                                IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(F));
    bool overflow = false;
    // The single value is asked for directly; going through double first could round twice and
    // miss the nearest float.
    F result = sizeof(F) == sizeof(float) ? static_cast<F>(value->GetSingle(overflow))
                                          : static_cast<F>(value->GetDouble(overflow));
    if (overflow)
    {
        // Unlike the integer conversion, an overflow here still writes the target, so the zero
        // must be set before the copy.
        result = 0;
    }
    if (nullptr != target)
    {
        std::memcpy(target, &result, sizeof(F));
    }
    if (overflow)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(OverflowOfSign(*value)));
    }
}

void ConvertExactNumericToNumeric(const TDWExactNumericType* value, void* target, long long& length,
                                  std::int16_t precision, std::int16_t scale, IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
    // Both limits fit the one-byte precision and scale members of SQL_NUMERIC_STRUCT; a precision
    // of 200 becomes 127 and -5 becomes 0.
    const int p = std::max<int>(0, std::min<int>(127, precision));
    const int s = std::max<int>(-128, std::min<int>(127, scale));
    SQL_NUMERIC_STRUCT numeric;
    // The whole structure is copied out later, so it is cleared first to leave no undefined bytes
    // in it.
    std::memset(&numeric, 0, sizeof(numeric));
    bool overflow = false;
    bool truncated = false;
    value->ToSqlNumericStruct(numeric, p, s, overflow, truncated);
    if (overflow)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(OverflowOfSign(*value)));
        return;
    }
    if (nullptr != target)
    {
        std::memcpy(target, &numeric, sizeof(numeric));
    }
    if (truncated)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(TruncationOfSign(*value)));
    }
}

namespace {

// Steps shared by every single-field kind: the sign, then the integer part checked
// against 32 bits, 999,999,999 and the leading precision. Returns false after an
// overflow was posted (the structure then holds only its sign).
bool FillIntegerField(const TDWExactNumericType& value, SQL_INTERVAL_STRUCT& interval, SQLINTERVAL kind,
                      std::uint64_t leadingPrecision, IConversionListener& listener)
{
    std::memset(&interval, 0, sizeof(interval));
    interval.interval_sign = value.IsPositive() ? SQL_FALSE : SQL_TRUE;
    bool overflow = false;
    const int whole = value.GetInt32(overflow);
    // Negating as unsigned is defined even for the lowest int: -2147483648 gives 2147483648, which
    // the next test then refuses.
    const unsigned int magnitude = whole < 0 ? 0u - static_cast<unsigned int>(whole) : static_cast<unsigned int>(whole);
    // `overflow` is tested first, as the magnitude means nothing once it is set. With a leading
    // precision of 2, 45 passes and 123 is refused.
    if (overflow || magnitude > 999999999u || NumberConverter::GetNumberOfDigits(magnitude) > leadingPrecision)
    {
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(OverflowOfSign(value)));
        return false;
    }
    interval.interval_type = kind;
    SqlToCBufferUtilities::SetSingleField(interval, kind, magnitude);
    return true;
}

} // namespace

void ConvertExactNumToSingleFieldInterval(const TDWExactNumericType* value, SQL_INTERVAL_STRUCT* target,
                                          long long& length, SQLINTERVAL kind, std::uint64_t leadingPrecision,
                                          IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    SQL_INTERVAL_STRUCT interval;
    const bool filled = FillIntegerField(*value, interval, kind, leadingPrecision, listener);
    // The copy happens even after an overflow; FillIntegerField has cleared the structure by then,
    // so the target gets defined contents.
    if (nullptr != target)
    {
        std::memcpy(target, &interval, sizeof(interval));
    }
    // `filled` keeps a value that overflowed from posting a truncation as well.
    if (filled && value->HasFraction())
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(TruncationOfSign(*value)));
    }
}

template <SQLINTERVAL Kind>
void ConvertExactNumToSingleFieldInterval(const TDWExactNumericType* value, SQL_INTERVAL_STRUCT* target,
                                          long long& length, std::int16_t fractionalPrecision,
                                          std::uint64_t leadingPrecision, IConversionListener& listener)
{
    static_assert(SQL_IS_SECOND == Kind, "only SECOND carries a fraction");
    length = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    SQL_INTERVAL_STRUCT interval;
    const bool filled = FillIntegerField(*value, interval, Kind, leadingPrecision, listener);
    bool truncated = false;
    // With an exponent of zero or more there is no fraction, and the field keeps the 0 from the
    // clearing.
    if (filled && value->GetExponent() < 0)
    {
        // The sign is already held in `interval_sign`, so the fraction is taken from a separate
        // copy and the caller's value stays unchanged.
        TDWExactNumericType magnitude(*value);
        if (!magnitude.IsPositive())
        {
            -magnitude;
        }
        // Nine digits is the limit because the fraction field counts billionths of a second; a
        // precision of 12 becomes 9 and -1 becomes 0.
        const short digits = static_cast<short>(std::max<int>(0, std::min<int>(9, fractionalPrecision)));
        bool overflow = false;
        interval.intval.day_second.fraction = magnitude.GetFraction(truncated, overflow, digits);
    }
    if (nullptr != target)
    {
        std::memcpy(target, &interval, sizeof(interval));
    }
    // `truncated` stays false after an overflow, so one value posts at most one outcome here.
    if (truncated)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

// The template bodies live in this source file and the header only declares them, so each type
// that callers use must be instantiated here; a new one without its line fails at link time.
template void ConvertExactNumericToInteger<signed char>(const TDWExactNumericType*, void*, long long&,
                                                        IConversionListener&);
template void ConvertExactNumericToInteger<unsigned char>(const TDWExactNumericType*, void*, long long&,
                                                          IConversionListener&);
template void ConvertExactNumericToInteger<short>(const TDWExactNumericType*, void*, long long&,
                                                  IConversionListener&);
template void ConvertExactNumericToInteger<unsigned short>(const TDWExactNumericType*, void*, long long&,
                                                           IConversionListener&);
template void ConvertExactNumericToInteger<int>(const TDWExactNumericType*, void*, long long&,
                                                IConversionListener&);
template void ConvertExactNumericToInteger<unsigned int>(const TDWExactNumericType*, void*, long long&,
                                                         IConversionListener&);
template void ConvertExactNumericToInteger<long long>(const TDWExactNumericType*, void*, long long&,
                                                      IConversionListener&);
template void ConvertExactNumericToInteger<unsigned long long>(const TDWExactNumericType*, void*, long long&,
                                                               IConversionListener&);
template void ConvertExactNumericToFloat<float>(const TDWExactNumericType*, void*, long long&,
                                                IConversionListener&);
template void ConvertExactNumericToFloat<double>(const TDWExactNumericType*, void*, long long&,
                                                 IConversionListener&);
// SQL_IS_SECOND is the one kind that the static_assert in the body accepts.
template void ConvertExactNumToSingleFieldInterval<SQL_IS_SECOND>(const TDWExactNumericType*, SQL_INTERVAL_STRUCT*,
                                                                  long long&, std::int16_t, std::uint64_t,
                                                                  IConversionListener&);

} // namespace NumericTypesConversion
} // namespace Support
} // namespace Kelvra
