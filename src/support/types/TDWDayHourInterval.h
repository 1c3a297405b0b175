#ifndef KELVRA_SUPPORT_TYPES_TDWDAYHOURINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWDAYHOURINTERVAL_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWIntervalOperations.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// A DAY TO HOUR interval, printed 'D HH'.
/// A plain record: the fields hold magnitudes, leading field first, and the sign
/// applies to the whole value. The leading field is at most 999,999,999 in a valid
/// value; the fields below it keep their units' bounds.
class TDWDayHourInterval : public TDWWholeIntervalOperations<TDWDayHourInterval>
{
public:
    uint32_t day;
    uint32_t hour;
    /// True for a negative interval.
    bool isNegative;

    /// Zero.
    TDWDayHourInterval();

    /// Stores the fields; one out of range throws the invalid-value error with the
    /// value as printed. A zero never keeps the negative flag.
    TDWDayHourInterval(uint32_t day, uint32_t hour, bool negative);

    /// Start from zero and parse (leading precision 9, or the one given).
    TDWDayHourInterval(const char* text, bool throwOnError);
    TDWDayHourInterval(const char* text, size_t length, bool throwOnError);
    TDWDayHourInterval(const std::string& text, bool throwOnError);
    TDWDayHourInterval(const kelvra_wstring& text, bool throwOnError);
    TDWDayHourInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError);

    /// The same test on loose fields.
    static bool Validate(uint32_t day, uint32_t hour);

private:
    template <typename>
    friend class TDWIntervalOperations;
    template <typename>
    friend class TDWWholeIntervalOperations;

    static const IntervalImpl::Shape SHAPE;

    IntervalImpl::Value ToValue() const;
    void FromValue(const IntervalImpl::Value& in);
};

} // namespace Support
} // namespace Kelvra

#endif
