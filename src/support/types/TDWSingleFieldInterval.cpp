#include "support/types/TDWSingleFieldInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWSingleFieldInterval, isNegative) == 4, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {1, false, {'\0'}, {0U}, {1ULL}, KL_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE};
}

TDWSingleFieldInterval::TDWSingleFieldInterval() : value(0), isNegative(false)
{
}

TDWSingleFieldInterval::TDWSingleFieldInterval(uint32_t in_value, bool negative) : value(in_value), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const char* text, bool throwOnError) : TDWSingleFieldInterval()
{
    Set(text, throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const char* text, size_t length, bool throwOnError) : TDWSingleFieldInterval()
{
    Set(text, length, throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const std::string& text, bool throwOnError) : TDWSingleFieldInterval()
{
    Set(text, throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const kelvra_wstring& text, bool throwOnError) : TDWSingleFieldInterval()
{
    Set(text, throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError) : TDWSingleFieldInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, throwOnError);
}

void TDWSingleFieldInterval::Set(const char* text, size_t length, int64_t leadingPrecision, bool throwOnError)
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

void TDWSingleFieldInterval::Set(const char* text, size_t length, bool throwOnError)
{
    Set(text, length, 9, throwOnError);
}

void TDWSingleFieldInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWSingleFieldInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWSingleFieldInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWSingleFieldInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWSingleFieldInterval::Validate(uint32_t value)
{
    return value <= IntervalImpl::LEADING_FIELD_MAX;
}

void TDWSingleFieldInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWSingleFieldInterval::ToString() const
{
    return IntervalImpl::Print(SHAPE, ToValue(), 0);
}

bool TDWSingleFieldInterval::operator==(const TDWSingleFieldInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWSingleFieldInterval::operator!=(const TDWSingleFieldInterval& other) const
{
    return !(*this == other);
}

bool TDWSingleFieldInterval::operator<(const TDWSingleFieldInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWSingleFieldInterval::operator<=(const TDWSingleFieldInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWSingleFieldInterval::operator>(const TDWSingleFieldInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWSingleFieldInterval::operator>=(const TDWSingleFieldInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWSingleFieldInterval& TDWSingleFieldInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator+(const TDWSingleFieldInterval& other) const
{
    TDWSingleFieldInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), 0));
    return result;
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator-(const TDWSingleFieldInterval& other) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWSingleFieldInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, 0));
    return result;
}

TDWSingleFieldInterval& TDWSingleFieldInterval::operator+=(const TDWSingleFieldInterval& other)
{
    FromValue(IntervalImpl::AddInPlace(SHAPE, ToValue(), other.ToValue()));
    return *this;
}

template <typename Factor>
TDWSingleFieldInterval TDWSingleFieldInterval::operator*(const Factor& factor) const
{
    TDWSingleFieldInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, 0));
    return result;
}

template <typename Factor>
TDWSingleFieldInterval TDWSingleFieldInterval::operator/(const Factor& factor) const
{
    TDWSingleFieldInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, 0));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWSingleFieldInterval TDWSingleFieldInterval::operator*<Factor>(const Factor&) const;            \
    template TDWSingleFieldInterval TDWSingleFieldInterval::operator/<Factor>(const Factor&) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWSingleFieldInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 5, seed);
}

IntervalImpl::Value TDWSingleFieldInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->value;
    out.isNegative = isNegative;
    return out;
}

void TDWSingleFieldInterval::FromValue(const IntervalImpl::Value& in)
{
    this->value = static_cast<uint32_t>(in.fields[0]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
