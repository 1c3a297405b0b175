#ifndef KELVRA_SUPPORT_TYPES_TDWINTERVALOPERATIONS_H
#define KELVRA_SUPPORT_TYPES_TDWINTERVALOPERATIONS_H

#include "support/text/kelvra_wstring.h"
#include "support/types/IntervalHelpers.h"
#include "support/types/MurmurHashUtility.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Kelvra {
namespace Support {

/// The members every interval record shares, written once. `Derived` is the
/// record: it holds the fields and `isNegative`, describes them in a private
/// static `SHAPE`, moves them in and out of an IntervalImpl::Value with private
/// ToValue/FromValue, and befriends this class. The base is empty, so the record
/// keeps its layout and size.
template <typename Derived>
class TDWIntervalOperations
{
public:
    /// The plain setter. Classes without a fraction use the leading precision 9;
    /// classes with one skip the leading-precision test and read the fraction as
    /// nanoseconds (precision 9), so '.05' is five hundredths of a second (digits
    /// as typed would make '.05' and '.5' the same value).
    void Set(const char* text, size_t length, bool throwOnError)
    {
        if (Derived::SHAPE.hasFraction)
        {
            ParseInto(text, length, false, 0, 9, throwOnError);
        }
        else
        {
            ParseInto(text, length, true, 9, 0, throwOnError);
        }
    }

    void Set(const char* text, bool throwOnError)
    {
        Set(text, (nullptr == text) ? 0 : std::strlen(text), throwOnError);
    }

    void Set(const std::string& text, bool throwOnError)
    {
        Set(text.data(), text.size(), throwOnError);
    }

    void Set(const kelvra_wstring& text, bool throwOnError)
    {
        const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
        Set(utf8.data(), utf8.size(), throwOnError);
    }

    /// The leading field at most 999,999,999, the others within their units (a
    /// fraction is not looked at).
    bool IsValid() const
    {
        return IntervalImpl::IsInRange(Derived::SHAPE, Self().ToValue());
    }

    /// Every numeric field 4,294,967,295; the sign stays.
    void SetToInvalidValue()
    {
        IntervalImpl::Value value = Self().ToValue();
        IntervalImpl::SetInvalid(Derived::SHAPE, value);
        Self().FromValue(value);
    }

    /// The printed form, a fraction with its own number of digits; the bounds are
    /// not checked.
    std::string ToString() const
    {
        const IntervalImpl::Value value = Self().ToValue();
        const int64_t digits = Derived::SHAPE.hasFraction ? IntervalImpl::FractionDigits(Derived::SHAPE, value) : 0;
        return IntervalImpl::Print(Derived::SHAPE, value, digits);
    }

    /// Equality of sign and fields; ordering puts negatives first, then compares the
    /// fields from the leading one down (reversed between two negatives).
    bool operator==(const Derived& other) const
    {
        return IntervalImpl::Equal(Derived::SHAPE, Self().ToValue(), other.ToValue());
    }

    bool operator!=(const Derived& other) const
    {
        return !(*this == other);
    }

    bool operator<(const Derived& other) const
    {
        return CompareTo(other) < 0;
    }

    bool operator<=(const Derived& other) const
    {
        return CompareTo(other) <= 0;
    }

    bool operator>(const Derived& other) const
    {
        return CompareTo(other) > 0;
    }

    bool operator>=(const Derived& other) const
    {
        return CompareTo(other) >= 0;
    }

    /// Flips the sign in place.
    Derived& operator-()
    {
        Self().isNegative = !Self().isNegative;
        return Self();
    }

    /// The hash of a stored value of this class: its fields and sign byte as stored
    /// at `bytes`.
    unsigned long long Hash(const void* bytes, unsigned int seed) const
    {
        return MurmurHashUtility::Hash(bytes, static_cast<unsigned int>(offsetof(Derived, isNegative) + 1), seed);
    }

protected:
    TDWIntervalOperations() = default;

    Derived& Self()
    {
        return static_cast<Derived&>(*this);
    }

    const Derived& Self() const
    {
        return static_cast<const Derived&>(*this);
    }

    int CompareTo(const Derived& other) const
    {
        return IntervalImpl::Compare(Derived::SHAPE, Self().ToValue(), other.ToValue());
    }

    /// Parses into the record; on a throw the record keeps what the parser left.
    void ParseInto(const char* text,
                   size_t length,
                   bool checkLeading,
                   int64_t leadingPrecision,
                   int64_t fractionalPrecision,
                   bool throwOnError)
    {
        IntervalImpl::Value value = Self().ToValue();
        try
        {
            IntervalImpl::Parse(Derived::SHAPE, text, length, checkLeading, leadingPrecision, fractionalPrecision, throwOnError, value);
        }
        catch (...)
        {
            Self().FromValue(value);
            throw;
        }
        Self().FromValue(value);
    }

    static Derived FromResult(const IntervalImpl::Value& value)
    {
        Derived result;
        result.FromValue(value);
        return result;
    }

    Derived Sum(const Derived& other, bool subtract, int64_t precision) const
    {
        IntervalImpl::Value right = other.ToValue();
        if (subtract)
        {
            right.isNegative = !right.isNegative;
        }
        return FromResult(IntervalImpl::Add(Derived::SHAPE, Self().ToValue(), right, precision));
    }

    template <typename Factor>
    Derived Product(const Factor& factor, int64_t precision) const
    {
        return FromResult(IntervalImpl::MultiplyBy(Derived::SHAPE, Self().ToValue(), factor, precision));
    }

    template <typename Factor>
    Derived Quotient(const Factor& factor, int64_t precision) const
    {
        return FromResult(IntervalImpl::DivideBy(Derived::SHAPE, Self().ToValue(), factor, precision));
    }
};

/// Intervals of whole fields only (year-month and day-time kinds without seconds).
template <typename Derived>
class TDWWholeIntervalOperations : public TDWIntervalOperations<Derived>
{
    using Base = TDWIntervalOperations<Derived>;

public:
    using Base::Set;

    /// Parses interval text: an optional sign, then the fields with their
    /// separators, nothing trimmed. Unusable text throws the invalid-value error
    /// with the text after the sign (throw flag on) or stores the invalid value
    /// (off); a leading field of more digits than the leading precision does the
    /// same with "LeadingPrecisionExceeded"; out-of-range fields throw (on) or stay
    /// as parsed (off).
    void Set(const char* text, size_t length, int64_t leadingPrecision, bool throwOnError)
    {
        this->ParseInto(text, length, true, leadingPrecision, 0, throwOnError);
    }

    /// Sums of the totals in units of the lowest field; a leading field past
    /// 999,999,999 throws the invalid-value error with the printed sum.
    Derived operator+(const Derived& other) const
    {
        return this->Sum(other, false, 0);
    }

    Derived operator-(const Derived& other) const
    {
        return this->Sum(other, true, 0);
    }

    /// The same sum in place, without the range check.
    Derived& operator+=(const Derived& other)
    {
        this->Self().FromValue(IntervalImpl::AddInPlace(Derived::SHAPE, this->Self().ToValue(), other.ToValue()));
        return this->Self();
    }

    /// Products and quotients with a factor of any integer type, float, double or
    /// TDWExactNumericType, truncated to whole units of the lowest field. An
    /// invalid value or a product past the leading field's bound throws
    /// "IntervalArithOverflow" with "*"; a zero divisor throws it with "/".
    template <typename Factor>
    Derived operator*(const Factor& factor) const
    {
        return this->Product(factor, 0);
    }

    template <typename Factor>
    Derived operator/(const Factor& factor) const
    {
        return this->Quotient(factor, 0);
    }

    /// Negation stays visible beside the binary minus.
    using Base::operator-;

protected:
    TDWWholeIntervalOperations() = default;
};

/// Intervals ending in seconds with a fraction. The fraction's precision is not
/// stored: every operation that needs it takes it.
template <typename Derived>
class TDWFractionIntervalOperations : public TDWIntervalOperations<Derived>
{
    using Base = TDWIntervalOperations<Derived>;

public:
    using Base::Set;
    using Base::ToString;

    /// The precision setter: an optional sign, the fields with their separators and
    /// an optional '.' with up to fractionalPrecision (0 to 9) digits, stored in
    /// units of 10^-fractionalPrecision ('.5' with 6 gives 500000). More digits
    /// fail with "FractionalPrecisionExceeded", a longer leading field with
    /// "LeadingPrecisionExceeded", unusable text with the invalid-value error (throw
    /// flag on) or the invalid value (off).
    void Set(const char* text, size_t length, int64_t leadingPrecision, int64_t fractionalPrecision, bool throwOnError)
    {
        this->ParseInto(text, length, true, leadingPrecision, fractionalPrecision, throwOnError);
    }

    /// The printed form with the fraction as exactly `precision` digits (padded on
    /// the left or cut); a fraction of 0 prints no point.
    std::string ToString(uint16_t precision) const
    {
        return IntervalImpl::Print(Derived::SHAPE, this->Self().ToValue(), precision);
    }

    /// Arithmetic with fractions in units of 10^-precision (both operands and the
    /// result). Add and Subtract throw the invalid-value error for a leading field
    /// past 999,999,999; Multiply throws "IntervalArithOverflow" with "*" for an
    /// invalid value or a product past it; Divide by zero throws it with "/".
    Derived Add(const Derived& other, int16_t precision) const
    {
        return this->Sum(other, false, precision);
    }

    Derived Subtract(const Derived& other, int16_t precision) const
    {
        return this->Sum(other, true, precision);
    }

    /// Factors: any integer type, float, double or TDWExactNumericType.
    template <typename Factor>
    Derived Multiply(const Factor& factor, int16_t precision) const
    {
        return this->Product(factor, precision);
    }

    template <typename Factor>
    Derived Divide(const Factor& factor, int16_t precision) const
    {
        return this->Quotient(factor, precision);
    }

protected:
    TDWFractionIntervalOperations() = default;
};

} // namespace Support
} // namespace Kelvra

#endif
