#include "support/types/TDWDaySecondInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWDaySecondInterval, isNegative) == 20, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {4, true, {' ', ':', ':'}, {0U, 24U, 60U, 60U}, {86400ULL, 3600ULL, 60ULL, 1ULL}, KL_ERR_INVALID_DAYSECOND_INTERVAL_VALUE};
}

TDWDaySecondInterval::TDWDaySecondInterval() : day(0), hour(0), minute(0), second(0), fraction(0), isNegative(false)
{
}

TDWDaySecondInterval::TDWDaySecondInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, uint32_t in_second, uint32_t in_fraction, bool negative) : day(in_day), hour(in_hour), minute(in_minute), second(in_second), fraction(in_fraction), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* text, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* text, size_t length, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, length, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const std::string& text, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const kelvra_wstring& text, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const kelvra_wstring& text, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
    : TDWDaySecondInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, fractionalPrecision, throwOnError);
}

void TDWDaySecondInterval::Set(const char* text, size_t length, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
{
    IntervalImpl::Value value = ToValue();
    try
    {
        IntervalImpl::Parse(SHAPE, text, length, true, leadingPrecision, fractionalPrecision, throwOnError, value);
    }
    catch (...)
    {
        FromValue(value);
        throw;
    }
    FromValue(value);
}

void TDWDaySecondInterval::Set(const char* text, size_t length, bool throwOnError)
{
    // Digits as typed would make '.05' and '.5' the same value: the fraction is
    // read as nanoseconds instead.
    IntervalImpl::Value value = ToValue();
    try
    {
        IntervalImpl::Parse(SHAPE, text, length, false, 0, 9, throwOnError, value);
    }
    catch (...)
    {
        FromValue(value);
        throw;
    }
    FromValue(value);
}

void TDWDaySecondInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWDaySecondInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWDaySecondInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWDaySecondInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWDaySecondInterval::Validate(uint32_t day, uint32_t hour, uint32_t minute, uint32_t second, uint32_t fraction)
{
    return day <= IntervalImpl::LEADING_FIELD_MAX && hour < 24U && minute < 60U && second < 60U && fraction < 1000000000U;
}

void TDWDaySecondInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWDaySecondInterval::ToString(uint16_t precision) const
{
    return IntervalImpl::Print(SHAPE, ToValue(), precision);
}

std::string TDWDaySecondInterval::ToString() const
{
    const IntervalImpl::Value value = ToValue();
    return IntervalImpl::Print(SHAPE, value, IntervalImpl::FractionDigits(SHAPE, value));
}

bool TDWDaySecondInterval::operator==(const TDWDaySecondInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWDaySecondInterval::operator!=(const TDWDaySecondInterval& other) const
{
    return !(*this == other);
}

bool TDWDaySecondInterval::operator<(const TDWDaySecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWDaySecondInterval::operator<=(const TDWDaySecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWDaySecondInterval::operator>(const TDWDaySecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWDaySecondInterval::operator>=(const TDWDaySecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWDaySecondInterval& TDWDaySecondInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWDaySecondInterval TDWDaySecondInterval::Add(const TDWDaySecondInterval& other, int16_t precision) const
{
    TDWDaySecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), precision));
    return result;
}

TDWDaySecondInterval TDWDaySecondInterval::Subtract(const TDWDaySecondInterval& other, int16_t precision) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWDaySecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, precision));
    return result;
}

template <typename Factor>
TDWDaySecondInterval TDWDaySecondInterval::Multiply(const Factor& factor, int16_t precision) const
{
    TDWDaySecondInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, precision));
    return result;
}

template <typename Factor>
TDWDaySecondInterval TDWDaySecondInterval::Divide(const Factor& factor, int16_t precision) const
{
    TDWDaySecondInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, precision));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWDaySecondInterval TDWDaySecondInterval::Multiply<Factor>(const Factor&, int16_t) const;    \
    template TDWDaySecondInterval TDWDaySecondInterval::Divide<Factor>(const Factor&, int16_t) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWDaySecondInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 21, seed);
}

IntervalImpl::Value TDWDaySecondInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->day;
    out.fields[1] = this->hour;
    out.fields[2] = this->minute;
    out.fields[3] = this->second;
    out.fields[4] = fraction;
    out.isNegative = isNegative;
    return out;
}

void TDWDaySecondInterval::FromValue(const IntervalImpl::Value& in)
{
    this->day = static_cast<uint32_t>(in.fields[0]);
    this->hour = static_cast<uint32_t>(in.fields[1]);
    this->minute = static_cast<uint32_t>(in.fields[2]);
    this->second = static_cast<uint32_t>(in.fields[3]);
    fraction = static_cast<uint32_t>(in.fields[4]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
