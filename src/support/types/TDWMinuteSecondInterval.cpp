#include "support/types/TDWMinuteSecondInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWMinuteSecondInterval, isNegative) == 12, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {2, true, {':'}, {0U, 60U}, {60ULL, 1ULL}, KL_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE};
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval() : minute(0), second(0), fraction(0), isNegative(false)
{
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(uint32_t in_minute, uint32_t in_second, uint32_t in_fraction, bool negative) : minute(in_minute), second(in_second), fraction(in_fraction), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const char* text, bool throwOnError) : TDWMinuteSecondInterval()
{
    Set(text, throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const char* text, size_t length, bool throwOnError) : TDWMinuteSecondInterval()
{
    Set(text, length, throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const std::string& text, bool throwOnError) : TDWMinuteSecondInterval()
{
    Set(text, throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const kelvra_wstring& text, bool throwOnError) : TDWMinuteSecondInterval()
{
    Set(text, throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const kelvra_wstring& text, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
    : TDWMinuteSecondInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, fractionalPrecision, throwOnError);
}

void TDWMinuteSecondInterval::Set(const char* text, size_t length, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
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

void TDWMinuteSecondInterval::Set(const char* text, size_t length, bool throwOnError)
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

void TDWMinuteSecondInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWMinuteSecondInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWMinuteSecondInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWMinuteSecondInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWMinuteSecondInterval::Validate(uint32_t minute, uint32_t second, uint32_t fraction)
{
    return minute <= IntervalImpl::LEADING_FIELD_MAX && second < 60U && fraction < 1000000000U;
}

void TDWMinuteSecondInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWMinuteSecondInterval::ToString(uint16_t precision) const
{
    return IntervalImpl::Print(SHAPE, ToValue(), precision);
}

std::string TDWMinuteSecondInterval::ToString() const
{
    const IntervalImpl::Value value = ToValue();
    return IntervalImpl::Print(SHAPE, value, IntervalImpl::FractionDigits(SHAPE, value));
}

bool TDWMinuteSecondInterval::operator==(const TDWMinuteSecondInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWMinuteSecondInterval::operator!=(const TDWMinuteSecondInterval& other) const
{
    return !(*this == other);
}

bool TDWMinuteSecondInterval::operator<(const TDWMinuteSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWMinuteSecondInterval::operator<=(const TDWMinuteSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWMinuteSecondInterval::operator>(const TDWMinuteSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWMinuteSecondInterval::operator>=(const TDWMinuteSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWMinuteSecondInterval& TDWMinuteSecondInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Add(const TDWMinuteSecondInterval& other, int16_t precision) const
{
    TDWMinuteSecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), precision));
    return result;
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Subtract(const TDWMinuteSecondInterval& other, int16_t precision) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWMinuteSecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, precision));
    return result;
}

template <typename Factor>
TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply(const Factor& factor, int16_t precision) const
{
    TDWMinuteSecondInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, precision));
    return result;
}

template <typename Factor>
TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide(const Factor& factor, int16_t precision) const
{
    TDWMinuteSecondInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, precision));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWMinuteSecondInterval TDWMinuteSecondInterval::Multiply<Factor>(const Factor&, int16_t) const;    \
    template TDWMinuteSecondInterval TDWMinuteSecondInterval::Divide<Factor>(const Factor&, int16_t) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWMinuteSecondInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 13, seed);
}

IntervalImpl::Value TDWMinuteSecondInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->minute;
    out.fields[1] = this->second;
    out.fields[2] = fraction;
    out.isNegative = isNegative;
    return out;
}

void TDWMinuteSecondInterval::FromValue(const IntervalImpl::Value& in)
{
    this->minute = static_cast<uint32_t>(in.fields[0]);
    this->second = static_cast<uint32_t>(in.fields[1]);
    fraction = static_cast<uint32_t>(in.fields[2]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
