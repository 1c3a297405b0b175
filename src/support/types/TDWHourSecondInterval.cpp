#include "support/types/TDWHourSecondInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWHourSecondInterval, isNegative) == 16, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {3, true, {':', ':'}, {0U, 60U, 60U}, {3600ULL, 60ULL, 1ULL}, KL_ERR_INVALID_HOURSECOND_INTERVAL_VALUE};
}

TDWHourSecondInterval::TDWHourSecondInterval() : hour(0), minute(0), second(0), fraction(0), isNegative(false)
{
}

TDWHourSecondInterval::TDWHourSecondInterval(uint32_t in_hour, uint32_t in_minute, uint32_t in_second, uint32_t in_fraction, bool negative) : hour(in_hour), minute(in_minute), second(in_second), fraction(in_fraction), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWHourSecondInterval::TDWHourSecondInterval(const char* text, bool throwOnError) : TDWHourSecondInterval()
{
    Set(text, throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const char* text, size_t length, bool throwOnError) : TDWHourSecondInterval()
{
    Set(text, length, throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const std::string& text, bool throwOnError) : TDWHourSecondInterval()
{
    Set(text, throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const kelvra_wstring& text, bool throwOnError) : TDWHourSecondInterval()
{
    Set(text, throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const kelvra_wstring& text, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
    : TDWHourSecondInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, fractionalPrecision, throwOnError);
}

void TDWHourSecondInterval::Set(const char* text, size_t length, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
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

void TDWHourSecondInterval::Set(const char* text, size_t length, bool throwOnError)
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

void TDWHourSecondInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWHourSecondInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWHourSecondInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWHourSecondInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWHourSecondInterval::Validate(uint32_t hour, uint32_t minute, uint32_t second, uint32_t fraction)
{
    return hour <= IntervalImpl::LEADING_FIELD_MAX && minute < 60U && second < 60U && fraction < 1000000000U;
}

void TDWHourSecondInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWHourSecondInterval::ToString(int16_t precision) const
{
    return IntervalImpl::Print(SHAPE, ToValue(), precision);
}

std::string TDWHourSecondInterval::ToString() const
{
    const IntervalImpl::Value value = ToValue();
    return IntervalImpl::Print(SHAPE, value, IntervalImpl::FractionDigits(SHAPE, value));
}

bool TDWHourSecondInterval::operator==(const TDWHourSecondInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWHourSecondInterval::operator!=(const TDWHourSecondInterval& other) const
{
    return !(*this == other);
}

bool TDWHourSecondInterval::operator<(const TDWHourSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWHourSecondInterval::operator<=(const TDWHourSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWHourSecondInterval::operator>(const TDWHourSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWHourSecondInterval::operator>=(const TDWHourSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWHourSecondInterval& TDWHourSecondInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWHourSecondInterval TDWHourSecondInterval::Add(const TDWHourSecondInterval& other, int16_t precision) const
{
    TDWHourSecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), precision));
    return result;
}

TDWHourSecondInterval TDWHourSecondInterval::Subtract(const TDWHourSecondInterval& other, int16_t precision) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWHourSecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, precision));
    return result;
}

template <typename Factor>
TDWHourSecondInterval TDWHourSecondInterval::Multiply(const Factor& factor, int16_t precision) const
{
    TDWHourSecondInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, precision));
    return result;
}

template <typename Factor>
TDWHourSecondInterval TDWHourSecondInterval::Divide(const Factor& factor, int16_t precision) const
{
    TDWHourSecondInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, precision));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWHourSecondInterval TDWHourSecondInterval::Multiply<Factor>(const Factor&, int16_t) const;    \
    template TDWHourSecondInterval TDWHourSecondInterval::Divide<Factor>(const Factor&, int16_t) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWHourSecondInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 17, seed);
}

IntervalImpl::Value TDWHourSecondInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->hour;
    out.fields[1] = this->minute;
    out.fields[2] = this->second;
    out.fields[3] = fraction;
    out.isNegative = isNegative;
    return out;
}

void TDWHourSecondInterval::FromValue(const IntervalImpl::Value& in)
{
    this->hour = static_cast<uint32_t>(in.fields[0]);
    this->minute = static_cast<uint32_t>(in.fields[1]);
    this->second = static_cast<uint32_t>(in.fields[2]);
    fraction = static_cast<uint32_t>(in.fields[3]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
