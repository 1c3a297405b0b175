#include "support/types/TDWHourSecondInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWHourSecondInterval, isNegative) == 16, "fields then sign");

const IntervalImpl::Shape TDWHourSecondInterval::SHAPE = {3, true, {':', ':'}, {0U, 60U, 60U}, {3600ULL, 60ULL, 1ULL}, KL_ERR_INVALID_HOURSECOND_INTERVAL_VALUE};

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

bool TDWHourSecondInterval::Validate(uint32_t hour, uint32_t minute, uint32_t second, uint32_t fraction)
{
    return hour <= IntervalImpl::LEADING_FIELD_MAX && minute < 60U && second < 60U && fraction < 1000000000U;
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
