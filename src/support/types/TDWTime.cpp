/*
 * Holds a time of day with a fraction in nanoseconds and parses, prints, compares and shifts it.
 * Set checks only the form of the text; the ranges are the business of Validate and IsValid.
 * Failed parsing either throws or stores field values that IsValid rejects. AddSeconds and
 * SubtractSeconds turn their arguments into one signed nanosecond count and pass it to Move, which
 * wraps at midnight and reports the days crossed. Subtracting two times gives a signed interval
 * instead.
 */
#include "support/types/TDWTime.h"

#include "support/numbers/NumberConverter.h"
#include "support/types/DateTimeTextChecks.h"
#include "support/types/MurmurHashUtility.h"
#include "support/types/TypedValueErrors.h"

#include <cstring>

namespace Kelvra {
namespace Support {

namespace
{
    const int64_t NANOS_PER_SECOND = 1000000000LL;
    const int64_t SECONDS_PER_DAY = 86400;

    // Does no checking: both characters must already be known to be digits. "07" gives 0 * 10 + 7
    // = 7.
    uint16_t TwoDigits(const char* text)
    {
        return static_cast<uint16_t>((text[0] - '0') * 10 + (text[1] - '0'));
    }

    // Pads to at least two digits but never cuts, so 7 becomes "07" and 65535 stays "65535".
    std::string TwoOrMore(unsigned value)
    {
        std::string text = NumberConverter::ConvertUInt32ToString(value);
        return value < 10 ? "0" + text : text;
    }

    // C++ division rounds toward zero; this rounds down, as a move to before midnight needs. With
    // a = -1 and b = one day, q is 0 and the remainder is -1, so the result is -1.
    __int128 FloorDivide(__int128 a, __int128 b)
    {
        const __int128 q = a / b;
        return ((a % b) != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
    }
}

TDWTime::TDWTime() : hour(0), minute(0), second(0), fraction(0)
{
}

TDWTime::TDWTime(uint16_t in_hour, uint16_t in_minute, uint16_t in_second, uint32_t in_fraction)
    : hour(in_hour), minute(in_minute), second(in_second), fraction(in_fraction)
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATETIME_VALUE);
    }
}

TDWTime::TDWTime(const char* text, bool throwOnError) : TDWTime()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_TIME_VALUE);
}

TDWTime::TDWTime(const char* text, size_t length, bool throwOnError) : TDWTime()
{
    DateTimeText::SetChecked(*this, text, length, throwOnError, KL_ERR_INVALID_TIME_VALUE);
}

TDWTime::TDWTime(const std::string& text, bool throwOnError) : TDWTime()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_TIME_VALUE);
}

TDWTime::TDWTime(const kelvra_wstring& text, bool throwOnError) : TDWTime()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_TIME_VALUE);
}

void TDWTime::Set(const char* text, size_t length, bool throwOnError)
{
    SupportErrorType error = KL_ERR_INVALID_TIME_FORMAT;
    bool ok = false;
    // 8 is the length of "hh:mm:ss", and 18 adds a point and nine digits. The null and length
    // tests come first because they guard the reads of text[2] and text[5].
    if (nullptr != text && length >= 8 && length <= 18 && ':' == text[2] && ':' == text[5])
    {
        // Once length and colons fit, a failure counts as a bad value and no longer as a bad
        // format: "1:02:03" is a format error, "1a:02:03" a value error.
        error = KL_ERR_INVALID_TIME_VALUE;
        ok = DateTimeText::IsDigit(text[0]) && DateTimeText::IsDigit(text[1]) && DateTimeText::IsDigit(text[3]) &&
             DateTimeText::IsDigit(text[4]) && DateTimeText::IsDigit(text[6]) && DateTimeText::IsDigit(text[7]);
        uint32_t nanoseconds = 0;
        if (ok && length > 8)
        {
            // '.' and one to nine digits: the leading digits of the nanoseconds.
            ok = '.' == text[8] && length > 9;
            uint32_t scale = NANOS_PER_SECOND;
            for (size_t i = 9; ok && i < length; ++i)
            {
                ok = DateTimeText::IsDigit(text[i]);
                scale /= 10;
                // For ".05" the scale is 100,000,000 at the 0 and 10,000,000 at the 5, giving
                // 50,000,000 nanoseconds. A non-digit also adds something here, but `ok` is then
                // false and the sum is dropped.
                nanoseconds += static_cast<uint32_t>(text[i] - '0') * scale;
            }
        }
        if (ok)
        {
            // The members are written only after the whole text has passed, so a throw leaves the
            // old time in place. "25:00:00" gets this far and is stored with hour 25, which
            // IsValid then rejects.
            hour = TwoDigits(text);
            minute = TwoDigits(text + 3);
            second = TwoDigits(text + 6);
            fraction = nanoseconds;
        }
    }
    if (!ok)
    {
        if (throwOnError)
        {
            // A std::string cannot be built from a null pointer, so null text is reported as
            // empty.
            ThrowTypedValueError(error, (nullptr == text) ? std::string() : std::string(text, length));
        }
        SetInvalid();
    }
}

void TDWTime::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWTime::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWTime::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

// Each field gets its type's largest value. Such a time fails Validate, sorts after every valid
// one and prints its fields in full.
void TDWTime::SetInvalid()
{
    hour = 65535;
    minute = 65535;
    second = 65535;
    fraction = 0xFFFFFFFFU;
}

// Seconds may reach 61, which leaves room for leap seconds. The fields are unsigned, so no lower
// bounds are needed.
bool TDWTime::Validate(uint16_t in_hour, uint16_t in_minute, uint16_t in_second, uint32_t in_fraction)
{
    return in_hour <= 23 && in_minute <= 59 && in_second <= 61 && in_fraction <= 999999999U;
}

bool TDWTime::IsValid() const
{
    return Validate(hour, minute, second, fraction);
}

// Writes '.' and the leading digits of the nanoseconds, ends them with a NUL and returns the
// length without it. A return of 0 means no fraction was written.
size_t TDWTime::AppendFractionString(uint32_t in_fraction,
                                     uint16_t precision,
                                     char* buffer,
                                     size_t bufferLength,
                                     bool keepZeroFraction)
{
    if (nullptr == buffer || 0 == bufferLength)
    {
        return 0;
    }
    const size_t digits = precision > 9 ? 9 : precision;
    // The 2 stands for the point and the NUL. A buffer too small for all the digits gets an empty
    // string, not a shortened fraction.
    if (0 == digits || (0 == in_fraction && !keepZeroFraction) || bufferLength < digits + 2)
    {
        buffer[0] = '\0';
        return 0;
    }
    // The nanoseconds as nine digits; a (not valid) larger fraction keeps its last nine.
    uint32_t rest = in_fraction % static_cast<uint32_t>(NANOS_PER_SECOND);
    char nine[9];
    // Filling from the right keeps leading zeros: 50,000,000 becomes "050000000".
    for (int i = 8; i >= 0; --i)
    {
        nine[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    buffer[0] = '.';
    // Digits past the precision are cut, not rounded: 999,999,999 with precision 3 prints ".999".
    std::memcpy(buffer + 1, nine, digits);
    buffer[digits + 1] = '\0';
    return digits + 1;
}

std::string TDWTime::ToString(uint16_t precision, bool keepZeroFraction) const
{
    if (hour > 99 || minute > 99 || second > 99)
    {
        // Only invalid times get here: their fields are printed in full.
        std::string text = ToMessageText();
        char part[12];
        text.append(part, AppendFractionString(fraction, precision, part, sizeof(part), keepZeroFraction));
        return text;
    }
    char buffer[20] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                       static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10), ':',
                       static_cast<char>('0' + second / 10), static_cast<char>('0' + second % 10)};
    // Twelve bytes remain after "hh:mm:ss", enough for the point, nine digits and the NUL.
    const size_t length = 8 + AppendFractionString(fraction, precision, buffer + 8, sizeof(buffer) - 8, keepZeroFraction);
    return std::string(buffer, length);
}

std::string TDWTime::ToMessageText() const
{
    return TwoOrMore(hour) + ":" + TwoOrMore(minute) + ":" + TwoOrMore(second);
}

bool TDWTime::operator==(const TDWTime& other) const
{
    return hour == other.hour && minute == other.minute && second == other.second && fraction == other.fraction;
}

bool TDWTime::operator!=(const TDWTime& other) const
{
    return !(*this == other);
}

// Compares field by field, not by elapsed seconds: 12:00:60 sorts before 12:01:00, although
// operator- finds no difference between them.
bool TDWTime::operator<(const TDWTime& other) const
{
    if (hour != other.hour)
    {
        return hour < other.hour;
    }
    if (minute != other.minute)
    {
        return minute < other.minute;
    }
    if (second != other.second)
    {
        return second < other.second;
    }
    return fraction < other.fraction;
}

bool TDWTime::operator<=(const TDWTime& other) const
{
    return !(other < *this);
}

bool TDWTime::operator>(const TDWTime& other) const
{
    return other < *this;
}

bool TDWTime::operator>=(const TDWTime& other) const
{
    return !(*this < other);
}

TDWHourSecondInterval TDWTime::operator-(const TDWTime& other) const
{
    // Validity is not tested, but even fields of 65535 come to about 2.4 * 10^17 nanoseconds,
    // which fits in 64 bits.
    const int64_t mine = (hour * 3600LL + minute * 60LL + second) * NANOS_PER_SECOND + fraction;
    const int64_t theirs = (other.hour * 3600LL + other.minute * 60LL + other.second) * NANOS_PER_SECOND + other.fraction;
    const int64_t difference = mine - theirs;
    const uint64_t magnitude = difference < 0 ? static_cast<uint64_t>(-difference) : static_cast<uint64_t>(difference);
    const uint64_t seconds = magnitude / NANOS_PER_SECOND;
    TDWHourSecondInterval result;
    // Splits the magnitude and keeps the sign apart: 01:00:00 minus 02:30:00 is -5400 seconds,
    // stored as 1, 30, 0 and negative.
    result.hour = static_cast<uint32_t>(seconds / 3600);
    result.minute = static_cast<uint32_t>(seconds / 60 % 60);
    result.second = static_cast<uint32_t>(seconds % 60);
    result.fraction = static_cast<uint32_t>(magnitude % NANOS_PER_SECOND);
    result.isNegative = difference < 0;
    return result;
}

// `nanoseconds` is the full signed shift with the fraction already in it; `in_fraction` is passed
// only for the range check. When this throws, `dayCarry` is left untouched.
TDWTime TDWTime::Move(__int128 nanoseconds, uint32_t in_fraction, int64_t& dayCarry) const
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_TIMESTAMP_VALUE, ToMessageText());
    }
    if (in_fraction >= NANOS_PER_SECOND)
    {
        ThrowTypedValueError(KL_ERR_FRACTIONAL_PRECISION_EXCEEDED, NumberConverter::ConvertUInt32ToString(in_fraction));
    }
    const __int128 day = static_cast<__int128>(SECONDS_PER_DAY) * NANOS_PER_SECOND;
    // 128 bits are needed because a 64-bit count of seconds times 10^9 can exceed 64 bits.
    const __int128 timeOfDay = static_cast<__int128>(hour * 3600LL + minute * 60LL + second) * NANOS_PER_SECOND + fraction;
    const __int128 total = timeOfDay + nanoseconds;
    const __int128 days = FloorDivide(total, day);
    // Rounding down keeps the rest between 0 and one day less a nanosecond. Midnight moved back by
    // one nanosecond gives 23:59:59.999999999 and a carry of -1.
    const __int128 rest = total - days * day;
    dayCarry = static_cast<int64_t>(days);
    const int64_t restSeconds = static_cast<int64_t>(rest / NANOS_PER_SECOND);
    TDWTime result;
    result.hour = static_cast<uint16_t>(restSeconds / 3600);
    result.minute = static_cast<uint16_t>(restSeconds / 60 % 60);
    result.second = static_cast<uint16_t>(restSeconds % 60);
    result.fraction = static_cast<uint32_t>(rest % NANOS_PER_SECOND);
    return result;
}

// -2 seconds with a fraction of 500,000,000 shift by -2.5 seconds. Zero seconds count as positive,
// so a shift back by less than a second has to go through SubtractSeconds.
TDWTime TDWTime::AddSeconds(int64_t seconds, uint32_t in_fraction, int64_t& dayCarry) const
{
    // The fraction takes the sign of the seconds.
    const __int128 nanoseconds = static_cast<__int128>(seconds) * NANOS_PER_SECOND +
                                 (seconds < 0 ? -static_cast<__int128>(in_fraction) : static_cast<__int128>(in_fraction));
    return Move(nanoseconds, in_fraction, dayCarry);
}

// Drops the day carry, so the result simply wraps within the day.
TDWTime TDWTime::AddSeconds(int64_t seconds, uint32_t in_fraction) const
{
    int64_t dayCarry = 0;
    return AddSeconds(seconds, in_fraction, dayCarry);
}

TDWTime TDWTime::SubtractSeconds(int64_t seconds, uint32_t in_fraction, int64_t& dayCarry) const
{
    // The exact negation of what AddSeconds adds, zero seconds included.
    const __int128 nanoseconds = static_cast<__int128>(seconds) * NANOS_PER_SECOND +
                                 (seconds < 0 ? -static_cast<__int128>(in_fraction) : static_cast<__int128>(in_fraction));
    // The negation is done on the 128-bit total. Negating `seconds` and calling AddSeconds would
    // add the fraction when seconds is 0, and would overflow for the smallest int64_t.
    return Move(-nanoseconds, in_fraction, dayCarry);
}

TDWTime TDWTime::SubtractSeconds(int64_t seconds, uint32_t in_fraction) const
{
    int64_t dayCarry = 0;
    return SubtractSeconds(seconds, in_fraction, dayCarry);
}

// Reads six bytes at `bytes` and nothing from this object; stored times that differ only after
// those bytes share a hash.
unsigned long long TDWTime::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 6, seed);
}

} // namespace Support
} // namespace Kelvra
