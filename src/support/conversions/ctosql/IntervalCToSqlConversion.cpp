/*
 * Turns one interval structure into an SQL value, with ConvertCInterval choosing the path by
 * target type: text, integer, exact numeric or interval record. The paths work on a Kind derived
 * from the C type and on an array of fields indexed by unit, so that the arithmetic can loop over
 * units. Nothing is kept between calls; the settings come from an IntervalTarget built beforehand,
 * and problems go to the listener. A post does not always end the work: some paths return with the
 * target untouched, others still store a zeroed or shortened record.
 */
#include "support/conversions/ctosql/IntervalCToSqlConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/ctosql/NumberCToSqlConversion.h"
#include "support/conversions/ctosql/SqlIntervalRecords.h"
#include "support/conversions/sqltoc/IntervalTypesConversion.h"
#include "support/numbers/PowersOfTen.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWExactNumericType.h"

#include <sqlext.h>

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

// Nine digits. Both the text path and the interval path hold the leading field to this limit.
const std::uint64_t LEADING_FIELD_MAX = 999999999ULL;
const std::uint64_t FRACTION_LIMIT = 1000000000ULL;
// 2^32, the first value that no longer fits a 32-bit interval field.
const std::uint64_t UINT32_LIMIT = 4294967296ULL;
/// The most digits a leading field has: its padding never needs more room.
const std::uint64_t MAX_LEADING_DIGITS = 10;

// Units: DAY 0, HOUR 1, MINUTE 2, SECOND 3 for the day-time class; YEAR 0, MONTH 1 for
// the year-month class. Each kind covers its units from `first` to `last`.
struct Kind
{
    // Selects the union member to read and the table of unit sizes. Unit numbers of different
    // classes must not be compared, since 0 is DAY in one and YEAR in the other.
    bool yearMonth;
    int first;
    // Equal to `first` for a single-field kind, so loops starting at first + 1 then do nothing.
    int last;
};

// The kind of a C interval type (21 to 33); an SQL interval type is its C type + 44.
Kind KindOf(TDWType c)
{
    switch (c)
    {
    case TDW_SQL_C_INTERVAL_YEAR:
        return {true, 0, 0};
    case TDW_SQL_C_INTERVAL_MONTH:
        return {true, 1, 1};
    case TDW_SQL_C_INTERVAL_YEAR_TO_MONTH:
        return {true, 0, 1};
    case TDW_SQL_C_INTERVAL_DAY:
        return {false, 0, 0};
    case TDW_SQL_C_INTERVAL_HOUR:
        return {false, 1, 1};
    case TDW_SQL_C_INTERVAL_MINUTE:
        return {false, 2, 2};
    case TDW_SQL_C_INTERVAL_SECOND:
        return {false, 3, 3};
    case TDW_SQL_C_INTERVAL_DAY_TO_HOUR:
        return {false, 0, 1};
    case TDW_SQL_C_INTERVAL_DAY_TO_MINUTE:
        return {false, 0, 2};
    case TDW_SQL_C_INTERVAL_DAY_TO_SECOND:
        return {false, 0, 3};
    case TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE:
        return {false, 1, 2};
    case TDW_SQL_C_INTERVAL_HOUR_TO_SECOND:
        return {false, 1, 3};
    // MINUTE TO SECOND is handled here, and any code not listed above would be treated the same
    // way.
    default:
        return {false, 2, 3};
    }
}

// Testing the last unit is enough, because a kind that includes seconds ends with them.
bool HasSeconds(const Kind& kind)
{
    return !kind.yearMonth && 3 == kind.last;
}

// The size of each unit in the class's finest unit.
std::uint64_t UnitSize(bool yearMonth, int unit)
{
    // Each size divides the coarser ones in its class, so the ratio of two units is exact: DAY to
    // MINUTE is 86400 / 60 = 1440.
    static const std::uint64_t DAY_TIME[] = {86400, 3600, 60, 1};
    static const std::uint64_t YEAR_MONTH[] = {12, 1};
    return yearMonth ? YEAR_MONTH[unit] : DAY_TIME[unit];
}

// Entries are indexed by unit number. The year-month class sets only the first two, so callers
// zero the array beforehand.
void ReadFields(const SQL_INTERVAL_STRUCT& value, bool yearMonth, std::uint64_t* fields)
{
    // The two classes share storage in a union, so reading the wrong member would take a month for
    // an hour.
    if (yearMonth)
    {
        fields[0] = value.intval.year_month.year;
        fields[1] = value.intval.year_month.month;
        return;
    }
    fields[0] = value.intval.day_second.day;
    fields[1] = value.intval.day_second.hour;
    fields[2] = value.intval.day_second.minute;
    fields[3] = value.intval.day_second.second;
}

// The casts narrow to 32 bits without a check. The caller must have limited the fields first, as
// ConvertCIntervalToSqlInterval does with its `valid` test.
void WriteFields(const std::uint64_t* fields, bool yearMonth, SQL_INTERVAL_STRUCT& value)
{
    if (yearMonth)
    {
        value.intval.year_month.year = static_cast<SQLUINTEGER>(fields[0]);
        value.intval.year_month.month = static_cast<SQLUINTEGER>(fields[1]);
        return;
    }
    value.intval.day_second.day = static_cast<SQLUINTEGER>(fields[0]);
    value.intval.day_second.hour = static_cast<SQLUINTEGER>(fields[1]);
    value.intval.day_second.minute = static_cast<SQLUINTEGER>(fields[2]);
    value.intval.day_second.second = static_cast<SQLUINTEGER>(fields[3]);
}

// Zero counts as one digit, so a precision of 0 admits no value at all, not even 0.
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

bool IsNegative(const SQL_INTERVAL_STRUCT& value)
{
    return SQL_TRUE == value.interval_sign;
}

// For overflows reported without a direction; a leading field too long for the column is posted
// separately as too large or too small.
void PostOverflow(IConversionListener& listener)
{
    listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
}

// The seconds fraction from p to q digits; 0 with an overflow when a digit would be
// lost or the product does not fit 32 bits.
std::uint64_t RescaleFraction(std::uint64_t fraction, std::int16_t p, std::int16_t q, IConversionListener& listener)
{
    // Also keeps the exponents p - q and q - p within 0 to 9 for the table lookups below.
    if (p < 0 || q < 0 || p > 9 || q > 9)
    {
        PostOverflow(listener);
        return 0;
    }
    // With no source digits a nonzero fraction contradicts its own precision, and with no target
    // digits it would be lost. A zero fraction passes quietly in both cases.
    if (0 == p || (0 == q && 0 != fraction))
    {
        if (0 != fraction)
        {
            PostOverflow(listener);
        }
        return 0;
    }
    if (p == q)
    {
        return fraction;
    }
    // From 6 to 3 digits, 250000 becomes 250, while 250001 leaves a remainder of 1 and is refused
    // rather than rounded.
    if (p > q)
    {
        const std::uint64_t divisor = POWERS_OF_TEN[p - q];
        if (0 != fraction % divisor)
        {
            PostOverflow(listener);
            return 0;
        }
        return fraction / divisor;
    }
    const std::uint64_t factor = POWERS_OF_TEN[q - p];
    // Dividing the limit avoids forming a product that is too large. From 3 to 6 digits the factor
    // is 1000, so 250 becomes 250000 and the largest fraction accepted is 4294967.
    if (fraction > 4294967295ULL / factor)
    {
        PostOverflow(listener);
        return 0;
    }
    return fraction * factor;
}

// A range test, which holds only while the character type codes are consecutive with no other type
// among them. IsIntegerTarget depends on its codes in the same way.
bool IsTextTarget(TDWType s)
{
    return TDW_SQL_CHAR <= s && s <= TDW_SQL_WLONGVARCHAR;
}

bool IsIntegerTarget(TDWType s)
{
    return TDW_SQL_STINYINT <= s && s <= TDW_SQL_UBIGINT;
}

bool IsUnsignedTarget(TDWType s)
{
    return TDW_SQL_UTINYINT == s || TDW_SQL_USMALLINT == s || TDW_SQL_UINTEGER == s || TDW_SQL_UBIGINT == s;
}

// Only meaningful for integer targets. The chain of comparisons needs the codes to be ordered by
// width, with the unsigned type last in each width.
std::uint64_t IntegerWidth(TDWType s)
{
    return (s <= TDW_SQL_UTINYINT) ? 1 : (s <= TDW_SQL_USMALLINT) ? 2 : (s <= TDW_SQL_UINTEGER) ? 4 : 8;
}

// Whether each field lies within its unit: the leading one within nine digits, the
// others below 24, 60 or 12, the fraction below 10^9.
bool IsValid(const std::uint64_t* fields, std::uint64_t fraction, const Kind& kind)
{
    // The zeros at index 0 are never used as limits: unit 0 can only be the leading unit, which
    // has its own limit.
    static const std::uint64_t DAY_TIME_LIMITS[] = {0, 24, 60, 60};
    static const std::uint64_t YEAR_MONTH_LIMITS[] = {0, 12};
    for (int u = kind.first; u <= kind.last; ++u)
    {
        const std::uint64_t limit = (u == kind.first)   ? LEADING_FIELD_MAX + 1
                                    : kind.yearMonth ? YEAR_MONTH_LIMITS[u]
                                                     : DAY_TIME_LIMITS[u];
        if (fields[u] >= limit)
        {
            return false;
        }
    }
    // For kinds without seconds the fraction is ignored, whatever the structure holds there.
    return !HasSeconds(kind) || fraction < FRACTION_LIMIT;
}

// The value must be below 100 to give two digits. The caller runs IsValid first, which keeps every
// field after the leading one below 60.
void AppendTwoDigits(char separator, std::uint64_t value, char* text, long long& n)
{
    text[n++] = separator;
    text[n++] = static_cast<char>('0' + value / 10);
    text[n++] = static_cast<char>('0' + value % 10);
}

} // namespace

std::int64_t ComputeCIntervalToSqlCharSize(TDWType c, std::uint64_t leadingPrecision, std::int16_t fractionalPrecision)
{
    // For DAY TO SECOND with L = 2 and F = 6 the size is 2 + 2 + 3 * 3 = 13, plus 7 for the point
    // and fraction, giving 20. That fits -12 10:20:30.123456, which has 19 characters, and a
    // terminator.
    const Kind kind = KindOf(c);
    const std::int64_t l = static_cast<std::int64_t>(leadingPrecision < MAX_LEADING_DIGITS ? leadingPrecision
                                                                                             : MAX_LEADING_DIGITS);
    const std::int64_t f = fractionalPrecision < 0 ? 0 : (fractionalPrecision > 9 ? 9 : fractionalPrecision);
    // Sign and terminator, then three characters for each further field.
    std::int64_t size = l + 2 + 3 * (kind.last - kind.first);
    if (HasSeconds(kind) && f > 0)
    {
        size += f + 1;
    }
    return size;
}

namespace CIntervalTypesConversion {

// The text target is given the computed size minus one, because the terminator is not part of the
// text. It is built for every SQL type, though only the character types use it.
IntervalTarget::IntervalTarget(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta, TDWType cType,
                               TDWType sqlType)
    : m_cType(cType), m_sqlType(sqlType), m_cLeadingPrecision(cMeta.GetLengthOrIntervalPrecision()),
      m_cPrecision(cMeta.GetPrecision()), m_sqlLeadingPrecision(sqlMeta.GetLengthOrIntervalPrecision()),
      m_sqlPrecision(sqlMeta.GetPrecision()), m_sqlScale(sqlMeta.GetScale()),
      m_text(sqlMeta, static_cast<std::uint64_t>(ComputeCIntervalToSqlCharSize(
                          cType, cMeta.GetLengthOrIntervalPrecision(), cMeta.GetPrecision()) -
                      1))
{
}

std::uint64_t IntervalTarget::TargetLength() const
{
    // Everything that is neither text, integer nor exact numeric is taken to be an SQL interval,
    // so a new kind of target needs its own test before the last return.
    if (IsTextTarget(m_sqlType))
    {
        return m_text.TargetLength();
    }
    if (IsIntegerTarget(m_sqlType))
    {
        return IntegerWidth(m_sqlType);
    }
    if (TDW_SQL_NUMERIC == m_sqlType || TDW_SQL_DECIMAL == m_sqlType)
    {
        return sizeof(TDWExactNumericType);
    }
    return SqlIntervalRecords::GetRecordSize(m_sqlType);
}

long long ConvertCIntervalToAnsiCharArray(const SQL_INTERVAL_STRUCT& value, TDWType c, std::uint64_t leadingPrecision,
                                          std::int16_t fractionalPrecision, char* text, IConversionListener& listener)
{
    const Kind kind = KindOf(c);
    std::uint64_t fields[4] = {0, 0, 0, 0};
    ReadFields(value, kind.yearMonth, fields);
    const std::uint64_t fraction = value.intval.day_second.fraction;
    // Must precede the formatting, which writes exactly two digits for each further field and has
    // a fixed buffer for the leading one.
    if (!IsValid(fields, fraction, kind))
    {
        PostOverflow(listener);
        return -1;
    }
    // Guards the memset length and the power-of-ten lookup further down; kinds without seconds
    // never use this precision, so any value is accepted for them.
    if (HasSeconds(kind) && (fractionalPrecision < 0 || fractionalPrecision > 9))
    {
        listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        return -1;
    }
    const std::uint64_t leading = fields[kind.first];
    if (DigitCount(leading) > leadingPrecision)
    {
        listener.Post(ConversionResult::MAKE_INVALID_LEADING_PRECISION());
        return -1;
    }
    // The leading field pads to at most ten digits, so sixteen bytes always hold it.
    char buffer[16];
    const char* start = GetLeadingIntervalField(
        static_cast<unsigned int>(leading), IsNegative(value),
        leadingPrecision < MAX_LEADING_DIGITS ? leadingPrecision : MAX_LEADING_DIGITS, buffer, sizeof(buffer));
    // The text ends just before the buffer's last byte, so the length is measured up to that byte
    // and the terminator is not copied.
    long long n = static_cast<long long>(buffer + sizeof(buffer) - 1 - start);
    std::memcpy(text, start, static_cast<std::size_t>(n));
    for (int u = kind.first + 1; u <= kind.last; ++u)
    {
        // Unit 1 is the hour, which can only follow a day here, hence the space. Three days, 4
        // hours and 5 minutes end in 04:05 after that space; a year and its month are joined by a
        // hyphen.
        const char separator = kind.yearMonth ? '-' : (1 == u ? ' ' : ':');
        AppendTwoDigits(separator, fields[u], text, n);
    }
    if (HasSeconds(kind) && fractionalPrecision > 0)
    {
        text[n++] = '.';
        char* digits = text + n;
        // Zeros go in first, so the loop below can stop once the remaining digits are used up.
        std::memset(digits, '0', static_cast<std::size_t>(fractionalPrecision));
        n += fractionalPrecision;
        // A fraction too long for the precision, such as 1234 at F = 3, is posted, yet the text
        // keeps its zeros and its full length is returned.
        if (fraction >= POWERS_OF_TEN[fractionalPrecision])
        {
            listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        }
        else
        {
            std::uint64_t rest = fraction;
            // Fills from the right, since the fraction counts units of its last digit: 5 at F = 3
            // becomes .005, not .500.
            for (int i = fractionalPrecision - 1; i >= 0 && 0 != rest; --i)
            {
                digits[i] = static_cast<char>('0' + rest % 10);
                rest /= 10;
            }
        }
    }
    return n;
}

std::uint32_t CheckIntervalLeadingPrecision(std::uint64_t value, bool, std::uint64_t leadingPrecision,
                                           IConversionListener& listener)
{
    // The 32-bit test must come before the cast. A total of 100 hours under a leading precision of
    // 2 has three digits, so it is posted and yields 0.
    if (value >= UINT32_LIMIT || DigitCount(value) > leadingPrecision)
    {
        PostOverflow(listener);
        return 0;
    }
    return static_cast<std::uint32_t>(value);
}

void ConvertCIntervalToSqlInterval(const SQL_INTERVAL_STRUCT& value, TDWType c, std::int16_t cPrecision,
                                   TDWType s, std::int16_t sqlPrecision, std::uint64_t sqlLeadingPrecision,
                                   void* target, IConversionListener& listener)
{
    const Kind from = KindOf(c);
    // The target's kind comes from the matching C type. Source and target must be of the same
    // class, because only the source's class is used from here on; the registered pairs ensure
    // this.
    const Kind to = KindOf(static_cast<TDWType>(s - TDW_SQL_C_INTERVAL_OFFSET));
    const bool yearMonth = from.yearMonth;
    std::uint64_t source[4] = {0, 0, 0, 0};
    ReadFields(value, yearMonth, source);

    // The source as a sequence of values from the target's leading unit on.
    std::uint64_t sequence[4] = {0, 0, 0, 0};
    const int a = from.first;
    const int lead = to.first;
    int sequenceLast = from.last;
    if (lead == a)
    {
        for (int u = a; u <= from.last; ++u)
        {
            sequence[u] = source[u];
        }
    }
    else if (lead > a)
    {
        // Fold the coarser fields into the finer leading unit, in 64 bits.
        std::uint64_t combined = 0;
        // The source may end before the target's leading unit. For DAY TO HOUR into MINUTE the
        // fold stops at the hour: 2 days 3 hours give 2 * 1440 + 3 * 60 = 3060.
        const int foldTo = lead < from.last ? lead : from.last;
        for (int u = a; u <= foldTo; ++u)
        {
            combined += source[u] * (UnitSize(yearMonth, u) / UnitSize(yearMonth, lead));
        }
        // On overflow the leading field becomes 0 and the conversion carries on, so a record is
        // still stored after the post.
        sequence[lead] = CheckIntervalLeadingPrecision(combined, IsNegative(value), sqlLeadingPrecision, listener);
        for (int u = lead + 1; u <= from.last; ++u)
        {
            sequence[u] = source[u];
        }
        // The folded value sits beyond the source's last field, so the end of the sequence must
        // move there or the copy below would skip it.
        if (sequenceLast < lead)
        {
            sequenceLast = lead;
        }
    }
    else
    {
        // Split the leading field into the coarser units.
        std::uint64_t rest = source[a];
        // Peels off the coarsest unit first. Splitting 50 hours for DAY TO HOUR gives 50 / 24 = 2
        // days and leaves 2 hours.
        for (int u = lead; u < a; ++u)
        {
            const std::uint64_t per = UnitSize(yearMonth, u) / UnitSize(yearMonth, a);
            sequence[u] = rest / per;
            rest %= per;
        }
        // What is left stays in the source's own leading unit. If the target ends above that unit,
        // the loss test below finds it.
        sequence[a] = rest;
        for (int u = a + 1; u <= from.last; ++u)
        {
            sequence[u] = source[u];
        }
    }

    std::uint64_t fields[4] = {0, 0, 0, 0};
    // Target fields finer than the source's last one keep their zero: a DAY value in DAY TO SECOND
    // gets 0 hours, minutes and seconds.
    for (int u = lead; u <= to.last && u <= sequenceLast; ++u)
    {
        fields[u] = sequence[u];
    }
    // Nothing below the target's last field may be lost.
    bool lost = false;
    // Finding 50 hours for a DAY target leaves 2 hours here. Losses are gathered first, so several
    // lost fields cause one post, and the remaining fields are still stored.
    for (int u = to.last + 1; u <= sequenceLast; ++u)
    {
        lost = lost || 0 != sequence[u];
    }
    const std::uint64_t sourceFraction = value.intval.day_second.fraction;
    if (HasSeconds(from) && !HasSeconds(to) && 0 != sourceFraction)
    {
        lost = true;
    }
    if (lost)
    {
        PostOverflow(listener);
    }
    std::uint64_t fraction = 0;
    if (HasSeconds(from) && HasSeconds(to))
    {
        fraction = RescaleFraction(sourceFraction, cPrecision, sqlPrecision, listener);
    }

    SQL_INTERVAL_STRUCT result;
    // Members not set below stay 0, and the refusal path stores this zeroed record as it is.
    std::memset(&result, 0, sizeof(result));
    // A field copied from the source may lie outside its unit (an hour of 30 after a
    // day): such a value has no SQL form, so it is refused rather than stored.
    bool valid = fields[lead] <= LEADING_FIELD_MAX;
    for (int u = lead + 1; u <= to.last; ++u)
    {
        const std::uint64_t limit = yearMonth ? 12 : (1 == u ? 24 : 60);
        valid = valid && fields[u] < limit;
    }
    if (!valid)
    {
        PostOverflow(listener);
        SqlIntervalRecords::Store(s, result, target);
        return;
    }
    WriteFields(fields, yearMonth, result);
    result.intval.day_second.fraction = static_cast<SQLUINTEGER>(fraction);
    result.interval_sign = IsNegative(value) ? SQL_TRUE : SQL_FALSE;
    if (yearMonth)
    {
        // The year-month fields share the structure with the day-time ones.
        result.intval.day_second.fraction = 0;
    }
    SqlIntervalRecords::Store(s, result, target);

    // Checked after the store, so the record keeps the full value even when this posts: 123 days
    // under a precision of 2 are written as 123. A value zeroed by the fold has one digit and is
    // normally not posted twice.
    if (DigitCount(fields[lead]) > sqlLeadingPrecision)
    {
        listener.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(IsNegative(value) ? CONV_OVERFLOW_TOO_SMALL
                                                                                        : CONV_OVERFLOW_TOO_LARGE));
    }
}

void ConvertCIntervalSecondToSqlExactNumeric(const SQL_INTERVAL_STRUCT& value, std::int16_t fractionalPrecision,
                                             void* target, std::int16_t precision, std::int16_t scale,
                                             IConversionListener& listener)
{
    // Every refusal in this method returns before the final assignment, so the target keeps its
    // previous bytes.
    if (fractionalPrecision < 0 || fractionalPrecision > 9)
    {
        listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        return;
    }
    const std::uint64_t second = value.intval.day_second.second;
    const std::uint64_t fraction = value.intval.day_second.fraction;
    const std::uint64_t fractionDigits = (0 == fraction) ? 0 : DigitCount(fraction);
    if (fractionDigits > static_cast<std::uint64_t>(fractionalPrecision))
    {
        PostOverflow(listener);
        return;
    }
    // The digits left of the point: NUMERIC(5, 2) allows 3, so 1234 seconds are out of range.
    const long long allowed = static_cast<long long>(precision) - scale;
    if (fractionDigits > static_cast<std::uint64_t>(scale < 0 ? 0 : scale) ||
        static_cast<long long>(DigitCount(second)) > allowed)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    // second + fraction / 10^F at scale F: exact in 64 bits (10 + 9 digits at most).
    const unsigned long long units = second * POWERS_OF_TEN[fractionalPrecision] + fraction;
    unsigned char bytes[sizeof(units)];
    for (std::size_t i = 0; i < sizeof(units); ++i)
    {
        // Shifting puts the lowest byte first whatever the byte order of the machine.
        bytes[i] = static_cast<unsigned char>((units >> (8 * i)) & 0xFF);
    }
    TDWExactNumericType number;
    number.Set(bytes, static_cast<short>(sizeof(bytes)), true, fractionalPrecision, false);
    bool overflow = false;
    const bool dropped = number.SetScale(scale, overflow);
    if (overflow || dropped)
    {
        // A parameter never loses a digit silently.
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
        return;
    }
    // Zero is not negated, so a negative interval of no length gives a plain zero. The unary minus
    // stands as a statement with its result unused, so the code relies on it changing the number
    // in place.
    if (IsNegative(value) && !number.IsZero())
    {
        -number;
    }
    *static_cast<TDWExactNumericType*>(target) = number;
}

void ConvertCInterval(const SQL_INTERVAL_STRUCT& value, const IntervalTarget& to, void* target, long long& length,
                      IConversionListener& listener)
{
    const TDWType s = to.m_sqlType;
    if (IsTextTarget(s))
    {
        // The longest text has 30 characters: a sign, 10 leading digits, 9 for three further
        // fields, and 10 for the point and fraction.
        char text[48];
        const long long n = ConvertCIntervalToAnsiCharArray(value, to.m_cType, to.m_cLeadingPrecision,
                                                            to.m_cPrecision, text, listener);
        if (n < 0)
        {
            length = 0;
            return;
        }
        to.m_text.Write(text, static_cast<std::size_t>(n), target, length, listener, CToSqlTextTarget::CUT_IS_REFUSED);
        return;
    }
    // Set before any check, so the fixed-size targets report their length even when the value is
    // then refused; the text path above reports 0 instead.
    length = static_cast<long long>(to.TargetLength());
    const Kind kind = KindOf(to.m_cType);
    std::uint64_t fields[4] = {0, 0, 0, 0};
    ReadFields(value, kind.yearMonth, fields);
    const std::uint64_t leading = fields[kind.first];
    const bool negative = IsNegative(value);
    if (IsIntegerTarget(s))
    {
        if (negative && IsUnsignedTarget(s))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
            return;
        }
        // Widened before negating, because the field is unsigned and a minus applied in 64 bits
        // would wrap to a huge positive number.
        const __int128 number = negative ? -static_cast<__int128>(leading) : static_cast<__int128>(leading);
        NumberCToSqlConversion::WriteIntegerTo(s, number, target, listener);
        return;
    }
    if (TDW_SQL_NUMERIC == s || TDW_SQL_DECIMAL == s)
    {
        // SECOND is the only single-field kind with a fraction, so it takes its own path; the
        // others are whole numbers.
        if (TDW_SQL_C_INTERVAL_SECOND == to.m_cType)
        {
            ConvertCIntervalSecondToSqlExactNumeric(value, to.m_cPrecision, target, to.m_sqlPrecision,
                                                    to.m_sqlScale, listener);
            return;
        }
        const long long allowed = static_cast<long long>(to.m_sqlPrecision) - to.m_sqlScale;
        // DECIMAL(5, 2) leaves 3 digits for the whole part, so 1234 days are refused. Zero always
        // passes, even where scale takes up the whole precision.
        if (0 != leading && static_cast<long long>(DigitCount(leading)) > (allowed > 0 ? allowed : 0))
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        TDWExactNumericType number;
        number = static_cast<unsigned long long>(leading);
        if (negative && 0 != leading)
        {
            -number;
        }
        *static_cast<TDWExactNumericType*>(target) = number;
        return;
    }
    // Only the SQL intervals remain. This path may post and still store a record, unlike the
    // numeric paths above.
    ConvertCIntervalToSqlInterval(value, to.m_cType, to.m_cPrecision, s, to.m_sqlPrecision, to.m_sqlLeadingPrecision,
                                  target, listener);
}

} // namespace CIntervalTypesConversion
} // namespace Support
} // namespace Kelvra
