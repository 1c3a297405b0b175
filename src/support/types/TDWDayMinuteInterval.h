#ifndef KELVRA_SUPPORT_TYPES_TDWDAYMINUTEINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWDAYMINUTEINTERVAL_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWIntervalOperations.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// A DAY TO MINUTE interval, printed 'D HH:MM'.
/// A plain record: the fields hold magnitudes, leading field first, and the sign
/// applies to the whole value. The leading field is at most 999,999,999 in a valid
/// value; the fields below it keep their units' bounds.
class TDWDayMinuteInterval : public TDWWholeIntervalOperations<TDWDayMinuteInterval>
{
public:
    uint32_t day;
    uint32_t hour;
    uint32_t minute;
    /// True for a negative interval.
    bool isNegative;

    /// Zero.
    TDWDayMinuteInterval();

    /// Stores the fields; one out of range throws the invalid-value error with the
    /// value as printed. A zero never keeps the negative flag.
    TDWDayMinuteInterval(uint32_t day, uint32_t hour, uint32_t minute, bool negative);

    /// Start from zero and parse (leading precision 9, or the one given).
    TDWDayMinuteInterval(const char* text, bool throwOnError);
    TDWDayMinuteInterval(const char* text, size_t length, bool throwOnError);
    TDWDayMinuteInterval(const std::string& text, bool throwOnError);
    TDWDayMinuteInterval(const kelvra_wstring& text, bool throwOnError);
    TDWDayMinuteInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError);

    /// The same test on loose fields.
    static bool Validate(uint32_t day, uint32_t hour, uint32_t minute);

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
