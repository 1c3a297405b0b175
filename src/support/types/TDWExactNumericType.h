#ifndef KELVRA_SUPPORT_TYPES_TDWEXACTNUMERICTYPE_H
#define KELVRA_SUPPORT_TYPES_TDWEXACTNUMERICTYPE_H

#include "support/numbers/LargeInteger.h"
#include "support/text/kelvra_wstring.h"

#include <sql.h>
#include <sqltypes.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Kelvra
{
namespace Support
{

/// The exact decimal of SQL NUMERIC and DECIMAL values: sign x magnitude x
/// 10^exponent, with a 448-bit magnitude (up to 134 significant digits from text).
/// The representation is not normalised: 1.5 may be (15, -1) or (150, -2); the
/// scale is minus the exponent.
class TDWExactNumericType
{
public:
    /// Entry p (1..135): the bits a p-digit magnitude may need, ceil(p log2 10);
    /// entry 0 is 1.
    static const std::array<unsigned short, 136> s_maxBits;

    // Construction ----------------------------------------------------------------------

    TDWExactNumericType();
    TDWExactNumericType(signed char value);
    TDWExactNumericType(short value);
    TDWExactNumericType(int value);
    TDWExactNumericType(long value);
    TDWExactNumericType(long long value);
    TDWExactNumericType(unsigned char value);
    TDWExactNumericType(unsigned short value);
    TDWExactNumericType(unsigned int value);
    TDWExactNumericType(unsigned long value);
    TDWExactNumericType(unsigned long long value);

    /// The integer with exponent -scale.
    TDWExactNumericType(signed char value, int scale);
    TDWExactNumericType(short value, int scale);
    TDWExactNumericType(int value, int scale);
    TDWExactNumericType(long long value, int scale);

    /// The integer with exponent -scale, negative when `sign` is negative.
    TDWExactNumericType(unsigned char value, int scale, short sign);
    TDWExactNumericType(unsigned short value, int scale, short sign);
    TDWExactNumericType(unsigned int value, int scale, short sign);
    TDWExactNumericType(unsigned long long value, int scale, short sign);

    /// The magnitude from words (least significant first); raises "InvalidNumeric"
    /// for a count above 14.
    TDWExactNumericType(const unsigned int* words, unsigned short count, int scale, short sign);

    /// NaN and infinities are refused with "NumericValOutOfRange" (22003).
    TDWExactNumericType(float value);
    TDWExactNumericType(double value);

    /// Set of the bytes with the throw flag on.
    TDWExactNumericType(const unsigned char* bytes, short length, bool positive, short scale);

    /// Reads all 16 value bytes; raises on more digits than the structure's precision.
    TDWExactNumericType(const SQL_NUMERIC_STRUCT& numeric);

    TDWExactNumericType(const char* text, bool throwOnError);
    TDWExactNumericType(const char* text, size_t length, bool throwOnError);
    TDWExactNumericType(const std::string& text, bool throwOnError);
    TDWExactNumericType(const kelvra_wstring& text, bool throwOnError);

    /// Copies the value; the copy is valid whatever the source's invalid flag.
    TDWExactNumericType(const TDWExactNumericType& other);

    // Setting and assignment -------------------------------------------------------------

    /// Parses decimal text; with the throw flag off an error only marks the value
    /// invalid.
    void Set(const char* text, bool throwOnError);
    void Set(const char* text, size_t length, bool throwOnError);
    void Set(const std::string& text, bool throwOnError);
    void Set(const kelvra_wstring& text, bool throwOnError);

    /// The integer with exponent -scale, negative when `sign` is negative: the
    /// constructor of the same arguments, in place.
    void Set(unsigned long long value, int scale, short sign) { SetInteger(value, sign < 0, scale); }

    /// The magnitude from `length` bytes, least significant first (at most 55).
    void Set(const unsigned char* bytes, short length, bool positive, short scale, bool throwOnError);

    /// All 16 value bytes; more digits than a precision of 1 to 38 allows is refused
    /// with "NumericValOutOfRange" (22003). Positive exactly when `sign` is 1.
    void Set(const SQL_NUMERIC_STRUCT& numeric, bool throwOnError);

    /// The throwing text parse.
    void FromString(const char* text, size_t length);
    void FromString(const std::string& text);

    /// Exact binary value rounded to 9 (float) or 17 (double) significant digits.
    void FromSingle(float value);
    void FromDouble(double value);

    /// Copies all four fields, the invalid flag included.
    TDWExactNumericType& operator=(const TDWExactNumericType& other);
    TDWExactNumericType& operator=(signed char value);
    TDWExactNumericType& operator=(short value);
    TDWExactNumericType& operator=(int value);
    TDWExactNumericType& operator=(long value);
    TDWExactNumericType& operator=(long long value);
    TDWExactNumericType& operator=(unsigned char value);
    TDWExactNumericType& operator=(unsigned short value);
    TDWExactNumericType& operator=(unsigned int value);
    TDWExactNumericType& operator=(unsigned long value);
    TDWExactNumericType& operator=(unsigned long long value);
    TDWExactNumericType& operator=(float value);
    TDWExactNumericType& operator=(double value);

    // Arithmetic ------------------------------------------------------------------------

    TDWExactNumericType operator+(const TDWExactNumericType& other) const;
    TDWExactNumericType operator+(int other) const;
    TDWExactNumericType& operator+=(const TDWExactNumericType& other);
    TDWExactNumericType& operator+=(int other);
    TDWExactNumericType operator-(const TDWExactNumericType& other) const;
    TDWExactNumericType& operator-=(const TDWExactNumericType& other);
    /// Flips the sign in place.
    TDWExactNumericType& operator-();

    TDWExactNumericType operator*(const TDWExactNumericType& other) const;
    TDWExactNumericType operator*(int other) const;
    TDWExactNumericType operator*(unsigned int other) const;
    TDWExactNumericType operator*(long long other) const;
    TDWExactNumericType operator*(unsigned long long other) const;
    TDWExactNumericType& operator*=(const TDWExactNumericType& other);
    TDWExactNumericType& operator*=(int other);

    /// A zero divisor is refused with "TDWNumericArithmeticError".
    TDWExactNumericType operator/(const TDWExactNumericType& other) const;
    TDWExactNumericType operator/(unsigned long long other) const;
    TDWExactNumericType& operator/=(const TDWExactNumericType& other);
    TDWExactNumericType operator%(const TDWExactNumericType& other) const;
    TDWExactNumericType& operator%=(const TDWExactNumericType& other);

    // Comparison ------------------------------------------------------------------------

    /// -1, 0 or 1; equal values compare equal whatever their representation.
    int Compare(const TDWExactNumericType& other) const;
    bool operator==(const TDWExactNumericType& other) const { return 0 == Compare(other); }
    bool operator!=(const TDWExactNumericType& other) const { return 0 != Compare(other); }
    bool operator<(const TDWExactNumericType& other) const { return Compare(other) < 0; }
    bool operator<=(const TDWExactNumericType& other) const { return Compare(other) <= 0; }
    bool operator>(const TDWExactNumericType& other) const { return Compare(other) > 0; }
    bool operator>=(const TDWExactNumericType& other) const { return Compare(other) >= 0; }
    bool operator==(int other) const { return 0 == Compare(TDWExactNumericType(other)); }
    bool operator<(int other) const { return Compare(TDWExactNumericType(other)) < 0; }
    bool operator<=(int other) const { return Compare(TDWExactNumericType(other)) <= 0; }
    bool operator>(int other) const { return Compare(TDWExactNumericType(other)) > 0; }
    bool operator>=(int other) const { return Compare(TDWExactNumericType(other)) >= 0; }

    // Rescaling -------------------------------------------------------------------------

    /// Rescales, truncating; returns true when a dropped digit was not zero. On
    /// overflow (or a negative scale that would drop non-zero digits) sets the flag
    /// and leaves the value unchanged.
    bool SetScale(int scale, bool& overflow);
    /// As above; an overflow raises "TDWNumericArithmeticError".
    bool SetScale(int scale);
    /// Rescales (truncating) and checks the digits against the precision.
    void Adjust(int precision, int scale, bool* truncated = nullptr);
    /// Rescales rounding half up (away from zero).
    void Round(int scale);
    /// Rescales truncating toward zero.
    void Truncate(int scale);
    /// Adds `power` to the exponent; returns exponent + power + digits.
    int MultiplyByTenToThePowerOf(int power);

    // Reading ---------------------------------------------------------------------------

    // The integer part (digits after the point dropped); the flag forms never throw,
    // the others raise "TDWNumericOutOfRangeError" on overflow.
    signed char GetInt8(bool& overflow) const;
    short GetInt16(bool& overflow) const;
    int GetInt32(bool& overflow) const;
    long long GetInt64(bool& overflow) const;
    unsigned char GetUInt8(bool& overflow) const;
    unsigned short GetUInt16(bool& overflow) const;
    unsigned int GetUInt32(bool& overflow) const;
    unsigned long long GetUInt64(bool& overflow) const;
    signed char GetInt8() const;
    short GetInt16() const;
    int GetInt32() const;
    long long GetInt64() const;
    unsigned char GetUInt8() const;
    unsigned short GetUInt16() const;
    unsigned int GetUInt32() const;
    unsigned long long GetUInt64() const;
    /// The flag form of the getter of T's width and signedness (T any integer type
    /// of 8 to 64 bits), for code written over the integer types.
    template <typename T>
    T GetInteger(bool& overflow) const;

    float GetSingle(bool& overflow) const { return ToSingle(overflow); }
    double GetDouble(bool& overflow) const { return ToDouble(overflow); }
    float GetSingle() const;
    double GetDouble() const;
    float ToSingle(bool& overflow) const;
    double ToDouble(bool& overflow) const;

    /// The digits after the point in units of 10^-precision.
    unsigned int GetFraction(bool& truncated, bool& overflow, short precision) const;

    int GetPrecision() const;
    short GetScale() const { return static_cast<short>(-m_exponent); }
    int GetExponent() const { return m_exponent; }
    const LargeInteger& GetMagnitude() const { return m_magnitude; }
    bool IsZero() const { return m_magnitude.IsZero(); }
    bool IsPositive() const { return m_sign > 0 || IsZero(); }
    bool IsValid() const { return !m_isInvalid; }
    bool HasFraction() const;
    bool IsMagnitudeLessthan1() const;
    /// Words in use x 4.
    int GetByteCount() const { return 4 * m_magnitude.GetUsedWords(); }
    /// Copies the magnitude's words; returns true when bytes were left out.
    bool GetByteArray(unsigned int* words, unsigned long long& length) const;

    // Output ----------------------------------------------------------------------------

    /// "-" for negative values, trailing fraction zeros dropped; `leadingZero` puts
    /// "0" before a leading point.
    std::string ToString(bool leadingZero) const;
    /// The same as a new array (free with delete[]); `length` excludes the NUL.
    char* ToCharArray(size_t& length, bool leadingZero) const;

    void ToSqlNumericStruct(SQL_NUMERIC_STRUCT& numeric, bool& overflow, bool& truncated) const;
    /// A new structure that the caller frees with delete.
    SQL_NUMERIC_STRUCT* ToSqlNumericStruct(bool& overflow, bool& truncated) const;
    void ToSqlNumericStruct(SQL_NUMERIC_STRUCT& numeric, int precision, int scale, bool& overflow,
                            bool& truncated) const;

    /// A canonical text, equal for equal values; the buffer holds 135 characters.
    size_t ToCharKey(char* buffer) const;
    unsigned long long Hash(unsigned int seed) const;

    // Static ----------------------------------------------------------------------------

    /// The bytes a magnitude of that many digits may need; -1 outside 0..135.
    static int ComputeMaximumNumberBytesForPrecision(int precision);

    /// Checks the stored form of a value; raises "InvalidNumeric".
    static void Validate(const void* bytes, size_t length);

private:
    void SetInteger(unsigned long long magnitude, bool negative, int scale);
    /// The magnitude on 64 bits when it and the exponent are in the reach of
    /// the short road to binary floating point (DecimalToBinary).
    bool FitsDecimalToBinary(uint64_t& significand) const;
    /// FromDouble and FromSingle: F's exact value rounded to its round-trip digits.
    template <typename F>
    void FromBinary(F value, const char* operation);
    bool IntegerPart(LargeInteger& integer) const;
    bool NegativeUnsigned(bool& overflow) const;
    void Add(const TDWExactNumericType& other, signed char otherSign);
    kelvra_wstring Printed() const;

    int m_exponent;
    LargeInteger m_magnitude;
    signed char m_sign;
    bool m_isInvalid;
};

template <typename T>
T TDWExactNumericType::GetInteger(bool& overflow) const
{
    static_assert(std::is_integral<T>::value && sizeof(T) <= 8, "an integer type of 8 to 64 bits");
    if constexpr (std::is_signed<T>::value)
    {
        if constexpr (1 == sizeof(T))
        {
            return GetInt8(overflow);
        }
        else if constexpr (2 == sizeof(T))
        {
            return GetInt16(overflow);
        }
        else if constexpr (4 == sizeof(T))
        {
            return GetInt32(overflow);
        }
        else
        {
            return static_cast<T>(GetInt64(overflow));
        }
    }
    else
    {
        if constexpr (1 == sizeof(T))
        {
            return GetUInt8(overflow);
        }
        else if constexpr (2 == sizeof(T))
        {
            return GetUInt16(overflow);
        }
        else if constexpr (4 == sizeof(T))
        {
            return GetUInt32(overflow);
        }
        else
        {
            return static_cast<T>(GetUInt64(overflow));
        }
    }
}

} // namespace Support
} // namespace Kelvra

#endif
