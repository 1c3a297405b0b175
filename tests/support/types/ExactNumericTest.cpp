// The hard cases of the exact numeric value: text, numeric structure, rescaling,
// getters, floating point, arithmetic, comparison and hash key.
#include "support/numbers/LargeIntegerOracle.h"
#include "support/types/TDWExactNumericType.h"
#include "testlib/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace KelvraTest;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Support::TDWExactNumericType;

namespace
{

TDWExactNumericType Value(const char* text)
{
    return TDWExactNumericType(text, true);
}

TDWExactNumericType Held(const char* magnitude, int exponent, short sign = 1)
{
    const LargeInteger m = FromBig(BigInt(magnitude));
    return TDWExactNumericType(m.GetWords(), m.GetUsedWords(), -exponent, sign);
}

std::string Magnitude(const TDWExactNumericType& value)
{
    return ToBig(value.GetMagnitude()).str();
}

SQL_NUMERIC_STRUCT Numeric(unsigned char precision, signed char scale, unsigned char sign, const BigInt& value)
{
    SQL_NUMERIC_STRUCT numeric;
    numeric.precision = precision;
    numeric.scale = scale;
    numeric.sign = sign;
    BigInt rest = value;
    for (unsigned char& byte : numeric.val)
    {
        byte = static_cast<unsigned char>(rest & 0xFF);
        rest >>= 8;
    }
    return numeric;
}

BigInt StructValue(const SQL_NUMERIC_STRUCT& numeric)
{
    BigInt value = 0;
    for (int i = 15; i >= 0; --i)
    {
        value = (value << 8) + numeric.val[i];
    }
    return value;
}

} // namespace

TEST(ExactNumeric, TextIsParsedIntoMagnitudeExponentAndSign)
{
    const struct
    {
        const char* text;
        const char* magnitude;
        int exponent;
        bool positive;
        const char* printed;
    } cases[] = {
        {"1.500", "1500", -3, true, "1.5"},
        {"1500", "15", 2, true, "1500"},
        {"0.000", "0", -3, true, "0.000"},
        {"-0", "0", 0, true, "0"},
        {"1e3", "1", 3, true, "1000"},
        {"1.5E-2", "15", -3, true, ".015"},
        {"-12.340", "12340", -3, false, "-12.34"},
        {"+0.05", "5", -2, true, ".05"},
        {".0", "0", -1, true, "0.0"},
        {"0e5", "0", 5, true, "0"},
        {"0.", "0", 0, true, "0"},
        {"000123", "123", 0, true, "123"},
        {"+", "0", 0, true, "0"},
        {"1e+32767", "1", 32767, true, nullptr},
        {"1e-32767", "1", -32767, true, nullptr},
        {"10E-3", "1", -2, true, ".01"},
    };
    for (const auto& c : cases)
    {
        const TDWExactNumericType value = Value(c.text);
        EXPECT_EQ(c.magnitude, Magnitude(value)) << c.text;
        EXPECT_EQ(c.exponent, value.GetExponent()) << c.text;
        EXPECT_EQ(c.positive, value.IsPositive()) << c.text;
        EXPECT_TRUE(value.IsValid());
        if (nullptr != c.printed)
        {
            EXPECT_EQ(c.printed, value.ToString(false)) << c.text;
        }
    }
    EXPECT_EQ(3, Value("1.500").GetScale());
    EXPECT_EQ(4, Value("1500").GetPrecision());
    EXPECT_EQ(-2, Value("1500").GetScale());
    EXPECT_TRUE(Value("-0") == Value("0"));
    EXPECT_EQ("12.5", TDWExactNumericType(kelvra_wstring("12.50"), true).ToString(false));
    EXPECT_EQ("7", TDWExactNumericType(std::string("7"), true).ToString(false));
}

TEST(ExactNumeric, BadTextIsRefusedWithTheTextAsParameter)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "SupportException TDWNumericStringError()"},
        {"1e", "SupportException TDWNumericStringError(1e)"},
        {"1e99999", "SupportException TDWNumericStringError(1e99999)"},
        {"1x", "SupportException TDWNumericStringError(1x)"},
        {".", "SupportException TDWNumericStringError(.)"},
        {"e5", "SupportException TDWNumericStringError(e5)"},
        {"-e5", "SupportException TDWNumericStringError(-e5)"},
        {"1.2.3", "SupportException TDWNumericStringError(1.2.3)"},
        {"1e1.5", "SupportException TDWNumericStringError(1e1.5)"},
        {"1e+", "SupportException TDWNumericStringError(1e+)"},
        {"1e 5", "SupportException TDWNumericStringError(1e 5)"},
        {"1e5 ", "SupportException TDWNumericStringError(1e5 )"},
        {"1e-32768", "SupportException TDWNumericStringError(1e-32768)"},
        {"1e32768", "SupportException TDWNumericStringError(1e32768)"},
        {"10e32767", "SupportException TDWNumericStringError(10e32767)"},
        {"1 2", "InvalidArgumentException InvalidArgumentParam(FromString)"},
        {" 1", "InvalidArgumentException InvalidArgumentParam(FromString)"},
        {"1,5", "InvalidArgumentException InvalidArgumentParam(FromString)"},
        {"--1", "InvalidArgumentException InvalidArgumentParam(FromString)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.error, RaisedError([&] { TDWExactNumericType value(c.text, true); })) << c.text;
        const TDWExactNumericType quiet(c.text, false);
        EXPECT_FALSE(quiet.IsValid()) << c.text;
        // A copy is valid whatever its source; an assignment carries the flag.
        EXPECT_TRUE(TDWExactNumericType(quiet).IsValid());
        TDWExactNumericType assigned;
        assigned = quiet;
        EXPECT_FALSE(assigned.IsValid());
    }
    try
    {
        TDWExactNumericType value("1x", true);
    }
    catch (const Kelvra::Support::SupportException& error)
    {
        ASSERT_EQ(2U, error.GetMessageParams().size());
        EXPECT_EQ("ToString", Narrow(error.GetMessageParams()[1]));
    }
}

TEST(ExactNumeric, TextCarriesAtMost134SignificantDigits)
{
    const std::string digits134(134, '7');
    const std::string digits135(135, '7');
    EXPECT_EQ(digits134, Value(digits134.c_str()).ToString(false));
    EXPECT_EQ(digits134, Magnitude(Value(("000" + digits134).c_str())));
    EXPECT_EQ("." + digits134, Value(("0." + digits134).c_str()).ToString(false));
    EXPECT_EQ(digits134.substr(0, 4) + "." + digits134.substr(4), Value((digits134.substr(0, 4) + "." + digits134.substr(4)).c_str()).ToString(false));
    // Trailing zeros of an integer move into the exponent and do not count.
    EXPECT_EQ(3, Value((digits134 + "000").c_str()).GetExponent());

    for (const std::string& text : {digits135, "1." + digits135.substr(1), "-" + digits135})
    {
        EXPECT_EQ("SupportException TDWNumericOutOfRangeError(" + text + ")",
                  RaisedError([&] { TDWExactNumericType value(text, true); }));
        TDWExactNumericType quiet(text, false);
        EXPECT_FALSE(quiet.IsValid());
    }
}

TEST(ExactNumeric, PrintedForm)
{
    const struct
    {
        const char* magnitude;
        int exponent;
        short sign;
        bool leadingZero;
        const char* text;
    } cases[] = {
        {"5", -3, 1, false, ".005"},    {"5", -3, 1, true, "0.005"},   {"1500", -3, 1, false, "1.5"},
        {"1000", -3, 1, false, "1"},    {"12340", -3, 1, false, "12.34"}, {"5000", -4, 1, true, "0.5"},
        {"15", 2, -1, false, "-1500"},  {"0", -3, -1, false, "0.000"}, {"0", 4, -1, false, "0"},
        {"5", -1, -1, true, "-0.5"},    {"5", -1, -1, false, "-.5"},   {"123", 0, 1, false, "123"},
    };
    for (const auto& c : cases)
    {
        const TDWExactNumericType value = Held(c.magnitude, c.exponent, c.sign);
        EXPECT_EQ(c.text, value.ToString(c.leadingZero)) << c.magnitude << "e" << c.exponent;
        size_t length = 0;
        char* array = value.ToCharArray(length, c.leadingZero);
        EXPECT_EQ(std::strlen(c.text), length);
        EXPECT_STREQ(c.text, array);
        delete[] array;
    }
}

TEST(ExactNumeric, NumericStructureIsReadInFull)
{
    // 12345 = 0x3039 (bytes 39 30): precision 5 holds it, precision 2 does not.
    EXPECT_EQ("12345", TDWExactNumericType(Numeric(5, 0, 1, 12345)).ToString(false));
    EXPECT_EQ("-123.45", TDWExactNumericType(Numeric(5, 2, 0, 12345)).ToString(false));
    EXPECT_EQ("SupportException NumericValOutOfRange(12345)",
              RaisedError([] { TDWExactNumericType value(Numeric(2, 0, 1, 12345)); }));
    // The value's fourth byte counts: never read as 0 because precision 5 needs
    // only three bytes.
    EXPECT_EQ("SupportException NumericValOutOfRange(16777216)",
              RaisedError([] { TDWExactNumericType value(Numeric(5, 0, 1, 16777216)); }));
    EXPECT_EQ("16777216", TDWExactNumericType(Numeric(8, 0, 1, 16777216)).ToString(false));
    const BigInt all = (BigInt(1) << 128) - 1;
    EXPECT_EQ("SupportException NumericValOutOfRange(" + all.str() + ")",
              RaisedError([&] { TDWExactNumericType value(Numeric(38, 0, 1, all)); }));
    EXPECT_EQ(all.str(), TDWExactNumericType(Numeric(0, 0, 1, all)).ToString(false));
    EXPECT_EQ(all.str(), TDWExactNumericType(Numeric(39, 0, 1, all)).ToString(false));
    // Any sign byte but 1 is negative.
    EXPECT_FALSE(TDWExactNumericType(Numeric(5, 0, 2, 7)).IsPositive());

    TDWExactNumericType quiet;
    quiet.Set(Numeric(2, 0, 1, 12345), false);
    EXPECT_FALSE(quiet.IsValid());
}

TEST(ExactNumeric, NumericStructureRoundTrips)
{
    RandomValues random(41);
    for (int round = 0; round < 2000; ++round)
    {
        const int digits = random.Uniform(1, 38);
        BigInt value = 0;
        for (int i = 0; i < digits; ++i)
        {
            value = value * 10 + random.Uniform(0, 9);
        }
        const int scale = random.Uniform(-5, 38);
        const unsigned char sign = static_cast<unsigned char>(random.Uniform(0, 1));
        const SQL_NUMERIC_STRUCT in = Numeric(38, static_cast<signed char>(scale), sign, value);
        const TDWExactNumericType parsed(in);

        SQL_NUMERIC_STRUCT out;
        bool overflow = true;
        bool truncated = true;
        parsed.ToSqlNumericStruct(out, overflow, truncated);
        EXPECT_FALSE(truncated);
        if (scale >= 0)
        {
            EXPECT_FALSE(overflow);
            EXPECT_EQ(0, std::memcmp(in.val, out.val, 16)) << value;
            EXPECT_EQ(scale, out.scale);
            EXPECT_EQ(sign, out.sign) << value;
            EXPECT_EQ(std::max<size_t>(1, value.str().size()), out.precision);
        }
        else
        {
            // A negative scale is multiplied out.
            const BigInt expected = value * Pow(10, -scale);
            EXPECT_EQ(expected >= Pow(10, 38), overflow) << value;
            if (expected < Pow(10, 38))
            {
                EXPECT_EQ(expected, StructValue(out));
                EXPECT_EQ(0, out.scale);
            }
        }

        // The same through text.
        const TDWExactNumericType reparsed(parsed.ToString(true), true);
        EXPECT_EQ(0, reparsed.Compare(parsed)) << parsed.ToString(true);
    }
}

TEST(ExactNumeric, NumericStructureWritingCutsOnlyFractionDigits)
{
    SQL_NUMERIC_STRUCT out;
    bool overflow = false;
    bool truncated = false;
    Value("1.23456").ToSqlNumericStruct(out, 10, 2, overflow, truncated);
    EXPECT_FALSE(overflow);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(123, StructValue(out));
    EXPECT_EQ(2, out.scale);
    EXPECT_EQ(10, out.precision);
    Value("12345.6").ToSqlNumericStruct(out, 5, 1, overflow, truncated);
    EXPECT_TRUE(overflow);
    Value("-12.5").ToSqlNumericStruct(out, 5, 3, overflow, truncated);
    EXPECT_FALSE(overflow);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(12500, StructValue(out));
    EXPECT_EQ(0, out.sign);

    // 40 digits with scale 5: two fraction digits go (truncated), 38 remain.
    const std::string forty = "1234567890123456789012345678901234.567891";
    Value(forty.c_str()).ToSqlNumericStruct(out, overflow, truncated);
    EXPECT_FALSE(overflow);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(BigInt("12345678901234567890123456789012345678"), StructValue(out));
    EXPECT_EQ(4, out.scale);
    EXPECT_EQ(38, out.precision);
    // Integer digits never go.
    Value("123456789012345678901234567890123456789012.5").ToSqlNumericStruct(out, overflow, truncated);
    EXPECT_TRUE(overflow);
    // A scale above 127 is cut to 127.
    Value(("0." + std::string(129, '0') + "1").c_str()).ToSqlNumericStruct(out, overflow, truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(127, out.scale);
    EXPECT_EQ(0, StructValue(out));
    // "-0" keeps its sign field.
    Value("-0").ToSqlNumericStruct(out, overflow, truncated);
    EXPECT_EQ(0, out.sign);
    EXPECT_EQ(1, out.precision);

    bool flag = false;
    SQL_NUMERIC_STRUCT* allocated = Value("15e2").ToSqlNumericStruct(flag, truncated);
    EXPECT_EQ(1500, StructValue(*allocated));
    EXPECT_EQ(0, allocated->scale);
    delete allocated;
}

TEST(ExactNumeric, RescalingTruncatesOrRounds)
{
    TDWExactNumericType value = Value("123.456");
    bool truncated = false;
    value.Adjust(5, 2, &truncated);
    EXPECT_EQ("123.45", value.ToString(false));
    EXPECT_TRUE(truncated);
    // The error shows the value as rescaled.
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(123.45)",
              RaisedError([] { Value("123.456").Adjust(4, 2); }));
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(1.5)", RaisedError([] { Value("1.5").Adjust(1, 2); }));

    const struct
    {
        const char* text;
        int scale;
        const char* rounded;
        const char* truncatedText;
    } cases[] = {{"2.5", 0, "3", "2"},     {"-2.5", 0, "-3", "-2"},    {"2.4999", 0, "2", "2"},
                 {"1.005", 2, "1.01", "1"}, {"1234", -2, "1200", "1200"}, {"1250", -2, "1300", "1200"},
                 {"9.99", 1, "10", "9.9"},  {"1.5", 3, "1.5", "1.5"}};
    for (const auto& c : cases)
    {
        TDWExactNumericType rounded = Value(c.text);
        rounded.Round(c.scale);
        EXPECT_EQ(c.rounded, rounded.ToString(false)) << c.text;
        EXPECT_EQ(c.scale, rounded.GetScale());
        TDWExactNumericType cut = Value(c.text);
        cut.Truncate(c.scale);
        EXPECT_EQ(c.truncatedText, cut.ToString(false)) << c.text;
    }

    // A negative scale may not drop non-zero digits, and an overflow leaves the value.
    TDWExactNumericType integer = Value("1234");
    bool overflow = false;
    EXPECT_FALSE(integer.SetScale(-2, overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(0, integer.GetExponent());
    TDWExactNumericType big = Value(("1" + std::string(130, '0') + ".5").c_str());
    EXPECT_FALSE(big.SetScale(10, overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(-1, big.GetExponent());
    EXPECT_EQ("SupportException TDWNumericArithmeticError(" + big.ToString(true) + ")",
              RaisedError([&] { big.SetScale(10); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(Round)", RaisedError([&] { big.Round(10); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(Truncate)", RaisedError([&] { big.Truncate(10); }));

    TDWExactNumericType power = Value("1.5");
    EXPECT_EQ(4, power.MultiplyByTenToThePowerOf(3));
    EXPECT_EQ("1500", power.ToString(false));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(MultiplyByTenToThePowerOf)",
              RaisedError([&] { power.MultiplyByTenToThePowerOf(200); }));
}

TEST(ExactNumeric, IntegerGettersTakeTheIntegerPart)
{
    bool overflow = true;
    EXPECT_EQ(127, Value("127.9").GetInt8(overflow));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(0, Value("128").GetInt8(overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(-128, Value("-128.99").GetInt8(overflow));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(0, Value("-0.5").GetUInt8(overflow));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(0, Value("-1").GetUInt8(overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(65535, Value("6.5535e4").GetUInt16(overflow));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(std::numeric_limits<long long>::min(), Value("-9223372036854775808.7").GetInt64(overflow));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(18446744073709551615ULL, Value("1.8446744073709551615e19").GetUInt64(overflow));
    EXPECT_FALSE(overflow);
    Value("1e40").GetInt64(overflow);
    EXPECT_TRUE(overflow);
    Held("1", 40000).GetInt32(overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(0, Held("1", -40000).GetInt32(overflow));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(-5, Value("-5e0").GetInt16());
    EXPECT_EQ(7U, Value("7.9").GetUInt32());
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(128)", RaisedError([] { Value("128").GetInt8(); }));
    EXPECT_EQ(0U, Value("-.5").GetUInt64());
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(-1.5)", RaisedError([] { Value("-1.5").GetUInt8(); }));

    bool fractionTruncated = false;
    EXPECT_EQ(34U, Value("12.345").GetFraction(fractionTruncated, overflow, 2));
    EXPECT_TRUE(fractionTruncated);
    EXPECT_EQ(345000U, Value("12.345").GetFraction(fractionTruncated, overflow, 6));
    EXPECT_FALSE(fractionTruncated);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(0U, Value("12").GetFraction(fractionTruncated, overflow, 6));
    Value("0.5").GetFraction(fractionTruncated, overflow, 10);
    EXPECT_TRUE(overflow);

    EXPECT_EQ(5, Held("12345", -2).GetPrecision());
    EXPECT_EQ(3, Held("5", -3).GetPrecision());
    EXPECT_EQ(4, Held("15", 2).GetPrecision());
    EXPECT_TRUE(Value("1.50").HasFraction());
    EXPECT_FALSE(Value("1.00").HasFraction());
    EXPECT_TRUE(Value("-0.99").IsMagnitudeLessthan1());
    EXPECT_FALSE(Value("1.0").IsMagnitudeLessthan1());
    EXPECT_EQ(8, Value("4294967296").GetByteCount());
}

TEST(ExactNumeric, FloatingPointInAndOut)
{
    const TDWExactNumericType tenthSingle(0.1f);
    EXPECT_EQ("100000001", Magnitude(tenthSingle));
    EXPECT_EQ(-9, tenthSingle.GetExponent());
    const TDWExactNumericType tenthDouble(0.1);
    EXPECT_EQ("10000000000000001", Magnitude(tenthDouble));
    EXPECT_EQ(-17, tenthDouble.GetExponent());
    EXPECT_EQ("-2.5", TDWExactNumericType(-2.5).ToString(false));
    const TDWExactNumericType negativeZero(-0.0);
    EXPECT_TRUE(negativeZero.IsZero());
    EXPECT_EQ(0, negativeZero.GetExponent());

    // NaN and infinities are refused, never turned into some number.
    EXPECT_EQ("SupportException NumericValOutOfRange(NaN)",
              RaisedError([] { TDWExactNumericType value(std::numeric_limits<double>::quiet_NaN()); }));
    EXPECT_EQ("SupportException NumericValOutOfRange(-INFINITY)",
              RaisedError([] { TDWExactNumericType value(-std::numeric_limits<double>::infinity()); }));
    EXPECT_EQ("SupportException NumericValOutOfRange(INFINITY)",
              RaisedError([] { TDWExactNumericType value(std::numeric_limits<float>::infinity()); }));
    EXPECT_EQ("SupportException NumericValOutOfRange(NaN)", RaisedError([] {
                  TDWExactNumericType value;
                  value = std::nanf("");
              }));

    const double doubles[] = {1.5, -2.5, 0.1, 1e300, 1e-300, 123456.789, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), 1e22};
    for (double d : doubles)
    {
        bool overflow = true;
        EXPECT_EQ(d, TDWExactNumericType(d).ToDouble(overflow)) << d;
        EXPECT_FALSE(overflow);
    }
    const float singles[] = {1.5f, -0.1f, 3.4e38f, 1e-38f, std::numeric_limits<float>::denorm_min()};
    for (float f : singles)
    {
        bool overflow = true;
        EXPECT_EQ(f, TDWExactNumericType(f).ToSingle(overflow)) << f;
        EXPECT_FALSE(overflow);
    }
    EXPECT_EQ(0.5, Value("0.5").GetDouble());
    EXPECT_EQ(-1234.5f, Value("-1234.5").GetSingle());
    bool overflow = false;
    EXPECT_EQ(0.0, Value("1e309").ToDouble(overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(0.0, Value("1e-400").ToDouble(overflow));
    EXPECT_TRUE(overflow);
    EXPECT_EQ(0.0, Value("0.000").ToDouble(overflow));
    EXPECT_FALSE(overflow);
    Value("1e39").ToSingle(overflow);
    EXPECT_TRUE(overflow);
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(1" + std::string(39, '0') + ")",
              RaisedError([] { Value("1e39").GetSingle(); }));
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(1" + std::string(309, '0') + ")",
              RaisedError([] { Value("1e309").GetDouble(); }));
}

TEST(ExactNumeric, ArithmeticHardCases)
{
    const TDWExactNumericType third = Value("1") / Value("3");
    EXPECT_EQ(std::string(133, '3'), Magnitude(third));
    EXPECT_EQ(-133, third.GetExponent());
    const TDWExactNumericType remainder = Value("7") % Value("2.5");
    EXPECT_EQ("20", Magnitude(remainder));
    EXPECT_EQ(-1, remainder.GetExponent());
    EXPECT_EQ("-2", (Value("-7") % Value("2.5")).ToString(false));
    EXPECT_EQ("1.5", (Value("1.5") % Value("7")).ToString(false));
    EXPECT_TRUE((Value("2.50") % Value("2.5")).IsZero());
    EXPECT_EQ("1", (Value("2.5") / Value("2.5")).ToString(false));
    EXPECT_EQ("-0.25", (Value("1") / Value("-4")).ToString(true));
    EXPECT_EQ("2.5", (Value("5") / 2ULL).ToString(false));
    EXPECT_TRUE((Value("0") / Value("-4")).IsZero());

    // Division by zero is a support error, never a trap.
    EXPECT_EQ("SupportException TDWNumericArithmeticError(5)", RaisedError([] { (void)(Value("5") / Value("0.00")); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(0)", RaisedError([] { (void)(Value("0") / Value("0")); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(5)", RaisedError([] { (void)(Value("5") % Value("0")); }));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(5)", RaisedError([] { (void)(Value("5") / 0ULL); }));

    EXPECT_EQ("3.75", (Value("1.5") + Value("2.25")).ToString(false));
    EXPECT_EQ(-2, (Value("1.5") + Value("2.25")).GetExponent());
    EXPECT_EQ("-0.75", (Value("1.5") - Value("2.25")).ToString(true));
    EXPECT_EQ("3.5", (Value("1.5") + 2).ToString(false));
    TDWExactNumericType sum = Value("-5");
    sum += Value("5");
    EXPECT_TRUE(sum.IsZero());
    sum -= Value("0.5");
    EXPECT_EQ("-.5", sum.ToString(false));
    EXPECT_EQ(".5", (-sum).ToString(false));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(+)", RaisedError([] { (void)(Value("1e134") + Value("0.1")); }));

    const TDWExactNumericType product = Value("1.5") * Value("-2");
    EXPECT_EQ("-3", product.ToString(false));
    EXPECT_EQ(-1, product.GetExponent());
    EXPECT_EQ("-3", (Value("1.5") * -2).ToString(false));
    EXPECT_EQ("4.5", (Value("1.5") * 3U).ToString(false));
    EXPECT_EQ("-4.5", (Value("1.5") * -3LL).ToString(false));
    EXPECT_EQ("4.5", (Value("-1.5") * Value("-3")).ToString(false));
    EXPECT_EQ("SupportException TDWNumericArithmeticError(Multiply)",
              RaisedError([] { (void)(Value(std::string(100, '9').c_str()) * Value(std::string(100, '9').c_str())); }));
}

TEST(ExactNumeric, ComparisonAndHashKey)
{
    EXPECT_EQ(0, Value("1.5").Compare(Value("1.50")));
    EXPECT_EQ(0, Held("15", 2).Compare(Held("1500", 0)));
    EXPECT_EQ(0, Value("-0").Compare(Value("0.000")));
    EXPECT_EQ(-1, Value("0").Compare(Value("0.001")));
    EXPECT_EQ(1, Value("0").Compare(Value("-0.001")));
    EXPECT_EQ(1, Value("1e200").Compare(Value("1")));
    EXPECT_EQ(-1, Value("-1e200").Compare(Value("-1")));
    EXPECT_EQ(-1, Value("-1").Compare(Value("0.5")));
    EXPECT_TRUE(Value("2") == 2);
    EXPECT_TRUE(Value("1.9") < 2);
    EXPECT_TRUE(Value("-2.1") <= -2);
    EXPECT_TRUE(Value("2.000001") > 2);

    const struct
    {
        TDWExactNumericType value;
        const char* key;
    } keys[] = {{Value("1.50"), "1.5"},     {Value("1.5"), "1.5"},      {Held("15", 2), "1500"},
                {Held("1500", 0), "1500"},  {Value("0.5"), ".5"},       {Value("-0.000"), "0"},
                {Value("-1.5"), "-1.5"},    {Value("1e140"), "X"},      {Value("1e-140"), "X"},
                // Trailing zeros never decide between a key and "X": equal values, equal keys.
                {Held(("1" + std::string(130, '0')).c_str(), -130), "1"}};
    for (const auto& c : keys)
    {
        char buffer[140];
        const size_t length = c.value.ToCharKey(buffer);
        EXPECT_EQ(c.key, std::string(buffer, length));
    }
    EXPECT_EQ(Value("1.50").Hash(9), Value("1.5").Hash(9));
    EXPECT_EQ(Held("15", 2).Hash(0), Value("1500").Hash(0));
    EXPECT_NE(Value("1.5").Hash(0), Value("-1.5").Hash(0));
}

TEST(ExactNumeric, ByteArraysAndStoredForm)
{
    const unsigned char bytes[55] = {0x39, 0x30};
    EXPECT_EQ("123.45", TDWExactNumericType(bytes, 2, true, 2).ToString(false));
    EXPECT_EQ("-12345", TDWExactNumericType(bytes, 55, false, 0).ToString(false));
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(Negative value length)",
              RaisedError([&] { TDWExactNumericType value(bytes, -1, true, 0); }));
    EXPECT_EQ("SupportException TDWNumericOutOfRangeError(Value length out-of-range)",
              RaisedError([&] { TDWExactNumericType value(bytes, 56, true, 0); }));
    TDWExactNumericType quiet;
    quiet.Set(bytes, 56, true, 0, false);
    EXPECT_FALSE(quiet.IsValid());

    unsigned int words[4] = {};
    unsigned long long length = sizeof(words);
    EXPECT_FALSE(Value("4294967296").GetByteArray(words, length));
    EXPECT_EQ(8U, length);
    EXPECT_EQ(1U, words[1]);

    const unsigned int oversized[14] = {1};
    EXPECT_EQ("SupportException InvalidNumeric()", RaisedError([&] { TDWExactNumericType value(oversized, 15, 0, 1); }));

    TDWExactNumericType stored = Value("-12.5");
    EXPECT_EQ("none", RaisedError([&] { TDWExactNumericType::Validate(&stored, sizeof(stored)); }));
    EXPECT_EQ("SupportException InvalidNumeric()",
              RaisedError([&] { TDWExactNumericType::Validate(&stored, sizeof(stored) - 1); }));
    unsigned char image[sizeof(TDWExactNumericType)];
    std::memcpy(image, static_cast<const void*>(&stored), sizeof(image));
    for (size_t i = 0; i < sizeof(image); ++i)
    {
        // The sign byte is the only byte holding 0xFF (-1); 0 is not a sign.
        if (0xFF == image[i])
        {
            image[i] = 0;
        }
    }
    EXPECT_EQ("SupportException InvalidNumeric()", RaisedError([&] { TDWExactNumericType::Validate(image, sizeof(image)); }));
}

TEST(ExactNumeric, BytesForPrecision)
{
    const struct
    {
        int precision;
        int bytes;
    } cases[] = {{-1, -1}, {0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {38, 16}, {39, 17}, {135, 57}, {136, -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.bytes, TDWExactNumericType::ComputeMaximumNumberBytesForPrecision(c.precision)) << c.precision;
    }
    EXPECT_EQ(1, TDWExactNumericType::s_maxBits[0]);
    for (unsigned p = 1; p <= 135; ++p)
    {
        EXPECT_EQ(boost::multiprecision::msb(Pow(10, p) - 1) + 1, TDWExactNumericType::s_maxBits[p]) << p;
    }
}

TEST(ExactNumeric, RaisesAreTraced)
{
    const KelvraTest::ChildResult on =
        KelvraTest::RunTestInChild("ExactNumericChild.DISABLED_Raise", {{"TR4CE", "1"}});
    EXPECT_EQ(0, on.exitCode) << on.out;
    for (const char* line : {"Throwing: InvalidArgumentException(KL_ERR_INVALID_ARG_PARAM, msgParams)",
                             "Throwing: SupportException(KL_ERR_TDW_NUMERIC_ARITHMETIC, msgParams)",
                             "Throwing: SupportException(KL_ERR_TDW_NUMERIC_STRING, msgParams)"})
    {
        EXPECT_NE(std::string::npos, on.err.find(line)) << line << " missing in:\n" << on.err;
    }
    const KelvraTest::ChildResult off =
        KelvraTest::RunTestInChild("ExactNumericChild.DISABLED_Raise", {{"TR4CE", KelvraTest::kUnsetVariable}});
    EXPECT_EQ(0, off.exitCode) << off.out;
    EXPECT_EQ("", off.err);
}

TEST(ExactNumericChild, DISABLED_Raise)
{
    EXPECT_NE("none", RaisedError([] { (void)(LargeInteger(1U) - 2U); }));
    EXPECT_NE("none", RaisedError([] { (void)(Value("1e134") + Value("0.1")); }));
    EXPECT_NE("none", RaisedError([] { Value("1x"); }));
}
