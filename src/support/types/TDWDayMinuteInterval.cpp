#include "support/types/TDWDayMinuteInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWDayMinuteInterval, isNegative) == 12, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {3, false, {' ', ':'}, {0U, 24U, 60U}, {1440ULL, 60ULL, 1ULL}, KL_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE};
}

TDWDayMinuteInterval::TDWDayMinuteInterval() : day(0), hour(0), minute(0), isNegative(false)
{
}

TDWDayMinuteInterval::TDWDayMinuteInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, bool negative) : day(in_day), hour(in_hour), minute(in_minute), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const char* text, bool throwOnError) : TDWDayMinuteInterval()
{
    Set(text, throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const char* text, size_t length, bool throwOnError) : TDWDayMinuteInterval()
{
    Set(text, length, throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const std::string& text, bool throwOnError) : TDWDayMinuteInterval()
{
    Set(text, throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const kelvra_wstring& text, bool throwOnError) : TDWDayMinuteInterval()
{
    Set(text, throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError) : TDWDayMinuteInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, throwOnError);
}

void TDWDayMinuteInterval::Set(const char* text, size_t length, int64_t leadingPrecision, bool throwOnError)
{
    IntervalImpl::Value value = ToValue();
    try
    {
        IntervalImpl::Parse(SHAPE, text, length, true, leadingPrecision, 0, throwOnError, value);
    }
    catch (...)
    {
        FromValue(value);
        throw;
    }
    FromValue(value);
}

void TDWDayMinuteInterval::Set(const char* text, size_t length, bool throwOnError)
{
    Set(text, length, 9, throwOnError);
}

void TDWDayMinuteInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWDayMinuteInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWDayMinuteInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWDayMinuteInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWDayMinuteInterval::Validate(uint32_t day, uint32_t hour, uint32_t minute)
{
    return day <= IntervalImpl::LEADING_FIELD_MAX && hour < 24U && minute < 60U;
}

void TDWDayMinuteInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWDayMinuteInterval::ToString() const
{
    return IntervalImpl::Print(SHAPE, ToValue(), 0);
}

bool TDWDayMinuteInterval::operator==(const TDWDayMinuteInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWDayMinuteInterval::operator!=(const TDWDayMinuteInterval& other) const
{
    return !(*this == other);
}

bool TDWDayMinuteInterval::operator<(const TDWDayMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWDayMinuteInterval::operator<=(const TDWDayMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWDayMinuteInterval::operator>(const TDWDayMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWDayMinuteInterval::operator>=(const TDWDayMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWDayMinuteInterval& TDWDayMinuteInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator+(const TDWDayMinuteInterval& other) const
{
    TDWDayMinuteInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), 0));
    return result;
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator-(const TDWDayMinuteInterval& other) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWDayMinuteInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, 0));
    return result;
}

TDWDayMinuteInterval& TDWDayMinuteInterval::operator+=(const TDWDayMinuteInterval& other)
{
    FromValue(IntervalImpl::AddInPlace(SHAPE, ToValue(), other.ToValue()));
    return *this;
}

template <typename Factor>
TDWDayMinuteInterval TDWDayMinuteInterval::operator*(const Factor& factor) const
{
    TDWDayMinuteInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, 0));
    return result;
}

template <typename Factor>
TDWDayMinuteInterval TDWDayMinuteInterval::operator/(const Factor& factor) const
{
    TDWDayMinuteInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, 0));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWDayMinuteInterval TDWDayMinuteInterval::operator*<Factor>(const Factor&) const;            \
    template TDWDayMinuteInterval TDWDayMinuteInterval::operator/<Factor>(const Factor&) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWDayMinuteInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 13, seed);
}

IntervalImpl::Value TDWDayMinuteInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->day;
    out.fields[1] = this->hour;
    out.fields[2] = this->minute;
    out.isNegative = isNegative;
    return out;
}

void TDWDayMinuteInterval::FromValue(const IntervalImpl::Value& in)
{
    this->day = static_cast<uint32_t>(in.fields[0]);
    this->hour = static_cast<uint32_t>(in.fields[1]);
    this->minute = static_cast<uint32_t>(in.fields[2]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
