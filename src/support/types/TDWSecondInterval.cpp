/*
 * Lets the shared interval code work on a record of seconds and a fraction. The inherited Set,
 * arithmetic and comparisons see the record only through SHAPE, ToValue and FromValue, so a change
 * to the fields has to reach all three. Text constructors delegate to the zero constructor first,
 * since parsing begins from the record's current fields.
 */
#include "support/types/TDWSecondInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWSecondInterval, isNegative) == 8, "fields then sign");

// Seconds are the leading field here, so they have no bound of 60: 75 seconds stay 75 and are not
// carried into minutes.
const IntervalImpl::Shape TDWSecondInterval::SHAPE = {1, true, {'\0'}, {0U}, {1ULL}, KL_ERR_INVALID_SECOND_INTERVAL_VALUE};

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
    // Set receives a bare pointer and length, so the converted string is kept in a local that
    // outlives the call.
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), leadingPrecision, fractionalPrecision, throwOnError);
}

bool TDWSecondInterval::Validate(uint32_t second, uint32_t fraction)
{
    return second <= IntervalImpl::LEADING_FIELD_MAX && fraction < 1000000000U;
}

IntervalImpl::Value TDWSecondInterval::ToValue() const
{
    IntervalImpl::Value out;
    out.fields[0] = this->second;
    // With a single whole field the fraction moves up to slot 1; FromValue reads it back from
    // there.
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
