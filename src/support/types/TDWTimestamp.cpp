#include "support/types/TDWTimestamp.h"

#include "support/numbers/NumberConverter.h"
#include "support/types/DateTimeTextChecks.h"
#include "support/types/MurmurHashUtility.h"
#include "support/types/TypedValueErrors.h"
#include "tools/kelvra_clock.h"

#include <cstddef>
#include <cstring>
#include <ctime>
#include <limits>

namespace Kelvra {
namespace Support {

static_assert(sizeof(TDWTimestamp) == 16, "the ODBC timestamp layout");
static_assert(offsetof(TDWTimestamp, fraction) == 12, "the ODBC timestamp layout");

namespace
{
    /// Today's date in the local time zone.
    void Today(TDWTimestamp& timestamp)
    {
        struct timespec now = {0, 0};
        clock_gettime(CLOCK_REALTIME, &now);
        struct tm local;
        std::memset(&local, 0, sizeof(local));
        kelvra_local_time(now.tv_sec, &local);
        timestamp.year = static_cast<int16_t>(local.tm_year + 1900);
        timestamp.month = static_cast<uint16_t>(local.tm_mon + 1);
        timestamp.day = static_cast<uint16_t>(local.tm_mday);
    }
}

TDWTimestamp::TDWTimestamp() : year(1900), month(1), day(1), hour(0), minute(0), second(0), fraction(0)
{
}

TDWTimestamp::TDWTimestamp(int16_t in_year,
                           uint16_t in_month,
                           uint16_t in_day,
                           uint16_t in_hour,
                           uint16_t in_minute,
                           uint16_t in_second,
                           uint32_t in_fraction)
    : year(in_year), month(in_month), day(in_day), hour(in_hour), minute(in_minute), second(in_second),
      fraction(in_fraction)
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_DATETIME_VALUE);
    }
}

TDWTimestamp::TDWTimestamp(const char* text, bool throwOnError) : TDWTimestamp()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_TIMESTAMP_VALUE);
}

TDWTimestamp::TDWTimestamp(const char* text, size_t length, bool throwOnError) : TDWTimestamp()
{
    DateTimeText::SetChecked(*this, text, length, throwOnError, KL_ERR_INVALID_TIMESTAMP_VALUE);
}

TDWTimestamp::TDWTimestamp(const std::string& text, bool throwOnError) : TDWTimestamp()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_TIMESTAMP_VALUE);
}

TDWTimestamp::TDWTimestamp(const kelvra_wstring& text, bool throwOnError) : TDWTimestamp()
{
    DateTimeText::SetChecked(*this, text, throwOnError, KL_ERR_INVALID_TIMESTAMP_VALUE);
}

void TDWTimestamp::Set(const char* text, size_t length, bool throwOnError)
{
    TDWTimestamp parsed(*this);
    SupportErrorType error = KL_ERR_INVALID_TIMESTAMP_FORMAT;
    std::string param;
    bool ok = false;
    const char* timePart = nullptr;
    size_t timeLength = 0;

    if (nullptr == text || length <= 6)
    {
        param = (nullptr == text) ? std::string() : std::string(text, length);
    }
    else
    {
        const bool negative = '-' == text[0];
        const char* body = text + (negative ? 1 : 0);
        const size_t bodyLength = length - (negative ? 1 : 0);
        if ('-' != body[4])
        {
            // No date part: a time alone, on today's date.
            Today(parsed);
            timePart = text;
            timeLength = length;
            ok = true;
        }
        else if (bodyLength < 10 || '-' != body[7])
        {
            param = std::string(text, length);
        }
        else if (!DateTimeText::AllDigits(body, 4) || !DateTimeText::AllDigits(body + 5, 2) ||
                 !DateTimeText::AllDigits(body + 8, 2))
        {
            error = KL_ERR_INVALID_TIMESTAMP_VALUE;
            param = std::string(text, length);
        }
        else
        {
            const int value = static_cast<int>(DateTimeText::Digits(body, 4));
            parsed.year = static_cast<int16_t>(negative ? -value : value);
            parsed.month = static_cast<uint16_t>(DateTimeText::Digits(body + 5, 2));
            parsed.day = static_cast<uint16_t>(DateTimeText::Digits(body + 8, 2));
            if (10 == bodyLength)
            {
                // A date alone is that day's midnight, whatever the value held before:
                // a reader that reuses one value for every cell must not hand on the
                // previous cell's time.
                parsed.hour = 0;
                parsed.minute = 0;
                parsed.second = 0;
                parsed.fraction = 0;
                ok = true;
            }
            else if (' ' != body[10])
            {
                param = std::string(body + 10, bodyLength - 10);
            }
            else
            {
                timePart = body + 11;
                timeLength = bodyLength - 11;
                ok = true;
                if (0 == timeLength)
                {
                    parsed.hour = 0;
                    parsed.minute = 0;
                    parsed.second = 0;
                    parsed.fraction = 0;
                    timePart = nullptr;
                }
            }
        }
    }

    if (ok && nullptr != timePart)
    {
        TDWTime time;
        bool timeOk = true;
        if (timeLength < 8 || timeLength > 18 || ':' != timePart[2] || ':' != timePart[5])
        {
            timeOk = false;
        }
        else
        {
            error = KL_ERR_INVALID_TIMESTAMP_VALUE;
            time.Set(timePart, timeLength, false);
            // A failed parse leaves the invalid time, whose hour no two digits can give.
            timeOk = 65535 != time.hour;
        }
        if (timeOk)
        {
            parsed.hour = time.hour;
            parsed.minute = time.minute;
            parsed.second = time.second;
            parsed.fraction = time.fraction;
        }
        else
        {
            ok = false;
            param = std::string(timePart, timeLength);
        }
    }

    if (!ok)
    {
        if (throwOnError)
        {
            ThrowTypedValueError(error, param);
        }
        SetInvalid();
        return;
    }
    *this = parsed;
}

void TDWTimestamp::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWTimestamp::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWTimestamp::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

void TDWTimestamp::UncheckedSet(const char* text, size_t length)
{
    const bool negative = nullptr != text && length > 0 && '-' == text[0];
    const char* body = (nullptr == text) ? nullptr : text + (negative ? 1 : 0);
    const size_t bodyLength = (nullptr == text) ? 0 : length - (negative ? 1 : 0);
    if (bodyLength < 19)
    {
        SetInvalid();
        return;
    }
    const int value = static_cast<int>(DateTimeText::Digits(body, 4));
    year = static_cast<int16_t>(negative ? -value : value);
    month = static_cast<uint16_t>(DateTimeText::Digits(body + 5, 2));
    day = static_cast<uint16_t>(DateTimeText::Digits(body + 8, 2));
    hour = static_cast<uint16_t>(DateTimeText::Digits(body + 11, 2));
    minute = static_cast<uint16_t>(DateTimeText::Digits(body + 14, 2));
    second = static_cast<uint16_t>(DateTimeText::Digits(body + 17, 2));
    fraction = 0;
    if (bodyLength > 19 && '.' == body[19])
    {
        uint32_t scale = 1000000000U;
        for (size_t i = 20; i < bodyLength && i < 29; ++i)
        {
            scale /= 10;
            fraction += static_cast<uint32_t>(static_cast<unsigned char>(body[i] - '0') % 10) * scale;
        }
    }
}

void TDWTimestamp::SetInvalid()
{
    year = 32767;
    month = 65535;
    day = 65535;
    hour = 65535;
    minute = 65535;
    second = 65535;
    fraction = 0xFFFFFFFFU;
}

bool TDWTimestamp::Validate(const TDWTimestamp& timestamp)
{
    return TDWDate::Validate(timestamp.year, timestamp.month, timestamp.day) &&
           TDWTime::Validate(timestamp.hour, timestamp.minute, timestamp.second, timestamp.fraction);
}

bool TDWTimestamp::IsValid() const
{
    return Validate(*this);
}

TDWDate TDWTimestamp::GetDate() const
{
    TDWDate date;
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

TDWTime TDWTimestamp::GetTime() const
{
    TDWTime time;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time.fraction = fraction;
    return time;
}

std::string TDWTimestamp::ToString(uint16_t precision, bool keepZeroFraction) const
{
    char buffer[32];
    const size_t length = ToCharArray(buffer, precision, keepZeroFraction);
    return std::string(buffer, length);
}

size_t TDWTimestamp::ToCharArray(char* buffer, uint16_t precision, bool keepZeroFraction) const
{
    // Fixed-width fields straight into the caller's buffer: nothing is allocated.
    const unsigned magnitude = static_cast<unsigned>(year < 0 ? -static_cast<int>(year) : year);
    if (magnitude > 9999 || month > 99 || day > 99 || hour > 99 || minute > 99 || second > 99)
    {
        NumberConverterImpl::ThrowNumToStr();
    }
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
    out[10] = ' ';
    DateTimeText::WriteDigits(out + 11, hour, 2);
    out[13] = ':';
    DateTimeText::WriteDigits(out + 14, minute, 2);
    out[16] = ':';
    DateTimeText::WriteDigits(out + 17, second, 2);
    out += 19;
    // The fraction part takes at most 11 of the characters left (precision + 23).
    out += TDWTime::AppendFractionString(fraction, precision, out, 12, keepZeroFraction);
    *out = '\0';
    return static_cast<size_t>(out - buffer);
}

char* TDWTimestamp::ToCharArray(uint16_t precision, bool keepZeroFraction) const
{
    char buffer[32];
    const size_t length = ToCharArray(buffer, precision, keepZeroFraction);
    char* copy = new char[length + 1];
    std::memcpy(copy, buffer, length + 1);
    return copy;
}

std::string TDWTimestamp::ToMessageText() const
{
    std::string text = GetDate().ToMessageText() + " " + GetTime().ToMessageText();
    char part[12];
    text.append(part, TDWTime::AppendFractionString(fraction, 9, part, sizeof(part), false));
    return text;
}

bool TDWTimestamp::operator==(const TDWTimestamp& other) const
{
    return GetDate() == other.GetDate() && GetTime() == other.GetTime();
}

bool TDWTimestamp::operator!=(const TDWTimestamp& other) const
{
    return !(*this == other);
}

bool TDWTimestamp::operator<(const TDWTimestamp& other) const
{
    if (GetDate() != other.GetDate())
    {
        return GetDate() < other.GetDate();
    }
    return GetTime() < other.GetTime();
}

bool TDWTimestamp::operator<=(const TDWTimestamp& other) const
{
    return !(other < *this);
}

bool TDWTimestamp::operator>(const TDWTimestamp& other) const
{
    return other < *this;
}

bool TDWTimestamp::operator>=(const TDWTimestamp& other) const
{
    return !(*this < other);
}

double TDWTimestamp::operator-(const TDWTimestamp& other) const
{
    return TDWDate(year, month, day) - TDWDate(other.year, other.month, other.day);
}

TDWTimestamp TDWTimestamp::Combine(const TDWDate& date, const TDWTime& time) const
{
    return TDWTimestamp(date.year, date.month, date.day, time.hour, time.minute, time.second, time.fraction);
}

TDWTimestamp TDWTimestamp::operator+(int64_t days) const
{
    const TDWDate date = GetDate() + days;
    TDWTimestamp result(*this);
    result.year = date.year;
    result.month = date.month;
    result.day = date.day;
    return result;
}

TDWTimestamp TDWTimestamp::operator-(int64_t days) const
{
    const TDWDate date = GetDate() - days;
    TDWTimestamp result(*this);
    result.year = date.year;
    result.month = date.month;
    result.day = date.day;
    return result;
}

TDWTimestamp& TDWTimestamp::operator-()
{
    year = static_cast<int16_t>(-static_cast<int>(year));
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_TIMESTAMP_VALUE, ToMessageText());
    }
    return *this;
}

void TDWTimestamp::CheckOperand() const
{
    if (!IsValid())
    {
        ThrowTypedValueError(KL_ERR_INVALID_TIMESTAMP_VALUE, ToMessageText());
    }
}

TDWTimestamp TDWTimestamp::AddMonths(int64_t months) const
{
    CheckOperand();
    return Combine(GetDate().AddMonths(months), GetTime());
}

TDWTimestamp TDWTimestamp::SubtractMonths(int64_t months) const
{
    CheckOperand();
    return Combine(GetDate().SubtractMonths(months), GetTime());
}

TDWTimestamp TDWTimestamp::AddDays(int64_t days) const
{
    CheckOperand();
    return Combine(GetDate() + days, GetTime());
}

TDWTimestamp TDWTimestamp::SubtractDays(int64_t days) const
{
    CheckOperand();
    return Combine(GetDate() - days, GetTime());
}

TDWTimestamp TDWTimestamp::AddSeconds(int64_t seconds, uint32_t in_fraction) const
{
    CheckOperand();
    int64_t dayCarry = 0;
    const TDWTime time = GetTime().AddSeconds(seconds, in_fraction, dayCarry);
    return Combine(GetDate() + dayCarry, time);
}

TDWTimestamp TDWTimestamp::SubtractSeconds(int64_t seconds, uint32_t in_fraction) const
{
    CheckOperand();
    int64_t dayCarry = 0;
    const TDWTime time = GetTime().SubtractSeconds(seconds, in_fraction, dayCarry);
    return Combine(GetDate() + dayCarry, time);
}

unsigned long long TDWTimestamp::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 16, seed);
}

} // namespace Support
} // namespace Kelvra
