#include "support/types/TDWYearMonthInterval.h"

#include <cstddef>
#include <type_traits>

namespace Kelvra {
namespace Support {

// The hash reads the record as it is stored: fields, then the sign byte.
static_assert(offsetof(TDWYearMonthInterval, isNegative) == 8, "fields then sign");

const IntervalImpl::Shape TDWYearMonthInterval::SHAPE = {2, false, {'-'}, {0U, 12U}, {12ULL, 1ULL}, KL_ERR_INVALID_YEARMONTH_INTERVAL_VALUE};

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

bool TDWYearMonthInterval::Validate(uint32_t year, uint32_t month)
{
    return year <= IntervalImpl::LEADING_FIELD_MAX && month < 12U;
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
