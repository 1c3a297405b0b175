#ifndef KELVRA_SUPPORT_TYPES_TDWSINGLEFIELDINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWSINGLEFIELDINTERVAL_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWIntervalOperations.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// One of the single-field kinds YEAR, MONTH, DAY, HOUR and MINUTE; the value's
/// SQL type, kept beside it, says which unit it counts. Printed 'N'.
/// A plain record: the fields hold magnitudes, leading field first, and the sign
/// applies to the whole value. The leading field is at most 999,999,999 in a valid
/// value; the fields below it keep their units' bounds.
class TDWSingleFieldInterval : public TDWWholeIntervalOperations<TDWSingleFieldInterval>
{
public:
    uint32_t value;
    /// True for a negative interval.
    bool isNegative;

    /// Zero.
    TDWSingleFieldInterval();

    /// Stores the fields; one out of range throws the invalid-value error with the
    /// value as printed. A zero never keeps the negative flag.
    TDWSingleFieldInterval(uint32_t value, bool negative);

    /// Start from zero and parse (leading precision 9, or the one given).
    TDWSingleFieldInterval(const char* text, bool throwOnError);
    TDWSingleFieldInterval(const char* text, size_t length, bool throwOnError);
    TDWSingleFieldInterval(const std::string& text, bool throwOnError);
    TDWSingleFieldInterval(const kelvra_wstring& text, bool throwOnError);
    TDWSingleFieldInterval(const kelvra_wstring& text, int64_t leadingPrecision, bool throwOnError);

    /// The same test on loose fields.
    static bool Validate(uint32_t value);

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
