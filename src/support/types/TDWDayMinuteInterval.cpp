/*
 * Holds a days, hours and minutes interval and describes it to the shared interval code. Direct
 * field input passes through CheckFields with SHAPE, and text goes through the inherited Set after
 * the record has been zeroed. ToValue and FromValue mirror each other index by index, which lets
 * generic code work without knowing the named fields.
 */
#include "support/types/TDWDayMinuteInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWDayMinuteInterval, isNegative) == 12, "fields then sign");

// Weights count minutes, the smallest field: '1 02:03' is 1440 + 2 * 60 + 3 = 1563.
const IntervalImpl::Shape TDWDayMinuteInterval::SHAPE = {3, false, {' ', ':'}, {0U, 24U, 60U}, {1440ULL, 60ULL, 1ULL}, KL_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE};

TDWDayMinuteInterval::TDWDayMinuteInterval() : day(0), hour(0), minute(0), isNegative(false)
{
}

TDWDayMinuteInterval::TDWDayMinuteInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, bool negative) : day(in_day), hour(in_hour), minute(in_minute), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    // The check can change only the local Value, so the sign has to be fetched from it.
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
    // The named string keeps the converted bytes alive while Set reads them through a bare
    // pointer.
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, throwOnError);
}

bool TDWDayMinuteInterval::Validate(uint32_t day, uint32_t hour, uint32_t minute)
{
    // These bounds repeat those in SHAPE; 23:59 passes, while hour 24 or minute 60 does not.
    return day <= IntervalImpl::LEADING_FIELD_MAX && hour < 24U && minute < 60U;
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
