/*
 * Converts stored SQL interval values into narrow or wide text, ODBC interval structures and ODBC
 * numerics in an application's buffer. A type number is first turned into a shape (family, first
 * and last field), the stored bytes are read into that shape, and the converters format, re-spread
 * or range-check the result; the seconds-to-numeric path alone loads its stored type directly.
 * Field numbers double as indexes into the unit tables, so shapes, tables and readers must agree
 * on their order. Lengths go back through targetLength and conversion outcomes through the
 * listener, while a number that does not fit its text field is raised by the number formatter
 * instead.
 */
#include "support/conversions/sqltoc/IntervalTypesConversion.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/numbers/NumberConverter.h"
#include "support/numbers/PowersOfTen.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWYearMonthInterval.h"

namespace Kelvra {
namespace Support {
char* GetLeadingIntervalField(unsigned int value, bool isNegative, unsigned long long leadingPrecision, char* buffer,
                              unsigned short size)
{
    // The formatter fills the buffer from the right and returns the first digit, so the distance
    // to the last byte is the digit count.
    char* start = NumberConverter::ConvertToString<unsigned int>(value, size, buffer);
    char* const end = buffer + size - 1;
    const unsigned long long digits = static_cast<unsigned long long>(end - start);
    // Padding only widens: digits beyond the leading precision are kept. With the switch on, 5 at
    // precision 3 gets width 3 and becomes "005"; 12345 keeps width 5.
    const unsigned long long width =
        (ConversionUtilities::s_padIntervalLeadingField && digits < leadingPrecision) ? leadingPrecision : digits;
    // This test must come before the two steps below, which write backwards from `start` without a
    // bounds check of their own. The last byte is reserved for the terminator, hence size - 1.
    if (width + (isNegative ? 1 : 0) > static_cast<unsigned long long>(size - 1))
    {
        // The formatter's own refusal of a number without room.
        NumberConverterImpl::ThrowNumToStr();
    }
    while (static_cast<unsigned long long>(end - start) < width)
    {
        *--start = '0';
    }
    if (isNegative)
    {
        *--start = '-';
    }
    return start;
}

namespace IntervalToOtherTypesConversion {

namespace {

// Seconds in a day, hour, minute and second, indexed by the field numbers that DescribeKind hands
// out. The table below does the same in months for year and month.
const std::uint64_t DAY_TIME_UNITS[] = {86400ULL, 3600ULL, 60ULL, 1ULL};
const std::uint64_t YEAR_MONTH_UNITS[] = {12ULL, 1ULL};

// Keeps a precision usable both as an index into POWERS_OF_TEN and as a digit count for the small
// fraction buffer.
short ClampPrecision(short precision)
{
    return precision < 0 ? 0 : (precision > 9 ? 9 : precision);
}

// Zero counts as one digit, so a zero field still needs room for one digit in the precision
// checks.
std::uint64_t DigitCount(std::uint64_t value)
{
    std::uint64_t digits = 1;
    while (value >= 10)
    {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Copies the bytes rather than casting the pointer, so `source` need not be aligned for T. T must
// be a type that can be copied bytewise.
template <typename T>
T Load(const void* source)
{
    T value;
    std::memcpy(static_cast<void*>(&value), source, sizeof(T));
    return value;
}

/// Writes a later field in exactly two digits through the number formatter, which
/// refuses a value of three digits or more.
char* WriteTwoDigits(std::uint32_t value, char* out)
{
    // The formatter writes right-aligned, so the prefilled zero survives in front of a single
    // digit: 7 becomes "07".
    char field[3] = {'0', '0', '\0'};
    NumberConverter::ConvertToString<unsigned int>(value, 3, field);
    out[0] = field[0];
    out[1] = field[1];
    return out + 2;
}

/// The text of a value and where its fraction starts; the caller writes what fits.
struct IntervalText
{
    char text[INTERVAL_TEXT_CAPACITY];
    int length;
    // Length up to the end of the last whole field; equal to `length` when no point and fraction
    // were written.
    int wholeLength;
};

/// How much of the text goes into a buffer of `capacity` bytes with `unit`-byte code
/// units: -1 when nothing may be written (the text up to its seconds and a terminator
/// do not fit), else the number of characters written before the terminator.
long long CharactersThatFit(const IntervalText& text, bool hasSeconds, long long capacity, long long unit)
{
    // One code unit is set aside for the terminator, and an odd leftover byte is ignored: 5 bytes
    // with 2-byte units leave room for 1 character. A capacity of 0 gives -1, which fails both
    // tests below.
    const long long room = capacity / unit - 1;
    if (room >= text.length)
    {
        return text.length;
    }
    // The cut may fall right after the point. "30.500000" has a whole length of 2, so 4 bytes of
    // narrow text hold "30." and 3 bytes hold "30".
    if (hasSeconds && room >= text.wholeLength)
    {
        return room;
    }
    return -1;
}

} // namespace

// Only the shape is set here; the fields, fraction and sign keep their zero defaults until
// ReadIntervalValue fills them.
IntervalValue DescribeKind(TDWType type)
{
    int offset = static_cast<int>(type);
    // SQL type numbers lie above the C ones, so they are shifted down and one switch serves both
    // numberings.
    if (offset >= TDW_SQL_INTERVAL_DAY)
    {
        offset -= TDW_SQL_C_INTERVAL_OFFSET;
    }
    IntervalValue value;
    switch (offset)
    {
    case TDW_SQL_C_INTERVAL_DAY:
        // Field numbers are 0 day, 1 hour, 2 minute, 3 second here, and 0 year, 1 month in the
        // year-month kinds below.
        value.first = 0, value.last = 0;
        break;
    case TDW_SQL_C_INTERVAL_DAY_TO_HOUR:
        value.first = 0, value.last = 1;
        break;
    case TDW_SQL_C_INTERVAL_DAY_TO_MINUTE:
        value.first = 0, value.last = 2;
        break;
    case TDW_SQL_C_INTERVAL_DAY_TO_SECOND:
        value.first = 0, value.last = 3;
        break;
    case TDW_SQL_C_INTERVAL_HOUR:
        value.first = 1, value.last = 1;
        break;
    case TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE:
        value.first = 1, value.last = 2;
        break;
    case TDW_SQL_C_INTERVAL_HOUR_TO_SECOND:
        value.first = 1, value.last = 3;
        break;
    case TDW_SQL_C_INTERVAL_MINUTE:
        value.first = 2, value.last = 2;
        break;
    case TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND:
        value.first = 2, value.last = 3;
        break;
    case TDW_SQL_C_INTERVAL_SECOND:
        value.first = 3, value.last = 3;
        break;
    case TDW_SQL_C_INTERVAL_MONTH:
        value.yearMonth = true, value.first = 1, value.last = 1;
        break;
    case TDW_SQL_C_INTERVAL_YEAR:
        value.yearMonth = true, value.first = 0, value.last = 0;
        break;
    // Any number not listed above also ends here, so callers must pass a valid interval type.
    default: // YEAR TO MONTH
        value.yearMonth = true, value.first = 0, value.last = 1;
        break;
    }
    return value;
}

// Fields outside the kind stay zero. Each case must load the class that matches the stored bytes,
// because Load copies the full size of that class.
IntervalValue ReadIntervalValue(TDWType sqlType, const void* source)
{
    // The shape has to be known first: the default case below uses `first` to decide where the
    // single value goes.
    IntervalValue value = DescribeKind(sqlType);
    switch (sqlType)
    {
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
    {
        const TDWDayHourInterval v = Load<TDWDayHourInterval>(source);
        value.fields[0] = v.day, value.fields[1] = v.hour, value.isNegative = v.isNegative;
        break;
    }
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
    {
        const TDWDayMinuteInterval v = Load<TDWDayMinuteInterval>(source);
        value.fields[0] = v.day, value.fields[1] = v.hour, value.fields[2] = v.minute;
        value.isNegative = v.isNegative;
        break;
    }
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
    {
        const TDWDaySecondInterval v = Load<TDWDaySecondInterval>(source);
        value.fields[0] = v.day, value.fields[1] = v.hour, value.fields[2] = v.minute, value.fields[3] = v.second;
        value.fraction = v.fraction, value.isNegative = v.isNegative;
        break;
    }
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
    {
        const TDWHourMinuteInterval v = Load<TDWHourMinuteInterval>(source);
        value.fields[1] = v.hour, value.fields[2] = v.minute, value.isNegative = v.isNegative;
        break;
    }
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
    {
        const TDWHourSecondInterval v = Load<TDWHourSecondInterval>(source);
        value.fields[1] = v.hour, value.fields[2] = v.minute, value.fields[3] = v.second;
        value.fraction = v.fraction, value.isNegative = v.isNegative;
        break;
    }
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
    {
        const TDWMinuteSecondInterval v = Load<TDWMinuteSecondInterval>(source);
        value.fields[2] = v.minute, value.fields[3] = v.second;
        value.fraction = v.fraction, value.isNegative = v.isNegative;
        break;
    }
    case TDW_SQL_INTERVAL_SECOND:
    {
        const TDWSecondInterval v = Load<TDWSecondInterval>(source);
        value.fields[3] = v.second, value.fraction = v.fraction, value.isNegative = v.isNegative;
        break;
    }
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
    {
        const TDWYearMonthInterval v = Load<TDWYearMonthInterval>(source);
        value.fields[0] = v.year, value.fields[1] = v.month, value.isNegative = v.isNegative;
        break;
    }
    // The single-field kinds apart from SECOND, which has its own class because it carries a
    // fraction. A MONTH value lands in fields[1], an HOUR value also in fields[1], a DAY value in
    // fields[0].
    default:
    {
        const TDWSingleFieldInterval v = Load<TDWSingleFieldInterval>(source);
        value.fields[value.first] = v.value, value.isNegative = v.isNegative;
        break;
    }
    }
    return value;
}

// Minus 5 days 10:20:30 with fraction 500000 at precision 6 gives "-5 10:20:30.500000":
// wholeLength is 11 and the returned length 18.
int FormatIntervalText(const IntervalValue& value, std::uint64_t leadingPrecision, short fractionalPrecision,
                       char* text, int& wholeLength)
{
    // The leading field is built right-aligned in its own scratch, then copied: its
    // sign and padding can never land before the buffer, whatever its digits.
    char leading[16];
    char* const end = leading + sizeof(leading) - 1;
    // A 32-bit value has at most ten digits, so capping the padding at ten keeps digits and sign
    // within 11 of the 15 usable bytes. A larger leading precision therefore adds no further
    // zeros.
    const char* const start = GetLeadingIntervalField(value.Leading(), value.isNegative,
                                                      leadingPrecision > 10 ? 10 : leadingPrecision, leading,
                                                      sizeof(leading));
    char* out = text;
    std::memcpy(out, start, static_cast<size_t>(end - start));
    out += end - start;
    // Field 1 can follow a leading field only when that is the day, so it alone gets a space in
    // the day-time family; HOUR TO MINUTE starts this loop at field 2 and gets a colon.
    for (int field = value.first + 1; field <= value.last; ++field)
    {
        if (value.yearMonth)
        {
            *out++ = '-';
        }
        else
        {
            *out++ = (1 == field) ? ' ' : ':';
        }
        out = WriteTwoDigits(value.fields[field], out);
    }
    // Taken before the point is added, because callers use it as the shortest text they may
    // deliver.
    wholeLength = static_cast<int>(out - text);
    const short precision = ClampPrecision(fractionalPrecision);
    if (value.HasSeconds() && precision > 0)
    {
        *out++ = '.';
        char fraction[12];
        // The zeros supply the leading digits the formatter does not write: fraction 5000 at
        // precision 6 becomes "005000". Passing precision + 1 as the size right-aligns the number
        // within exactly `precision` digits.
        std::memset(fraction, '0', sizeof(fraction));
        NumberConverter::ConvertToString<unsigned int>(value.fraction, static_cast<unsigned short>(precision + 1),
                                                       fraction);
        std::memcpy(out, fraction, static_cast<size_t>(precision));
        out += precision;
    }
    *out = '\0';
    return static_cast<int>(out - text);
}

void ConvertIntervalToChar(TDWType sqlType, const void* source, void* target, long long capacity,
                           long long& targetLength, std::uint64_t leadingPrecision, short fractionalPrecision,
                           IConversionListener& listener)
{
    IntervalText text;
    const IntervalValue value = ReadIntervalValue(sqlType, source);
    text.length = FormatIntervalText(value, leadingPrecision, fractionalPrecision, text.text, text.wholeLength);
    // Set before the null check so that a call without a buffer measures the text. The full length
    // also stands when the buffer proves too small below.
    targetLength = text.length;
    if (nullptr == target)
    {
        return;
    }
    const long long written = CharactersThatFit(text, value.HasSeconds(), capacity, 1);
    if (written < 0)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    char* out = static_cast<char*>(target);
    std::memcpy(out, text.text, static_cast<size_t>(written));
    out[written] = '\0';
    if (written < text.length)
    {
        // Only fraction digits (and perhaps the point) were left out: the length tells
        // what the buffer holds.
        targetLength = written;
        // Cutting digits moves the value towards zero, which is upwards for a negative interval
        // and downwards for the others.
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(value.isNegative ? CONV_TRUNCATION_ROUNDED_UP
                                                                                    : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

// Follows the same steps as the narrow version, but counts in code units of `encoding` and reports
// targetLength in bytes.
void ConvertIntervalToWChar(TDWType sqlType, const void* source, void* target, long long capacity,
                            long long& targetLength, std::uint64_t leadingPrecision, short fractionalPrecision,
                            EncodingType encoding, IConversionListener& listener)
{
    IntervalText text;
    const IntervalValue value = ReadIntervalValue(sqlType, source);
    text.length = FormatIntervalText(value, leadingPrecision, fractionalPrecision, text.text, text.wholeLength);
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const std::int32_t truncation = value.isNegative ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN;
    if (nullptr == target)
    {
        targetLength = text.length * unit;
        return;
    }
    // The 8-bit text as it would go into a character buffer of the same byte count:
    // its length is the one reported.
    const long long narrow = CharactersThatFit(text, value.HasSeconds(), capacity, 1);
    // The reported length can exceed what is stored. For "30.500000" with 8 bytes and 2-byte
    // units, the narrow count is 7, so 14 bytes are reported, while only 3 characters and a
    // terminator fit.
    const long long reported = (narrow >= 0 && narrow < text.length) ? narrow : text.length;
    targetLength = reported * unit;
    const long long written = CharactersThatFit(text, value.HasSeconds(), capacity, unit);
    if (written < 0 || narrow < 0)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    unsigned char* out = static_cast<unsigned char*>(target);
    const long long kept = written < reported ? written : reported;
    SqlToCBufferUtilities::WidenInto(text.text, kept, out, encoding, unit);
    // The terminator is a whole code unit of zero bytes; CharactersThatFit has already reserved
    // its place.
    std::memset(out + kept * unit, 0, static_cast<size_t>(unit));
    if (kept < text.length)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(truncation));
    }
}

void ConvertIntervalToInterval(TDWType sqlType, TDWType cType, const void* source, void* target,
                               long long& targetLength, std::uint64_t targetLeadingPrecision,
                               short sourcePrecision, short targetPrecision, IConversionListener& listener)
{
    // The structure has a fixed size, so this length holds for a null target and for every failure
    // below.
    targetLength = static_cast<long long>(sizeof(SQL_INTERVAL_STRUCT));
    if (nullptr == target)
    {
        return;
    }
    SQL_INTERVAL_STRUCT out;
    // The whole structure is copied out later, so union members and padding that are never
    // assigned must already be zero.
    std::memset(&out, 0, sizeof(out));
    // Clears the application's structure before the first check that can fail, so a refused
    // precision leaves zeros and no stale data.
    std::memset(target, 0, sizeof(out));
    const IntervalValue value = ReadIntervalValue(sqlType, source);
    // Only the family and field range of this value are used; its own fields stay zero and the
    // results are collected in `spread`.
    IntervalValue shape = DescribeKind(cType);
    const bool negative = value.isNegative;
    const std::int32_t overflow = negative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE;
    // The buffer's seconds precision counts the digits of its fraction: 0 to 9.
    if (shape.HasSeconds() && (targetPrecision < 0 || targetPrecision > 9))
    {
        listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        return;
    }

    // The units come from the source's family but are indexed below with the target's field
    // numbers. The caller must therefore pair year-month with year-month and day-time with
    // day-time.
    const std::uint64_t* const units = value.yearMonth ? YEAR_MONTH_UNITS : DAY_TIME_UNITS;
    std::uint64_t total = 0;
    for (int field = value.first; field <= value.last; ++field)
    {
        // Widening before multiplying matters: a 32-bit day count times 86400 needs more than 32
        // bits but fits easily in 64.
        total += static_cast<std::uint64_t>(value.fields[field]) * units[field];
    }
    // The target's leading field takes everything at or above its unit. 1 day 3:25 totals 98700
    // seconds, so HOUR TO MINUTE gets 27 hours with 1500 seconds left, which the loop turns into
    // 25 minutes.
    std::uint64_t leading = total / units[shape.first];
    std::uint64_t rest = total % units[shape.first];
    std::uint64_t spread[4] = {0, 0, 0, 0};
    spread[shape.first] = leading;
    for (int field = shape.first + 1; field <= shape.last; ++field)
    {
        spread[field] = rest / units[field];
        rest %= units[field];
    }
    // What remains is smaller than the target's last unit. Into plain HOUR the same 98700 seconds
    // leave 1500, so the value counts as truncated.
    bool lost = 0 != rest;

    // The fraction, from units of 10^-P into units of 10^-p.
    std::uint64_t fraction = value.HasSeconds() ? value.fraction : 0;
    if (shape.HasSeconds())
    {
        const short from = ClampPrecision(sourcePrecision);
        if (targetPrecision >= from)
        {
            // The exponent is 0 to 9 here, and a 32-bit fraction times 10^9 still fits in 64 bits.
            fraction *= POWERS_OF_TEN[targetPrecision - from];
        }
        else
        {
            // Going from 6 digits to 3, fraction 123456 becomes 123 and the remainder 456 marks
            // the value as truncated; 123000 would lose nothing.
            const std::uint64_t divisor = POWERS_OF_TEN[from - targetPrecision];
            lost = lost || 0 != fraction % divisor;
            fraction /= divisor;
        }
    }
    else
    {
        // A target without seconds has nowhere to put a fraction, so any nonzero one counts as
        // lost.
        lost = lost || 0 != fraction;
        fraction = 0;
    }

    const int target_ = static_cast<int>(cType);
    const int source_ = static_cast<int>(sqlType);
    // The buffer's leading precision is enforced only for these type pairs. For other pairs the
    // leading field just has to fit 32 bits.
    const bool precisionChecked = TDW_SQL_C_INTERVAL_SECOND == target_ ||
                            (TDW_SQL_INTERVAL_DAY_TO_HOUR == source_ &&
                             (TDW_SQL_C_INTERVAL_DAY_TO_HOUR == target_ || TDW_SQL_C_INTERVAL_DAY_TO_MINUTE == target_ ||
                              TDW_SQL_C_INTERVAL_DAY_TO_SECOND == target_));
    const bool tooWide = leading > std::numeric_limits<std::uint32_t>::max() ||
                         (precisionChecked && DigitCount(leading) > targetLeadingPrecision);

    // Indexed by the distance from TDW_SQL_C_INTERVAL_DAY, so the entries must stay in the order
    // of the C type numbers. `cType` must be a C interval type, not an SQL one.
    const SQLINTERVAL codes[] = {SQL_IS_DAY,    SQL_IS_DAY_TO_HOUR,    SQL_IS_DAY_TO_MINUTE,    SQL_IS_DAY_TO_SECOND,
                                 SQL_IS_HOUR,   SQL_IS_HOUR_TO_MINUTE, SQL_IS_HOUR_TO_SECOND,   SQL_IS_MINUTE,
                                 SQL_IS_MINUTE_TO_SECOND, SQL_IS_MONTH, SQL_IS_SECOND, SQL_IS_YEAR,
                                 SQL_IS_YEAR_TO_MONTH};
    out.interval_type = codes[target_ - TDW_SQL_C_INTERVAL_DAY];
    out.interval_sign = negative ? SQL_TRUE : SQL_FALSE;
    // On overflow the fields stay zero, yet the structure is still copied out with its interval
    // type and sign.
    if (!tooWide)
    {
        if (shape.yearMonth)
        {
            out.intval.year_month.year = static_cast<SQLUINTEGER>(spread[0]);
            out.intval.year_month.month = static_cast<SQLUINTEGER>(spread[1]);
        }
        else
        {
            out.intval.day_second.day = static_cast<SQLUINTEGER>(spread[0]);
            out.intval.day_second.hour = static_cast<SQLUINTEGER>(spread[1]);
            out.intval.day_second.minute = static_cast<SQLUINTEGER>(spread[2]);
            out.intval.day_second.second = static_cast<SQLUINTEGER>(spread[3]);
            out.intval.day_second.fraction = static_cast<SQLUINTEGER>(fraction);
        }
    }
    std::memcpy(target, &out, sizeof(out));
    // At most one outcome is posted here, and an overflow takes precedence over a truncation.
    if (tooWide)
    {
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(overflow));
    }
    else if (lost)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(negative ? CONV_TRUNCATION_ROUNDED_UP
                                                                            : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

void ConvertSingleFieldToNumeric(TDWType sqlType, const void* source, void* target, long long& targetLength,
                                 std::uint64_t leadingPrecision, short targetPrecision, short targetScale,
                                 IConversionListener& listener)
{
    targetLength = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
    const IntervalValue value = ReadIntervalValue(sqlType, source);
    // Digits left for the whole part: precision 5 and scale 2 leave 3, so 999 passes and 1000 is
    // refused.
    const long long room = static_cast<long long>(targetPrecision) - static_cast<long long>(targetScale);
    // Tested before the null check, so a call that only measures reports the overflow as well.
    if (static_cast<long long>(DigitCount(value.Leading())) > room)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(value.isNegative ? CONV_OVERFLOW_TOO_SMALL
                                                                                   : CONV_OVERFLOW_TOO_LARGE));
        return;
    }
    if (nullptr == target)
    {
        return;
    }
    SQL_NUMERIC_STRUCT out;
    std::memset(&out, 0, sizeof(out));
    // The target's precision and scale served only for the range check above. The structure itself
    // carries the low byte of the interval's leading precision and scale 0, so `val` holds the
    // plain whole number.
    out.precision = static_cast<SQLCHAR>(leadingPrecision & 0xFF);
    out.scale = 0;
    // In SQL_NUMERIC_STRUCT a sign of 1 means positive and 0 negative; the magnitude in `val` is
    // unsigned.
    out.sign = value.isNegative ? 0 : 1;
    const std::uint32_t v = value.Leading();
    for (int i = 0; i < 4; ++i)
    {
        // `val` is little-endian: 300 is stored as 0x2C, 0x01. The remaining twelve bytes stay
        // zero from the memset.
        out.val[i] = static_cast<SQLCHAR>((v >> (8 * i)) & 0xFF);
    }
    std::memcpy(target, &out, sizeof(out));
}

// Builds the integer seconds * 10^scale, adds the fraction at the same scale, and stores it as the
// 128-bit magnitude. targetLength is set only once the value is accepted; both early returns leave
// it as the caller passed it.
void ConvertSecondsToNumeric(const TDWSecondInterval* source, SQL_NUMERIC_STRUCT* target, long long& targetLength,
                             const short& fractionalPrecision, const short& targetPrecision,
                             const short& targetScale, IConversionListener& listener)
{
    const TDWSecondInterval value = Load<TDWSecondInterval>(source);
    const std::int32_t overflow = value.isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE;
    const long long p = targetPrecision;
    const long long s = targetScale;
    // The application's scale decides a power of ten: outside 0 to 38 no 128-bit
    // magnitude can carry the value, so it is out of range rather than wrapped.
    const long long wholeDigits = static_cast<long long>(DigitCount(value.second));
    // At most 38 digits in total keeps the scaled magnitude below 10^38, which fits in 128 bits.
    // The last test requires room for the whole digits within the precision.
    if (s < 0 || wholeDigits + s > 38 || wholeDigits > p - s)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(overflow));
        return;
    }
    SQL_NUMERIC_STRUCT out;
    std::memset(&out, 0, sizeof(out));
    out.precision = static_cast<SQLCHAR>(p & 0xFF);
    out.scale = static_cast<SQLSCHAR>(s);
    out.sign = value.isNegative ? 0 : 1;

    typedef unsigned __int128 Wide;
    auto power = [](long long exponent) {
        Wide result = 1;
        for (long long i = 0; i < exponent; ++i)
        {
            result *= 10;
        }
        return result;
    };
    // The scale is applied up front: 12 seconds at scale 3 start as 12000.
    Wide magnitude = static_cast<Wide>(value.second) * power(s);
    bool cut = false;
    if (0 != value.fraction)
    {
        std::uint64_t stripped = value.fraction;
        long long zeros = 0;
        // Ends because the fraction is nonzero here. Removing trailing zeros makes the later scale
        // test depend on significant digits only.
        while (0 == stripped % 10)
        {
            stripped /= 10;
            ++zeros;
        }
        const long long P = ClampPrecision(fractionalPrecision);
        // Digits plus zeros is the digit count of the stored fraction. More than P of them would
        // mean a second or more, so the value is refused and the target gets the header fields
        // with a zero magnitude.
        if (static_cast<long long>(DigitCount(stripped)) + zeros > P)
        {
            if (nullptr != target)
            {
                std::memcpy(target, &out, sizeof(out));
            }
            listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
            return;
        }
        // The number of decimal places really used: fraction 500000 at precision 6 strips to 5
        // with 5 zeros, so q is 1 and the fraction is 5 * 10^-1.
        const long long q = P - zeros;
        if (q <= s)
        {
            // Every digit fits: 12.5 seconds at scale 3 adds 5 * 10^2 to 12000 and gives 12500.
            magnitude += static_cast<Wide>(stripped) * power(s - q);
        }
        else
        {
            // For 1.234567 at scale 2, q is 6, so 234567 / 10^4 adds 23 to 100 and gives 123.
            magnitude += static_cast<Wide>(stripped / POWERS_OF_TEN[q - s]);
            // No remainder test is needed: the last digit of `stripped` is nonzero, so dropping
            // even one digit loses something.
            cut = true;
        }
    }
    targetLength = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
    if (nullptr != target)
    {
        for (int i = 0; i < 16; ++i)
        {
            // Stores the lowest byte first, filling all sixteen bytes of the structure's
            // magnitude.
            out.val[i] = static_cast<SQLCHAR>(static_cast<std::uint64_t>(magnitude >> (8 * i)) & 0xFF);
        }
        std::memcpy(target, &out, sizeof(out));
    }
    if (cut)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(value.isNegative ? CONV_TRUNCATION_ROUNDED_UP
                                                                                    : CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

} // namespace IntervalToOtherTypesConversion
} // namespace Support
} // namespace Kelvra
