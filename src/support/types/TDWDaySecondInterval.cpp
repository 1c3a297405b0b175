/*
 * Holds a days-to-seconds interval with a fraction and converts it to and from the generic
 * interval Value. Field input is checked through SHAPE, and text input goes to one of the Set
 * overloads, with or without explicit precisions. The fraction travels in slot 4, after the four
 * fields that SHAPE counts, and its unit is not recorded with it.
 */
#include "support/types/TDWDaySecondInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWDaySecondInterval, isNegative) == 20, "fields then sign");

// Weights count whole seconds, so '1 02:03:04' is 86400 + 7200 + 180 + 4 = 93784. The fraction has
// no weight here; the true flag marks its presence.
const IntervalImpl::Shape TDWDaySecondInterval::SHAPE = {4, true, {' ', ':', ':'}, {0U, 24U, 60U, 60U}, {86400ULL, 3600ULL, 60ULL, 1ULL}, KL_ERR_INVALID_DAYSECOND_INTERVAL_VALUE};

TDWDaySecondInterval::TDWDaySecondInterval() : day(0), hour(0), minute(0), second(0), fraction(0), isNegative(false)
{
}

TDWDaySecondInterval::TDWDaySecondInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute, uint32_t in_second, uint32_t in_fraction, bool negative) : day(in_day), hour(in_hour), minute(in_minute), second(in_second), fraction(in_fraction), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    // Only the sign is taken back from the checked copy; the other fields stay as given.
    isNegative = value.isNegative;
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* text, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* text, size_t length, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, length, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const std::string& text, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const kelvra_wstring& text, bool throwOnError) : TDWDaySecondInterval()
{
    Set(text, throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const kelvra_wstring& text, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
    : TDWDaySecondInterval()
{
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, fractionalPrecision, throwOnError);
}

bool TDWDaySecondInterval::Validate(uint32_t day, uint32_t hour, uint32_t minute, uint32_t second, uint32_t fraction)
{
    // The fraction limit is the one for nine digits. With precision 6 a full second is already
    // 1,000,000, which this test still accepts, as it is not told the precision.
    return day <= IntervalImpl::LEADING_FIELD_MAX && hour < 24U && minute < 60U && second < 60U && fraction < 1000000000U;
}

IntervalImpl::Value TDWDaySecondInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->day;
    out.fields[1] = this->hour;
    out.fields[2] = this->minute;
    out.fields[3] = this->second;
    // Slot 4 must match the slot FromValue reads, or fractions would be lost in a round trip.
    out.fields[4] = fraction;
    out.isNegative = isNegative;
    return out;
}

void TDWDaySecondInterval::FromValue(const IntervalImpl::Value& in)
{
    this->day = static_cast<uint32_t>(in.fields[0]);
    this->hour = static_cast<uint32_t>(in.fields[1]);
    this->minute = static_cast<uint32_t>(in.fields[2]);
    this->second = static_cast<uint32_t>(in.fields[3]);
    fraction = static_cast<uint32_t>(in.fields[4]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
