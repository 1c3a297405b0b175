/*
 * Checks how NumberConverter turns numbers into text: integers of eight types, doubles and floats,
 * digit counts and NaN detection. Integer values go through one shared template that compares the
 * string, wide-string and caller-buffer results with std::to_string. The buffer form writes
 * right-aligned, with the terminator in the last byte, and returns a pointer to the first
 * character, which the tests rely on throughout. Failures arrive as exceptions, and a helper turns
 * them into message keys that can be compared like ordinary values. Random passes with fixed seeds
 * add to the hand-picked boundaries.
 */
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace Kelvra::Support;

namespace
{

std::string TextOf(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(ENC_UTF_8);
}

// Runs `action` and returns the message key it raised ("" when none).
template <typename F>
std::string KeyOf(F action, std::string* parameter = nullptr)
{
    // Only ErrorException is turned into a key; another exception type leaves the helper and fails
    // the test.
    try
    {
        action();
    }
    catch (const ErrorException& e)
    {
        // The caller's string stays as it was when nothing is thrown or the exception has no
        // parameters.
        if (parameter != nullptr && !e.GetMessageParams().empty())
        {
            *parameter = TextOf(e.GetMessageParams()[0]);
        }
        return TextOf(e.GetMessageKeyOrText());
    }
    return "";
}

// Runs one value through the integer outputs and then shrinks the buffer to the exact size and to
// one byte less. T is given explicitly in the calls, so the narrow types are tested as themselves
// and not as int.
template <typename T>
void CheckIntegerShapes(T value)
{
    // The one-byte types promote to int here, so -128 is expected as digits and not as a
    // character.
    std::string expected = std::to_string(value);
    EXPECT_EQ(expected, NumberConverter::ConvertToString<T>(value));
    EXPECT_EQ(expected, TextOf(NumberConverter::ConvertToWString<T>(value)));
    char buffer[24];
    std::memset(buffer, '#', sizeof buffer);
    char* first = NumberConverter::ConvertToString<T>(value, sizeof buffer, buffer);
    EXPECT_EQ(expected, std::string(first));
    // For 42 the terminator sits at index 23 and the text starts at 24 - 1 - 2 = 21.
    EXPECT_EQ(buffer + sizeof buffer - 1 - expected.size(), first);
    // The longest 64-bit text has 20 characters and starts at index 3, so the first byte keeps its
    // fill for any value.
    EXPECT_EQ('#', buffer[0]); // bytes in front are left alone
    // The digit count leaves out the minus sign: -10 has three characters but two digits.
    EXPECT_EQ(expected.size() - (value < 0 ? 1 : 0), NumberConverter::GetNumberOfDigits<T>(value));
    // The tightest buffer works; one byte less fails without writing outside.
    unsigned short tight = static_cast<unsigned short>(expected.size() + 1);
    EXPECT_EQ(expected, std::string(NumberConverter::ConvertToString<T>(value, tight, buffer)));
    std::string key = KeyOf([&] { NumberConverter::ConvertToString<T>(value, tight - 1, buffer); });
    // The smallest 64-bit value fails with a different key from other values when its buffer is
    // too short, so the expected key depends on both type and value.
    bool int64Min = sizeof(T) == 8 && std::is_signed<T>::value && value == std::numeric_limits<T>::min();
    EXPECT_EQ(int64Min ? "StrToNumConvFailed" : "NumToStrConvFailed", key) << expected;
}

template <typename T>
void CheckIntegerType()
{
    // For unsigned types the casts of -1, -9 and -10 wrap to values at the top of the range, and
    // min is 0, so the same list serves both kinds; repeated values do no harm.
    const T values[] = {0, 1, 7, 9, 10, 99, 100, std::numeric_limits<T>::max(),
                        static_cast<T>(std::numeric_limits<T>::max() - 1), std::numeric_limits<T>::min(),
                        static_cast<T>(std::numeric_limits<T>::min() + 1), static_cast<T>(-1),
                        static_cast<T>(-9), static_cast<T>(-10)};
    for (T v : values)
    {
        CheckIntegerShapes<T>(v);
    }
}

} // namespace

TEST(NumberToText, EveryIntegerTypeInEveryShape)
{
    CheckIntegerType<signed char>();
    CheckIntegerType<unsigned char>();
    CheckIntegerType<short>();
    CheckIntegerType<unsigned short>();
    CheckIntegerType<int>();
    CheckIntegerType<unsigned int>();
    CheckIntegerType<long long>();
    CheckIntegerType<unsigned long long>();
    std::mt19937_64 rng(3);
    for (int i = 0; i < 20000; ++i)
    {
        // The random shift spreads the values over all lengths. Without it nearly all would have
        // 19 or 20 digits.
        unsigned long long bits = rng() >> (rng() % 64);
        CheckIntegerShapes<long long>(static_cast<long long>(bits) * ((i & 1) ? -1 : 1));
        CheckIntegerShapes<unsigned long long>(bits);
    }
    EXPECT_EQ("-9223372036854775808", NumberConverter::ConvertIntNativeToString(std::numeric_limits<long long>::min()));
    EXPECT_EQ("18446744073709551615", NumberConverter::ConvertUIntNativeToString(18446744073709551615ULL));
    EXPECT_EQ("-128", NumberConverter::ConvertInt8ToString(-128));
    EXPECT_EQ("-2147483648", TextOf(NumberConverter::ConvertInt32ToWString(std::numeric_limits<int>::min())));
    EXPECT_EQ("42", TextOf(NumberConverter::ConvertIntNativeToWString(42)));
}

TEST(NumberToText, RightAlignedBuffers)
{
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    // With length 3 the terminator goes to index 2 and the digit to index 1, which leaves index 0
    // untouched.
    char* first = NumberConverter::ConvertToString<unsigned short>(7, 3, buffer);
    EXPECT_EQ(buffer + 1, first);
    EXPECT_EQ('#', buffer[0]);
    EXPECT_EQ('7', buffer[1]);
    EXPECT_EQ('\0', buffer[2]);

    // The sign, the digit and the terminator fill all three bytes, so the text starts at the
    // buffer itself; with length 2 the same value must fail.
    EXPECT_EQ(buffer, NumberConverter::ConvertInt16ToString(-5, 3, buffer));
    EXPECT_STREQ("-5", buffer);
    EXPECT_EQ("NumToStrConvFailed", KeyOf([&] { NumberConverter::ConvertInt16ToString(-5, 2, buffer); }));
    EXPECT_EQ("NumToStrConvFailed", KeyOf([&] { NumberConverter::ConvertUInt32ToString(123, 3, buffer); }));
    EXPECT_EQ(buffer, NumberConverter::ConvertUInt32ToString(123, 4, buffer));
    EXPECT_STREQ("123", buffer);
    // Even a single digit needs two bytes, so lengths 0 and 1 both fail.
    for (unsigned short length : {0, 1})
    {
        EXPECT_EQ("NumToStrConvFailed", KeyOf([&] { NumberConverter::ConvertInt8ToString(0, length, buffer); }));
    }

    std::memset(buffer, '#', sizeof buffer);
    const long long minimum = std::numeric_limits<long long>::min();
    // The text has 20 characters, so 21 is the smallest length that works. At 20 the exception
    // carries the number's text as its parameter.
    EXPECT_EQ(buffer, NumberConverter::ConvertInt64ToString(minimum, 21, buffer));
    EXPECT_STREQ("-9223372036854775808", buffer);
    std::string parameter;
    EXPECT_EQ("StrToNumConvFailed",
              KeyOf([&] { NumberConverter::ConvertInt64ToString(minimum, 20, buffer); }, &parameter));
    EXPECT_EQ("-9223372036854775808", parameter);

    // Fixed-width fields: a '0'-filled slice keeps its leading zero.
    char date[] = "0000-00-00";
    // Length 5 covers four digits and a terminator, which lands on the dash at date[4]; the next
    // line has to put the dash back.
    NumberConverter::ConvertToString<unsigned short>(2026, 5, date);
    date[4] = '-';
    // The slice is date[5] to date[7]: the 7 goes to date[6], date[5] keeps its 0, and the
    // terminator replaces the second dash until it is restored.
    NumberConverter::ConvertToString<unsigned short>(7, 3, date + 5);
    date[7] = '-';
    // This terminator falls on date[10], the array's own end, so nothing needs restoring.
    NumberConverter::ConvertToString<unsigned short>(16, 3, date + 8);
    EXPECT_STREQ("2026-07-16", date);
}

TEST(NumberToText, FloatingPointTexts)
{
    // Doubles are written with up to 15 significant digits and floats with up to 7, so 0.1 + 0.2
    // reads 0.3. Exponents have at least three digits, negative zero loses its sign, and NaN and
    // the infinities have fixed words.
    struct Case
    {
        double value;
        bool single;
        const char* text;
    } cases[] = {
        {0.0, false, "0"},
        {-0.0, false, "0"},
        {0.0, true, "0"},
        {-0.0, true, "0"},
        {1e20, false, "1e+020"},
        {1e100, false, "1e+100"},
        {1.25, false, "1.25"},
        {100.0, false, "100"},
        {0.1, false, "0.1"},
        {0.1, true, "0.1"},
        {FLT_MAX, true, "3.402823e+038"},
        {1.5e-8, true, "1.5e-008"},
        {-1.5, false, "-1.5"},
        {0.1 + 0.2, false, "0.3"},
        {123456789012345678.0, false, "1.23456789012346e+017"},
        {-1.23456789012345e-300, false, "-1.23456789012345e-300"},
        {std::nan(""), false, "NaN"},
        {HUGE_VAL, false, "INFINITY"},
        {-HUGE_VAL, false, "-INFINITY"},
        {std::nan(""), true, "NaN"},
        {HUGE_VAL, true, "INFINITY"},
        {-HUGE_VAL, true, "-INFINITY"},
    };
    for (const Case& c : cases)
    {
        // The longest row, -1.23456789012345e-300, needs exactly these 23 bytes with its
        // terminator.
        char buffer[23];
        std::memset(buffer, '#', sizeof buffer);
        if (c.single)
        {
            // The table stores doubles, so the float rows are narrowed first: 0.1 becomes the
            // nearest float and must still print as 0.1.
            float f = static_cast<float>(c.value);
            EXPECT_EQ(c.text, NumberConverter::ConvertDouble32ToString(f));
            EXPECT_EQ(c.text, TextOf(NumberConverter::ConvertDouble32ToWString(f)));
            EXPECT_EQ(std::strlen(c.text), NumberConverter::ConvertDouble32ToCharArray(f, buffer));
        }
        else
        {
            EXPECT_EQ(c.text, NumberConverter::ConvertDouble64ToString(c.value));
            EXPECT_EQ(c.text, TextOf(NumberConverter::ConvertDouble64ToWString(c.value)));
            EXPECT_EQ(std::strlen(c.text), NumberConverter::ConvertDouble64ToCharArray(c.value, buffer));
        }
        EXPECT_STREQ(c.text, buffer);
    }
    // The text -1.5 has four characters, so four bytes leave no room for the terminator while five
    // are just enough.
    char small[4];
    EXPECT_EQ("NumToStrConvFailed", KeyOf([&] { NumberConverter::ConvertToString<double>(-1.5, 4, small); }));
    char fits[5];
    EXPECT_EQ(fits, NumberConverter::ConvertToString<double>(-1.5, 5, fits));
    EXPECT_STREQ("-1.5", fits);
}

TEST(NumberToText, RoundTripTextsReadBackExactly)
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 100000; ++i)
    {
        // Raw random bits reach the whole exponent range, including subnormals, which a uniform
        // distribution would hardly ever hit. NaN and infinity patterns are skipped below.
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d))
        {
            continue;
        }
        std::string text = NumberConverter::ConvertDouble64ToRoundTripString(d);
        ASSERT_EQ(d, std::strtod(text.c_str(), nullptr)) << text;
        // An integer below 2^24 times a power of two from 2^-140 to 2^59 is exact in a float, so
        // the cast neither rounds nor overflows.
        float f = static_cast<float>(std::ldexp(static_cast<double>(bits % 16777216), static_cast<int>(bits % 200) - 140));
        std::string ftext = NumberConverter::ConvertDouble32ToRoundTripString(f);
        ASSERT_EQ(f, std::strtof(ftext.c_str(), nullptr)) << ftext;
    }
    // The round-trip form shows the digits that the 15-digit and 7-digit forms round away.
    EXPECT_EQ("0.30000000000000004", NumberConverter::ConvertDouble64ToRoundTripString(0.1 + 0.2));
    EXPECT_EQ("1e+100", NumberConverter::ConvertDouble64ToRoundTripString(1e100));
    EXPECT_EQ("1e+020", NumberConverter::ConvertDouble64ToRoundTripString(1e20));
    EXPECT_EQ("0.100000001", NumberConverter::ConvertDouble32ToRoundTripString(0.1f));
    EXPECT_EQ("3.40282347e+038", NumberConverter::ConvertDouble32ToRoundTripString(FLT_MAX));
}

TEST(NumberToText, DigitCountsAndNan)
{
    EXPECT_EQ(19, NumberConverter::GetNumberOfDigits<unsigned long long>(9999999999999999999ULL));
    EXPECT_EQ(20, NumberConverter::GetNumberOfDigits<unsigned long long>(10000000000000000000ULL));
    EXPECT_EQ(19, NumberConverter::GetNumberOfDigits<long long>(-1000000000000000000LL));
    EXPECT_EQ(18, NumberConverter::GetNumberOfDigits<long long>(-999999999999999999LL));
    // The magnitude of this minimum does not fit in a long long, so a count that simply negated
    // the value would overflow.
    EXPECT_EQ(19, NumberConverter::GetNumberOfDigits<long long>(std::numeric_limits<long long>::min()));
    EXPECT_EQ(3, NumberConverter::GetNumberOfDigits<signed char>(-128));
    EXPECT_EQ(1, NumberConverter::GetNumberOfDigits<int>(-9));
    EXPECT_EQ(2, NumberConverter::GetNumberOfDigits<int>(-10));
    unsigned long long p = 1;
    // p is 10^(digits - 1), the smallest number with that many digits. The multiplication after
    // the last pass wraps, which is well defined for unsigned types, and the result is not used.
    for (int digits = 1; digits <= 20; ++digits, p *= 10)
    {
        EXPECT_EQ(digits, ComputeDecimalDigits(p));
        // p * 10 - 1 is the largest number with that many digits, such as 99 for 2. At 20 digits
        // it would need 10^20, which exceeds 64 bits.
        if (digits < 20)
        {
            EXPECT_EQ(digits, ComputeDecimalDigits(p * 10 - 1));
        }
    }
    EXPECT_EQ(5, ComputeDecimalDigits(static_cast<unsigned short>(65535)));
    EXPECT_EQ(10, ComputeDecimalDigits(4294967295u));
    EXPECT_EQ(3, ComputeDecimalDigits(static_cast<unsigned char>(255)));

    // A NaN has all exponent bits set and a nonzero fraction, with either sign. The patterns cover
    // quiet and signaling NaNs, and memcpy moves the bits without an arithmetic conversion.
    const uint64_t doubleBits[] = {0x7FF8000000000000ULL, 0x7FF0000000000001ULL, 0xFFF0000000000001ULL,
                                   0x7FFFFFFFFFFFFFFFULL};
    for (uint64_t bits : doubleBits)
    {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        EXPECT_TRUE(NumberConverter::IsNan(d));
    }
    const uint32_t floatBits[] = {0x7FC00000u, 0x7F800001u, 0xFF800001u};
    for (uint32_t bits : floatBits)
    {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        EXPECT_TRUE(NumberConverter::IsNan(f));
    }
    // Infinities share the NaN exponent but have a zero fraction, so they must not be taken for
    // NaN.
    EXPECT_FALSE(NumberConverter::IsNan(HUGE_VAL));
    EXPECT_FALSE(NumberConverter::IsNan(-HUGE_VALF));
    EXPECT_FALSE(NumberConverter::IsNan(1.0));
}
