#ifndef KELVRA_SUPPORT_TYPES_TDWHOURMINUTEINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWHOURMINUTEINTERVAL_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWIntervalOperations.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// An HOUR TO MINUTE interval, printed 'H:MM' (hours lead, so they have no 24-hour bound).
/// A plain record: the fields hold magnitudes, leading field first, and the sign
/// applies to the whole value. The leading field is at most 999,999,999 in a valid
/// value; the fields below it keep their units' bounds.
class TDWHourMinuteInterval : public TDWWholeIntervalOperations<TDWHourMinuteInterval>
{
public:
    uint32_t hour;
    uint32_t minute;
    /// True for a negative interval.
    bool isNegative;

    /// Zero.
    TDWHourMinuteInterval();

    /// Stores the fields; one out of range throws the invalid-value error with the
    /// value as printed. A zero never keeps the negative flag.
    TDWHourMinuteInterval(uint32_t hour, uint32_t minute, bool negative);

    /// Start from zero and parse (leading precision 9, or the one given).
    TDWHourMinuteInterval(const char* text, bool throwOnError);
    TDWHourMinuteInterval(const char* text, size_t length, bool throwOnError);
    TDWHourMinuteInterval(const std::string& text, bool throwOnError);
    TDWHourMinuteInterval(const kelvra_wstring& text, bool throwOnError);
    TDWHourMinuteInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError);

    /// The same test on loose fields.
    static bool Validate(uint32_t hour, uint32_t minute);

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
