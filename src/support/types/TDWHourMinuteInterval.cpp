#include "support/types/TDWHourMinuteInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWHourMinuteInterval, isNegative) == 8, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {2, false, {':'}, {0U, 60U}, {60ULL, 1ULL}, KL_ERR_INVALID_HOURMINUTE_INTERVAL_VALUE};
}

TDWHourMinuteInterval::TDWHourMinuteInterval() : hour(0), minute(0), isNegative(false)
{
}

TDWHourMinuteInterval::TDWHourMinuteInterval(uint32_t in_hour, uint32_t in_minute, bool negative) : hour(in_hour), minute(in_minute), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const char* text, bool throwOnError) : TDWHourMinuteInterval()
{
    Set(text, throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const char* text, size_t length, bool throwOnError) : TDWHourMinuteInterval()
{
    Set(text, length, throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const std::string& text, bool throwOnError) : TDWHourMinuteInterval()
{
    Set(text, throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const kelvra_wstring& text, bool throwOnError) : TDWHourMinuteInterval()
{
    Set(text, throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError) : TDWHourMinuteInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, throwOnError);
}

void TDWHourMinuteInterval::Set(const char* text, size_t length, int64_t leadingPrecision, bool throwOnError)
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

void TDWHourMinuteInterval::Set(const char* text, size_t length, bool throwOnError)
{
    Set(text, length, 9, throwOnError);
}

void TDWHourMinuteInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWHourMinuteInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWHourMinuteInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWHourMinuteInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWHourMinuteInterval::Validate(uint32_t hour, uint32_t minute)
{
    return hour <= IntervalImpl::LEADING_FIELD_MAX && minute < 60U;
}

void TDWHourMinuteInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWHourMinuteInterval::ToString() const
{
    return IntervalImpl::Print(SHAPE, ToValue(), 0);
}

bool TDWHourMinuteInterval::operator==(const TDWHourMinuteInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWHourMinuteInterval::operator!=(const TDWHourMinuteInterval& other) const
{
    return !(*this == other);
}

bool TDWHourMinuteInterval::operator<(const TDWHourMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWHourMinuteInterval::operator<=(const TDWHourMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWHourMinuteInterval::operator>(const TDWHourMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWHourMinuteInterval::operator>=(const TDWHourMinuteInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWHourMinuteInterval& TDWHourMinuteInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator+(const TDWHourMinuteInterval& other) const
{
    TDWHourMinuteInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), 0));
    return result;
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator-(const TDWHourMinuteInterval& other) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWHourMinuteInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, 0));
    return result;
}

TDWHourMinuteInterval& TDWHourMinuteInterval::operator+=(const TDWHourMinuteInterval& other)
{
    FromValue(IntervalImpl::AddInPlace(SHAPE, ToValue(), other.ToValue()));
    return *this;
}

template <typename Factor>
TDWHourMinuteInterval TDWHourMinuteInterval::operator*(const Factor& factor) const
{
    TDWHourMinuteInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, 0));
    return result;
}

template <typename Factor>
TDWHourMinuteInterval TDWHourMinuteInterval::operator/(const Factor& factor) const
{
    TDWHourMinuteInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, 0));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWHourMinuteInterval TDWHourMinuteInterval::operator*<Factor>(const Factor&) const;            \
    template TDWHourMinuteInterval TDWHourMinuteInterval::operator/<Factor>(const Factor&) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWHourMinuteInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 9, seed);
}

IntervalImpl::Value TDWHourMinuteInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->hour;
    out.fields[1] = this->minute;
    out.isNegative = isNegative;
    return out;
}

void TDWHourMinuteInterval::FromValue(const IntervalImpl::Value& in)
{
    this->hour = static_cast<uint32_t>(in.fields[0]);
    this->minute = static_cast<uint32_t>(in.fields[1]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
