// Random differential tests of LargeInteger against Boost's cpp_int.
#include "LargeIntegerOracle.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace KelvraTest;

namespace
{

const int ROUNDS = 4000;

BigInt Low64(unsigned long long value)
{
    return BigInt(value);
}

} // namespace

// Each round applies the three operators with a LargeInteger, a 32-bit and a 64-bit right operand,
// records results and errors in `cases`, and then checks all three widths with one loop against
// cpp_int.
TEST(LargeIntegerOracle, AddSubtractMultiplyAgreeInEveryOperandWidth)
{
    RandomValues random(20261216);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const LargeInteger a = random.Next();
        // Two draws, first a width and then a count up to that width, make b tend to be shorter
        // than a, so that a - b often succeeds while the failing case still occurs.
        const LargeInteger b = random.Next(static_cast<unsigned short>(random.Uniform(0, 14)));
        const unsigned long long w64 = random.Word64();
        const unsigned int w32 = static_cast<unsigned int>(w64);
        const BigInt A = ToBig(a);
        SCOPED_TRACE(A.str() + " and " + ToBig(b).str());

        struct Case
        {
            BigInt operand;
            LargeInteger sum, difference, product;
            std::string sumError, differenceError, productError;
        };
        Case cases[3];
        cases[0].operand = ToBig(b);
        // When the operator raises, the assignment never happens and the result keeps its default
        // value. That is why the loop below looks at a result only where no error is expected.
        cases[0].sumError = RaisedError([&] { cases[0].sum = a + b; });
        cases[0].differenceError = RaisedError([&] { cases[0].difference = a - b; });
        cases[0].productError = RaisedError([&] { cases[0].product = a * b; });
        cases[1].operand = Low64(w32);
        cases[1].sumError = RaisedError([&] { cases[1].sum = a + w32; });
        cases[1].differenceError = RaisedError([&] { cases[1].difference = a - w32; });
        cases[1].productError = RaisedError([&] { cases[1].product = a * w32; });
        cases[2].operand = Low64(w64);
        cases[2].sumError = RaisedError([&] { cases[2].sum = a + w64; });
        cases[2].differenceError = RaisedError([&] { cases[2].difference = a - w64; });
        cases[2].productError = RaisedError([&] { cases[2].product = a * w64; });

        for (const Case& c : cases)
        {
            const BigInt sum = A + c.operand;
            // The error is expected exactly when the true sum, computed without a size limit,
            // reaches 2^448.
            if (sum >= Limit())
            {
                EXPECT_EQ("SupportException TDWNumericArithmeticError(Add)", c.sumError);
            }
            else
            {
                EXPECT_EQ("none", c.sumError);
                EXPECT_EQ(sum, ToBig(c.sum));
                EXPECT_TRUE(IsNormalised(c.sum));
            }
            // The type holds no negative values, so a larger right operand is an error. Equal
            // operands are not: they give zero, which IsNormalised accepts only with a count of 0.
            if (c.operand > A)
            {
                EXPECT_EQ("InvalidArgumentException InvalidArgumentParam(Subtract)", c.differenceError);
            }
            else
            {
                EXPECT_EQ("none", c.differenceError);
                EXPECT_EQ(A - c.operand, ToBig(c.difference));
                EXPECT_TRUE(IsNormalised(c.difference));
            }
            const BigInt product = A * c.operand;
            if (product >= Limit())
            {
                // An overflowing product may be reported under either name, so both are accepted;
                // the text is appended because EXPECT_TRUE alone would not show which error
                // arrived.
                EXPECT_TRUE("SupportException TDWNumericArithmeticError(Multiply)" == c.productError || "SupportException TDWNumericArithmeticError(Add)" == c.productError) << c.productError;
            }
            else
            {
                EXPECT_EQ("none", c.productError);
                EXPECT_EQ(product, ToBig(c.product));
                EXPECT_TRUE(IsNormalised(c.product));
            }
        }
    }
}

TEST(LargeIntegerOracle, DivideAndModulusAgreeInEveryOperandWidth)
{
    RandomValues random(7);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const LargeInteger a = random.Next();
        LargeInteger b = random.Next(static_cast<unsigned short>(random.Uniform(1, 14)));
        // b can be zero even with a width of at least 1, since the count or every word may be
        // drawn as 0. A zero divisor raises an error, which nothing in this loop catches.
        if (b.IsZero())
        {
            b = 3U;
        }
        unsigned long long w64 = random.Word64();
        if (0 == w64)
        {
            w64 = 1;
        }
        // The low half can be zero when w64 is not: 0x100000000 leaves 0 in 32 bits, and 7 is used
        // in its place.
        const unsigned int w32 = 0 == static_cast<unsigned int>(w64) ? 7U : static_cast<unsigned int>(w64);
        const BigInt A = ToBig(a);
        const BigInt B = ToBig(b);
        SCOPED_TRACE(A.str() + " and " + B.str());

        // Quotient and remainder come from separate operators, so each is compared with cpp_int in
        // its own right and checked for a lowered word count.
        const LargeInteger q = a / b;
        const LargeInteger r = a % b;
        EXPECT_EQ(A / B, ToBig(q));
        EXPECT_EQ(A % B, ToBig(r));
        EXPECT_TRUE(IsNormalised(q));
        EXPECT_TRUE(IsNormalised(r));
        EXPECT_EQ(A / w32, ToBig(a / w32));
        EXPECT_EQ(A % w32, ToBig(a % w32));
        EXPECT_EQ(A / Low64(w64), ToBig(a / w64));
        EXPECT_EQ(A % Low64(w64), ToBig(a % w64));
    }
}

TEST(LargeIntegerOracle, DivisionByNearlyEqualDivisorsNeedsTheAddBackStep)
{
    // Divisors whose top words force the quotient estimate to be corrected; the
    // dividends sweep the neighbourhood of multiples of the divisor.
    RandomValues random(99);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const int n = random.Uniform(2, 7);
        // An n-word divisor with its top bit set and nearly all other bits clear: for n = 2 the
        // top word is 0x80000000 and the low word is 0 to 3.
        BigInt divisor = (BigInt(1) << (32 * n - 1)) + random.Uniform(0, 3);
        // Half of the time this takes one from the top word, turning 0x80000000 into 0x7FFFFFFF,
        // so divisors without a leading one bit are covered as well.
        divisor -= BigInt(random.Uniform(0, 1)) << (32 * (n - 1));
        // The quotient's words are all ones except for the lowest, which is slightly smaller, so
        // its digits lie at the upper end of their range.
        const BigInt quotient = (BigInt(1) << (32 * random.Uniform(1, 6))) - random.Uniform(1, 5);
        // The middle term shifts the product by -1, -1/2, 0, 1/2 or 1 times the divisor, and the
        // last term adds 0 to 5. The true quotient can therefore fall on either side of
        // `quotient`, often with a remainder close to zero.
        BigInt dividend = divisor * quotient + random.Uniform(-2, 2) * divisor / 2 + random.Uniform(0, 5);
        if (dividend < 0 || dividend >= Limit())
        {
            continue;
        }
        const LargeInteger a = FromBig(dividend);
        const LargeInteger b = FromBig(divisor);
        EXPECT_EQ(dividend / divisor, ToBig(a / b)) << dividend << " / " << divisor;
        EXPECT_EQ(dividend % divisor, ToBig(a % b)) << dividend << " % " << divisor;
    }
}

// The right operand is the object being written, so an operator that overwrote words it still had
// to read would give a wrong result here. x is set back to a before each operator because the
// previous one changed it.
TEST(LargeIntegerOracle, InPlaceOperationsWithItselfAsOperand)
{
    RandomValues random(5);
    for (int round = 0; round < ROUNDS / 4; ++round)
    {
        // Seven words are 224 bits, so the square stays below 2^448 and no operator in the loop
        // can overflow.
        const LargeInteger a = random.Next(7);
        const BigInt A = ToBig(a);
        LargeInteger x = a;
        x += x;
        EXPECT_EQ(A + A, ToBig(x));
        x = a;
        x -= x;
        EXPECT_TRUE(x.IsZero());
        EXPECT_EQ(0, x.GetUsedWords());
        x = a;
        x *= x;
        EXPECT_EQ(A * A, ToBig(x));
        // Zero is left out because dividing it by itself raises an error.
        if (!a.IsZero())
        {
            x = a;
            x /= x;
            EXPECT_EQ(1, ToBig(x));
            x = a;
            x %= x;
            EXPECT_TRUE(x.IsZero());
        }
    }
}

TEST(LargeIntegerOracle, ComparisonsAgreeWithEveryOperandType)
{
    RandomValues random(11);
    for (int round = 0; round < ROUNDS; ++round)
    {
        // Up to three words keeps the values close to the 32-bit and 64-bit operands below and
        // makes equal word counts frequent, so that the words themselves often decide the order.
        const LargeInteger a = random.Next(static_cast<unsigned short>(random.Uniform(0, 3)));
        const LargeInteger b = random.Next(static_cast<unsigned short>(random.Uniform(0, 3)));
        const BigInt A = ToBig(a);
        const BigInt B = ToBig(b);
        // Compare is held to exactly -1, 0 or 1, not merely to the sign.
        EXPECT_EQ(A < B ? -1 : (A > B ? 1 : 0), a.Compare(b));
        EXPECT_EQ(A < B, a < b);
        EXPECT_EQ(A >= B, a >= b);
        EXPECT_EQ(A == B, a == b);

        const unsigned long long u64 = random.Word64();
        // The same bits are read again as signed values, so all ones becomes -1 in both widths. A
        // is never negative and must then compare as greater.
        const long long s64 = static_cast<long long>(u64);
        const unsigned int u32 = static_cast<unsigned int>(u64);
        const int s32 = static_cast<int>(u32);
        EXPECT_EQ(A < u64, a < u64);
        EXPECT_EQ(A == u64, a == u64);
        EXPECT_EQ(A > u32, a > u32);
        EXPECT_EQ(A <= u32, a <= u32);
        EXPECT_EQ(A < s64, a < s64);
        EXPECT_EQ(A != s64, a != s64);
        EXPECT_EQ(A >= s32, a >= s32);
        EXPECT_EQ(A == s32, a == s32);
    }
}

TEST(LargeIntegerOracle, GettersAgreeAtTheBoundariesOfEachWidth)
{
    // The values surround the signed and unsigned limits of 8, 16 and 32 bits and end at the
    // largest signed 64-bit value.
    const long long boundaries[] = {0, 1, 126, 127, 128, 129, 255, 256, 32767, 32768, 32769, 65535, 65536,
                                    2147483647LL, 2147483648LL, 2147483649LL, 4294967295LL, 4294967296LL,
                                    9223372036854775807LL};
    for (long long magnitude : boundaries)
    {
        for (unsigned long long extra : {0ULL, 1ULL})
        {
            // The addition is done unsigned so that the last boundary plus one gives 2^63, the
            // magnitude of the smallest long long, without signed overflow.
            const unsigned long long value = static_cast<unsigned long long>(magnitude) + extra;
            const LargeInteger a(value);
            // The getters take the sign separately from the magnitude: 128 overflows eight bits
            // when positive but fits as -128.
            for (bool negative : {false, true})
            {
                const BigInt v = negative ? -BigInt(value) : BigInt(value);
                bool overflow = false;
                const signed char i8 = a.GetInt8(negative, overflow);
                EXPECT_EQ(v < -128 || v > 127, overflow) << v;
                // The 8, 16 and 32-bit signed getters return 0 on overflow. The conditional also
                // keeps v from being converted when it is out of range.
                EXPECT_EQ(overflow ? 0 : static_cast<long long>(v), i8) << v;
                const short i16 = a.GetInt16(negative, overflow);
                EXPECT_EQ(v < -32768 || v > 32767, overflow) << v;
                EXPECT_EQ(overflow ? 0 : static_cast<long long>(v), i16) << v;
                const int i32 = a.GetInt32(negative, overflow);
                EXPECT_EQ(v < -2147483648LL || v > 2147483647LL, overflow) << v;
                EXPECT_EQ(overflow ? 0 : static_cast<long long>(v), i32) << v;
                const long long i64 = a.GetInt64(negative, overflow);
                EXPECT_EQ(v < std::numeric_limits<long long>::min() || v > std::numeric_limits<long long>::max(), overflow) << v;
                // GetInt64 does not share the zero-on-overflow rule, so its value is compared here
                // only when it fits.
                if (!overflow)
                {
                    EXPECT_EQ(static_cast<long long>(v), i64);
                }
            }
            bool overflow = false;
            // The unsigned getters return the low bits even on overflow: 256 gives 0 from GetUInt8
            // with the flag set.
            EXPECT_EQ(static_cast<unsigned char>(value), a.GetUInt8(overflow));
            EXPECT_EQ(value > 255, overflow);
            EXPECT_EQ(static_cast<unsigned short>(value), a.GetUInt16(overflow));
            EXPECT_EQ(value > 65535, overflow);
            EXPECT_EQ(static_cast<unsigned int>(value), a.GetUInt32(overflow));
            EXPECT_EQ(value > 4294967295ULL, overflow);
            EXPECT_EQ(value, a.GetUInt64(overflow));
            EXPECT_FALSE(overflow);
        }
    }
}

TEST(LargeIntegerOracle, ScalingByPowersOfTenAgrees)
{
    RandomValues random(3);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const LargeInteger a = random.Next();
        const BigInt A = ToBig(a);
        // 10^134 is the largest power of ten below 2^448, so exponents up to 140 overflow for
        // every nonzero value, and the most negative ones leave a quotient of zero.
        const int exponent = random.Uniform(-140, 140);
        SCOPED_TRACE(A.str() + " e" + std::to_string(exponent));

        LargeInteger scaled = a;
        // Starting from 77 shows up a division that fails to write the remainder.
        LargeInteger remainder(77U);
        const bool overflow = scaled.ScaleByPow10(exponent, &remainder);
        if (exponent >= 0)
        {
            const BigInt expected = A * Pow(10, static_cast<unsigned>(exponent));
            EXPECT_EQ(expected >= Limit(), overflow);
            if (!overflow)
            {
                EXPECT_EQ(expected, ToBig(scaled));
                EXPECT_TRUE(IsNormalised(scaled));
            }
        }
        else
        {
            const BigInt divisor = Pow(10, static_cast<unsigned>(-exponent));
            EXPECT_FALSE(overflow);
            EXPECT_EQ(A / divisor, ToBig(scaled));
            EXPECT_EQ(A % divisor, ToBig(remainder));
            EXPECT_TRUE(IsNormalised(scaled));
            EXPECT_TRUE(IsNormalised(remainder));

            LargeInteger rounded = a;
            EXPECT_FALSE(rounded.ScaleByPow10AndRound(exponent));
            // Halves round up. The divisor is an even power of ten, so its half is exact: 1245 at
            // exponent -1 gives (1245 + 5) / 10 = 125.
            const BigInt halfUp = (A + divisor / 2) / divisor;
            EXPECT_EQ(halfUp, ToBig(rounded));
        }
    }
}

TEST(LargeIntegerOracle, DigitCountAndTextAgree)
{
    RandomValues random(17);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const LargeInteger a = random.Next();
        const std::string digits = ToBig(a).str();
        EXPECT_EQ(digits.size(), a.DigitCount()) << digits;

        // The longest text is a point, 140 digits and the terminator, which leaves room to spare.
        char text[200];
        // The returned length excludes the terminator, while the comparison of `text` as a C
        // string depends on the terminator being there.
        EXPECT_EQ(digits.size(), a.ToString(text, 0));
        EXPECT_EQ(digits, text);
        const LargeInteger parsed(digits);
        EXPECT_EQ(0, parsed.Compare(a)) << digits;
        EXPECT_TRUE(IsNormalised(parsed));

        const int scale = random.Uniform(1, 140);
        const size_t length = a.ToString(text, scale);
        std::string expected;
        // Zero ignores the scale and prints as a plain 0 with no point or padding.
        if (a.IsZero())
        {
            expected = "0";
        }
        else if (digits.size() > static_cast<size_t>(scale))
        {
            expected = digits.substr(0, digits.size() - scale) + "." + digits.substr(digits.size() - scale);
        }
        else
        {
            // No digit stands before the point: 5 at scale 3 is ".005". When there are as many
            // digits as the scale, the padding is empty.
            expected = "." + std::string(scale - digits.size(), '0') + digits;
        }
        EXPECT_EQ(expected, std::string(text, length));
    }

    // Every bit length, at both ends of its range.
    for (int bits = 1; bits <= 448; ++bits)
    {
        // Bit length alone does not settle the digit count: 8 and 15 both take four bits but have
        // one and two digits.
        for (const BigInt& v : {BigInt(1) << (bits - 1), (BigInt(1) << bits) - 1})
        {
            EXPECT_EQ(v.str().size(), FromBig(v).DigitCount()) << v;
        }
    }
    for (unsigned k = 1; k <= 134; ++k)
    {
        // Entry k - 1 of each table holds the k-th power. Around 10^k the digit count must step
        // from k to k + 1.
        const BigInt p = Pow(10, k);
        EXPECT_EQ(k + 1, FromBig(p).DigitCount());
        EXPECT_EQ(k, FromBig(p - 1).DigitCount());
        EXPECT_EQ(p, ToBig(LargeInteger::s_powersOfTen[k - 1]));
    }
    for (unsigned k = 1; k <= 165; ++k)
    {
        EXPECT_EQ(Pow(5, k), ToBig(LargeInteger::s_powersOfFive[k - 1]));
    }
}

TEST(LargeIntegerOracle, Top53BitsOfIntegersRoundOnTheFirstDroppedBit)
{
    RandomValues random(23);
    for (int round = 0; round < ROUNDS; ++round)
    {
        const LargeInteger a = random.Next();
        // Zero has no highest set bit for msb to find.
        if (a.IsZero())
        {
            continue;
        }
        const BigInt A = ToBig(a);
        const int bits = static_cast<int>(boost::multiprecision::msb(A)) + 1;
        for (int width : {53, 24})
        {
            // Places the leading one at bit width - 1, dropping low bits from a long value and
            // shifting a short one left. Both arms name BigInt so that the conditional has a
            // single type.
            BigInt top = bits > width ? BigInt(A >> (bits - width)) : BigInt(A << (width - bits));
            int exponent = bits - 1;
            // Only the first dropped bit decides, so an exact half always rounds up: 2^53 + 1
            // becomes 2^52 + 1 with exponent 53.
            if (bits > width && boost::multiprecision::bit_test(A, bits - width - 1))
            {
                top += 1;
                // Rounding up a run of ones carries into one bit too many. For 2^54 - 1 the top
                // becomes 2^53, is halved to 2^52, and the exponent goes from 53 to 54.
                if (top == (BigInt(1) << width))
                {
                    top >>= 1;
                    ++exponent;
                }
            }
            short binaryExponent = 0;
            if (53 == width)
            {
                EXPECT_EQ(top, BigInt(a.GetTop53Bits(0, binaryExponent))) << A;
            }
            else
            {
                EXPECT_EQ(top, BigInt(a.GetTop24Bits(0, binaryExponent))) << A;
            }
            EXPECT_EQ(exponent, binaryExponent) << A;
        }
    }
}
