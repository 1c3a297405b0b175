/*
 * Writes a C date, time, timestamp or GUID parameter as a SQL record or as text. A DateTimeTarget
 * is built first from the metadata of both sides and then passed as const to the Write function
 * for the source type. The date-time writers validate the fields and branch on the SQL type:
 * records are filled directly, while text is formatted in a stack buffer and handed to m_text for
 * the final write. A refused value leaves `length` at the record's size for record targets, but at
 * 0 for text refused before it reaches m_text.
 */
#include "support/conversions/ctosql/DateTimeCToSqlConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/IConversionListener.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "tools/kelvra_clock.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace Kelvra {
namespace Support {
namespace DateTimeCToSqlConversion {

namespace {

// Indexed by a digit count from 0 to 9. The last entry still fits in 32 bits, so callers must keep
// their index within that range.
const std::uint32_t POWERS_OF_TEN[] = {1u,      10u,      100u,      1000u,      10000u,
                                       100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// A range test that relies on the numbering of the type codes: whatever lies between these two is
// treated as text.
bool IsTextTarget(TDWType s)
{
    return TDW_SQL_CHAR <= s && s <= TDW_SQL_WLONGVARCHAR;
}

bool IsFractionPrecision(std::int64_t precision)
{
    return 0 <= precision && precision <= 9;
}

// The most characters of a source's text with p fraction digits.
std::uint64_t LongestText(TDWType cSource, std::int64_t p)
{
    // A precision outside 0 to 9 is sized for nine digits, the longest case; the text branches of
    // the writers refuse it later.
    const std::uint64_t digits = IsFractionPrecision(p) ? static_cast<std::uint64_t>(p) : 9;
    switch (cSource)
    {
    case TDW_SQL_C_TYPE_DATE:
        // Ten characters for "YYYY-MM-DD" and one for the sign of a negative year.
        return 11;
    case TDW_SQL_C_TYPE_TIME:
        return 8 + (digits > 0 ? digits + 1 : 0);
    case TDW_SQL_C_TYPE_TIMESTAMP:
        // Date 11, blank 1 and time 8 make 20; the point and the digits come on top, so three
        // fraction digits give 20 + 4 = 24.
        return 20 + (digits > 0 ? digits + 1 : 0);
    default:
        return TDWGuid::TEXT_LENGTH;
    }
}

// A time's precision is read from a different metadata field than a timestamp's. That field is
// unsigned, so anything above 9 becomes 10: the cast cannot turn it negative, and
// IsFractionPrecision still rejects it.
std::int64_t CPrecisionOf(const SqlCTypeMetadata& cMeta, TDWType cSource)
{
    if (TDW_SQL_C_TYPE_TIME == cSource)
    {
        const std::uint64_t p = cMeta.GetLengthOrIntervalPrecision();
        return p > 9 ? 10 : static_cast<std::int64_t>(p);
    }
    return TDW_SQL_C_TYPE_TIMESTAMP == cSource ? cMeta.GetPrecision() : 0;
}

const ConversionResult& Overflow()
{
    return ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW();
}

// "YYYY-MM-DD", "-" in front of a negative year; the fields are valid.
std::size_t DateText(int year, unsigned month, unsigned day, char* text)
{
    // The sign is printed apart so that the padding counts digits only: -44 becomes "-0044", where
    // "%04d" on the negative number would give "-044".
    return static_cast<std::size_t>(std::snprintf(text, 16, "%s%04d-%02u-%02u", year < 0 ? "-" : "",
                                                  year < 0 ? -year : year, month, day));
}

std::size_t TimeText(unsigned hour, unsigned minute, unsigned second, char* text)
{
    // The remainders hold each field to two digits, so the result is 8 characters whatever comes
    // in.
    return static_cast<std::size_t>(std::snprintf(text, 16, "%02u:%02u:%02u", hour % 100, minute % 100,
                                                  second % 100));
}

// "." and the first `digits` digits of a nine-digit fraction.
std::size_t FractionText(std::uint32_t fraction, std::int64_t digits, char* text)
{
    // Printing all nine digits first keeps the leading zeros: 5000000 becomes "005000000", and
    // three digits of it give ".005". `digits` must be 0 to 9, and no terminator is added, so
    // callers go by the returned count.
    char all[16];
    std::snprintf(all, sizeof(all), "%09u", fraction % 1000000000u);
    text[0] = '.';
    std::memcpy(text + 1, all, static_cast<std::size_t>(digits));
    return static_cast<std::size_t>(digits) + 1;
}

// Whether a fraction in nanoseconds has no digit finer than `precision` digits.
bool FitsPrecision(std::uint32_t fraction, std::int16_t precision)
{
    // `precision` must already be known to be 0 to 9, or the index leaves the table. With
    // precision 3 the divisor is 1000000: 120000000 fits, 123456789 does not.
    return 0 == fraction % POWERS_OF_TEN[9 - precision];
}

} // namespace

DateTimeTarget::DateTimeTarget(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta, TDWType cSource,
                               TDWType sqlType)
    : m_sqlType(sqlType), m_cPrecision(CPrecisionOf(cMeta, cSource)), m_precision(sqlMeta.GetPrecision()),
      m_text(sqlMeta, LongestText(cSource, CPrecisionOf(cMeta, cSource)))
{
}

std::uint64_t DateTimeTarget::TargetLength() const
{
    switch (m_sqlType)
    {
    case TDW_SQL_TYPE_DATE:
        return sizeof(TDWDate);
    case TDW_SQL_TYPE_TIME:
        return sizeof(TDWTime);
    case TDW_SQL_TYPE_TIMESTAMP:
        return sizeof(TDWTimestamp);
    case TDW_SQL_GUID:
        return sizeof(TDWGuid);
    default:
        return m_text.TargetLength();
    }
}

void WriteDate(const SQL_DATE_STRUCT& value, const DateTimeTarget& to, void* target, long long& length,
               IConversionListener& listener)
{
    // For text, `length` is left as the caller set it, because m_text.Write takes it by reference
    // further down.
    if (!IsTextTarget(to.m_sqlType))
    {
        length = static_cast<long long>(to.TargetLength());
    }
    if (!TDWDate::Validate(value.year, value.month, value.day))
    {
        length = IsTextTarget(to.m_sqlType) ? 0 : length;
        listener.Post(Overflow());
        return;
    }
    if (TDW_SQL_TYPE_DATE == to.m_sqlType)
    {
        TDWDate* date = static_cast<TDWDate*>(target);
        date->year = value.year;
        date->month = value.month;
        date->day = value.day;
        return;
    }
    if (TDW_SQL_TYPE_TIMESTAMP == to.m_sqlType)
    {
        TDWTimestamp stamp;
        stamp.year = value.year;
        stamp.month = value.month;
        stamp.day = value.day;
        stamp.hour = 0;
        stamp.minute = 0;
        stamp.second = 0;
        stamp.fraction = 0;
        *static_cast<TDWTimestamp*>(target) = stamp;
        return;
    }
    char text[16];
    to.m_text.Write(text, DateText(value.year, value.month, value.day, text), target, length, listener);
}

void WriteTime(const SQL_TIME_STRUCT& value, const DateTimeTarget& to, void* target, long long& length,
               IConversionListener& listener)
{
    if (!IsTextTarget(to.m_sqlType))
    {
        length = static_cast<long long>(to.TargetLength());
    }
    // The C time struct has no fraction field, hence the constant 0 here and in the records below.
    if (!TDWTime::Validate(value.hour, value.minute, value.second, 0))
    {
        length = IsTextTarget(to.m_sqlType) ? 0 : length;
        listener.Post(Overflow());
        return;
    }
    if (TDW_SQL_TYPE_TIME == to.m_sqlType)
    {
        TDWTime* time = static_cast<TDWTime*>(target);
        time->hour = value.hour;
        time->minute = value.minute;
        time->second = value.second;
        time->fraction = 0;
        return;
    }
    if (TDW_SQL_TYPE_TIMESTAMP == to.m_sqlType)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local;
        kelvra_local_time(now, &local);
        TDWTimestamp stamp;
        // std::tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
        stamp.year = static_cast<std::int16_t>(local.tm_year + 1900);
        stamp.month = static_cast<std::uint16_t>(local.tm_mon + 1);
        stamp.day = static_cast<std::uint16_t>(local.tm_mday);
        stamp.hour = value.hour;
        stamp.minute = value.minute;
        stamp.second = value.second;
        stamp.fraction = 0;
        *static_cast<TDWTimestamp*>(target) = stamp;
        return;
    }
    // Tested only for text, since the record branches above never use the application's precision.
    if (!IsFractionPrecision(to.m_cPrecision))
    {
        length = 0;
        listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        return;
    }
    char text[32];
    std::size_t n = TimeText(value.hour, value.minute, value.second, text);
    // The fraction can only be zeros, so it is a setting whether it shows: with precision 3 the
    // text is "10:20:30.000" or "10:20:30".
    if (to.m_cPrecision > 0 && ConversionUtilities::s_keepZeroTimeFraction)
    {
        n += FractionText(0, to.m_cPrecision, text + n);
    }
    to.m_text.Write(text, n, target, length, listener);
}

void WriteTimestamp(const SQL_TIMESTAMP_STRUCT& value, const DateTimeTarget& to, void* target, long long& length,
                    IConversionListener& listener)
{
    const TDWType s = to.m_sqlType;
    if (!IsTextTarget(s))
    {
        length = static_cast<long long>(to.TargetLength());
    }
    TDWTimestamp stamp;
    stamp.year = value.year;
    stamp.month = value.month;
    stamp.day = value.day;
    stamp.hour = value.hour;
    stamp.minute = value.minute;
    stamp.second = value.second;
    stamp.fraction = value.fraction;
    // Validated as a whole before the target is looked at, so a bad date part also refuses a value
    // bound to a TIME column, which keeps only the time.
    if (!TDWTimestamp::Validate(stamp))
    {
        length = IsTextTarget(s) ? 0 : length;
        listener.Post(Overflow());
        return;
    }
    if (TDW_SQL_TYPE_TIMESTAMP == s || TDW_SQL_TYPE_TIME == s)
    {
        // This check must come before FitsPrecision, which uses the precision to index the table.
        if (!IsFractionPrecision(to.m_precision))
        {
            listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
            return;
        }
        if (!FitsPrecision(stamp.fraction, to.m_precision))
        {
            listener.Post(Overflow());
            return;
        }
        if (TDW_SQL_TYPE_TIMESTAMP == s)
        {
            *static_cast<TDWTimestamp*>(target) = stamp;
            return;
        }
        TDWTime* time = static_cast<TDWTime*>(target);
        time->hour = stamp.hour;
        time->minute = stamp.minute;
        time->second = stamp.second;
        time->fraction = stamp.fraction;
        return;
    }
    if (TDW_SQL_TYPE_DATE == s)
    {
        // A single non-zero time field is enough to refuse the value; only exact midnight turns
        // into a date.
        if (0 != stamp.hour || 0 != stamp.minute || 0 != stamp.second || 0 != stamp.fraction)
        {
            listener.Post(Overflow());
            return;
        }
        TDWDate* date = static_cast<TDWDate*>(target);
        date->year = stamp.year;
        date->month = stamp.month;
        date->day = stamp.day;
        return;
    }
    if (!IsFractionPrecision(to.m_cPrecision))
    {
        length = 0;
        listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        return;
    }
    // The fraction's significant digits must fit the application's precision.
    std::int64_t significant = 0;
    // Trailing zeros are stripped from nine digits: for 120000000 the count falls from 9 to 2,
    // where the remainder by 100000000 is 20000000. A non-zero fraction below 1000000000 stops at
    // 1 at the latest, so the index never passes 9; zero would not stop, hence the test.
    if (0 != stamp.fraction)
    {
        significant = 9;
        while (0 == stamp.fraction % POWERS_OF_TEN[10 - significant])
        {
            --significant;
        }
    }
    if (significant > to.m_cPrecision)
    {
        length = 0;
        listener.Post(ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
        return;
    }
    char text[48];
    std::size_t n = DateText(stamp.year, stamp.month, stamp.day, text);
    text[n++] = ' ';
    n += TimeText(stamp.hour, stamp.minute, stamp.second, text + n);
    // A non-zero fraction is always shown, padded to the full precision: 120000000 with precision
    // 3 gives ".120". The digits FractionText leaves off are zeros, thanks to the check above. The
    // setting matters only for a zero fraction.
    if (to.m_cPrecision > 0 && (0 != stamp.fraction || ConversionUtilities::s_keepZeroTimestampFraction))
    {
        n += FractionText(stamp.fraction, to.m_cPrecision, text + n);
    }
    to.m_text.Write(text, n, target, length, listener);
}

void WriteGuid(const SQLGUID& value, const DateTimeTarget& to, void* target, long long& length,
               IConversionListener& listener)
{
    const TDWGuid guid(value.Data1, value.Data2, value.Data3, value.Data4);
    // No field check comes first, unlike the date-time writers, and nothing is posted for a GUID
    // record.
    if (TDW_SQL_GUID == to.m_sqlType)
    {
        length = static_cast<long long>(sizeof(TDWGuid));
        *static_cast<TDWGuid*>(target) = guid;
        return;
    }
    // The buffer has one character more than the text; the count given to Write leaves it out.
    char text[TDWGuid::TEXT_LENGTH + 1];
    guid.ToCharArray(text, false);
    // The extra argument makes a column that is too short an out-of-range error, where the
    // date-time texts use Write's default handling of a cut.
    to.m_text.Write(text, TDWGuid::TEXT_LENGTH, target, length, listener, CToSqlTextTarget::CUT_IS_OUT_OF_RANGE);
}

} // namespace DateTimeCToSqlConversion
} // namespace Support
} // namespace Kelvra
