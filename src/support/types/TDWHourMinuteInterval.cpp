#include "support/types/TDWHourMinuteInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWHourMinuteInterval, isNegative) == 8, "fields then sign");

const IntervalImpl::Shape TDWHourMinuteInterval::SHAPE = {2, false, {':'}, {0U, 60U}, {60ULL, 1ULL}, KL_ERR_INVALID_HOURMINUTE_INTERVAL_VALUE};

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

bool TDWHourMinuteInterval::Validate(uint32_t hour, uint32_t minute)
{
    return hour <= IntervalImpl::LEADING_FIELD_MAX && minute < 60U;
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
