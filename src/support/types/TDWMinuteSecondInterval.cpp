/*
 * Lets the shared interval code work on a record of minutes, seconds and a fraction. SHAPE
 * describes the fields, while ToValue and FromValue carry them to and from the generic
 * IntervalImpl::Value, so all three must agree on the slot order. Text constructors start from
 * zero and hand over to Set; the field constructor checks its arguments through IntervalImpl.
 */
#include "support/types/TDWMinuteSecondInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWMinuteSecondInterval, isNegative) == 12, "fields then sign");

// Two whole fields and a fraction, with ':' between the fields. The weights are in seconds, so
// 2:05 counts as 2 * 60 + 5 = 125.
const IntervalImpl::Shape TDWMinuteSecondInterval::SHAPE = {2, true, {':'}, {0U, 60U}, {60ULL, 1ULL}, KL_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE};

TDWMinuteSecondInterval::TDWMinuteSecondInterval() : minute(0), second(0), fraction(0), isNegative(false)
{
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(uint32_t in_minute, uint32_t in_second, uint32_t in_fraction, bool negative) : minute(in_minute), second(in_second), fraction(in_fraction), isNegative(negative)
{
    // Has to follow the member initialisers, because ToValue reads them. Only the sign is copied
    // back: (0, 0, 0, true) ends up not negative.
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

// Seconds stop at 59, and the fraction is tested against nine digits whatever precision the value
// is used with.
bool TDWMinuteSecondInterval::Validate(uint32_t minute, uint32_t second, uint32_t fraction)
{
    return minute <= IntervalImpl::LEADING_FIELD_MAX && second < 60U && fraction < 1000000000U;
}

IntervalImpl::Value TDWMinuteSecondInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->minute;
    out.fields[1] = this->second;
    // The fraction takes the slot after the whole fields, here index 2.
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
