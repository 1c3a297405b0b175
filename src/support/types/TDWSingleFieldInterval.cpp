/*
 * Lets the shared interval code work on a record that is one count and a sign. Parsing, arithmetic
 * and comparison come from the base templates, which reach the count through slot 0 of an
 * IntervalImpl::Value. The unit is not known here, so nothing converts between units.
 */
#include "support/types/TDWSingleFieldInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWSingleFieldInterval, isNegative) == 4, "fields then sign");

// No fraction, which makes the plain Set check the leading field against precision 9. The weight
// of 1 means totals are the count itself.
const IntervalImpl::Shape TDWSingleFieldInterval::SHAPE = {1, false, {'\0'}, {0U}, {1ULL}, KL_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE};

TDWSingleFieldInterval::TDWSingleFieldInterval() : value(0), isNegative(false)
{
}

TDWSingleFieldInterval::TDWSingleFieldInterval(uint32_t in_value, bool negative) : value(in_value), isNegative(negative)
{
    // From here on `value` names this local and hides the member of the same name, so the sign
    // below is read from the checked copy.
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

// Looks at the magnitude only; the sign is held apart and cannot make a count invalid.
bool TDWSingleFieldInterval::Validate(uint32_t value)
{
    return value <= IntervalImpl::LEADING_FIELD_MAX;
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
    // An invalid count of 4,294,967,295 still fits the 32-bit field, so it survives the trip
    // through Value.
    this->value = static_cast<uint32_t>(in.fields[0]);
    isNegative = in.isNegative;
}

} // namespace Support
} // namespace Kelvra
