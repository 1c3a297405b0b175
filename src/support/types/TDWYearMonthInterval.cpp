#include "support/types/TDWYearMonthInterval.h"

#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWExactNumericType.h"

#include <cstddef>
#include <cstring>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWYearMonthInterval, isNegative) == 8, "fields then sign");

namespace
{
    const IntervalImpl::Shape SHAPE = {2, false, {'-'}, {0U, 12U}, {12ULL, 1ULL}, KL_ERR_INVALID_YEARMONTH_INTERVAL_VALUE};
}

TDWYearMonthInterval::TDWYearMonthInterval() : year(0), month(0), isNegative(false)
{
}

TDWYearMonthInterval::TDWYearMonthInterval(uint32_t in_year, uint32_t in_month, bool negative) : year(in_year), month(in_month), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    isNegative = value.isNegative;
}

TDWYearMonthInterval::TDWYearMonthInterval(const char* text, bool throwOnError) : TDWYearMonthInterval()
{
    Set(text, throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const char* text, size_t length, bool throwOnError) : TDWYearMonthInterval()
{
    Set(text, length, throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const std::string& text, bool throwOnError) : TDWYearMonthInterval()
{
    Set(text, throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const kelvra_wstring& text, bool throwOnError) : TDWYearMonthInterval()
{
    Set(text, throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError) : TDWYearMonthInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, throwOnError);
}

void TDWYearMonthInterval::Set(const char* text, size_t length, int64_t leadingPrecision, bool throwOnError)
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

void TDWYearMonthInterval::Set(const char* text, size_t length, bool throwOnError)
{
    Set(text, length, 9, throwOnError);
}

void TDWYearMonthInterval::Set(const char* text, bool throwOnError)
{
    Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
}

void TDWYearMonthInterval::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWYearMonthInterval::Set(const kelvra_wstring& text, bool throwOnError)
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

bool TDWYearMonthInterval::IsValid() const
{
    return IntervalImpl::IsInRange(SHAPE, ToValue());
}

bool TDWYearMonthInterval::Validate(uint32_t year, uint32_t month)
{
    return year <= IntervalImpl::LEADING_FIELD_MAX && month < 12U;
}

void TDWYearMonthInterval::SetToInvalidValue()
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::SetInvalid(SHAPE, value);
    FromValue(value);
}

std::string TDWYearMonthInterval::ToString() const
{
    return IntervalImpl::Print(SHAPE, ToValue(), 0);
}

bool TDWYearMonthInterval::operator==(const TDWYearMonthInterval& other) const
{
    return IntervalImpl::Equal(SHAPE, ToValue(), other.ToValue());
}

bool TDWYearMonthInterval::operator!=(const TDWYearMonthInterval& other) const
{
    return !(*this == other);
}

bool TDWYearMonthInterval::operator<(const TDWYearMonthInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) < 0;
}

bool TDWYearMonthInterval::operator<=(const TDWYearMonthInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) <= 0;
}

bool TDWYearMonthInterval::operator>(const TDWYearMonthInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) > 0;
}

bool TDWYearMonthInterval::operator>=(const TDWYearMonthInterval& other) const
{
    return IntervalImpl::Compare(SHAPE, ToValue(), other.ToValue()) >= 0;
}

TDWYearMonthInterval& TDWYearMonthInterval::operator-()
{
    isNegative = !isNegative;
    return *this;
}

TDWYearMonthInterval TDWYearMonthInterval::operator+(const TDWYearMonthInterval& other) const
{
    TDWYearMonthInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), other.ToValue(), 0));
    return result;
}

TDWYearMonthInterval TDWYearMonthInterval::operator-(const TDWYearMonthInterval& other) const
{
    IntervalImpl::Value flipped = other.ToValue();
    flipped.isNegative = !flipped.isNegative;
    TDWYearMonthInterval result;
    result.FromValue(IntervalImpl::Add(SHAPE, ToValue(), flipped, 0));
    return result;
}

TDWYearMonthInterval& TDWYearMonthInterval::operator+=(const TDWYearMonthInterval& other)
{
    FromValue(IntervalImpl::AddInPlace(SHAPE, ToValue(), other.ToValue()));
    return *this;
}

template <typename Factor>
TDWYearMonthInterval TDWYearMonthInterval::operator*(const Factor& factor) const
{
    TDWYearMonthInterval result;
    result.FromValue(IntervalImpl::MultiplyBy(SHAPE, ToValue(), factor, 0));
    return result;
}

template <typename Factor>
TDWYearMonthInterval TDWYearMonthInterval::operator/(const Factor& factor) const
{
    TDWYearMonthInterval result;
    result.FromValue(IntervalImpl::DivideBy(SHAPE, ToValue(), factor, 0));
    return result;
}

#define KELVRA_INSTANTIATE(Factor)                                                              \
    template TDWYearMonthInterval TDWYearMonthInterval::operator*<Factor>(const Factor&) const;            \
    template TDWYearMonthInterval TDWYearMonthInterval::operator/<Factor>(const Factor&) const;
KELVRA_INTERVAL_FACTOR_TYPES(KELVRA_INSTANTIATE)
#undef KELVRA_INSTANTIATE

unsigned long long TDWYearMonthInterval::Hash(const void* bytes, unsigned int seed) const
{
    return MurmurHashUtility::Hash(bytes, 9, seed);
}

IntervalImpl::Value TDWYearMonthInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->year;
    out.fields[1] = this->month;
    out.isNegative = isNegative;
    return out;
}

void TDWYearMonthInterval::FromValue(const IntervalImpl::Value& in)
{
    this->year = static_cast<uint32_t>(in.fields[0]);
    this->month = static_cast<uint32_t>(in.fields[1]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
