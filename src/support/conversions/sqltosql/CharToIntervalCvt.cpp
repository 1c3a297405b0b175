/*
 * Turns interval text into any of thirteen interval types, in stages. Convert settles null and the
 * converted length, then obtains the text as bytes; ConvertToInterval has ReadIntervalText parse
 * it into a year-month or day-second struct, move those parts into the target's units and check
 * the leading field. Only after all that is the value written. A null result means success at each
 * stage: a failure returns before the write, whereas a fractional truncation is returned after it.
 */
#include "support/conversions/sqltosql/CharToIntervalCvt.h"

#include "support/conversions/sqltoc/IntervalTextReaders.h"
#include "support/conversions/sqltosql/IntervalConversions.h"
#include "support/conversions/sqltosql/IntervalFields.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

namespace Kelvra {
namespace Support {

namespace {

/// The outcome of a reader's failure code.
ConversionResult* ReaderFailure(std::uint32_t code)
{
    // INTERVAL_TEXT_OK must not reach this switch, since the default would turn it into an invalid
    // character value; both callers test for it first.
    switch (code)
    {
    case INTERVAL_TEXT_FRACTION_TOO_LONG:
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID);
    case INTERVAL_TEXT_LEADING_TOO_LONG_NEGATIVE:
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
    case INTERVAL_TEXT_LEADING_TOO_LONG_POSITIVE:
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
    default:
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
}

/// Folds the fields of day-time text into those of the target. False when the finer
/// fields do not fold evenly into a target without them.
bool FoldDayTime(TDWType target, const DaySecondValueStruct& text, IntervalFields& out)
{
    // Widened to 64 bits before the multiplications below: 999,999,999 days alone are
    // 86,399,999,913,600 seconds, far beyond 32 bits.
    const std::uint64_t d = text.day;
    const std::uint64_t h = text.hour;
    const std::uint64_t m = text.minute;
    const std::uint64_t s = text.second;
    // A lone number counts in the target's leading unit; "H:M" counts as minutes and
    // seconds in the targets that lead with minutes or seconds.
    const bool single = INTERVAL_FIELD_DAY == text.fieldSet && 1 == text.fieldCount;
    const bool hourMinute = (INTERVAL_FIELD_HOUR | INTERVAL_FIELD_MINUTE) == text.fieldSet;
    // Without a seconds field the fraction must be zero; the reader, given no
    // fraction digits to keep, flags any that are not.
    const bool noFraction = !text.isFractionTruncated;
    std::uint64_t* f = out.field;
    switch (target)
    {
    case TDW_SQL_INTERVAL_DAY:
        // Each finer field is tested alone, not in sum: h = 48 folds into 2 days, but h = 12 with
        // m = 720 is refused although together they make 24 hours. A lone number needs no case of
        // its own, as it is already in d.
        if (0 != h % 24 || 0 != m % 1440 || 0 != s % 86400 || !noFraction)
        {
            return false;
        }
        f[INTERVAL_UNIT_DAY] = d + h / 24 + m / 1440 + s / 86400;
        return true;
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
    {
        if (0 != m % 60 || 0 != s % 3600 || !noFraction)
        {
            return false;
        }
        // Carries go upwards before the split: d = 1, h = 25, m = 120 gives hours = 27, stored as
        // 2 days 3 hours.
        const std::uint64_t hours = h + m / 60 + s / 3600;
        f[INTERVAL_UNIT_HOUR] = hours % 24;
        f[INTERVAL_UNIT_DAY] = d + hours / 24;
        return true;
    }
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
    {
        if (0 != s % 60 || !noFraction)
        {
            return false;
        }
        // A carry can run through every unit: h = 23, m = 59, s = 120 gives 61 minutes, then 24
        // hours, stored as one more day, 0 hours, 1 minute.
        const std::uint64_t minutes = m + s / 60;
        const std::uint64_t hours = h + minutes / 60;
        f[INTERVAL_UNIT_MINUTE] = minutes % 60;
        f[INTERVAL_UNIT_HOUR] = hours % 24;
        f[INTERVAL_UNIT_DAY] = d + hours / 24;
        return true;
    }
    case TDW_SQL_INTERVAL_HOUR:
        if (0 != m % 60 || 0 != s % 3600 || !noFraction)
        {
            return false;
        }
        // The reader puts a lone number in the day field, so 5 must be taken as 5 hours here and
        // not as 120; 1 02:00:00 gives 26.
        f[INTERVAL_UNIT_HOUR] = single ? d : d * 24 + h + m / 60 + s / 3600;
        return true;
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
    {
        if (0 != s % 60 || !noFraction)
        {
            return false;
        }
        const std::uint64_t minutes = m + s / 60;
        // For a lone number d holds the hours and the minutes are zero; otherwise days go into the
        // hours, which have no upper unit to carry into.
        f[INTERVAL_UNIT_MINUTE] = single ? 0 : minutes % 60;
        f[INTERVAL_UNIT_HOUR] = single ? d : d * 24 + h + minutes / 60;
        return true;
    }
    case TDW_SQL_INTERVAL_MINUTE:
        if (0 != s % 60 || !noFraction)
        {
            return false;
        }
        f[INTERVAL_UNIT_MINUTE] = single ? d : d * 1440 + h * 60 + m + s / 60;
        return true;
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
    {
        // Seconds are kept as a field, so nothing has to fold evenly and there is no refusal in
        // this case or the ones after it.
        const std::uint64_t minutes = m + s / 60;
        const std::uint64_t hours = h + minutes / 60;
        f[INTERVAL_UNIT_SECOND] = s % 60;
        f[INTERVAL_UNIT_MINUTE] = minutes % 60;
        f[INTERVAL_UNIT_HOUR] = hours % 24;
        f[INTERVAL_UNIT_DAY] = d + hours / 24;
        break;
    }
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
    {
        const std::uint64_t minutes = m + s / 60;
        f[INTERVAL_UNIT_SECOND] = single ? 0 : s % 60;
        f[INTERVAL_UNIT_MINUTE] = single ? 0 : minutes % 60;
        f[INTERVAL_UNIT_HOUR] = single ? d : d * 24 + h + minutes / 60;
        break;
    }
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        if (single)
        {
            f[INTERVAL_UNIT_MINUTE] = d;
        }
        else if (hourMinute)
        {
            // 12:30 was read as hours and minutes but means 12 minutes 30 seconds here. The read
            // minutes act as seconds and still carry: h = 12, m = 90 gives 13 minutes 30 seconds.
            f[INTERVAL_UNIT_MINUTE] = h + m / 60;
            f[INTERVAL_UNIT_SECOND] = m % 60;
        }
        else
        {
            f[INTERVAL_UNIT_MINUTE] = d * 1440 + h * 60 + m + s / 60;
            f[INTERVAL_UNIT_SECOND] = s % 60;
        }
        break;
    default: // TDW_SQL_INTERVAL_SECOND
        // Three readings: 5 is 5 seconds, 12:30 is 12 * 60 + 30 = 750 seconds, and 1 00:00:01 is
        // 86,401 seconds.
        f[INTERVAL_UNIT_SECOND] = single ? d : (hourMinute ? h * 60 + m : d * 86400 + h * 3600 + m * 60 + s);
        break;
    }
    // Reached only by the four targets with a seconds field, through break. The others return
    // above, having required a zero fraction, and leave out.fraction untouched.
    out.fraction = text.fraction;
    return true;
}

/// Reads text into the fields of the target type. Returns the failure (nothing to
/// store) or null; `truncated` tells that fraction digits that were not zero fell off.
ConversionResult* ReadIntervalText(TDWType target, bool yearMonth, const char* text, unsigned long length,
                                   const SqlTypeMetadata& metadata, IntervalUnit leadingUnit, IntervalFields& out,
                                   bool& truncated)
{
    truncated = false;
    if (yearMonth)
    {
        YearMonthValueStruct value = YearMonthValueStruct();
        // Read as YEAR TO MONTH for all three targets, so a lone number lands in value.year even
        // when it counts months.
        const std::uint32_t code = CharToIntervalTypesConversion::CharToYearMonthInterval(
            text, length, value, INTERVAL_YEAR_TO_MONTH);
        if (INTERVAL_TEXT_OK != code)
        {
            return ReaderFailure(code);
        }
        const std::uint64_t years = value.year;
        if (TDW_SQL_INTERVAL_MONTH == target)
        {
            // 5 is 5 months, while 2-6 is 2 * 12 + 6 = 30 months.
            out.field[INTERVAL_UNIT_MONTH] = value.isSingleNumber ? years : years * 12 + value.month;
        }
        else if (TDW_SQL_INTERVAL_YEAR == target)
        {
            // The form of the text decides, not the month's value, so 2-0 is refused just as 2-6
            // is.
            if (!value.isSingleNumber)
            {
                return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID);
            }
            out.field[INTERVAL_UNIT_YEAR] = years;
        }
        else
        {
            out.field[INTERVAL_UNIT_YEAR] = years;
            out.field[INTERVAL_UNIT_MONTH] = value.month;
        }
        out.isNegative = value.isNegative;
    }
    else
    {
        const bool seconds = TDW_SQL_INTERVAL_DAY_TO_SECOND == target || TDW_SQL_INTERVAL_HOUR_TO_SECOND == target ||
                             TDW_SQL_INTERVAL_MINUTE_TO_SECOND == target || TDW_SQL_INTERVAL_SECOND == target;
        DaySecondValueStruct value = DaySecondValueStruct();
        // Read as DAY TO SECOND: every field stays where the text puts it.
        const std::uint32_t code = CharToIntervalTypesConversion::CharToDaySecondInterval(
            text, length, value, INTERVAL_DAY_TO_SECOND,
            seconds ? metadata.GetPrecision() : 0);
        if (INTERVAL_TEXT_OK != code)
        {
            return ReaderFailure(code);
        }
        if (!FoldDayTime(target, value, out))
        {
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID);
        }
        out.isNegative = value.isNegative;
        // Without a seconds field, a fraction that is not zero has already failed in FoldDayTime,
        // so truncation is a warning only for targets that keep seconds.
        truncated = seconds && value.isFractionTruncated;
    }
    // Checked after folding because carries can widen the leading field: 99 days and 24 hours
    // become 100 days, which no longer fit a leading precision of 2. The sign must be set by then,
    // as it gives the overflow its direction.
    return IntervalConversions::CheckLeadingField(out.field[leadingUnit], out.isNegative,
                                                  metadata.GetLengthOrIntervalPrecision());
}

/// Text into a value of interval type I; the value is written only when it fits.
template <TDWType I, typename V>
ConversionResult* ConvertToInterval(const char* text, unsigned long length, SqlData& target)
{
    typedef IntervalTraits<I> Traits;
    IntervalFields fields;
    bool truncated = false;
    ConversionResult* failure = ReadIntervalText(I, Traits::IS_YEAR_MONTH, text, length, *target.GetMetadata(),
                                                 Traits::LEADING, fields, truncated);
    if (nullptr != failure)
    {
        return failure;
    }
    // The target's buffer is first touched here, once every check has passed; a truncation is then
    // reported for a value that is already stored.
    WriteIntervalFields<I>(fields, *reinterpret_cast<V*>(target.GetBuffer()));
    return truncated ? SqlToSqlHelpers::TruncationBySign(fields.isNegative) : nullptr;
}

} // namespace

// Only this layer depends on Text: WithSourceText hands over a char pointer and a length, so both
// kinds of text share the parsing above. The converted length is set before parsing and does not
// depend on its outcome.
template <typename Text, TDWType I>
ConversionResult* CharToIntervalCvt<Text, I>::Convert(SqlData& source, SqlData& target)
{
    typedef typename IntervalTraits<I>::Value Value;
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(Value));
    return SqlToSqlHelpers::WithSourceText<Text>(source, [&target](const char* text, unsigned long length) {
        return ConvertToInterval<I, Value>(text, length, target);
    });
}

// The header declares these instantiations extern, so users of the class rely on the definitions
// made here. A type added to one list must be added to the other, or linking fails.
#define KELVRA_CHAR_TO_INTERVAL(I)                                                                           \
    template class CharToIntervalCvt<char*, I>;                                                             \
    template class CharToIntervalCvt<wchar_t*, I>;
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_DAY)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_DAY_TO_HOUR)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_DAY_TO_MINUTE)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_DAY_TO_SECOND)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_HOUR)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_HOUR_TO_MINUTE)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_HOUR_TO_SECOND)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_MINUTE)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_MINUTE_TO_SECOND)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_MONTH)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_SECOND)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_YEAR)
KELVRA_CHAR_TO_INTERVAL(TDW_SQL_INTERVAL_YEAR_TO_MONTH)
#undef KELVRA_CHAR_TO_INTERVAL

} // namespace Support
} // namespace Kelvra
