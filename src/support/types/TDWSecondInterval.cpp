#include "support/types/TDWSecondInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWSecondInterval, isNegative) == 8, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {1, true, {'\0'}, {0U}, {1ULL}, KL_ERR_INVALID_SECOND_INTERVAL_VALUE};
}

TDWSecondInterval::TDWSecondInterval() : second(0), fraction(0), isNegative(false)
{
}

TDWSecondInterval::TDWSecondInterval(uint32_t in_second, uint32_t in_fraction, bool negative) : second(in_second), fraction(in_fraction), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWSecondInterval::TDWSecondInterval(const char* text, bool throwOnError) : TDWSecondInterval()
{
    Set(text, throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const char* text, size_t length, bool throwOnError) : TDWSecondInterval()
{
    Set(text, length, throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const std::string& text, bool throwOnError) : TDWSecondInterval()
{
    Set(text, throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const kelvra_wstring& text, bool throwOnError) : TDWSecondInterval()
{
    Set(text, throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const kelvra_wstring& text, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
    : TDWSecondInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, fractionalPrecision, throwOnError);
}

void TDWSecondInterval::Set(const char* text, size_t length, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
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

void TDWSecondInterval::Set(const char* text, size_t length, bool throwOnError)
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

void TDWSecondInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWSecondInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWSecondInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWSecondInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWSecondInterval::Validate(uint32_t second, uint32_t fraction)
{
    return second <= IntervalImpl::LEADING_FIELD_MAX && fraction < 1000000000U;
}

void TDWSecondInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWSecondInterval::ToString(uint16_t precision) const
{
    return IntervalImpl::Print(SHAPE, ToValue(), precision);
}

std::string TDWSecondInterval::ToString() const
{
    const IntervalImpl::Value value = ToValue();
    return IntervalImpl::Print(SHAPE, value, IntervalImpl::FractionDigits(SHAPE, value));
}

bool TDWSecondInterval::operator==(const TDWSecondInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWSecondInterval::operator!=(const TDWSecondInterval& other) const
{
    return !(*this == other);
}

bool TDWSecondInterval::operator<(const TDWSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWSecondInterval::operator<=(const TDWSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWSecondInterval::operator>(const TDWSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWSecondInterval::operator>=(const TDWSecondInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWSecondInterval& TDWSecondInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWSecondInterval TDWSecondInterval::Add(const TDWSecondInterval& other, int16_t precision) const
{
    TDWSecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), precision));
    return result;
}

TDWSecondInterval TDWSecondInterval::Subtract(const TDWSecondInterval& other, int16_t precision) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWSecondInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, precision));
    return result;
}

template <typename Factor>
TDWSecondInterval TDWSecondInterval::Multiply(const Factor& factor, int16_t precision) const
{
    TDWSecondInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, precision));
    return result;
}

template <typename Factor>
TDWSecondInterval TDWSecondInterval::Divide(const Factor& factor, int16_t precision) const
{
    TDWSecondInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, precision));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWSecondInterval TDWSecondInterval::Multiply<Factor>(const Factor&, int16_t) const;    \
    template TDWSecondInterval TDWSecondInterval::Divide<Factor>(const Factor&, int16_t) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWSecondInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 9, seed);
}

IntervalImpl::Value TDWSecondInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->second;
    out.fields[1] = fraction;
    out.isNegative = isNegative;
    return out;
}

void TDWSecondInterval::FromValue(const IntervalImpl::Value& in)
{
    this->second = static_cast<uint32_t>(in.fields[0]);
    fraction = static_cast<uint32_t>(in.fields[1]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
