/*
 * Holds a days-and-hours interval and ties it to the shared interval code. The field constructor
 * checks its input against SHAPE, while the text constructors start from zero and hand over to the
 * inherited Set. ToValue and FromValue convert between the record and the generic Value, so both
 * have to keep the field order that SHAPE describes.
 */
#include "support/types/TDWDayHourInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWDayHourInterval, isNegative) == 8, "fields then sign");

// The lists run in field order. The weights count hours, so '3 05' stands for 3 * 24 + 5 = 77 of
// them.
const IntervalImpl::Shape TDWDayHourInterval::SHAPE = {2, false, {' '}, {0U, 24U}, {24ULL, 1ULL}, KL_ERR_INVALID_DAYHOUR_INTERVAL_VALUE};

TDWDayHourInterval::TDWDayHourInterval() : day(0), hour(0), isNegative(false)
{
}

TDWDayHourInterval::TDWDayHourInterval(uint32_t in_day, uint32_t in_hour, bool negative) : day(in_day), hour(in_hour), isNegative(negative)
{
    IntervalImpl::Value value = ToValue();
    IntervalImpl::CheckFields(SHAPE, value);
    // Copied back because the check works on a separate Value: this is how a negative zero loses
    // its flag.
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

bool TDWDayHourInterval::Validate(uint32_t day, uint32_t hour)
{
    // The leading field has its own limit, and 24 repeats the bound in SHAPE, so change both
    // together.
    return day <= IntervalImpl::LEADING_FIELD_MAX && hour < 24U;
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
