/*
 * Implements an exact decimal held as sign * magnitude * 10^exponent, a scale being the negated
 * exponent, so 123.45 is 12345 with exponent -2. Text, binary floating point, raw bytes and ODBC
 * numerics are converted into those members. Arithmetic and comparison align exponents where
 * needed, work on unsigned LargeInteger magnitudes and settle the sign separately. Getters and
 * printers go the other way, and a value that does not fit is reported through an overflow flag or
 * an exception. The Set overloads also record refused input in m_isInvalid.
 */
#include "support/types/TDWExactNumericType.h"

#include "support/exceptions/SupportException.h"
#include "support/numbers/DecimalToBinary.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/Impl.h"
#include "support/types/MurmurHashUtility.h"
#include "tools/kelvra_trace.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Kelvra
{
namespace Support
{

namespace
{

const char* const SOURCE_FILE = "TypedDataWrapper/TDWExactNumericType";

// Exponents whose scaling needs more than this many decimal orders overflow any
// non-zero magnitude, or reduce it to zero; clamping to it keeps loops short and
// the arithmetic inside int.
const long long SCALE_LIMIT = 100000;

// The most significant digits a text may carry, and the exponent range of text.
const size_t MAX_TEXT_DIGITS = 134;
const long long MAX_TEXT_EXPONENT = 32767;

// Single exit for errors: it writes a trace line when tracing is on, then throws. Being noreturn,
// it lets callers raise in the middle of a function without a dummy return value.
[[noreturn]] void Raise(SupportErrorType type, const char* typeName, const char* function, int line,
                        std::vector<kelvra_wstring> msgParams)
{
    if (kelvra_trace_mode)
    {
        Impl::Trace(1, function, SOURCE_FILE, line, "Throwing: SupportException(%s, msgParams)", typeName);
    }
    throw SupportException(SupportError(type), msgParams);
}

// A macro, so that __func__ and __LINE__ name the place of the error and #type gives the
// enumerator's spelling for the trace. The remaining arguments become the message parameters, and
// there may be none.
#define KL_RAISE_NUMERIC(type, ...) Raise(type, #type, __func__, __LINE__, {__VA_ARGS__})

// Entry p is the number of bits that hold every p-digit integer. For p = 38 the product gives 126,
// plus 1 is 127. The largest product, for p = 135, is about 4.5 * 10^17 and stays well inside 64
// bits.
constexpr std::array<unsigned short, 136> MakeMaxBits()
{
    // ceil(p log2 10) = floor(p log2 10) + 1 for p > 0 (10^p is never a power of two).
    std::array<unsigned short, 136> table{};
    // The formula below holds for p > 0 only, so zero digits get one bit by hand.
    table[0] = 1;
    for (unsigned long long p = 1; p < 136; ++p)
    {
        table[p] = static_cast<unsigned short>(p * 3321928094887362ULL / 1000000000000000ULL + 1);
    }
    return table;
}

// Callers add or subtract exponents in long long and pass the result through here, so the
// following cast to int cannot lose bits.
long long Clamp(long long value)
{
    return value > SCALE_LIMIT ? SCALE_LIMIT : (value < -SCALE_LIMIT ? -SCALE_LIMIT : value);
}

// The exponent part: strictly a signed 16-bit decimal (an optional sign and digits).
bool ParseExponent(const char* text, size_t length, long long& value)
{
    // Refuses a text that stops at its 'e', such as '12e'.
    if (0 == length)
    {
        return false;
    }
    try
    {
        value = NumberConverter::ConvertStringToInt16(text, static_cast<unsigned long>(length), true);
        return true;
    }
    catch (const ErrorException&)
    {
        // The converter's own exception is swallowed so that FromString can report the whole text
        // in its usual parse error.
        return false;
    }
}

// Packs bytes, least significant first, into 32-bit words by shifting, so the result does not
// depend on the host's byte order: 01 02 gives 0x0201 = 513. The length must not exceed four bytes
// per word of MAX_WORDS, as nothing here checks it; the callers pass at most 55 and the size of
// the ODBC value array.
LargeInteger MagnitudeFromBytes(const unsigned char* bytes, size_t length)
{
    unsigned int words[LargeInteger::MAX_WORDS] = {};
    for (size_t i = 0; i < length; ++i)
    {
        words[i / 4] |= static_cast<unsigned int>(bytes[i]) << (8 * (i % 4));
    }
    return LargeInteger(words);
}

} // namespace

// The initializer is a constant expression, so the table is ready before any dynamic
// initialization can ask for it.
const std::array<unsigned short, 136> TDWExactNumericType::s_maxBits = MakeMaxBits();

// Construction --------------------------------------------------------------------------

TDWExactNumericType::TDWExactNumericType() : m_exponent(0), m_magnitude(), m_sign(1), m_isInvalid(false) {}

// Common end of the integer constructors and assignments. A scale of 2 turns 12345 into 123.45 by
// storing exponent -2; no digit is moved. It also clears an earlier invalid mark.
void TDWExactNumericType::SetInteger(unsigned long long magnitude, bool negative, int scale)
{
    m_magnitude = magnitude;
    m_exponent = -scale;
    m_sign = negative ? -1 : 1;
    m_isInvalid = false;
}

namespace
{
// Negates in unsigned arithmetic because the lowest value of a signed type has no positive
// counterpart in it. For a signed char of -128 the cast gives 2^64 - 128, and 0 minus that wraps
// to 128.
template <typename T>
unsigned long long Magnitude(T value)
{
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}
} // namespace

TDWExactNumericType::TDWExactNumericType(signed char value) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, 0); }
TDWExactNumericType::TDWExactNumericType(short value) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, 0); }
TDWExactNumericType::TDWExactNumericType(int value) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, 0); }
TDWExactNumericType::TDWExactNumericType(long value) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, 0); }
TDWExactNumericType::TDWExactNumericType(long long value) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, 0); }
TDWExactNumericType::TDWExactNumericType(unsigned char value) : TDWExactNumericType() { SetInteger(value, false, 0); }
TDWExactNumericType::TDWExactNumericType(unsigned short value) : TDWExactNumericType() { SetInteger(value, false, 0); }
TDWExactNumericType::TDWExactNumericType(unsigned int value) : TDWExactNumericType() { SetInteger(value, false, 0); }
TDWExactNumericType::TDWExactNumericType(unsigned long value) : TDWExactNumericType() { SetInteger(value, false, 0); }
TDWExactNumericType::TDWExactNumericType(unsigned long long value) : TDWExactNumericType() { SetInteger(value, false, 0); }

TDWExactNumericType::TDWExactNumericType(signed char value, int scale) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, scale); }
TDWExactNumericType::TDWExactNumericType(short value, int scale) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, scale); }
TDWExactNumericType::TDWExactNumericType(int value, int scale) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, scale); }
TDWExactNumericType::TDWExactNumericType(long long value, int scale) : TDWExactNumericType() { SetInteger(Magnitude(value), value < 0, scale); }

// In the unsigned forms the sign comes separately, and only a value below 0 makes the number
// negative; 0 counts as positive.
TDWExactNumericType::TDWExactNumericType(unsigned char value, int scale, short sign) : TDWExactNumericType() { SetInteger(value, sign < 0, scale); }
TDWExactNumericType::TDWExactNumericType(unsigned short value, int scale, short sign) : TDWExactNumericType() { SetInteger(value, sign < 0, scale); }
TDWExactNumericType::TDWExactNumericType(unsigned int value, int scale, short sign) : TDWExactNumericType() { SetInteger(value, sign < 0, scale); }
TDWExactNumericType::TDWExactNumericType(unsigned long long value, int scale, short sign) : TDWExactNumericType() { SetInteger(value, sign < 0, scale); }

TDWExactNumericType::TDWExactNumericType(const unsigned int* words, unsigned short count, int scale, short sign)
    : TDWExactNumericType()
{
    // The words are checked in a local first, so m_magnitude takes them only after Validate has
    // returned.
    const LargeInteger magnitude(words, count);
    magnitude.Validate();
    m_magnitude = magnitude;
    m_exponent = -scale;
    m_sign = sign < 0 ? -1 : 1;
}

TDWExactNumericType::TDWExactNumericType(float value) : TDWExactNumericType() { FromSingle(value); }
TDWExactNumericType::TDWExactNumericType(double value) : TDWExactNumericType() { FromDouble(value); }

TDWExactNumericType::TDWExactNumericType(const unsigned char* bytes, short length, bool positive, short scale)
    : TDWExactNumericType()
{
    // Throwing is switched on, since a constructor that returned normally would hide a refused
    // length.
    Set(bytes, length, positive, scale, true);
}

TDWExactNumericType::TDWExactNumericType(const SQL_NUMERIC_STRUCT& numeric) : TDWExactNumericType()
{
    Set(numeric, true);
}

TDWExactNumericType::TDWExactNumericType(const char* text, bool throwOnError) : TDWExactNumericType()
{
    Set(text, throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const char* text, size_t length, bool throwOnError) : TDWExactNumericType()
{
    Set(text, length, throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const std::string& text, bool throwOnError) : TDWExactNumericType()
{
    Set(text, throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const kelvra_wstring& text, bool throwOnError) : TDWExactNumericType()
{
    Set(text, throwOnError);
}

TDWExactNumericType::TDWExactNumericType(const TDWExactNumericType& other)
    : m_exponent(other.m_exponent), m_magnitude(other.m_magnitude), m_sign(other.m_sign), m_isInvalid(false)
{
}

// Setting and assignment -----------------------------------------------------------------

void TDWExactNumericType::Set(const char* text, bool throwOnError)
{
    // The text has to be non-null and end in a zero byte, since strlen runs over it.
    Set(text, std::strlen(text), throwOnError);
}

// FromString assigns the number only after accepting the text, so a refused text leaves the former
// magnitude, exponent and sign in place and sets the invalid mark. With throwOnError off, that
// mark is the only sign of failure.
void TDWExactNumericType::Set(const char* text, size_t length, bool throwOnError)
{
    try
    {
        FromString(text, length);
        m_isInvalid = false;
    }
    catch (...)
    {
        m_isInvalid = true;
        if (throwOnError)
        {
            throw;
        }
    }
}

void TDWExactNumericType::Set(const std::string& text, bool throwOnError)
{
    Set(text.data(), text.size(), throwOnError);
}

void TDWExactNumericType::Set(const kelvra_wstring& text, bool throwOnError)
{
    // The UTF-8 copy must have a name: the call below keeps only a pointer into it.
    const std::string utf8 = text.GetAsAnsiString(ENC_UTF_8);
    Set(utf8.data(), utf8.size(), throwOnError);
}

void TDWExactNumericType::FromString(const std::string& text)
{
    FromString(text.data(), text.size());
}

// Accepts an optional sign, digits with at most one point, and an optional exponent. For
// '-12.50e3' the two fraction digits give exponent -2, the written 3 raises it to 1, and the
// digits become 1250, so the value is -1250 * 10^1 = -12500. Blanks are not trimmed.
void TDWExactNumericType::FromString(const char* text, size_t length)
{
// The parameters of every parse error: the text and "ToString" (built only on error).
#define KL_RAISE_TEXT_ERROR(type) \
    KL_RAISE_NUMERIC(type, kelvra_wstring(std::string(text, length)), kelvra_wstring("ToString"))

    if (0 == length)
    {
        KL_RAISE_TEXT_ERROR(KL_ERR_TDW_NUMERIC_STRING);
    }

    size_t pos = 0;
    signed char sign = 1;
    // Reading text[0] relies on the empty text having been refused above.
    if ('+' == text[0] || '-' == text[0])
    {
        sign = '-' == text[0] ? -1 : 1;
        ++pos;
    }
    if (pos == length)
    {
        // A sign alone is zero.
        m_magnitude.Clear();
        m_exponent = 0;
        m_sign = sign;
        return;
    }

    // The digit run ends at the end or at the first character above '9'; characters
    // below '0' inside it are refused by the digit parser.
    const size_t runStart = pos;
    size_t runEnd = pos;
    // The length serves as 'no point seen', as no position in the run can equal it.
    size_t point = length;
    // The cast matters for bytes of 0x80 and up: with a signed char they would be negative and
    // count as part of the digit run. As it is they end the run and then fail the test for 'e'.
    while (runEnd < length && static_cast<unsigned char>(text[runEnd]) <= '9')
    {
        if ('.' == text[runEnd])
        {
            if (point != length)
            {
                KL_RAISE_TEXT_ERROR(KL_ERR_TDW_NUMERIC_STRING);
            }
            point = runEnd;
        }
        ++runEnd;
    }
    const bool hasPoint = point != length;
    const size_t runDigits = (runEnd - runStart) - (hasPoint ? 1 : 0);
    // Catches texts such as '.', '+.' and 'e5', which have no digit before the exponent.
    if (0 == runDigits)
    {
        KL_RAISE_TEXT_ERROR(KL_ERR_TDW_NUMERIC_STRING);
    }
    // For '1.25' the run ends at 4 and the point is at 1, which leaves 4 - 1 - 1 = 2; '5.' gives
    // 0.
    const long long fractionDigits = hasPoint ? static_cast<long long>(runEnd - point - 1) : 0;
    // Tested before the written exponent is added, so a positive exponent cannot rescue an
    // overlong fraction.
    if (fractionDigits > MAX_TEXT_EXPONENT)
    {
        KL_RAISE_TEXT_ERROR(KL_ERR_TDW_NUMERIC_STRING);
    }
    long long exponent = -fractionDigits;
    if (runEnd < length)
    {
        // Only 'e' or 'E' may end the run early, and everything after it must be the exponent.
        long long written = 0;
        if (('e' != text[runEnd] && 'E' != text[runEnd]) ||
            !ParseExponent(text + runEnd + 1, length - runEnd - 1, written))
        {
            KL_RAISE_TEXT_ERROR(KL_ERR_TDW_NUMERIC_STRING);
        }
        exponent += written;
    }

    // Significant digits: leading zeros (and a point among them) skipped; without a
    // point, trailing zeros move into the exponent, keeping one digit.
    size_t first = runStart;
    // In '0.0050' this stops at the 5. The digits left are 50 and the exponent is still -4, so the
    // value keeps its four decimal places.
    while (first < runEnd && ('0' == text[first] || '.' == text[first]))
    {
        ++first;
    }
    size_t last = runEnd;
    if (!hasPoint)
    {
        // '1200' becomes 12 with exponent 2, which leaves more of the digit limit for long round
        // numbers. A text with a point is not shortened, so '1.50' stays 150 with exponent -2.
        while (last > first + 1 && '0' == text[last - 1])
        {
            --last;
            ++exponent;
        }
    }
    // The range is tested after the zeros have moved: '10e32767' becomes 1 with exponent 32768 and
    // is refused. Zeros pass through the same test.
    if (exponent < -MAX_TEXT_EXPONENT || exponent > MAX_TEXT_EXPONENT)
    {
        KL_RAISE_TEXT_ERROR(KL_ERR_TDW_NUMERIC_STRING);
    }
    // Nothing but zeros was found. The exponent is kept, so '0.00' remains a zero with two decimal
    // places, and '-0' keeps its sign.
    if (first == last)
    {
        m_magnitude.Clear();
        m_exponent = static_cast<int>(exponent);
        m_sign = sign;
        return;
    }

    // In '.5' the point lies before the first significant digit and needs no care; in '12.5' it
    // splits the digits.
    const bool pointInside = hasPoint && point > first && point < last;
    const size_t significant = (last - first) - (pointInside ? 1 : 0);
    // This test must come before the copy below, whose buffer holds exactly MAX_TEXT_DIGITS
    // characters. Trailing fraction digits count too, even zeros.
    if (significant > MAX_TEXT_DIGITS)
    {
        m_isInvalid = true;
        KL_RAISE_TEXT_ERROR(KL_ERR_TDW_NUMERIC_RANGE);
    }
    LargeInteger magnitude;
    // The digit parser needs one unbroken run, so '12.5' is joined as '12' and '5' to '125'. After
    // a final point, as in '5.', the second copy has length 0.
    if (pointInside)
    {
        char digits[MAX_TEXT_DIGITS];
        const size_t before = point - first;
        std::memcpy(digits, text + first, before);
        std::memcpy(digits + before, text + point + 1, last - point - 1);
        magnitude.FromString(digits, static_cast<int>(significant));
    }
    else
    {
        magnitude.FromString(text + first, static_cast<int>(significant));
    }
    // From here on nothing can fail, so the three members change together.
    m_magnitude = magnitude;
    m_exponent = static_cast<int>(exponent);
    m_sign = sign;
#undef KL_RAISE_TEXT_ERROR
}

void TDWExactNumericType::Set(const unsigned char* bytes, short length, bool positive, short scale,
                              bool throwOnError)
{
    try
    {
        // Has to come before the cast to size_t, which would turn a negative length into a huge
        // one.
        if (length < 0)
        {
            KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, kelvra_wstring("Negative value length"), kelvra_wstring("Set"));
        }
        // At most 55 bytes pass. That is 440 bits, or no more than 133 decimal digits. A length of
        // 0 is accepted and gives zero.
        if (length >= 56)
        {
            KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, kelvra_wstring("Value length out-of-range"),
                             kelvra_wstring("Set"));
        }
        m_magnitude = MagnitudeFromBytes(bytes, static_cast<size_t>(length));
        m_exponent = -scale;
        m_sign = positive ? 1 : -1;
        m_isInvalid = false;
    }
    catch (...)
    {
        m_isInvalid = true;
        if (throwOnError)
        {
            throw;
        }
    }
}

void TDWExactNumericType::Set(const SQL_NUMERIC_STRUCT& numeric, bool throwOnError)
{
    try
    {
        // Every value byte counts: a value with more digits than the structure's
        // precision is refused rather than cut to the bytes that precision needs.
        const LargeInteger magnitude = MagnitudeFromBytes(numeric.val, sizeof(numeric.val));
        // In the ODBC structure 1 means positive; anything else is read as negative.
        const signed char sign = 1 == numeric.sign ? 1 : -1;
        // A precision outside 1 to 38 switches this test off and the value is taken as it comes.
        // With precision 3, a magnitude of 1000 has four digits and is refused.
        if (numeric.precision >= 1 && numeric.precision <= 38 && magnitude.DigitCount() > numeric.precision)
        {
            // The refused number is built in a separate object just to print it in the message, so
            // this object keeps its former number.
            TDWExactNumericType value;
            value.m_magnitude = magnitude;
            value.m_exponent = -static_cast<int>(numeric.scale);
            value.m_sign = sign;
            KL_RAISE_NUMERIC(KL_ERR_NUMERIC_VAL_OUT_OF_RANGE, value.Printed(), kelvra_wstring("Set"));
        }
        m_magnitude = magnitude;
        m_exponent = -static_cast<int>(numeric.scale);
        m_sign = sign;
        m_isInvalid = false;
    }
    catch (...)
    {
        m_isInvalid = true;
        if (throwOnError)
        {
            throw;
        }
    }
}

namespace {

/// Where an IEEE 754 binary format keeps its fields, and the significant digits that
/// give its values back.
template <typename F>
struct BinaryLayout;
// The primary template has no body, so using FromBinary with another type fails at compile time.
template <>
struct BinaryLayout<double>
{
    typedef unsigned long long Bits;
    static constexpr int FRACTION_BITS = 52;
    static constexpr unsigned EXPONENT_MASK = 0x7FF;
    // The offset is 1023 + 52: subtracting it from the stored exponent gives the power of two for
    // the mantissa read as an integer.
    static constexpr int POWER_OFFSET = 1075; // bias plus fraction bits
    static constexpr int DIGITS = 17;
};
template <>
struct BinaryLayout<float>
{
    typedef unsigned int Bits;
    static constexpr int FRACTION_BITS = 23;
    static constexpr unsigned EXPONENT_MASK = 0xFF;
    // For this format the sum is 127 + 23.
    static constexpr int POWER_OFFSET = 150;
    static constexpr int DIGITS = 9;
};

} // namespace

// Splits the binary value into sign, integer mantissa and power of two, has LargeInteger turn that
// into a decimal magnitude and exponent, then rounds to the digits the format needs. It throws for
// NaN and infinities before touching any member.
template <typename F>
void TDWExactNumericType::FromBinary(F value, const char* operation)
{
    typedef BinaryLayout<F> Layout;
    typedef typename Layout::Bits Bits;
    if (std::isnan(value) || std::isinf(value))
    {
        KL_RAISE_NUMERIC(KL_ERR_NUMERIC_VAL_OUT_OF_RANGE,
                         kelvra_wstring(std::isnan(value) ? "NaN" : (value > 0 ? "INFINITY" : "-INFINITY")),
                         kelvra_wstring(operation));
    }
    m_isInvalid = false;
    // Negative zero also compares equal to 0, so it ends up here with a positive sign.
    if (0 == value)
    {
        m_magnitude.Clear();
        m_exponent = 0;
        m_sign = 1;
        return;
    }
    Bits bits = 0;
    // Copying the bytes is the defined way to see the bits of a floating-point value; a pointer
    // cast would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof(bits));
    m_sign = (bits >> (8 * sizeof(Bits) - 1)) != 0 ? -1 : 1;
    const int biased = static_cast<int>((bits >> Layout::FRACTION_BITS) & Layout::EXPONENT_MASK);
    const unsigned long long fraction = bits & ((Bits(1) << Layout::FRACTION_BITS) - 1);
    // Normal values have an implied leading 1 that is not stored and is added here; subnormal ones
    // have none. For the double 1.5 the mantissa is 2^52 + 2^51 and the power 1023 - 1075 = -52,
    // which multiply back to 1.5.
    const unsigned long long mantissa = 0 == biased ? fraction : fraction | (1ULL << Layout::FRACTION_BITS);
    // A subnormal value has the power of the smallest normal exponent.
    const short power = static_cast<short>((0 == biased ? 1 : biased) - Layout::POWER_OFFSET);
    int exponent = m_magnitude.SetValueScaleByPow2(mantissa, power);
    const int digits = m_magnitude.DigitCount();
    if (digits > Layout::DIGITS)
    {
        // Digits taken off the magnitude must be given back to the exponent: a double with 20
        // digits is scaled by -3 and its exponent grows by 3.
        m_magnitude.ScaleByPow10AndRound(Layout::DIGITS - digits);
        exponent += digits - Layout::DIGITS;
    }
    m_exponent = exponent;
}

void TDWExactNumericType::FromDouble(double value)
{
    FromBinary(value, "FromDouble");
}

void TDWExactNumericType::FromSingle(float value)
{
    FromBinary(value, "FromSingle");
}

TDWExactNumericType& TDWExactNumericType::operator=(const TDWExactNumericType& other)
{
    m_exponent = other.m_exponent;
    m_magnitude = other.m_magnitude;
    m_sign = other.m_sign;
    m_isInvalid = other.m_isInvalid;
    return *this;
}

// The integer assignments replace the whole state, so an earlier scale does not survive.
TDWExactNumericType& TDWExactNumericType::operator=(signed char value) { SetInteger(Magnitude(value), value < 0, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(short value) { SetInteger(Magnitude(value), value < 0, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(int value) { SetInteger(Magnitude(value), value < 0, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(long value) { SetInteger(Magnitude(value), value < 0, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(long long value) { SetInteger(Magnitude(value), value < 0, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(unsigned char value) { SetInteger(value, false, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(unsigned short value) { SetInteger(value, false, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(unsigned int value) { SetInteger(value, false, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(unsigned long value) { SetInteger(value, false, 0); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(unsigned long long value) { SetInteger(value, false, 0); return *this; }
// NaN or an infinity throws here and leaves the former value in place.
TDWExactNumericType& TDWExactNumericType::operator=(float value) { FromSingle(value); return *this; }
TDWExactNumericType& TDWExactNumericType::operator=(double value) { FromDouble(value); return *this; }

// Arithmetic ------------------------------------------------------------------------------

void TDWExactNumericType::Add(const TDWExactNumericType& other, signed char otherSign)
{
    // The sign of the other operand comes as an argument, so subtraction is this same routine with
    // the sign turned round. Working on copies keeps the object unchanged if an error is raised,
    // and also allows x += x.
    LargeInteger left = m_magnitude;
    LargeInteger right = other.m_magnitude;
    // 1.5 + 0.25 is 15 with exponent -1 and 25 with exponent -2. The result uses -2, the first
    // magnitude becomes 150, and 150 + 25 = 175 reads as 1.75.
    const int exponent = m_exponent < other.m_exponent ? m_exponent : other.m_exponent;

    // Bring the operand with the larger exponent down to the smaller one.
    LargeInteger* raised = m_exponent > other.m_exponent ? &left : &right;
    const long long difference = static_cast<long long>(m_exponent > other.m_exponent ? m_exponent : other.m_exponent) - exponent;
    // Zero needs no scaling, so a zero with a far larger exponent cannot raise the error below.
    if (difference > 0 && !raised->IsZero())
    {
        // Digits are not rounded away to make room: a 3-digit magnitude that has to gain 132
        // places would need 135 digits, so the addition throws.
        if (raised->DigitCount() + difference > 134)
        {
            KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_ARITHMETIC, kelvra_wstring("+"));
        }
        raised->ScaleByPow10(static_cast<int>(difference), nullptr);
    }

    signed char sign = m_sign;
    if (m_sign == otherSign)
    {
        left += right;
    }
    else
    {
        // With opposite signs the smaller magnitude is taken from the larger, as magnitudes cannot
        // go below zero, and the larger one decides the sign.
        const int order = left.Compare(right);
        if (order > 0)
        {
            left -= right;
        }
        else if (order < 0)
        {
            left = right - left;
            sign = otherSign;
        }
        else
        {
            left.Clear();
            // A zero may therefore carry sign -1: 5 - 5 does. Compare, the numeric getters,
            // ToCharArray and ToCharKey test for zero before they look at the sign.
            sign = otherSign;
        }
    }
    m_magnitude = left;
    m_exponent = exponent;
    m_sign = sign;
}

TDWExactNumericType TDWExactNumericType::operator+(const TDWExactNumericType& other) const
{
    TDWExactNumericType result(*this);
    result.Add(other, other.m_sign);
    return result;
}

TDWExactNumericType TDWExactNumericType::operator+(int other) const
{
    return *this + TDWExactNumericType(other);
}

TDWExactNumericType& TDWExactNumericType::operator+=(const TDWExactNumericType& other)
{
    Add(other, other.m_sign);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator+=(int other)
{
    Add(TDWExactNumericType(other), other < 0 ? -1 : 1);
    return *this;
}

TDWExactNumericType TDWExactNumericType::operator-(const TDWExactNumericType& other) const
{
    TDWExactNumericType result(*this);
    // Only the sign passed along is turned; the other operand stays as it is.
    result.Add(other, static_cast<signed char>(-other.m_sign));
    return result;
}

TDWExactNumericType& TDWExactNumericType::operator-=(const TDWExactNumericType& other)
{
    Add(other, static_cast<signed char>(-other.m_sign));
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator-()
{
    // Unlike the built-in minus, this changes the operand itself: after evaluating -x, x has the
    // opposite sign.
    m_sign = static_cast<signed char>(-m_sign);
    return *this;
}

TDWExactNumericType TDWExactNumericType::operator*(const TDWExactNumericType& other) const
{
    TDWExactNumericType result(*this);
    return result *= other;
}

TDWExactNumericType& TDWExactNumericType::operator*=(const TDWExactNumericType& other)
{
    m_magnitude *= other.m_magnitude;
    // The exponents add up, as in 1.5 * 0.02: 15 * 2 = 30 with exponent -1 - 2 = -3, which is
    // 0.030. Trailing zeros are not removed.
    m_exponent = static_cast<int>(Clamp(static_cast<long long>(m_exponent) + other.m_exponent));
    m_sign = static_cast<signed char>(m_sign * other.m_sign);
    return *this;
}

TDWExactNumericType& TDWExactNumericType::operator*=(int other)
{
    // An integer factor has exponent 0, so the scale stays the same. Magnitude also copes with the
    // lowest int, for which a plain negation would overflow.
    m_magnitude *= Magnitude(other);
    if (other < 0)
    {
        m_sign = static_cast<signed char>(-m_sign);
    }
    return *this;
}

TDWExactNumericType TDWExactNumericType::operator*(int other) const
{
    TDWExactNumericType result(*this);
    return result *= other;
}

TDWExactNumericType TDWExactNumericType::operator*(unsigned int other) const
{
    TDWExactNumericType result(*this);
    result.m_magnitude *= other;
    return result;
}

TDWExactNumericType TDWExactNumericType::operator*(long long other) const
{
    TDWExactNumericType result(*this);
    result.m_magnitude *= Magnitude(other);
    if (other < 0)
    {
        result.m_sign = static_cast<signed char>(-result.m_sign);
    }
    return result;
}

TDWExactNumericType TDWExactNumericType::operator*(unsigned long long other) const
{
    TDWExactNumericType result(*this);
    result.m_magnitude *= other;
    return result;
}

// A zero divisor throws with the dividend in the message, and a zero dividend gives a plain zero
// without decimal places. Otherwise the signs multiply and the magnitudes are divided as integers.
TDWExactNumericType TDWExactNumericType::operator/(const TDWExactNumericType& other) const
{
    if (other.IsZero())
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_ARITHMETIC, Printed(), kelvra_wstring("/"));
    }
    TDWExactNumericType result;
    if (IsZero())
    {
        return result;
    }
    result.m_sign = static_cast<signed char>(m_sign * other.m_sign);
    // Equal magnitudes divide to exactly 1, and only the exponents matter: 0.25 / 25 gives 1 with
    // exponent -2. This avoids a quotient with a long tail of zeros.
    if (0 == m_magnitude.Compare(other.m_magnitude))
    {
        result.m_magnitude = 1U;
        result.m_exponent = static_cast<int>(Clamp(static_cast<long long>(m_exponent) - other.m_exponent));
        return result;
    }
    // Raise the dividend to 134 digits first so that the quotient keeps them.
    const int digits = m_magnitude.DigitCount();
    // For 1 / 4 the shift is 133, the quotient 10^133 / 4 = 25 * 10^131, and the exponent -133,
    // which reads as 0.25. The shift must be taken off the exponent again below.
    const int shift = digits < 134 ? 134 - digits : 0;
    result.m_magnitude = m_magnitude;
    result.m_magnitude.ScaleByPow10(shift, nullptr);
    result.m_magnitude /= other.m_magnitude;
    result.m_exponent = static_cast<int>(Clamp(static_cast<long long>(m_exponent) - shift - other.m_exponent));
    return result;
}

TDWExactNumericType TDWExactNumericType::operator/(unsigned long long other) const
{
    return *this / TDWExactNumericType(other);
}

TDWExactNumericType& TDWExactNumericType::operator/=(const TDWExactNumericType& other)
{
    *this = *this / other;
    return *this;
}

// The remainder keeps the sign of the dividend, because the result starts as a copy of it and only
// the magnitude and exponent are replaced.
TDWExactNumericType TDWExactNumericType::operator%(const TDWExactNumericType& other) const
{
    if (other.IsZero())
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_ARITHMETIC, Printed(), kelvra_wstring("%"));
    }
    TDWExactNumericType result(*this);
    if (IsZero())
    {
        return result;
    }
    // With equal magnitudes and no smaller exponent, the dividend is a multiple of the divisor, as
    // 300 is of 3, so the remainder is zero without any scaling.
    if (0 == m_magnitude.Compare(other.m_magnitude) && m_exponent >= other.m_exponent)
    {
        result.m_magnitude.Clear();
        return result;
    }
    // For 5.5 % 2 the common exponent is -1, the magnitudes become 55 and 20, and 55 % 20 = 15
    // reads as 1.5. Only the operand with the larger exponent is scaled, and a failed scaling
    // throws.
    const int exponent = m_exponent < other.m_exponent ? m_exponent : other.m_exponent;
    LargeInteger dividend = m_magnitude;
    LargeInteger divisor = other.m_magnitude;
    if ((m_exponent > exponent && dividend.ScaleByPow10(static_cast<int>(Clamp(static_cast<long long>(m_exponent) - exponent)), nullptr)) ||
        (other.m_exponent > exponent && divisor.ScaleByPow10(static_cast<int>(Clamp(static_cast<long long>(other.m_exponent) - exponent)), nullptr)))
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, Printed(), kelvra_wstring("%"));
    }
    // The dividend is its own remainder here, and it is returned with its original exponent.
    if (dividend < divisor)
    {
        return result;
    }
    result.m_magnitude = dividend % divisor;
    result.m_exponent = exponent;
    return result;
}

TDWExactNumericType& TDWExactNumericType::operator%=(const TDWExactNumericType& other)
{
    *this = *this % other;
    return *this;
}

// Comparison ------------------------------------------------------------------------------

int TDWExactNumericType::Compare(const TDWExactNumericType& other) const
{
    // Zeros are sorted out first because their stored sign means nothing: 0 and -0 are equal, and
    // against another number only that number's sign counts.
    const bool zero = IsZero();
    const bool otherZero = other.IsZero();
    if (zero && otherZero)
    {
        return 0;
    }
    if (zero)
    {
        return other.m_sign > 0 ? -1 : 1;
    }
    if (otherZero)
    {
        return m_sign > 0 ? 1 : -1;
    }
    if (m_sign != other.m_sign)
    {
        return m_sign > other.m_sign ? 1 : -1;
    }
    // Copies are scaled, so a comparison changes neither operand. If scaling overflows, that
    // magnitude is beyond what the other can hold, which already settles the order.
    LargeInteger left = m_magnitude;
    LargeInteger right = other.m_magnitude;
    int order = 0;
    if (m_exponent > other.m_exponent &&
        left.ScaleByPow10(static_cast<int>(Clamp(static_cast<long long>(m_exponent) - other.m_exponent)), nullptr))
    {
        order = 1;
    }
    else if (other.m_exponent > m_exponent &&
             right.ScaleByPow10(static_cast<int>(Clamp(static_cast<long long>(other.m_exponent) - m_exponent)), nullptr))
    {
        order = -1;
    }
    else
    {
        order = left.Compare(right);
    }
    // The order so far is that of the magnitudes, and the sign reverses it for two negatives: -1.5
    // against -1.25 compares 150 with 125, giving 1, and then -1.
    return order * m_sign;
}

// Rescaling -------------------------------------------------------------------------------

bool TDWExactNumericType::SetScale(int scale, bool& overflow)
{
    overflow = false;
    // The change is the wanted scale minus the present one. For 1.239 and scale 2 it is 2 - 3 =
    // -1, which leaves 123, drops a 9 and returns true. Digits are cut, not rounded.
    const long long change = Clamp(static_cast<long long>(scale) + m_exponent);
    // A zero fits every scale, so just its exponent is replaced.
    if (0 == change || IsZero())
    {
        m_exponent = -scale;
        return false;
    }
    LargeInteger magnitude = m_magnitude;
    if (change > 0)
    {
        // On overflow the scaled copy is thrown away, so the number keeps its old scale; the
        // caller has to look at the flag, as the return value is false.
        if (magnitude.ScaleByPow10(static_cast<int>(change), nullptr))
        {
            overflow = true;
            return false;
        }
        m_magnitude = magnitude;
        m_exponent = -scale;
        return false;
    }
    LargeInteger remainder;
    magnitude.ScaleByPow10(static_cast<int>(change), &remainder);
    const bool dropped = !remainder.IsZero();
    // Scale -2 turns 1200 into 12 with exponent 2, but 1250 would lose its 50 and is refused.
    if (scale < 0 && dropped)
    {
        // Dropping non-zero integer digits would change the value, not its precision.
        overflow = true;
        return false;
    }
    m_magnitude = magnitude;
    m_exponent = -scale;
    return dropped;
}

bool TDWExactNumericType::SetScale(int scale)
{
    bool overflow = false;
    const bool dropped = SetScale(scale, overflow);
    if (overflow)
    {
        // The number is still unchanged at this point, so the message shows the original.
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_ARITHMETIC, Printed(), kelvra_wstring("SetScale"));
    }
    return dropped;
}

void TDWExactNumericType::Adjust(int precision, int scale, bool* truncated)
{
    // Precision counts all digits and scale those after the point, so scale cannot be the larger.
    if (precision < scale)
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, Printed(), kelvra_wstring("Adjust"));
    }
    // The scale has to be set before the digits are counted. 123.456 adjusted to (4, 2) becomes
    // 123.45, five digits, and throws; by then the object already has the new scale and the
    // truncated flag has been written.
    const bool dropped = SetScale(scale);
    if (nullptr != truncated)
    {
        *truncated = dropped;
    }
    if (m_magnitude.DigitCount() > precision)
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, Printed(), kelvra_wstring("Adjust"));
    }
}

void TDWExactNumericType::Round(int scale)
{
    // 2.347 rounded to scale 2 has change -1, so 2347 becomes 235 with exponent -2. A positive
    // change appends zeros instead. The result goes through a copy, so an overflow leaves the
    // number as it was.
    const long long change = Clamp(static_cast<long long>(scale) + m_exponent);
    LargeInteger magnitude = m_magnitude;
    if (magnitude.ScaleByPow10AndRound(static_cast<int>(change)))
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_ARITHMETIC, kelvra_wstring("Round"));
    }
    m_magnitude = magnitude;
    m_exponent = -scale;
}

void TDWExactNumericType::Truncate(int scale)
{
    const long long change = Clamp(static_cast<long long>(scale) + m_exponent);
    LargeInteger magnitude = m_magnitude;
    // Lost digits are not reported, since no remainder is asked for: 1.99 at scale 0 becomes 1.
    // Unlike SetScale, a negative scale may drop non-zero integer digits, so 1250 at scale -2
    // reads 1200.
    if (magnitude.ScaleByPow10(static_cast<int>(change), nullptr))
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_ARITHMETIC, kelvra_wstring("Truncate"));
    }
    m_magnitude = magnitude;
    m_exponent = -scale;
}

int TDWExactNumericType::MultiplyByTenToThePowerOf(int power)
{
    // This is the place of the leading digit after the shift. 123.45 times 10 gives -2 + 1 + 5 =
    // 4, the integer digits of 1234.5. The magnitude is not touched, so the result has to stay
    // strictly between -135 and 135.
    const long long result = static_cast<long long>(m_exponent) + power + m_magnitude.DigitCount();
    if (result >= 135 || result <= -135)
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_ARITHMETIC, kelvra_wstring("MultiplyByTenToThePowerOf"));
    }
    m_exponent += power;
    return static_cast<int>(result);
}

// Reading ---------------------------------------------------------------------------------

bool TDWExactNumericType::IntegerPart(LargeInteger& integer) const
{
    // Cuts the fraction, so 12.9 gives 12, and drops the sign. False means that the integer is too
    // large to be scaled, and its content must not be used.
    integer = m_magnitude;
    return !integer.ScaleByPow10(static_cast<int>(Clamp(m_exponent)), nullptr);
}

bool TDWExactNumericType::NegativeUnsigned(bool& overflow) const
{
    // A negative value between -1 and 0 reads as 0; any other negative value overflows.
    if (m_sign > 0 || IsZero())
    {
        return false;
    }
    // Returning true tells the getter that its answer is settled as 0, with the flag saying
    // whether that is an error: -0.7 is fine, -1.2 overflows.
    LargeInteger integer;
    overflow = !IntegerPart(integer) || !integer.IsZero();
    return true;
}

// Generates a getter that cuts toward zero, so -2.9 reads as -2. Name is used for this method and
// for the LargeInteger method it ends in, so both classes must spell it alike. The sign goes along
// because the magnitude alone cannot tell which end of the range applies.
#define KL_SIGNED_GETTER(Name, Type)                                    \
    Type TDWExactNumericType::Name(bool& overflow) const                \
    {                                                                   \
        overflow = false;                                               \
        if (IsZero())                                                   \
        {                                                               \
            return 0;                                                   \
        }                                                               \
        LargeInteger integer;                                           \
        if (!IntegerPart(integer))                                      \
        {                                                               \
            overflow = true;                                            \
            return 0;                                                   \
        }                                                               \
        return integer.Name(m_sign < 0, overflow);                      \
    }

// Negative values are dealt with before the magnitude is read, because LargeInteger knows no sign
// and would return -5 as 5.
#define KL_UNSIGNED_GETTER(Name, Type)                                  \
    Type TDWExactNumericType::Name(bool& overflow) const                \
    {                                                                   \
        overflow = false;                                               \
        if (IsZero() || NegativeUnsigned(overflow))                     \
        {                                                               \
            return 0;                                                   \
        }                                                               \
        LargeInteger integer;                                           \
        if (!IntegerPart(integer))                                      \
        {                                                               \
            overflow = true;                                            \
            return 0;                                                   \
        }                                                               \
        return integer.Name(overflow);                                  \
    }

// Wraps the overload with the overflow flag and raises a range error that shows the value and the
// type word. Both overloads of a name therefore agree on which values fit.
#define KL_THROWING_GETTER(Name, Type, word)                                                   \
    Type TDWExactNumericType::Name() const                                                     \
    {                                                                                          \
        bool overflow = false;                                                                 \
        const Type value = Name(overflow);                                                     \
        if (overflow)                                                                          \
        {                                                                                      \
            KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, Printed(), kelvra_wstring(word));       \
        }                                                                                      \
        return value;                                                                          \
    }

// Each width gets a pair: one overload that reports through the flag and one that throws.
KL_SIGNED_GETTER(GetInt8, signed char)
KL_SIGNED_GETTER(GetInt16, short)
KL_SIGNED_GETTER(GetInt32, int)
KL_SIGNED_GETTER(GetInt64, long long)
KL_UNSIGNED_GETTER(GetUInt8, unsigned char)
KL_UNSIGNED_GETTER(GetUInt16, unsigned short)
KL_UNSIGNED_GETTER(GetUInt32, unsigned int)
KL_UNSIGNED_GETTER(GetUInt64, unsigned long long)
KL_THROWING_GETTER(GetInt8, signed char, "int8")
KL_THROWING_GETTER(GetInt16, short, "int16")
KL_THROWING_GETTER(GetInt32, int, "int32")
KL_THROWING_GETTER(GetInt64, long long, "int64")
KL_THROWING_GETTER(GetUInt8, unsigned char, "uint8")
KL_THROWING_GETTER(GetUInt16, unsigned short, "uint16")
KL_THROWING_GETTER(GetUInt32, unsigned int, "uint32")
KL_THROWING_GETTER(GetUInt64, unsigned long long, "uint64")

bool TDWExactNumericType::FitsDecimalToBinary(uint64_t& significand) const
{
    // Two 32-bit words are as much as the 64-bit significand can take; word 0 is the low half.
    if (m_magnitude.GetUsedWords() > 2 || m_exponent < -DecimalToBinary::MAX_EXPONENT ||
        m_exponent > DecimalToBinary::MAX_EXPONENT)
    {
        return false;
    }
    significand = static_cast<uint64_t>(m_magnitude.GetWord(1)) << 32 | m_magnitude.GetWord(0);
    return true;
}

double TDWExactNumericType::ToDouble(bool& overflow) const
{
    overflow = false;
    if (IsZero())
    {
        return 0.0;
    }
    // Most values (up to 19 digits, a short exponent) are rounded on 64 and
    // 128 bits, on the first dropped bit as the general road below rounds.
    uint64_t small = 0;
    // The short road may decline, in which case its output is ignored and the general one below
    // starts afresh.
    double quick = 0;
    if (FitsDecimalToBinary(small) && DecimalToBinary::ToDouble(small, m_exponent, DecimalToBinary::TIES_AWAY, quick))
    {
        return m_sign < 0 ? -quick : quick;
    }
    short binaryExponent = 0;
    // For 1.5 the significand is 2^52 + 2^51 and the binary exponent 0. The stored exponent field
    // is then 1023, and the mask removes the leading 1, which the format implies.
    const unsigned long long significand =
        m_magnitude.GetTop53Bits(static_cast<int>(Clamp(m_exponent)), binaryExponent);
    // The flag covers both ends: values too large for a double, and non-zero values so small that
    // no significand bit is left.
    if (binaryExponent >= 1024 || 0 == significand)
    {
        overflow = true;
        return 0.0;
    }
    // A subnormal significand (exponent field 0) is the bits themselves; one that
    // rounded up to 2^52 carries into the smallest normal exponent by itself.
    unsigned long long bits = -1023 == binaryExponent
                                  ? significand
                                  : (static_cast<unsigned long long>(binaryExponent + 1023) << 52) |
                                        (significand & ((1ULL << 52) - 1));
    if (m_sign < 0)
    {
        bits |= 1ULL << 63;
    }
    double result = 0;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

float TDWExactNumericType::ToSingle(bool& overflow) const
{
    overflow = false;
    if (IsZero())
    {
        return 0.0f;
    }
    uint64_t small = 0;
    float quick = 0;
    if (FitsDecimalToBinary(small) && DecimalToBinary::ToFloat(small, m_exponent, DecimalToBinary::TIES_AWAY, quick))
    {
        return m_sign < 0 ? -quick : quick;
    }
    short binaryExponent = 0;
    const unsigned int significand = m_magnitude.GetTop24Bits(static_cast<int>(Clamp(m_exponent)), binaryExponent);
    if (binaryExponent >= 128 || 0 == significand)
    {
        overflow = true;
        return 0.0f;
    }
    // Exponent -127 marks a subnormal value, whose bits are stored as they are.
    unsigned int bits = -127 == binaryExponent
                            ? significand
                            : (static_cast<unsigned int>(binaryExponent + 127) << 23) | (significand & ((1U << 23) - 1));
    if (m_sign < 0)
    {
        bits |= 1U << 31;
    }
    float result = 0;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

double TDWExactNumericType::GetDouble() const
{
    bool overflow = false;
    const double value = ToDouble(overflow);
    if (overflow)
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, Printed(), kelvra_wstring("double"));
    }
    return value;
}

float TDWExactNumericType::GetSingle() const
{
    bool overflow = false;
    const float value = ToSingle(overflow);
    if (overflow)
    {
        KL_RAISE_NUMERIC(KL_ERR_TDW_NUMERIC_RANGE, Printed(), kelvra_wstring("single"));
    }
    return value;
}

// Returns the digits after the point in units of 10^-precision, without a sign. For 12.345 and
// precision 2, 12345 % 1000 = 345 loses its 5, giving 34 and truncated; with precision 6 it gives
// 345000.
unsigned int TDWExactNumericType::GetFraction(bool& truncated, bool& overflow, short precision) const
{
    truncated = false;
    overflow = false;
    if (m_exponent >= 0 || IsZero())
    {
        return 0;
    }
    const long long scale = -static_cast<long long>(m_exponent);
    LargeInteger fraction = m_magnitude;
    if (scale <= 134)
    {
        // The table starts at 10^1, so 10^scale is at index scale - 1. The scale is at least 1
        // here, which keeps the index from going below 0.
        fraction %= LargeInteger::s_powersOfTen[static_cast<size_t>(scale - 1)];
    }
    const long long change = Clamp(static_cast<long long>(precision) - scale);
    if (change < 0)
    {
        LargeInteger remainder;
        fraction.ScaleByPow10(static_cast<int>(change), &remainder);
        truncated = !remainder.IsZero();
    }
    else if (change > 0 && fraction.ScaleByPow10(static_cast<int>(change), nullptr))
    {
        overflow = true;
        return 0;
    }
    // The result must fit 32 bits: 0.9 with precision 10 would be 9,000,000,000, so it overflows
    // and returns 0.
    const unsigned int result = fraction.GetUInt32(overflow);
    return overflow ? 0 : result;
}

int TDWExactNumericType::GetPrecision() const
{
    const int digits = m_magnitude.DigitCount();
    // Counts the digits needed to write the number out: 12 with exponent 2 is 1200 and needs 4,
    // while 0.005 has one digit but needs 3 places.
    if (m_exponent > 0)
    {
        return digits + m_exponent;
    }
    return digits > -m_exponent ? digits : -m_exponent;
}

// Looks at the value and not at the scale: 2.00 is 200 % 100 = 0 and has no fraction, 2.50 leaves
// 50 and has one.
bool TDWExactNumericType::HasFraction() const
{
    if (m_exponent >= 0 || IsZero())
    {
        return false;
    }
    const long long scale = -static_cast<long long>(m_exponent);
    if (scale > 134)
    {
        return true;
    }
    return !(m_magnitude % LargeInteger::s_powersOfTen[static_cast<size_t>(scale - 1)]).IsZero();
}

bool TDWExactNumericType::IsMagnitudeLessthan1() const
{
    bool overflow = false;
    // Cutting toward zero gives 0 for everything strictly between -1 and 1. The flag has to be
    // tested as well, since a value too large for the getter can also read as 0.
    return 0 == GetInt8(overflow) && !overflow;
}

bool TDWExactNumericType::GetByteArray(unsigned int* words, unsigned long long& length) const
{
    // Hands out the bare magnitude; sign and scale are not part of it.
    return m_magnitude.CopyTo(words, length);
}

// Output ----------------------------------------------------------------------------------

char* TDWExactNumericType::ToCharArray(size_t& length, bool leadingZero) const
{
    // The caller owns the returned array and must release it with delete[]. The 4 extra places are
    // for a minus sign, a leading '0', the point and the final zero byte.
    const long long absoluteExponent = m_exponent < 0 ? -static_cast<long long>(m_exponent) : m_exponent;
    const size_t size = static_cast<size_t>(m_magnitude.DigitCount() + absoluteExponent + 4);
    char* text = new char[size];
    size_t pos = 0;

    // A zero prints its decimal places, so one with exponent -2 gives '0.00', and never prints a
    // minus sign. Other values lose their trailing fraction zeros further down.
    if (IsZero())
    {
        text[pos++] = '0';
        if (m_exponent < 0)
        {
            text[pos++] = '.';
            std::memset(text + pos, '0', static_cast<size_t>(absoluteExponent));
            pos += static_cast<size_t>(absoluteExponent);
        }
        text[pos] = '\0';
        length = pos;
        return text;
    }

    if (m_sign < 0)
    {
        text[pos++] = '-';
    }
    if (m_exponent >= 0)
    {
        // 12 with exponent 3 is written as '12' and then padded to '12000'.
        pos += m_magnitude.ToString(text + pos, 0);
        std::memset(text + pos, '0', static_cast<size_t>(m_exponent));
        pos += static_cast<size_t>(m_exponent);
    }
    else
    {
        // Written one place on, so that a leading point can get its "0".
        const size_t written = m_magnitude.ToString(text + pos + 1, -m_exponent);
        // For 0.05 the digits come out as '.05', and the place kept free turns that into '0.05'.
        if ('.' == text[pos + 1] && leadingZero)
        {
            text[pos] = '0';
            pos += written + 1;
        }
        else
        {
            // Source and target overlap by all but one character, which memmove allows and memcpy
            // does not.
            std::memmove(text + pos, text + pos + 1, written);
            pos += written;
        }
        // The point ends this loop, so 100.00 keeps its integer zeros: it shrinks to '100.' and
        // then loses the bare point. 1.50 becomes '1.5'.
        while ('0' == text[pos - 1])
        {
            --pos;
        }
        if ('.' == text[pos - 1])
        {
            --pos;
        }
    }
    text[pos] = '\0';
    length = pos;
    return text;
}

std::string TDWExactNumericType::ToString(bool leadingZero) const
{
    size_t length = 0;
    char* text = ToCharArray(length, leadingZero);
    std::string result(text, length);
    delete[] text;
    return result;
}

// Gives error messages their value text, with the leading zero.
kelvra_wstring TDWExactNumericType::Printed() const
{
    return kelvra_wstring(ToString(true));
}

void TDWExactNumericType::ToSqlNumericStruct(SQL_NUMERIC_STRUCT& numeric, bool& overflow, bool& truncated) const
{
    overflow = false;
    truncated = false;
    // Fits the number into the ODBC structure by giving up fraction digits, never integer ones.
    // Working on a copy of the magnitude and a separate scale leaves this object unchanged.
    LargeInteger magnitude = m_magnitude;
    long long scale = -static_cast<long long>(m_exponent);
    // Removes digits at the low end and lowers the scale to match. The truncated flag only ever
    // goes from false to true, so a later exact step does not hide an earlier loss.
    const auto drop = [&](long long digits) {
        LargeInteger remainder;
        magnitude.ScaleByPow10(static_cast<int>(Clamp(-digits)), &remainder);
        truncated = truncated || !remainder.IsZero();
        scale -= digits;
    };

    // The structure keeps its scale in a signed byte, so a scale of 130 first loses 3 digits.
    if (scale > 127)
    {
        drop(scale - 127);
    }
    // Forty digits with scale 5 have an excess of 2 and end up as 38 digits with scale 3.
    if (scale > 0 && magnitude.DigitCount() > 38)
    {
        // Only fraction digits may go: never more than the scale.
        const long long excess = magnitude.DigitCount() - 38;
        drop(excess < scale ? excess : scale);
    }
    while (scale > 0 && magnitude.GetUsedWords() > 4)
    {
        drop(1);
    }
    // A negative scale is written out as zeros: 5 with exponent 3 is passed on as 5000 with scale
    // 0.
    if (scale < 0)
    {
        if (magnitude.ScaleByPow10(static_cast<int>(Clamp(-scale)), nullptr))
        {
            overflow = true;
            return;
        }
        scale = 0;
    }
    // Four words are the 128 bits of the value array. On this return and the one above, numeric
    // has not been written to.
    if (magnitude.GetUsedWords() > 4)
    {
        overflow = true;
        return;
    }
    magnitude.GetAsSqlStructArr(numeric.val, numeric.precision, overflow);
    numeric.sign = m_sign > 0 ? 1 : 0;
    numeric.scale = static_cast<SQLSCHAR>(scale);
}

SQL_NUMERIC_STRUCT* TDWExactNumericType::ToSqlNumericStruct(bool& overflow, bool& truncated) const
{
    // The caller owns the structure and must delete it, also after an overflow: the pointer is
    // returned either way, and the parentheses make it start out zeroed.
    SQL_NUMERIC_STRUCT* numeric = new SQL_NUMERIC_STRUCT();
    ToSqlNumericStruct(*numeric, overflow, truncated);
    return numeric;
}

void TDWExactNumericType::ToSqlNumericStruct(SQL_NUMERIC_STRUCT& numeric, int precision, int scale, bool& overflow,
                                             bool& truncated) const
{
    overflow = false;
    truncated = false;
    // Brings both numbers into the range of the one-byte members they are cast to at the end.
    precision = precision < 0 ? 0 : (precision > 127 ? 127 : precision);
    scale = scale < -128 ? -128 : (scale > 127 ? 127 : scale);
    // The rescaling is done on a copy, so the method can be const. Digits that do not fit the
    // scale are cut and reported through truncated.
    TDWExactNumericType copy(*this);
    if (scale != -m_exponent)
    {
        truncated = copy.SetScale(scale, overflow);
        if (overflow)
        {
            return;
        }
    }
    // The number has to fit the requested precision, not only the structure: 123.45 asked for as
    // (4, 2) needs five digits and overflows.
    if (copy.GetPrecision() > precision || copy.m_magnitude.GetUsedWords() > 4)
    {
        overflow = true;
        return;
    }
    // The digit count that comes back is not used; the structure reports the precision that was
    // asked for.
    unsigned char digits = 0;
    bool tooLarge = false;
    copy.m_magnitude.GetAsSqlStructArr(numeric.val, digits, tooLarge);
    if (tooLarge)
    {
        overflow = true;
        return;
    }
    numeric.sign = m_sign > 0 ? 1 : 0;
    numeric.scale = static_cast<SQLSCHAR>(scale);
    numeric.precision = static_cast<SQLCHAR>(precision);
}

// Writes a text key for hashing and returns its length without the final zero byte. The caller
// provides the buffer, and nothing here checks its size; Hash passes 140 bytes.
size_t TDWExactNumericType::ToCharKey(char* buffer) const
{
    if (IsZero())
    {
        buffer[0] = '0';
        buffer[1] = '\0';
        return 1;
    }
    // Equal values must give equal keys whatever their representation, so the key
    // is built from the value without trailing zeros in its magnitude.
    LargeInteger magnitude = m_magnitude;
    long long exponent = m_exponent;
    // Removes one zero per round until a division by ten leaves a remainder, so 1.5 and 1.50 both
    // arrive at 15 with exponent -1. It ends only for non-zero magnitudes, so the zero test above
    // must stay in front of it.
    for (;;)
    {
        LargeInteger shorter = magnitude;
        LargeInteger remainder;
        shorter.ScaleByPow10(-1, &remainder);
        if (!remainder.IsZero())
        {
            break;
        }
        magnitude = shorter;
        ++exponent;
    }
    const int digits = magnitude.DigitCount();
    const long long absoluteExponent = exponent < 0 ? -exponent : exponent;
    // Very long values share the key 'X'. That only makes their hashes collide; equal values still
    // get equal keys, because the test uses the reduced digits and exponent.
    if (absoluteExponent + digits + 2 > 134)
    {
        buffer[0] = 'X';
        buffer[1] = '\0';
        return 1;
    }
    size_t pos = 0;
    if (m_sign < 0)
    {
        buffer[pos++] = '-';
    }
    if (exponent >= 0)
    {
        pos += magnitude.ToString(buffer + pos, 0);
        std::memset(buffer + pos, '0', static_cast<size_t>(exponent));
        pos += static_cast<size_t>(exponent);
    }
    else
    {
        pos += magnitude.ToString(buffer + pos, static_cast<int>(-exponent));
    }
    buffer[pos] = '\0';
    return pos;
}

// Hashing the key and not the members is what makes equal numbers with different scales hash alike
// under the same seed.
unsigned long long TDWExactNumericType::Hash(unsigned int seed) const
{
    char key[140];
    const size_t length = ToCharKey(key);
    return MurmurHashUtility::Hash(key, static_cast<unsigned int>(length), seed);
}

// Static ------------------------------------------------------------------------------

int TDWExactNumericType::ComputeMaximumNumberBytesForPrecision(int precision)
{
    // The limits are those of the table, which has entries for 0 to 135; anything else returns -1.
    if (precision < 0 || precision > 135)
    {
        return -1;
    }
    // Rounds bits up to whole bytes: 38 digits need 127 bits, and (127 + 7) / 8 = 16.
    return (s_maxBits[static_cast<size_t>(precision)] + 7) / 8;
}

void TDWExactNumericType::Validate(const void* bytes, size_t length)
{
    // The block must cover a whole object, because members are read from it at their offsets.
    if (nullptr == bytes || length < sizeof(TDWExactNumericType))
    {
        KL_RAISE_NUMERIC(KL_ERR_INVALID_NUMERIC);
    }
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    LargeInteger magnitude;
    // Copied out member by member because the bytes may not be aligned for a direct access through
    // a pointer.
    std::memcpy(static_cast<void*>(&magnitude), data + offsetof(TDWExactNumericType, m_magnitude), sizeof(magnitude));
    signed char sign = 0;
    std::memcpy(&sign, data + offsetof(TDWExactNumericType, m_sign), sizeof(sign));
    // A word count past the array would lead later reads beyond it, and Compare and the
    // multiplication use the sign as a factor, so only 1 and -1 will do. The exponent is not
    // examined.
    if (magnitude.GetUsedWords() > LargeInteger::MAX_WORDS || (1 != sign && -1 != sign))
    {
        KL_RAISE_NUMERIC(KL_ERR_INVALID_NUMERIC);
    }
}

} // namespace Support
} // namespace Kelvra
