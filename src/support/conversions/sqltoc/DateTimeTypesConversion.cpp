#include "support/conversions/sqltoc/DateTimeTypesConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/numbers/PowersOfTen.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWTime.h"
#include "tools/kelvra_clock.h"

#include <ctime>

namespace Kelvra {
namespace Support {
namespace DateTimeTypesConversion {

namespace {

// Room for the longest text: a signed date, a time and nine fraction digits.
constexpr int MAX_DATETIME_TEXT = 40;

int ClampPrecision(std::int16_t precision)
{
    return precision < 0 ? 0 : (precision > 9 ? 9 : precision);
}

void PutDigits(char* out, std::uint32_t value, int width)
{
    for (int i = width - 1; i >= 0; --i)
    {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Writes YYYY-MM-DD (with a leading "-" for a negative year); returns its length.
int PutDate(char* out, std::int16_t year, std::uint16_t month, std::uint16_t day)
{
    int pos = 0;
    if (year < 0)
    {
        out[pos++] = '-';
    }
    PutDigits(out + pos, static_cast<std::uint32_t>(year < 0 ? -year : year), 4);
    out[pos + 4] = '-';
    PutDigits(out + pos + 5, month, 2);
    out[pos + 7] = '-';
    PutDigits(out + pos + 8, day, 2);
    return pos + 10;
}

int PutTime(char* out, std::uint16_t hour, std::uint16_t minute, std::uint16_t second)
{
    PutDigits(out, hour, 2);
    out[2] = ':';
    PutDigits(out + 3, minute, 2);
    out[5] = ':';
    PutDigits(out + 6, second, 2);
    return 8;
}

bool DateFieldsFitText(std::int16_t year, std::uint16_t month, std::uint16_t day)
{
    return year >= -9999 && year <= 9999 && month <= 99 && day <= 99;
}

bool TimeFieldsFitText(std::uint16_t hour, std::uint16_t minute, std::uint16_t second, std::uint32_t fraction)
{
    return hour <= 99 && minute <= 99 && second <= 99 && fraction < 1000000000u;
}

// The fraction part of a time or timestamp text after `head` characters already in
// `text`. Returns the characters written in all, or -1 when not even the head and a
// terminator (and a point, when the fraction is shown) fit in `capacity` characters.
// `full` receives the whole text's length; `cut` tells whether a non-zero digit was
// left out, for lack of room or beyond the precision.
long long PutFraction(char* text, int head, std::uint32_t fraction, int precision, bool keepZero,
                         long long capacity, long long& full, bool& cut)
{
    const bool shown = precision > 0 && (0 != fraction || keepZero);
    full = head + (shown ? 1 + precision : 0);
    // A fraction that a precision of 0 leaves out is cut as well: the text is not
    // the value the cell holds.
    cut = 0 == precision && 0 != fraction;
    if (!shown)
    {
        return capacity < head + 1 ? -1 : head;
    }
    if (capacity < head + 2)
    {
        return -1;
    }
    const int kept = full + 1 > capacity ? precision - static_cast<int>(full + 1 - capacity) : precision;
    char digits[9];
    PutDigits(digits, fraction, 9);
    for (int i = kept; i < 9; ++i)
    {
        cut = cut || '0' != digits[i];
    }
    if (kept <= 0)
    {
        return head;
    }
    text[head] = '.';
    std::memcpy(text + head + 1, digits, static_cast<size_t>(kept));
    return head + 1 + kept;
}

void PostFieldOverflow(IConversionListener& listener)
{
    listener.Post(ConversionResult::MAKE_DATETIME_FIELD_OVERFLOW());
}

void PostOutOfRange(IConversionListener& listener)
{
    listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
}

std::uint32_t CutFraction(std::uint32_t fraction, int precision)
{
    return fraction - static_cast<std::uint32_t>(fraction % POWERS_OF_TEN[9 - precision]);
}

template <typename S>
void Store(void* target, const S& value)
{
    if (nullptr != target)
    {
        std::memcpy(target, &value, sizeof(S));
    }
}

} // namespace

void ConvertDateToChar(const std::int16_t& year, const std::uint16_t& month, const std::uint16_t& day, char* target,
                       long long& length, IConversionListener& listener)
{
    const long long capacity = length;
    const int textLength = year < 0 ? 11 : 10;
    length = textLength;
    if (!TDWDate::Validate(year, month, day))
    {
        PostFieldOverflow(listener);
    }
    if (nullptr == target)
    {
        return;
    }
    if (!DateFieldsFitText(year, month, day))
    {
        return;
    }
    if (capacity < textLength + 1)
    {
        PostOutOfRange(listener);
        return;
    }
    PutDate(target, year, month, day);
    target[textLength] = '\0';
}

void ConvertDateToWChar(const std::int16_t& year, const std::uint16_t& month, const std::uint16_t& day, void* target,
                        long long& length, const EncodingType& encoding, IConversionListener& listener)
{
    const long long capacity = SqlToCBufferUtilities::NormaliseCapacity(length);
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const int textLength = year < 0 ? 11 : 10;
    length = unit * textLength;
    if (!TDWDate::Validate(year, month, day))
    {
        PostFieldOverflow(listener);
    }
    if (nullptr == target || !DateFieldsFitText(year, month, day))
    {
        return;
    }
    char text[MAX_DATETIME_TEXT];
    PutDate(text, year, month, day);
    if (!SqlToCBufferUtilities::WidenAscii(text, textLength, target, capacity, encoding, true))
    {
        PostOutOfRange(listener);
    }
}

void ConvertTimeToChar(const std::uint16_t& hour, const std::uint16_t& minute, const std::uint16_t& second,
                       const std::uint32_t& fraction, std::int16_t precision, char* target, long long& length,
                       IConversionListener& listener)
{
    const long long capacity = length;
    char text[MAX_DATETIME_TEXT];
    bool cut = false;
    long long full = 0;
    const int p = ClampPrecision(precision);
    PutFraction(text, 8, 0 == fraction ? 0 : 1, p, ConversionUtilities::s_keepZeroTimeFraction, 1000, full, cut);
    length = full;
    if (nullptr == target)
    {
        return;
    }
    if (!TimeFieldsFitText(hour, minute, second, fraction))
    {
        PostFieldOverflow(listener);
        return;
    }
    PutTime(text, hour, minute, second);
    const long long written =
        PutFraction(text, 8, fraction, p, ConversionUtilities::s_keepZeroTimeFraction, capacity, full, cut);
    if (written < 0)
    {
        PostOutOfRange(listener);
        return;
    }
    std::memcpy(target, text, static_cast<size_t>(written));
    target[written] = '\0';
    if (cut)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
}

void ConvertTimeToWChar(const std::uint16_t& hour, const std::uint16_t& minute, const std::uint16_t& second,
                        const std::uint32_t& fraction, std::int16_t precision, void* target, long long& length,
                        const EncodingType& encoding, IConversionListener& listener)
{
    const long long capacity = SqlToCBufferUtilities::NormaliseCapacity(length);
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    char text[MAX_DATETIME_TEXT];
    bool cut = false;
    long long full = 0;
    const int p = ClampPrecision(precision);
    PutFraction(text, 8, 0 == fraction ? 0 : 1, p, ConversionUtilities::s_keepZeroTimeFraction, 1000, full, cut);
    length = unit * full;
    if (nullptr == target)
    {
        return;
    }
    if (!TimeFieldsFitText(hour, minute, second, fraction))
    {
        PostFieldOverflow(listener);
        return;
    }
    PutTime(text, hour, minute, second);
    const long long written = PutFraction(text, 8, fraction, p, ConversionUtilities::s_keepZeroTimeFraction,
                                             capacity / unit, full, cut);
    if (written < 0 || !SqlToCBufferUtilities::WidenAscii(text, written, target, capacity, encoding, true))
    {
        PostOutOfRange(listener);
        return;
    }
    if (cut)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
}

void ConvertTimestampToChar(const std::int16_t& year, const std::uint16_t& month, const std::uint16_t& day,
                            const std::uint16_t& hour, const std::uint16_t& minute, const std::uint16_t& second,
                            const std::uint32_t& fraction, std::int16_t precision, char* target,
                            long long& length, IConversionListener& listener)
{
    const long long capacity = length;
    const int head = year < 0 ? 20 : 19;
    char text[MAX_DATETIME_TEXT];
    bool cut = false;
    long long full = 0;
    const int p = ClampPrecision(precision);
    PutFraction(text, head, 0 == fraction ? 0 : 1, p, ConversionUtilities::s_keepZeroTimestampFraction, 1000, full,
                cut);
    length = full;
    if (nullptr == target)
    {
        return;
    }
    if (!DateFieldsFitText(year, month, day) || !TimeFieldsFitText(hour, minute, second, fraction))
    {
        PostFieldOverflow(listener);
        return;
    }
    const int dateLength = PutDate(text, year, month, day);
    text[dateLength] = ' ';
    PutTime(text + dateLength + 1, hour, minute, second);
    const long long written = PutFraction(text, head, fraction, p,
                                             ConversionUtilities::s_keepZeroTimestampFraction, capacity, full, cut);
    if (written < 0)
    {
        PostOutOfRange(listener);
        return;
    }
    std::memcpy(target, text, static_cast<size_t>(written));
    target[written] = '\0';
    if (cut)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
}

void ConvertTimestampToWChar(const DateTimeFields& value, std::int16_t precision, void* target,
                             long long& length, const EncodingType& encoding, IConversionListener& listener)
{
    const long long capacity = SqlToCBufferUtilities::NormaliseCapacity(length);
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const int head = value.year < 0 ? 20 : 19;
    char text[MAX_DATETIME_TEXT];
    bool cut = false;
    long long full = 0;
    const int p = ClampPrecision(precision);
    PutFraction(text, head, 0 == value.fraction ? 0 : 1, p, ConversionUtilities::s_keepZeroTimestampFraction, 1000,
                full, cut);
    length = unit * full;
    if (nullptr == target)
    {
        return;
    }
    if (capacity < unit * (full + 1))
    {
        // There is no partial timestamp in a wide buffer.
        length = unit * (full + 1);
        PostOutOfRange(listener);
        return;
    }
    if (!DateFieldsFitText(value.year, value.month, value.day) ||
        !TimeFieldsFitText(value.hour, value.minute, value.second, value.fraction))
    {
        PostFieldOverflow(listener);
        return;
    }
    const int dateLength = PutDate(text, value.year, value.month, value.day);
    text[dateLength] = ' ';
    PutTime(text + dateLength + 1, value.hour, value.minute, value.second);
    const long long written = PutFraction(text, head, value.fraction, p,
                                             ConversionUtilities::s_keepZeroTimestampFraction, 1000, full, cut);
    SqlToCBufferUtilities::WidenAscii(text, written, target, capacity, encoding, true);
    if (cut)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION());
    }
}

void ConvertDateToTimestamp(const DateTimeFields& value, void* target, long long& length)
{
    length = static_cast<long long>(sizeof(SQL_TIMESTAMP_STRUCT));
    SQL_TIMESTAMP_STRUCT out{};
    out.year = value.year;
    out.month = value.month;
    out.day = value.day;
    Store(target, out);
}

void ConvertTimeToTime(const DateTimeFields& value, void* target, long long& length,
                       IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(SQL_TIME_STRUCT));
    if (!TDWTime::Validate(value.hour, value.minute, value.second, value.fraction))
    {
        PostFieldOverflow(listener);
        return;
    }
    SQL_TIME_STRUCT out{};
    out.hour = value.hour;
    out.minute = value.minute;
    out.second = value.second;
    Store(target, out);
    if (0 != value.fraction)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

void ConvertTimeToTimestamp(const DateTimeFields& value, std::int16_t precision, void* target, long long& length,
                            IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(SQL_TIMESTAMP_STRUCT));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    kelvra_local_time(now, &local);
    SQL_TIMESTAMP_STRUCT out{};
    out.year = static_cast<SQLSMALLINT>(local.tm_year + 1900);
    out.month = static_cast<SQLUSMALLINT>(local.tm_mon + 1);
    out.day = static_cast<SQLUSMALLINT>(local.tm_mday);
    out.hour = value.hour;
    out.minute = value.minute;
    out.second = value.second;
    out.fraction = CutFraction(value.fraction, ClampPrecision(precision));
    Store(target, out);
    if (out.fraction != value.fraction)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

void ConvertTimestampToDate(const DateTimeFields& value, void* target, long long& length,
                            IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(SQL_DATE_STRUCT));
    SQL_DATE_STRUCT out{};
    out.year = value.year;
    out.month = value.month;
    out.day = value.day;
    Store(target, out);
    if (0 != value.hour || 0 != value.minute || 0 != value.second || 0 != value.fraction)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

void ConvertTimestampToTime(const DateTimeFields& value, void* target, long long& length,
                            IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(SQL_TIME_STRUCT));
    SQL_TIME_STRUCT out{};
    out.hour = value.hour;
    out.minute = value.minute;
    out.second = value.second;
    Store(target, out);
    if (0 != value.fraction)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

void ConvertTimestampToTimestamp(const DateTimeFields& value, std::int16_t precision, void* target,
                                 long long& length, IConversionListener& listener)
{
    length = static_cast<long long>(sizeof(SQL_TIMESTAMP_STRUCT));
    SQL_TIMESTAMP_STRUCT out{};
    out.year = value.year;
    out.month = value.month;
    out.day = value.day;
    out.hour = value.hour;
    out.minute = value.minute;
    out.second = value.second;
    out.fraction = CutFraction(value.fraction, ClampPrecision(precision));
    Store(target, out);
    if (out.fraction != value.fraction)
    {
        listener.Post(ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
    }
}

} // namespace DateTimeTypesConversion
} // namespace Support
} // namespace Kelvra
