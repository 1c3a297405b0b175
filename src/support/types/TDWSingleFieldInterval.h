#ifndef KELVRA_SUPPORT_TYPES_TDWSINGLEFIELDINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWSINGLEFIELDINTERVAL_H

#include "support/platform/kelvra_wstring.h"
#include "support/types/IntervalHelpers.h"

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
class TDWSingleFieldInterval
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

    /// Parses interval text: an optional sign, then the fields with their
    /// separators, nothing trimmed. Unusable text throws the invalid-value error
    /// with the text after the sign (throw flag on) or stores the invalid value
    /// (off); a leading field of more digits than the leading precision does the
    /// same with "LeadingPrecisionExceeded"; out-of-range fields throw (on) or stay
    /// as parsed (off).
    void Set(const char* text, size_t length, int64_t leadingPrecision, bool throwOnError);
    /// The forms below use the leading precision 9.
    void Set(const char* text, size_t length, bool throwOnError);
    void Set(const char* text, bool throwOnError);
    void Set(const std::string& text, bool throwOnError);
    void Set(const kelvra_wstring& text, bool throwOnError);

    /// The leading field at most 999,999,999, the others within their units.
    bool IsValid() const;

    /// The same test on loose fields.
    static bool Validate(uint32_t value);

    /// Every numeric field 4,294,967,295; the sign stays.
    void SetToInvalidValue();

    /// The printed form; the bounds are not checked.
    std::string ToString() const;

    /// Equality of sign and fields; ordering puts negatives first, then compares the
    /// fields from the leading one down (reversed between two negatives).
    bool operator==(const TDWSingleFieldInterval& other) const;
    bool operator!=(const TDWSingleFieldInterval& other) const;
    bool operator<(const TDWSingleFieldInterval& other) const;
    bool operator<=(const TDWSingleFieldInterval& other) const;
    bool operator>(const TDWSingleFieldInterval& other) const;
    bool operator>=(const TDWSingleFieldInterval& other) const;

    /// Flips the sign in place.
    TDWSingleFieldInterval& operator-();

    /// Sums of the totals in units; a leading field past 999,999,999 throws the
    /// invalid-value error with the printed sum.
    TDWSingleFieldInterval operator+(const TDWSingleFieldInterval& other) const;
    TDWSingleFieldInterval operator-(const TDWSingleFieldInterval& other) const;
    /// The same sum in place, without the range check.
    TDWSingleFieldInterval& operator+=(const TDWSingleFieldInterval& other);

    /// Products and quotients with a factor of any integer type, float, double or
    /// TDWExactNumericType, truncated to whole units. An invalid value or a product
    /// past the leading field's bound throws "IntervalArithOverflow" with "*"; a
    /// zero divisor throws it with "/".
    template <typename Factor>
    TDWSingleFieldInterval operator*(const Factor& factor) const;
    template <typename Factor>
    TDWSingleFieldInterval operator/(const Factor& factor) const;

    /// The hash of a stored value of this class: its 5 bytes at `bytes`.
    unsigned long long Hash(const void* bytes, unsigned int seed) const;

private:
    IntervalImpl::Value ToValue() const;
    void FromValue(const IntervalImpl::Value& in);
};

} // namespace Support
} // namespace Kelvra

#endif
