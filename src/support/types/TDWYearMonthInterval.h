#ifndef KELVRA_SUPPORT_TYPES_TDWYEARMONTHINTERVAL_H
#define KELVRA_SUPPORT_TYPES_TDWYEARMONTHINTERVAL_H

#include <cstdint>
#include <string>
#include <type_traits>

#include "support/platform/kelvra_wstring.h"
#include "support/types/IntervalEngine.h"

namespace Kelvra
{
namespace Support
{
    /// Years and months (below 12). Printed as 'Y-MM'.
    /// A plain record: the fields hold magnitudes, the sign applies to the whole value.
    class TDWYearMonthInterval
    {
    public:
        uint32_t year;
        uint32_t month;

        /// 1 for a negative interval, 0 otherwise.
        bool isNegative;

        /// Zero.
        TDWYearMonthInterval();

        /// Stores the fields; throws the class's invalid-value error (with the printed
        /// value) when one is out of range. A zero value is never negative.
        TDWYearMonthInterval(uint32_t in_year, uint32_t in_month, bool in_isNegative);

        /// From 8-bit text (a template only so that a literal 0 never reads as a text).
        template <typename C, typename = typename std::enable_if<std::is_same<C, char>::value>::type>
        TDWYearMonthInterval(const C* in_text, bool in_throwOnError) : TDWYearMonthInterval()
        {
            Set(in_text, in_throwOnError);
        }

        template <typename C, typename = typename std::enable_if<std::is_same<C, char>::value>::type>
        TDWYearMonthInterval(const C* in_text, size_t in_length, bool in_throwOnError) : TDWYearMonthInterval()
        {
            Set(in_text, in_length, in_throwOnError);
        }

        TDWYearMonthInterval(const std::string& in_text, bool in_throwOnError);
        TDWYearMonthInterval(const kelvra_wstring& in_text, bool in_throwOnError);
        TDWYearMonthInterval(const kelvra_wstring& in_text, uint64_t in_leadingPrecision, bool in_throwOnError);

        /// Parses interval text: an optional sign, then the fields with their separators.
        /// The leading field must be below 10^in_leadingPrecision (19 at most counts).
        /// With in_throwOnError off, text that cannot be used gives the invalid value and
        /// out-of-range fields stay as parsed (IsValid tells them apart).
        void Set(const char* in_text, size_t in_length, uint64_t in_leadingPrecision, bool in_throwOnError);

        /// The forms below use the leading precision 9.
        void Set(const char* in_text, size_t in_length, bool in_throwOnError);
        void Set(const char* in_text, bool in_throwOnError);
        void Set(const std::string& in_text, bool in_throwOnError);
        void Set(const kelvra_wstring& in_text, bool in_throwOnError);

        bool IsValid() const;
        static bool Validate(uint32_t in_year, uint32_t in_month);
        void SetToInvalidValue();
        std::string ToString() const;

        bool operator==(const TDWYearMonthInterval& in_other) const;
        bool operator!=(const TDWYearMonthInterval& in_other) const;
        bool operator<(const TDWYearMonthInterval& in_other) const;
        bool operator<=(const TDWYearMonthInterval& in_other) const;
        bool operator>(const TDWYearMonthInterval& in_other) const;
        bool operator>=(const TDWYearMonthInterval& in_other) const;

        /// Flips the sign in place.
        TDWYearMonthInterval& operator-();

        /// Sums, range-checked (the invalid-value error with the printed sum).
        TDWYearMonthInterval operator+(const TDWYearMonthInterval& in_other) const;
        TDWYearMonthInterval operator-(const TDWYearMonthInterval& in_other) const;

        /// The same sum stored without the range check.
        TDWYearMonthInterval& operator+=(const TDWYearMonthInterval& in_other);

        /// Products and quotients in whole units (truncated) by an integer or floating-point
        /// factor. A product past the leading field's bound, or of an invalid value, raises
        /// "IntervalArithOverflow" with "*"; a zero factor raises it with "/".
        template <typename T>
        TDWYearMonthInterval operator*(T in_factor) const
        {
            static_assert(std::is_arithmetic<T>::value && !std::is_same<T, bool>::value, "numeric factor");
            return FromFields(IntervalEngine::Multiply(Shape(), ToFields(), IntervalEngine::MakeFactor(in_factor), 0));
        }

        template <typename T>
        TDWYearMonthInterval operator/(T in_factor) const
        {
            static_assert(std::is_arithmetic<T>::value && !std::is_same<T, bool>::value, "numeric factor");
            return FromFields(IntervalEngine::Divide(Shape(), ToFields(), IntervalEngine::MakeFactor(in_factor), 0));
        }

        /// The value hash of a stored record at in_bytes (9 bytes).
        static uint64_t Hash(const void* in_bytes, uint32_t in_seed);

    private:
        static const IntervalEngine::IntervalShape& Shape();
        IntervalEngine::IntervalFields ToFields() const;
        static TDWYearMonthInterval FromFields(const IntervalEngine::IntervalFields& in_fields);
    };
}
}

#endif
