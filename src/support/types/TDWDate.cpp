/*
 * Parses, prints, compares and shifts calendar dates held in three public fields, which may hold
 * an invalid date at any time, so the Add methods check their operand first. Day arithmetic turns
 * the date into a serial number with ToDayNumber, adds, and turns it back with FromDayNumber.
 * Month and year arithmetic stays on the fields, takes the new year from GetAddYearResult and
 * clamps the day. Leap years and day counts need a year line without a gap, so the stored year,
 * which has no 0, is shifted to astronomical numbering there and back again.
 */
#include "support/types/TDWDate.h"

#include "support/numbers/NumberConverter.h"
#include "support/types/DateTimeTextChecks.h"
#include "support/types/MurmurHashUtility.h"
#include "support/types/TypedValueErrors.h"

#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {

namespace
{
    /// Days before each month (index 0 is January), common and leap years.
    const uint16_t monthCumulativeDays[2][12] = {
        {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
        {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};

    const int64_t MIN_YEAR = -9999;
    const int64_t MAX_YEAR = 9999;

    // Rounds towards minus infinity, where C++ division truncates towards zero. DaysBeforeYear
    // needs this before year 1: for astronomical year 0, y is -1 and the sum is -365 - 1 + 1 - 1 =
    // -366, the full length of that leap year. Truncation would give -365.
    int64_t FloorDivide(int64_t a, int64_t b)
    {
        const int64_t q = a / b;
        return ((a % b) != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    }

    /// Astronomical year numbers: 0 is the year 1 BC.
    int64_t Astronomical(int64_t year)
    {
        return year < 0 ? year + 1 : year;
    }

    /// Days from 0001-01-01 to January 1 of the astronomical year.
    int64_t DaysBeforeYear(int64_t year)
    {
        const int64_t y = year - 1;
        return 365 * y + FloorDivide(y, 4) - FloorDivide(y, 100) + FloorDivide(y, 400);
    }

}

const uint16_t TDWDate::MONTH_DAYS[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const uint16_t TDWDate::MONTH_DAYS_LEAP[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

TDWDate::TDWDate() : year(1900), month(1), day(1)
{
}

TDWDate::TDWDate(int16_t in_year, uint16_t in_month, uint16_t in_day) : year(in_year), month(in_month), day(in_day)
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATETIME_VALUE);
    }
}

// Delegating to the default constructor gives the fields defined values before the parser sees
// them.
TDWDate::TDWDate(const char* text, bool throwOnError) : TDWDate()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_DATE_VALUE);
}

TDWDate::TDWDate(const char* text, size_t length, bool throwOnError) : TDWDate()
{
    DateTimeText::SetChecked(*this, text, length, throwOnError, KL_ERR_INVALID_DATE_VALUE);
}

TDWDate::TDWDate(const std::string& text, bool throwOnError) : TDWDate()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_DATE_VALUE);
}

TDWDate::TDWDate(const kelvra_wstring& text, bool throwOnError) : TDWDate()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_DATE_VALUE);
}

void TDWDate::Set(const char* text, size_t length, bool throwOnError)
{
    SupportErrorType error = KL_ERR_INVALID_DATE_FORMAT;
    bool ok = false;
    if (nullptr != text)
    {
        const bool negative = length > 0 && '-' == text[0];
        const char* body = text + (negative ? 1 : 0);
        // The length test must come first, as it guarantees that body[4] and body[7] lie inside
        // the text. The sign adds one to the expected length, so '-0044-03-15' passes with 11
        // characters.
        if (length == 10 + (negative ? 1U : 0U) && '-' == body[4] && '-' == body[7])
        {
            if (DateTimeText::AllDigits(body, 4) && DateTimeText::AllDigits(body + 5, 2) &&
                DateTimeText::AllDigits(body + 8, 2))
            {
                const int value = static_cast<int>(DateTimeText::Digits(body, 4));
                year = static_cast<int16_t>(negative ? -value : value);
                month = static_cast<uint16_t>(DateTimeText::Digits(body + 5, 2));
                day = static_cast<uint16_t>(DateTimeText::Digits(body + 8, 2));
                // Only the shape has been verified here: '2023-02-31' and year '0000' are stored
                // and count as parsed, so IsValid must decide whether the date exists.
                ok = true;
            }
            else
            {
                error = KL_ERR_INVALID_DATE_VALUE;
            }
        }
    }
    if (!ok)
    {
        // When this throws, the fields still hold their previous date, because they are written
        // only after all digit checks pass.
        if (throwOnError)
        {
            ThrowTypedValueError(error, (nullptr == text) ? std::string() : std::string(text, length));
        }
        SetInvalid();
    }
}

void TDWDate::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWDate::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWDate::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

void TDWDate::SetInvalid()
{
    // Each of the three values is out of range by itself, so IsValid rejects the result and
    // ToString refuses to print it.
    year = 32767;
    month = 65535;
    day = 65535;
}

bool TDWDate::IsLeapYear(int64_t in_year)
{
    // The remainder tests work unchanged for negative years, since a multiple of 4 leaves 0
    // whatever its sign. Year -5 becomes -4 and is leap; year -101 becomes -100 and is not.
    const int64_t y = Astronomical(in_year);
    return (0 == y % 4 && 0 != y % 100) || 0 == y % 400;
}

uint16_t TDWDate::GetNumberDays(int16_t in_year, uint16_t in_month)
{
    if (in_month < 1 || in_month > 12)
    {
        return 0;
    }
    return IsLeapYear(in_year) ? MONTH_DAYS_LEAP[in_month] : MONTH_DAYS[in_month];
}

bool TDWDate::Validate(int16_t in_year, uint16_t in_month, uint16_t in_day)
{
    // The month is tested before the day, though GetNumberDays would also fail a bad month by
    // returning 0, which no day from 1 up can satisfy.
    return in_year >= MIN_YEAR && in_year <= MAX_YEAR && 0 != in_year && in_month >= 1 && in_month <= 12 &&
           in_day >= 1 && in_day <= GetNumberDays(in_year, in_month);
}

bool TDWDate::IsValid() const
{
    return Validate(year, month, day);
}

std::string TDWDate::ToString() const
{
    // Widening to int before negating keeps -32768 representable. The limits below are about
    // printed width only, so an invalid date such as 2023-13-40 still prints.
    const unsigned magnitude = static_cast<unsigned>(year < 0 ? -static_cast<int>(year) : year);
    if (magnitude > 9999 || month > 99 || day > 99)
    {
        NumberConverterImpl::ThrowNumToStr();
    }
    // The longest result is a sign plus ten characters, which fits without a terminator because
    // the string is built from an explicit length.
    char buffer[12];
    char* out = buffer;
    if (year < 0)
    {
        *out++ = '-';
    }
    DateTimeText::WriteDigits(out, magnitude, 4);
    out[4] = '-';
    DateTimeText::WriteDigits(out + 5, month, 2);
    out[7] = '-';
    DateTimeText::WriteDigits(out + 8, day, 2);
    return std::string(buffer, static_cast<size_t>(out + 10 - buffer));
}

std::string TDWDate::ToMessageText() const
{
    std::string text = NumberConverter::ConvertInt32ToString(year < 0 ? -static_cast<int>(year) : year);
    if (text.size() < 4)
    {
        text.insert(0, 4 - text.size(), '0');
    }
    if (year < 0)
    {
        text.insert(0, 1, '-');
    }
    text += '-';
    text += (month < 10 ? "0" : "") + NumberConverter::ConvertUInt16ToString(month);
    text += '-';
    text += (day < 10 ? "0" : "") + NumberConverter::ConvertUInt16ToString(day);
    return text;
}

bool TDWDate::operator==(const TDWDate& other) const
{
    return year == other.year && month == other.month && day == other.day;
}

bool TDWDate::operator!=(const TDWDate& other) const
{
    return !(*this == other);
}

bool TDWDate::operator<(const TDWDate& other) const
{
    // Negative years compare as smaller numbers, so the order is chronological across the missing
    // year 0. Nothing is validated, and the value from SetInvalid sorts after every valid date.
    if (year != other.year)
    {
        return year < other.year;
    }
    if (month != other.month)
    {
        return month < other.month;
    }
    return day < other.day;
}

bool TDWDate::operator<=(const TDWDate& other) const
{
    return !(other < *this);
}

bool TDWDate::operator>(const TDWDate& other) const
{
    return other < *this;
}

bool TDWDate::operator>=(const TDWDate& other) const
{
    return !(*this < other);
}

// Adds the days between the two January firsts, the days before the month and the day. For
// 2024-03-01 that is 45290 + 60 + 1 - 1 + 2 = 45352.
int64_t TDWDate::ToDayNumber(int16_t in_year, uint16_t in_month, uint16_t in_day)
{
    const int64_t y = Astronomical(in_year);
    // Clamping keeps the table index within 0 to 11 even for an invalid month.
    const unsigned monthIndex = in_month < 1 ? 0U : (in_month > 12 ? 11U : in_month - 1U);
    const int leap = IsLeapYear(in_year) ? 1 : 0;
    // 1900-01-01 is day 2.
    return DaysBeforeYear(y) - DaysBeforeYear(1900) + monthCumulativeDays[leap][monthIndex] + in_day - 1 + 2;
}

// Counting years from March puts the leap day last, so month lengths follow one pattern. Day 2
// gives z = 693901, era 4, dayOfEra 109513, yearOfEra 299 and dayOfYear 306; then mp is 10, which
// yields 1 January, and the year is 299 + 1600 + 1 = 1900.
bool TDWDate::FromDayNumber(int64_t dayNumber, TDWDate& date)
{
    // Days since 0000-03-01 (astronomical), in 400-year eras of 146,097 days.
    const int64_t z = dayNumber - 2 + (DaysBeforeYear(1900) + 306);
    const int64_t era = FloorDivide(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Removes the leap days before dividing by 365; without these corrections the last days of a
    // long era would spill into a later year.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Five months from March span 153 days, so this integer formula finds the month, 0 being March
    // and 11 February.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t d = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year that began earlier, hence the extra 1.
    const int64_t y = yearOfEra + era * 400 + (m <= 2 ? 1 : 0);
    const int64_t calendarYear = y <= 0 ? y - 1 : y;
    // The test is for the field width, not for 9999, so the caller can receive a year such as
    // 10000 that IsValid rejects. On false the output date is untouched.
    if (calendarYear < std::numeric_limits<int16_t>::min() || calendarYear > std::numeric_limits<int16_t>::max())
    {
        return false;
    }
    date.year = static_cast<int16_t>(calendarYear);
    date.month = static_cast<uint16_t>(m);
    date.day = static_cast<uint16_t>(d);
    return true;
}

double TDWDate::operator-(const TDWDate& other) const
{
    return GetAsDouble64(*this) - GetAsDouble64(other);
}

TDWDate TDWDate::AddDays(int64_t days) const
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, ToMessageText());
    }
    // Beyond this many days no result year fits the 16-bit field.
    const int64_t limit = 366LL * 70000;
    TDWDate result;
    // The limit is tested first so that the addition cannot overflow 64 bits.
    if (days > limit || days < -limit || !FromDayNumber(ToDayNumber(year, month, day) + days, result))
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, ToMessageText());
    }
    return result;
}

TDWDate TDWDate::SubtractDays(int64_t days) const
{
    // The smallest 64-bit value has no positive counterpart; the largest one stands in and is
    // refused by the limit in AddDays.
    if (std::numeric_limits<int64_t>::min() == days)
    {
        return AddDays(std::numeric_limits<int64_t>::max());
    }
    return AddDays(-days);
}

TDWDate TDWDate::operator+(int64_t days) const
{
    const TDWDate result = AddDays(days);
    // AddDays may return a date outside the valid years: 9999-12-31 plus 1 gives 10000-01-01,
    // which is rejected here and named in the error.
    if (!result.IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, result.ToMessageText());
    }
    return result;
}

TDWDate TDWDate::operator-(int64_t days) const
{
    const TDWDate result = SubtractDays(days);
    if (!result.IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, result.ToMessageText());
    }
    return result;
}

TDWDate& TDWDate::operator-()
{
    year = static_cast<int16_t>(-static_cast<int>(year));
    // Negation can break a leap day: 29 February of year 4 becomes year -4, which is not leap, and
    // throws.
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, ToMessageText());
    }
    return *this;
}

TDWDate TDWDate::AddYears(int64_t years) const
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, ToMessageText());
    }
    TDWDate result(*this);
    result.year = GetAddYearResult(year, years);
    const uint16_t length = GetNumberDays(result.year, result.month);
    // 2024-02-29 plus one year becomes 2025-02-28. The clamp must follow the year change, since
    // the length depends on the new year.
    if (result.day > length)
    {
        result.day = length;
    }
    return result;
}

TDWDate TDWDate::SubtractYears(int64_t years) const
{
    if (std::numeric_limits<int64_t>::min() == years)
    {
        ThrowTypedValueError(KL_ERR_DATETIME_FIELD_OVERFLOW);
    }
    return AddYears(-years);
}

TDWDate TDWDate::AddMonths(int64_t months) const
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, ToMessageText());
    }
    // Twelve times the year range: anything further overflows the year anyway.
    if (months > 12 * 20000 || months < -12 * 20000)
    {
        ThrowTypedValueError(KL_ERR_DATETIME_FIELD_OVERFLOW);
    }
    const int64_t total = month + months;
    // Subtracting 1 makes December stay in its own year, and flooring handles moves back. January
    // minus 1 month gives total 0, yearChange -1 and month 0 + 12 = 12.
    const int64_t yearChange = FloorDivide(total - 1, 12);
    TDWDate result(*this);
    result.month = static_cast<uint16_t>(total - 12 * yearChange);
    result.year = GetAddYearResult(year, yearChange);
    const uint16_t length = GetNumberDays(result.year, result.month);
    if (result.day > length)
    {
        result.day = length;
    }
    return result;
}

TDWDate TDWDate::SubtractMonths(int64_t months) const
{
    if (std::numeric_limits<int64_t>::min() == months)
    {
        ThrowTypedValueError(KL_ERR_DATETIME_FIELD_OVERFLOW);
    }
    return AddMonths(-months);
}

void TDWDate::ClampToLastDayOfMonth()
{
    const uint16_t length = GetNumberDays(year, month);
    // A month outside 1 to 12 has length 0, so the day drops to 0 and the check below throws,
    // leaving the day changed.
    if (day > length)
    {
        day = length;
    }
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATE_VALUE, ToMessageText());
    }
}

unsigned long long TDWDate::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 6, seed);
}

double GetAsDouble64(const TDWDate& date)
{
    return static_cast<double>(TDWDate::ToDayNumber(date.year, date.month, date.day));
}

int16_t GetAddYearResult(int16_t year, int64_t years)
{
    // Bounding the count first keeps the sum far from 64-bit overflow; no valid pair of years lies
    // further apart.
    if (year < MIN_YEAR || year > MAX_YEAR || years > 2 * MAX_YEAR + 1 || years < -(2 * MAX_YEAR + 1))
    {
        ThrowTypedValueError(KL_ERR_DATETIME_FIELD_OVERFLOW);
    }
    int64_t sum = year + years;
    // Reaching or passing 0 costs one extra step because that year does not exist: 1 - 1 gives 0
    // and becomes -1, while -1 + 1 gives 0 and becomes 1. The range check must come after this
    // step, as it can push the sum past a bound.
    if (year > 0 && sum <= 0)
    {
        --sum;
    }
    else if (year < 0 && sum >= 0)
    {
        ++sum;
    }
    if (sum < MIN_YEAR || sum > MAX_YEAR)
    {
        ThrowTypedValueError(KL_ERR_DATETIME_FIELD_OVERFLOW);
    }
    return static_cast<int16_t>(sum);
}

} // namespace Support
} // namespace Kelvra
