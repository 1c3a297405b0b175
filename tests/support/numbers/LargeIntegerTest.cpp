// The hard cases of the multi-word integer, its decimal scaling and text, and its
// binary floating-point support.
#include "LargeIntegerOracle.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace KelvraTest;

namespace
{

// Parses through cpp_int, so tests that use it do not depend on LargeInteger's own text
// constructor.
LargeInteger Big(const std::string& digits)
{
    return FromBig(BigInt(digits));
}

// Holds for 0 to 447 bits; at 448 FromBig would drop the only set bit.
LargeInteger PowerOfTwo(unsigned bits)
{
    return FromBig(BigInt(1) << bits);
}

const BigInt& Max448()
{
    static const BigInt max = Limit() - 1;
    return max;
}

} // namespace

TEST(LargeInteger, ConstructorsNormaliseAndKeepAnOversizedCountForValidate)
{
    const unsigned int words[14] = {5, 0, 0};
    EXPECT_EQ(1, LargeInteger(words).GetUsedWords());
    // A count naming zero top words is lowered, so that comparisons by count hold.
    EXPECT_EQ(1, LargeInteger(words, 3).GetUsedWords());
    EXPECT_EQ(0, LargeInteger(words, 3).Compare(LargeInteger(5U)));
    // The first argument is the count, followed by the words from the lowest up. Words beyond the
    // count are ignored, so the nines must not show up in word 2.
    EXPECT_EQ(2, LargeInteger(2, 1, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9).GetUsedWords());
    EXPECT_EQ(0U, LargeInteger(2, 1, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9).GetWord(2));

    // A count of 15 is kept as given and word 0 reads as 0. The constructor raises nothing; the
    // invalid state is reported only when Validate is called.
    const LargeInteger oversized(15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
    EXPECT_EQ(15, oversized.GetUsedWords());
    EXPECT_EQ(0U, oversized.GetWord(0));
    EXPECT_EQ("SupportException InvalidNumeric()", RaisedError([&] { oversized.Validate(); }));
    EXPECT_EQ("none", RaisedError([&] { LargeInteger(14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14).Validate(); }));

    LargeInteger value;
    // Assigning a negative number stores its magnitude, here 2^63, which a signed 64-bit negation
    // could not produce.
    value = std::numeric_limits<long long>::min();
    EXPECT_EQ(2, value.GetUsedWords());
    EXPECT_EQ(0U, value.GetWord(0));
    EXPECT_EQ(0x80000000U, value.GetWord(1));
    value = std::numeric_limits<int>::min();
    EXPECT_EQ(BigInt(2147483648U), ToBig(value));
    value = 0xFFFFFFFFULL;
    EXPECT_EQ(1, value.GetUsedWords());
    value = 0x100000000ULL;
    EXPECT_EQ(2, value.GetUsedWords());
}

TEST(LargeInteger, ArithmeticHardCases)
{
    // The largest value plus one in every operand width.
    const LargeInteger max = FromBig(Max448());
    EXPECT_EQ("SupportException TDWNumericArithmeticError(Add)", RaisedError([&] { (void)(max + LargeInteger(1U)); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(Add)", RaisedError([&] { (void)(max + 1U); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(Add)", RaisedError([&] { (void)(max + 1ULL); }));
    // The largest result that still fits must raise nothing and use all fourteen words.
    const LargeInteger almost = FromBig(Max448() - 1) + 1U;
    EXPECT_EQ(Max448(), ToBig(almost));
    EXPECT_EQ(14, almost.GetUsedWords());

    EXPECT_EQ("SupportException TDWNumericArithmeticError(Multiply)", RaisedError([&] { (void)(PowerOfTwo(447) * 2U); }));
    // The factors use 8 and 7 words, 15 together, yet the product fits in 14, so overflow cannot
    // be decided by adding the word counts.
    const LargeInteger product = PowerOfTwo(224) * PowerOfTwo(223);
    EXPECT_EQ(BigInt(1) << 447, ToBig(product));
    EXPECT_EQ(14, product.GetUsedWords());

    EXPECT_EQ(BigInt("99999999999999999999"), ToBig(PowerOfTwo(0) * 10U * FromBig(Pow(10, 19)) - 1U));
    // 0xFFFFFFFF00000000 + 0xFFFFFFFF fills both words with ones and carries nothing out, so the
    // count must stay at 2.
    const LargeInteger twoTo64Less1 = LargeInteger(0xFFFFFFFFFFFFFFFFULL - 0xFFFFFFFFULL) + 0xFFFFFFFFU;
    EXPECT_EQ(BigInt("18446744073709551615"), ToBig(twoTo64Less1));
    EXPECT_EQ(2, twoTo64Less1.GetUsedWords());
    const LargeInteger big = FromBig((BigInt(1) << 64) + (BigInt(3) << 32) + 5);
    // The borrow runs through every word: 5 - 7 borrows, 3 - 3 borrows again, and the top word
    // falls from 1 to 0, leaving a two-word result.
    EXPECT_EQ((BigInt(1) << 64) - 2, ToBig(big - FromBig((BigInt(3) << 32) + 7)));

    EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(Subtract)", RaisedError([] { (void)(LargeInteger(5U) - 7U); }));
    EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(Subtract)", RaisedError([] { (void)(LargeInteger() - 5U); }));
    const LargeInteger zero = LargeInteger(5U) - 5U;
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(0, zero.GetUsedWords());

    // The upper half of the 64-bit operand is zero and must not be counted; a count of 2 would
    // make nine look larger than 10 when counts are compared first.
    const LargeInteger nine = LargeInteger(3ULL) * 3ULL;
    EXPECT_EQ(1, nine.GetUsedWords());
    EXPECT_TRUE(nine < 10U);

    EXPECT_EQ(14, ToBig(LargeInteger(100U) / 7ULL));
    // 2^96 is (2^32 - 1) x (2^64 + 1) plus 2^64 - 2^32 + 1, which is the expected remainder.
    EXPECT_EQ(BigInt("18446744069414584321"), ToBig(PowerOfTwo(96) % FromBig((BigInt(1) << 64) + 1)));
    EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(Divide)", RaisedError([] { (void)(LargeInteger(5U) / LargeInteger()); }));
    EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(Divide)", RaisedError([] { (void)(LargeInteger(5U) / 0U); }));
    EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(Modulus)", RaisedError([] { (void)(LargeInteger(5U) % 0ULL); }));
    const LargeInteger noRemainder = LargeInteger(10U) % 5U;
    EXPECT_EQ(0, noRemainder.GetUsedWords());
    // A dividend smaller than the divisor is its own remainder.
    EXPECT_EQ(BigInt("123456789012345678901234567890"),
              ToBig(Big("123456789012345678901234567890") % Big("1234567890123456789012345678901")));
}

TEST(LargeInteger, ComparisonWithNegativeAndNarrowOperands)
{
    const LargeInteger five(5U);
    // Converted to unsigned, -1 would become the largest value of its width and make this true, so
    // negative operands need a check of their own.
    EXPECT_FALSE(five < -1);
    EXPECT_FALSE(five <= -1);
    EXPECT_FALSE(LargeInteger() == -1);
    EXPECT_TRUE(LargeInteger() != -1LL);
    EXPECT_TRUE(five > -1LL);
    EXPECT_TRUE(LargeInteger() >= std::numeric_limits<long long>::min());
    // The low word of 2^32 is 0, so a comparison that looked at that word alone would call it
    // smaller than these operands.
    const LargeInteger twoWords(0x100000000ULL);
    EXPECT_TRUE(twoWords > 0xFFFFFFFFU);
    EXPECT_TRUE(twoWords > std::numeric_limits<int>::max());
    EXPECT_TRUE(twoWords == 0x100000000LL);
}

TEST(LargeInteger, SignedGettersAtTheNegativeLimit)
{
    bool overflow = false;
    // The negative range reaches one further than the positive: 128 still fits when negated, while
    // 129 overflows and gives 0.
    EXPECT_EQ(-128, LargeInteger(128U).GetInt8(true, overflow));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(0, LargeInteger(129U).GetInt8(true, overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(std::numeric_limits<long long>::min(), LargeInteger(0x8000000000000000ULL).GetInt64(true, overflow));
    EXPECT_FALSE(overflow);
    // Above the range but within two words: the low 64 bits, negated when asked.
    EXPECT_EQ(std::numeric_limits<long long>::max(), LargeInteger(0x8000000000000001ULL).GetInt64(true, overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(0, FromBig(BigInt(1) << 64).GetInt64(false, overflow));
    EXPECT_TRUE(overflow);
}

TEST(LargeInteger, CopyToReportsWhatDidNotFit)
{
    const LargeInteger threeWords = FromBig((BigInt(7) << 64) + (BigInt(6) << 32) + 5);
    // The filler pattern reveals a write beyond the allowed length.
    unsigned int out[4] = {0xAAAAAAAAU, 0xAAAAAAAAU, 0xAAAAAAAAU, 0xAAAAAAAAU};
    // The length is in bytes and works both ways: it goes in as the room available and comes back
    // as the amount copied. Eight bytes take two of the three words, and the result is true
    // because one was left out.
    unsigned long long length = 8;
    EXPECT_TRUE(threeWords.CopyTo(out, length));
    EXPECT_EQ(8U, length);
    EXPECT_EQ(5U, out[0]);
    EXPECT_EQ(6U, out[1]);
    EXPECT_EQ(0xAAAAAAAAU, out[2]);
    // The call above has overwritten the length, so it is set again. With room for four words only
    // 12 bytes are reported.
    length = 16;
    EXPECT_FALSE(threeWords.CopyTo(out, length));
    EXPECT_EQ(12U, length);
    EXPECT_EQ(7U, out[2]);
}

TEST(LargeInteger, DigitCountHardCases)
{
    const struct
    {
        BigInt value;
        unsigned short digits;
    } cases[] = {{0, 1}, {9, 1}, {10, 2}, {Pow(10, 38) - 1, 38}, {Pow(10, 38), 39}, {Max448(), 135}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.digits, FromBig(c.value).DigitCount()) << c.value;
    }
    // The table is indexed by bit length. Entry 0 is 1 because zero still prints one digit.
    EXPECT_EQ(1, LargeInteger::s_maxDigits[0]);
    EXPECT_EQ(135, LargeInteger::s_maxDigits[448]);
    EXPECT_EQ(12, LargeInteger::s_powersOfFive[164].GetUsedWords());
}

TEST(LargeInteger, ScalingHardCases)
{
    // Half rounds up and anything less rounds down: 50 at exponent -2 is 0.5 and gives 1, while 5
    // is 0.05 and gives 0. A positive exponent only multiplies.
    const struct
    {
        unsigned value;
        int exponent;
        unsigned rounded;
    } roundings[] = {{1249, -1, 125}, {1245, -1, 125}, {1244, -1, 124}, {5, -2, 0}, {50, -2, 1}, {7, 2, 700}};
    for (const auto& c : roundings)
    {
        LargeInteger value(c.value);
        EXPECT_FALSE(value.ScaleByPow10AndRound(c.exponent));
        EXPECT_EQ(c.rounded, ToBig(value)) << c.value << " e" << c.exponent;
    }

    // In the last row 10^300 is far too large for the type, so the quotient must be zero and the
    // whole value must become the remainder.
    const struct
    {
        const char* value;
        int exponent;
        const char* quotient;
        const char* remainder;
    } divisions[] = {{"1234567", -3, "1234", "567"},
                     {"1000000000000000000000000000007", -20, "10000000000", "7"},
                     {"987654321987654321987654321", -11, "9876543219876543", "21987654321"},
                     {"5", -300, "0", "5"}};
    for (const auto& c : divisions)
    {
        LargeInteger value = Big(c.value);
        LargeInteger remainder;
        EXPECT_FALSE(value.ScaleByPow10(c.exponent, &remainder));
        EXPECT_EQ(BigInt(c.quotient), ToBig(value)) << c.value;
        EXPECT_EQ(BigInt(c.remainder), ToBig(remainder)) << c.value;
    }

    LargeInteger max = FromBig(Max448());
    EXPECT_TRUE(max.ScaleByPow10(1, nullptr));
    LargeInteger zero;
    // 10^500 does not fit either, but zero times any power is zero, so no overflow may be
    // reported.
    EXPECT_FALSE(zero.ScaleByPow10(500, nullptr));
    EXPECT_TRUE(zero.IsZero());
}

TEST(LargeInteger, NumericStructureBytes)
{
    unsigned char bytes[16];
    unsigned char precision = 0;
    // Starts as true so that the call has to clear it.
    bool overflow = true;
    LargeInteger(1U).GetAsSqlStructArr(bytes, precision, overflow);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(1, precision);
    EXPECT_EQ(1, bytes[0]);
    for (int i = 1; i < 16; ++i)
    {
        EXPECT_EQ(0, bytes[i]);
    }
    // Bytes run from the least significant up, so the last byte of the literal comes first.
    LargeInteger(0x0102030405060708ULL).GetAsSqlStructArr(bytes, precision, overflow);
    EXPECT_EQ(0x08, bytes[0]);
    EXPECT_EQ(0x01, bytes[7]);

    // 10^38 is below 2^128 and would fit in sixteen bytes, but it has 39 digits. It counts as
    // overflow although the precision is still written.
    FromBig(Pow(10, 38)).GetAsSqlStructArr(bytes, precision, overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(39, precision);

    // 2^128 needs a fifth word. The outputs are filled beforehand to show that this overflow
    // leaves them untouched, so the flag must be read before the bytes or the precision.
    std::memset(bytes, 0xEE, sizeof(bytes));
    precision = 77;
    FromBig(BigInt(1) << 128).GetAsSqlStructArr(bytes, precision, overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(77, precision);
    EXPECT_EQ(0xEE, bytes[0]);
}

TEST(LargeInteger, TextOutHardCases)
{
    // Trailing zeros after the point are kept, and a scale of -1 prints no point, as 0 does.
    const struct
    {
        BigInt value;
        int scale;
        const char* text;
    } cases[] = {{5, 3, ".005"}, {1230, 2, "12.30"}, {230, 2, "2.30"}, {0, 3, "0"}, {123, 3, ".123"}, {42, -1, "42"}};
    for (const auto& c : cases)
    {
        char text[32];
        const size_t length = FromBig(c.value).ToString(text, c.scale);
        EXPECT_STREQ(c.text, text);
        EXPECT_EQ(std::strlen(c.text), length);
    }
    char text[140];
    EXPECT_EQ(135U, FromBig(Max448()).ToString(text, -1));
    EXPECT_EQ(Max448().str(), text);
}

TEST(LargeInteger, TextInHardCases)
{
    const LargeInteger leadingZeros("000123");
    EXPECT_EQ(123, ToBig(leadingZeros));
    EXPECT_EQ(1, leadingZeros.GetUsedWords());
    // Leading zeros do not count toward the digit limit, however many there are.
    EXPECT_EQ(0, ToBig(LargeInteger(std::string(300, '0'))));

    // The digit limit: 134 nines fit, 135 nines and 2^448 do not, 2^448 - 1 does.
    EXPECT_EQ(Pow(10, 134) - 1, ToBig(LargeInteger(std::string(134, '9'))));
    // 2^448 - 1 also has 135 digits, so the number of digits alone cannot decide whether a text
    // fits.
    EXPECT_EQ("SupportException TDWNumericArithmeticError(RadixTwoConversion)", RaisedError([] { LargeInteger(std::string(135, '9')); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(RadixTwoConversion)", RaisedError([] { LargeInteger(Limit().str()); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(RadixTwoConversion)", RaisedError([] { LargeInteger("1" + std::string(200, '0')); }));
    EXPECT_EQ(Max448(), ToBig(LargeInteger(Max448().str())));
    EXPECT_EQ(Max448(), ToBig(LargeInteger("0000" + Max448().str())));

    // Only digits are accepted: a sign, a space or a point is refused wherever it stands.
    for (const char* bad : {"12a", " 12", "+12", "-12", "1.2", "1 2"})
    {
        EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(FromString)", RaisedError([&] { LargeInteger(bad, static_cast<int>(std::strlen(bad))); })) << bad;
    }
    EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(FromString)", RaisedError([] { LargeInteger("12", 0); }));
    // A negative length is refused like an empty text, never taken as zero.
    EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(FromString)", RaisedError([] { LargeInteger("12", -1); }));
}

TEST(LargeInteger, Top53And24BitsHardCases)
{
    // Each row scales the value by 10^exponent and expects the significand with its leading one at
    // bit 52, plus the power of two of that bit. In 2^84 + 2^31 the first dropped bit is bit 31,
    // the top bit of the lowest word, and it rounds up.
    const struct
    {
        BigInt value;
        int exponent;
        unsigned long long bits;
        short binaryExponent;
    } doubles[] = {
        {1, 0, 1ULL << 52, 0},
        {(BigInt(1) << 53) + 2, 0, (1ULL << 52) + 1, 53},
        {(BigInt(1) << 53) + 1, 0, (1ULL << 52) + 1, 53},
        {(BigInt(1) << 54) - 1, 0, 1ULL << 52, 54},
        {(BigInt(1) << 84) + (BigInt(1) << 31), 0, (1ULL << 52) + 1, 84},
        {0, 0, 0, -1023},
        {17, -320, 34408, -1023},
        {5, -330, 0, -1023},
        {1, 300, 6724873095247260ULL, 996},
        {1, -300, 6032057205060441ULL, -997},
        {1, 5000, 0, 32767},
        {1, -5000, 0, -1023},
    };
    // Results below the normal range come back with -1023: 17 x 10^-320 keeps 34408 as its bits
    // and 5 x 10^-330 keeps none. A result too large gives zero bits and 32767.
    for (const auto& c : doubles)
    {
        short binaryExponent = 0;
        EXPECT_EQ(c.bits, FromBig(c.value).GetTop53Bits(c.exponent, binaryExponent)) << c.value << "e" << c.exponent;
        EXPECT_EQ(c.binaryExponent, binaryExponent) << c.value << "e" << c.exponent;
    }

    short binaryExponent = 0;
    EXPECT_EQ(0U, LargeInteger().GetTop24Bits(0, binaryExponent));
    EXPECT_EQ(-127, binaryExponent);
    EXPECT_EQ(9419006U, Big("12345678901234567890123").GetTop24Bits(-10, binaryExponent));
    EXPECT_EQ(40, binaryExponent);
}

TEST(LargeInteger, ValuesScaledByPowersOfTwo)
{
    // The call stores an integer and returns a decimal exponent such that integer x 10^exponent
    // equals mantissa x 2^power. For 3 x 2^-2 it stores 3 x 5^2 = 75 and returns -2. The last two
    // rows are rounded to fit.
    const struct
    {
        unsigned long long mantissa;
        short power;
        const char* value;
        short exponent;
    } cases[] = {
        {3, -2, "75", -2},
        {3, 5, "96", 0},
        {0, 40, "0", 0},
        {12345, 0, "12345", 0},
        {1, -166, "10691058840368782585", -69},
        {(1ULL << 53) - 1, 971,
         "17976931348623157083924833952229132272308936784152960474240406163126825233940480", 229},
    };
    for (const auto& c : cases)
    {
        LargeInteger value(99U);
        EXPECT_EQ(c.exponent, value.SetValueScaleByPow2(c.mantissa, c.power)) << c.mantissa << "p" << c.power;
        EXPECT_EQ(BigInt(c.value), ToBig(value)) << c.mantissa << "p" << c.power;
        EXPECT_TRUE(IsNormalised(value));
    }
    LargeInteger value;
    // 5^165 is the last entry checked in the table of powers of five, and at this power the result
    // is still exact; -166 above already is not.
    EXPECT_EQ(-165, value.SetValueScaleByPow2(1, -165));
    EXPECT_EQ(Pow(5, 165), ToBig(value));

    // Exact while no rounding step is needed: m x 2^p for small powers.
    RandomValues random(31);
    for (int round = 0; round < 500; ++round)
    {
        // Setting the low bit keeps the mantissa from being zero, for which the exponent need not
        // follow the power.
        const unsigned long long mantissa = random.Word64() | 1ULL;
        // Both ends leave room for a 64-bit mantissa: 64 + 380 bits is 444, and 5^165 takes 384
        // bits, so the product needs at most 448.
        const int power = random.Uniform(-165, 380);
        const short exponent = value.SetValueScaleByPow2(mantissa, static_cast<short>(power));
        // For a negative power the stored integer is mantissa x 5^-power, so that is compared
        // directly and the power of ten is checked as the returned exponent.
        const BigInt exact = power >= 0 ? BigInt(mantissa) << power : BigInt(mantissa) * Pow(5, -power);
        const BigInt held = exponent >= 0 ? ToBig(value) * Pow(10, exponent) : ToBig(value);
        if (power < 0)
        {
            EXPECT_EQ(exact, held) << mantissa << "p" << power;
            EXPECT_EQ(power, exponent);
        }
        else if (power < 384)
        {
            EXPECT_EQ(0, exponent);
            EXPECT_EQ(exact, held) << mantissa << "p" << power;
        }
    }
}

TEST(LargeInteger, InvalidArgumentErrorsNameTheOperationSourceAndLine)
{
    // Caught by hand because RaisedError reports only the first message parameter, and this test
    // needs all three.
    try
    {
        (void)(LargeInteger(5U) - 7U);
        FAIL() << "no error";
    }
    catch (const Kelvra::Support::InvalidArgumentException& error)
    {
        EXPECT_EQ(Kelvra::Support::DIAG_GENERAL_ERROR, error.GetStateKey());
        EXPECT_EQ(3, error.GetComponentId());
        // ASSERT stops the test here if the count is wrong, since the lines below index the
        // parameters.
        ASSERT_EQ(3U, error.GetMessageParams().size());
        EXPECT_EQ("Subtract", Narrow(error.GetMessageParams()[0]));
        EXPECT_EQ("TypedDataWrapper/LargeInteger", Narrow(error.GetMessageParams()[1]));
        // The last parameter only has to be a positive number, so moving code within the source
        // does not break the test.
        EXPECT_LT(0, std::stoi(Narrow(error.GetMessageParams()[2])));
    }
}
