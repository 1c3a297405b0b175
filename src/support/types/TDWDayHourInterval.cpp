#include "support/types/TDWDayHourInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWDayHourInterval, isNegative) == 8, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {2, false, {' '}, {0U, 24U}, {24ULL, 1ULL}, KL_ERR_INVALID_DAYHOUR_INTERVAL_VALUE};
}

TDWDayHourInterval::TDWDayHourInterval() : day(0), hour(0), isNegative(false)
{
}

TDWDayHourInterval::TDWDayHourInterval(uint32_t in_day, uint32_t in_hour, bool negative) : day(in_day), hour(in_hour), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWDayHourInterval::TDWDayHourInterval(const char* text, bool throwOnError) : TDWDayHourInterval()
{
    Set(text, throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const char* text, size_t length, bool throwOnError) : TDWDayHourInterval()
{
    Set(text, length, throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const std::string& text, bool throwOnError) : TDWDayHourInterval()
{
    Set(text, throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const kelvra_wstring& text, bool throwOnError) : TDWDayHourInterval()
{
    Set(text, throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError) : TDWDayHourInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, throwOnError);
}

void TDWDayHourInterval::Set(const char* text, size_t length, int64_t leadingPrecision, bool throwOnError)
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

void TDWDayHourInterval::Set(const char* text, size_t length, bool throwOnError)
{
    Set(text, length, 9, throwOnError);
}

void TDWDayHourInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWDayHourInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWDayHourInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWDayHourInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWDayHourInterval::Validate(uint32_t day, uint32_t hour)
{
    return day <= IntervalImpl::LEADING_FIELD_MAX && hour < 24U;
}

void TDWDayHourInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWDayHourInterval::ToString() const
{
    return IntervalImpl::Print(SHAPE, ToValue(), 0);
}

bool TDWDayHourInterval::operator==(const TDWDayHourInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWDayHourInterval::operator!=(const TDWDayHourInterval& other) const
{
    return !(*this == other);
}

bool TDWDayHourInterval::operator<(const TDWDayHourInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWDayHourInterval::operator<=(const TDWDayHourInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWDayHourInterval::operator>(const TDWDayHourInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWDayHourInterval::operator>=(const TDWDayHourInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWDayHourInterval& TDWDayHourInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWDayHourInterval TDWDayHourInterval::operator+(const TDWDayHourInterval& other) const
{
    TDWDayHourInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), 0));
    return result;
}

TDWDayHourInterval TDWDayHourInterval::operator-(const TDWDayHourInterval& other) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWDayHourInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, 0));
    return result;
}

TDWDayHourInterval& TDWDayHourInterval::operator+=(const TDWDayHourInterval& other)
{
    FromValue(IntervalImpl::AddInPlace(SHAPE, ToValue(), other.ToValue()));
    return *this;
}

template <typename Factor>
TDWDayHourInterval TDWDayHourInterval::operator*(const Factor& factor) const
{
    TDWDayHourInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, 0));
    return result;
}

template <typename Factor>
TDWDayHourInterval TDWDayHourInterval::operator/(const Factor& factor) const
{
    TDWDayHourInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, 0));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWDayHourInterval TDWDayHourInterval::operator*<Factor>(const Factor&) const;            \
    template TDWDayHourInterval TDWDayHourInterval::operator/<Factor>(const Factor&) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWDayHourInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 9, seed);
}

IntervalImpl::Value TDWDayHourInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->day;
    out.fields[1] = this->hour;
    out.isNegative = isNegative;
    return out;
}

void TDWDayHourInterval::FromValue(const IntervalImpl::Value& in)
{
    this->day = static_cast<uint32_t>(in.fields[0]);
    this->hour = static_cast<uint32_t>(in.fields[1]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
