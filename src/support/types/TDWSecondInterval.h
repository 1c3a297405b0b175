#ifndef KELVRA_SUPPORT_TYPES_TDWSECONDINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWSECONDINTERVAL_H

#include <cstdint>
#include <string>
#include <type_traits>

#include "support/platform/kelvra_wstring.h"
#include "support/types/IntervalEngine.h"

namespace Kelvra
{
namespace Support
{
    /// Seconds and a fraction. Printed as 'S[.F]'.
    /// A plain record: the fields hold magnitudes, the sign applies to the whole value.
    class TDWSecondInterval
    {
    public:
        uint32_t second;

        /// Units of 10^-p seconds, p being the fractional seconds precision of the SQL type.
        uint32_t fraction;

        /// 1 for a negative interval, 0 otherwise.
        bool isNegative;

        /// Zero.
        TDWSecondInterval();

        /// Stores the fields; throws the class's invalid-value error (with the printed
        /// value) when one is out of range. A zero value is never negative.
        TDWSecondInterval(uint32_t in_second, uint32_t in_fraction, bool in_isNegative);

        /// The text forms use the plain setter.
        /// From 8-bit text (a template only so that a literal 0 never reads as a text).
        template <typename C, typename = typename std::enable_if<std::is_same<C, char>::value>::type>
        TDWSecondInterval(const C* in_text, bool in_throwOnError) : TDWSecondInterval()
        {
            Set(in_text, in_throwOnError);
        }

        template <typename C, typename = typename std::enable_if<std::is_same<C, char>::value>::type>
        TDWSecondInterval(const C* in_text, size_t in_length, bool in_throwOnError) : TDWSecondInterval()
        {
            Set(in_text, in_length, in_throwOnError);
        }

        TDWSecondInterval(const std::string& in_text, bool in_throwOnError);
        TDWSecondInterval(const kelvra_wstring& in_text, bool in_throwOnError);

        /// Uses the precision setter.
        TDWSecondInterval(
            const kelvra_wstring& in_text,
            uint64_t in_leadingPrecision,
            int16_t in_fractionalPrecision,
            bool in_throwOnError);

        /// The precision setter: the leading field must be below 10^in_leadingPrecision; a
        /// fraction may have at most in_fractionalPrecision (0 to 9) digits and is stored in
        /// units of 10^-in_fractionalPrecision seconds ('.5' with 6 gives 500000).
        void Set(
            const char* in_text,
            size_t in_length,
            uint64_t in_leadingPrecision,
            int16_t in_fractionalPrecision,
            bool in_throwOnError);

        /// The plain setter: no precision tests; the fraction keeps its value and is stored
        /// in nanoseconds, as at fractional precision 9 ('.05' gives 50,000,000).
        void Set(const char* in_text, size_t in_length, bool in_throwOnError);
        void Set(const char* in_text, bool in_throwOnError);
        void Set(const std::string& in_text, bool in_throwOnError);
        void Set(const kelvra_wstring& in_text, bool in_throwOnError);

        /// The bounds of the fields (the fraction is not looked at).
        bool IsValid() const;

        /// The bounds of the fields and a fraction below 1,000,000,000.
        static bool Validate(uint32_t in_second, uint32_t in_fraction);

        void SetToInvalidValue();

        /// The printed form with in_precision fraction digits (none when the fraction is 0).
        std::string ToString(uint16_t in_precision) const;

        /// The printed form with the fraction's own digits.
        std::string ToString() const;

        bool operator==(const TDWSecondInterval& in_other) const;
        bool operator!=(const TDWSecondInterval& in_other) const;
        bool operator<(const TDWSecondInterval& in_other) const;
        bool operator<=(const TDWSecondInterval& in_other) const;
        bool operator>(const TDWSecondInterval& in_other) const;
        bool operator>=(const TDWSecondInterval& in_other) const;

        /// Flips the sign in place.
        TDWSecondInterval& operator-();

        /// Sum and difference; both operands and the result have fractional precision
        /// in_precision (0 to 9). A leading field past its bound raises the invalid-value error.
        TDWSecondInterval Add(const TDWSecondInterval& in_other, int16_t in_precision) const;
        TDWSecondInterval Subtract(const TDWSecondInterval& in_other, int16_t in_precision) const;

        /// Product and quotient by an integer or floating-point factor, truncated to units of
        /// 10^-in_precision seconds. A product past the leading field's bound, or of an invalid
        /// value, raises "IntervalArithOverflow" with "*"; a zero factor raises it with "/".
        template <typename T>
        TDWSecondInterval Multiply(T in_factor, int16_t in_precision) const
        {
            static_assert(std::is_arithmetic<T>::value && !std::is_same<T, bool>::value, "numeric factor");
            return FromFields(
                IntervalEngine::Multiply(Shape(), ToFields(), IntervalEngine::MakeFactor(in_factor), in_precision));
        }

        template <typename T>
        TDWSecondInterval Divide(T in_factor, int16_t in_precision) const
        {
            static_assert(std::is_arithmetic<T>::value && !std::is_same<T, bool>::value, "numeric factor");
            return FromFields(
                IntervalEngine::Divide(Shape(), ToFields(), IntervalEngine::MakeFactor(in_factor), in_precision));
        }

        /// The value hash of a stored record at in_bytes (9 bytes).
        static uint64_t Hash(const void* in_bytes, uint32_t in_seed);

    private:
        static const IntervalEngine::IntervalShape& Shape();
        IntervalEngine::IntervalFields ToFields() const;
        static TDWSecondInterval FromFields(const IntervalEngine::IntervalFields& in_fields);
        void Parse(
            const char* in_text,
            size_t in_length,
            uint64_t in_leadingPrecision,
            int16_t in_fractionalPrecision,
            IntervalEngine::ParseMode in_mode,
            bool in_throwOnError);
    };
}
}

#endif
