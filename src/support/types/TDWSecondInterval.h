#ifndef KELVRA_SUPPORT_TYPES_TDWSECONDINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWSECONDINTERVAL_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWIntervalOperations.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// A SECOND interval, printed 'S' or 'S.F'.
/// A plain record: the fields hold magnitudes, leading field first, and the sign
/// applies to the whole value. The leading field is at most 999,999,999 in a valid
/// value; the fields below it keep their units' bounds.
class TDWSecondInterval : public TDWFractionIntervalOperations<TDWSecondInterval>
{
public:
    uint32_t second;
    /// Units of 10^-p seconds, p being the fractional seconds precision of the
    /// value's SQL type (not stored here: every operation that needs it takes it).
    uint32_t fraction;
    /// True for a negative interval.
    bool isNegative;

    /// Zero.
    TDWSecondInterval();

    /// Stores the fields; one out of range throws the invalid-value error with the
    /// value as printed. A zero never keeps the negative flag.
    TDWSecondInterval(uint32_t second, uint32_t fraction, bool negative);

    /// Start from zero and parse with the plain setter, or (with precisions) the
    /// precision setter.
    TDWSecondInterval(const char* text, bool throwOnError);
    TDWSecondInterval(const char* text, size_t length, bool throwOnError);
    TDWSecondInterval(const std::string& text, bool throwOnError);
    TDWSecondInterval(const kelvra_wstring& text, bool throwOnError);
    TDWSecondInterval(const kelvra_wstring& text, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError);

    /// The same test on loose fields, with the fraction below 1,000,000,000.
    static bool Validate(uint32_t second, uint32_t fraction);

private:
    template <typename>
    friend class TDWIntervalOperations;
    template <typename>
    friend class TDWFractionIntervalOperations;

    static const IntervalImpl::Shape SHAPE;

    IntervalImpl::Value ToValue() const;
    void FromValue(const IntervalImpl::Value& in);
};

} // namespace Support
} // namespace Kelvra

#endif
