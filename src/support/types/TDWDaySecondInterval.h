#ifndef KELVRA_SUPPORT_TYPES_TDWDAYSECONDINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWDAYSECONDINTERVAL_H

#include "support/platform/kelvra_wstring.h"
#include "support/types/IntervalHelpers.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// A DAY TO SECOND interval, printed 'D HH:MM:SS' or 'D HH:MM:SS.F'.
/// A plain record: the fields hold magnitudes, leading field first, and the sign
/// applies to the whole value. The leading field is at most 999,999,999 in a valid
/// value; the fields below it keep their units' bounds.
class TDWDaySecondInterval
{
public:
    uint32_t day;
    uint32_t hour;
    uint32_t minute;
    uint32_t second;
    /// Units of 10^-p seconds, p being the fractional seconds precision of the
    /// value's SQL type (not stored here: every operation that needs it takes it).
    uint32_t fraction;
    /// True for a negative interval.
    bool isNegative;

    /// Zero.
    TDWDaySecondInterval();

    /// Stores the fields; one out of range throws the invalid-value error with the
    /// value as printed. A zero never keeps the negative flag.
    TDWDaySecondInterval(uint32_t day, uint32_t hour, uint32_t minute, uint32_t second, uint32_t fraction, bool negative);

    /// Start from zero and parse with the plain setter, or (with precisions) the
    /// precision setter.
    TDWDaySecondInterval(const char* text, bool throwOnError);
    TDWDaySecondInterval(const char* text, size_t length, bool throwOnError);
    TDWDaySecondInterval(const std::string& text, bool throwOnError);
    TDWDaySecondInterval(const kelvra_wstring& text, bool throwOnError);
    TDWDaySecondInterval(const kelvra_wstring& text, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError);

    /// The precision setter: an optional sign, the fields with their separators and
    /// an optional '.' with up to fractionalPrecision (0 to 9) digits, stored in
    /// units of 10^-fractionalPrecision ('.5' with 6 gives 500000). More digits
    /// fail with "FractionalPrecisionExceeded", a longer leading field with
    /// "LeadingPrecisionExceeded", unusable text with the invalid-value error (throw
    /// flag on) or the invalid value (off).
    void Set(const char* text, size_t length, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError);
    /// The plain setter: no leading-precision test; the fraction is read as
    /// nanoseconds (precision 9), so '.05' is five hundredths of a second.
    void Set(const char* text, size_t length, bool throwOnError);
    void Set(const char* text, bool throwOnError);
    void Set(const std::string& text, bool throwOnError);
    void Set(const kelvra_wstring& text, bool throwOnError);

    /// The leading field at most 999,999,999, the others within their units (the fraction is not looked at).
    bool IsValid() const;

    /// The same test on loose fields, with the fraction below 1,000,000,000.
    static bool Validate(uint32_t day, uint32_t hour, uint32_t minute, uint32_t second, uint32_t fraction);

    /// Every numeric field 4,294,967,295; the sign stays.
    void SetToInvalidValue();

    /// The printed form with the fraction as exactly `precision` digits (padded on
    /// the left or cut); a fraction of 0 prints no point.
    std::string ToString(uint16_t precision) const;
    /// ToString with the fraction's own number of digits.
    std::string ToString() const;

    /// Equality of sign and fields; ordering puts negatives first, then compares the
    /// fields from the leading one down (reversed between two negatives).
    bool operator==(const TDWDaySecondInterval& other) const;
    bool operator!=(const TDWDaySecondInterval& other) const;
    bool operator<(const TDWDaySecondInterval& other) const;
    bool operator<=(const TDWDaySecondInterval& other) const;
    bool operator>(const TDWDaySecondInterval& other) const;
    bool operator>=(const TDWDaySecondInterval& other) const;

    /// Flips the sign in place.
    TDWDaySecondInterval& operator-();

    /// Arithmetic with fractions in units of 10^-precision (both operands and the
    /// result). Add and Subtract throw the invalid-value error for a leading field
    /// past 999,999,999; Multiply throws "IntervalArithOverflow" with "*" for an
    /// invalid value or a product past it; Divide by zero throws it with "/".
    TDWDaySecondInterval Add(const TDWDaySecondInterval& other, int16_t precision) const;
    TDWDaySecondInterval Subtract(const TDWDaySecondInterval& other, int16_t precision) const;
    /// Factors: any integer type, float, double or TDWExactNumericType.
    template <typename Factor>
    TDWDaySecondInterval Multiply(const Factor& factor, int16_t precision) const;
    template <typename Factor>
    TDWDaySecondInterval Divide(const Factor& factor, int16_t precision) const;

    /// The hash of a stored value of this class: its 21 bytes at `bytes`.
    unsigned long long Hash(const void* bytes, unsigned int seed) const;

private:
    IntervalImpl::Value ToValue() const;
    void FromValue(const IntervalImpl::Value& in);
};

} // namespace Support
} // namespace Kelvra

#endif
