/*
 * Checks how NumberConverter and StringToInteger read numbers from narrow, wide and
 * length-delimited text, in a strict mode that rejects leftover characters and a loose mode that
 * stops at them. A helper turns each parse into a string, either the value or an exclamation mark
 * and the message key, so successes and failures can share one table. Integer rows are built from
 * the limits of each type, and a plain reference parser judges random texts. Floating-point cases
 * run once for each setting of a static flag that selects the parser, and that flag must be false
 * again after each use.
 */
#include "support/conversions/ConversionUtilities.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/NumberConversionInvalidDataException.h"
#include "support/exceptions/NumberConversionOutOfRangeException.h"
#include "support/numbers/NumberConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <limits>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace
{

std::string NarrowOf(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(ENC_UTF_8);
}

// The outcome of one parse: the value as text, or "!" and the key.
struct Outcome
{
    std::string result;
    // The first message parameter of the exception, which stays empty when the parse succeeds.
    std::string parameter;
};

// Runs a parse and records its outcome. Only the two number conversion exceptions are caught, so a
// failure of another type reaches GoogleTest and fails the test.
template <typename F>
Outcome Parse(F parse)
{
    Outcome out;
    try
    {
        auto v = parse();
        if constexpr (std::is_floating_point<decltype(v)>::value)
        {
            // NaN and the infinities get fixed words; other values print with six decimals, so 1.5
            // is recorded as 1.500000.
            out.result = std::isnan(v) ? "nan" : (std::isinf(v) ? (v > 0 ? "inf" : "-inf") : std::to_string(v));
        }
        else
        {
            out.result = std::to_string(v);
        }
    }
    catch (const NumberConversionInvalidDataException& e)
    {
        out.result = "!" + NarrowOf(e.GetMessageKeyOrText());
        // at(0) throws when there are no parameters, so an exception without the input text cannot
        // pass unnoticed.
        out.parameter = NarrowOf(e.GetMessageParams().at(0));
    }
    catch (const NumberConversionOutOfRangeException& e)
    {
        out.result = "!" + NarrowOf(e.GetMessageKeyOrText());
        out.parameter = NarrowOf(e.GetMessageParams().at(0));
    }
    return out;
}

// The exclamation mark cannot start a number's text, so a key is never confused with a value.
const std::string kInvalid = "!StrToNumConvFailed";
const std::string kOverflow = "!StrToNumConvFailedOverflow";
const std::string kUnderflow = "!StrToNumConvFailedUnderflow";
const std::string kUnsigned = "!StrToNumConvFailedUnsigned";

// Writes the decimal text of a 128-bit integer, for which std::to_string has no overload.
std::string Int128ToString(__int128 v)
{
    if (v == 0)
    {
        return "0";
    }
    bool negative = v < 0;
    std::string digits;
    while (v != 0)
    {
        // The remainder has the sign of v, so each digit is negated instead of v itself, which
        // also works for the smallest value. For -12 the digits are 2 and then 1, giving 12, and
        // the sign is added at the end.
        int d = static_cast<int>(v % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -d : d)));
        v /= 10;
    }
    return negative ? "-" + digits : digits;
}

struct Row
{
    std::string text;
    std::string strict;    // expected with the strict flag
    std::string loose;     // expected without it
};

// Boundary rows derived from the type's limits, checked through the
// zero-terminated and the length forms.
template <typename T>
std::vector<Row> BoundaryRows()
{
    // 128-bit limits let max + 1, max * 10 and min - 1 be computed without overflow, even for the
    // 64-bit types.
    const __int128 max = std::numeric_limits<T>::max();
    const __int128 min = std::numeric_limits<T>::min();
    const bool isSigned = std::is_signed<T>::value;
    // Strict mode judges the shape before the range: max + 1 followed by x is invalid when strict
    // but an overflow when loose. Loose mode keeps the digits read before the stop, so 1.5 gives
    // 1, and gives 0 when there are none. The plain numbers stay at or below 123 so that they fit
    // in a signed char.
    std::vector<Row> rows = {
        {Int128ToString(max), Int128ToString(max), Int128ToString(max)},
        {"+" + Int128ToString(max), Int128ToString(max), Int128ToString(max)},
        {"000" + Int128ToString(max), Int128ToString(max), Int128ToString(max)},
        {Int128ToString(max + 1), kOverflow, kOverflow},
        {Int128ToString(max * 10), kOverflow, kOverflow},
        {Int128ToString(max + 1) + "x", kInvalid, kOverflow},
        {"123", "123", "123"},
        {"+123", "123", "123"},
        {"007", "7", "7"},
        {" 12", kInvalid, "0"},
        {"12 ", kInvalid, "12"},
        {"1.5", kInvalid, "1"},
        {"1e3", kInvalid, "1"},
        {"0x10", kInvalid, "0"},
        {"1,000", kInvalid, "1"},
        {"--5", kInvalid, isSigned ? "0" : kUnsigned},
        {"+-5", kInvalid, "0"},
        {"inf", kInvalid, "0"},
        {"NaN", kInvalid, "0"},
        {"99999999999999999999999999999999999999999abc", kInvalid, kOverflow},
    };
    if (isSigned)
    {
        rows.push_back({Int128ToString(min), Int128ToString(min), Int128ToString(min)});
        rows.push_back({Int128ToString(min - 1), kUnderflow, kUnderflow});
        rows.push_back({"-0", "0", "0"});
        // Forty nines exceed even 128 bits, so this row is built as text.
        rows.push_back({"-" + std::string(40, '9'), kUnderflow, kUnderflow});
    }
    else
    {
        // A minus sign is refused for unsigned types even in front of zero.
        rows.push_back({"-1", kUnsigned, kUnsigned});
        rows.push_back({"-0", kUnsigned, kUnsigned});
        rows.push_back({"-" + Int128ToString(max), kUnsigned, kUnsigned});
        rows.push_back({"-12x", kInvalid, kUnsigned}); // length form; see below for the other
    }
    return rows;
}

// Runs the rows through the length, zero-terminated and wide forms in both modes. The wide form
// shares its expectations with the length form.
template <typename T>
void CheckBoundaries(const char* typeName)
{
    for (const Row& row : BoundaryRows<T>())
    {
        for (bool strict : {true, false})
        {
            const std::string& expected = strict ? row.strict : row.loose;
            Outcome length = Parse([&] { return NumberConverter::ConvertStringToType<T>(row.text.data(), row.text.size(), strict); });
            EXPECT_EQ(expected, length.result) << typeName << " length form '" << row.text << "' strict=" << strict;
            if (expected[0] == '!')
            {
                EXPECT_EQ(row.text, length.parameter); // the whole input, past the stop too
            }
            std::string zeroExpected = expected;
            // Only unsigned rows that start with a minus and hold a stray character change here. A
            // strict -12x is invalid in the length form, but the zero-terminated form reports the
            // sign.
            if (!std::is_signed<T>::value && row.text[0] == '-')
            {
                zeroExpected = kUnsigned; // the zero-terminated form fails at the sign
            }
            Outcome zero = Parse([&] { return NumberConverter::ConvertStringToType<T>(row.text.c_str(), strict); });
            EXPECT_EQ(zeroExpected, zero.result) << typeName << " '" << row.text << "' strict=" << strict;
            Outcome wide = Parse([&] { return NumberConverter::ConvertWStringToType<T>(kelvra_wstring(row.text), strict); });
            EXPECT_EQ(expected, wide.result) << typeName << " wide '" << row.text << "' strict=" << strict;
        }
    }
}

} // namespace

TEST(TextToNumber, BoundariesOfEveryIntegerWidth)
{
    CheckBoundaries<signed char>("Int8");
    CheckBoundaries<unsigned char>("UInt8");
    CheckBoundaries<short>("Int16");
    CheckBoundaries<unsigned short>("UInt16");
    CheckBoundaries<int>("Int32");
    CheckBoundaries<unsigned int>("UInt32");
    CheckBoundaries<long long>("Int64");
    CheckBoundaries<unsigned long long>("UInt64");
}

TEST(TextToNumber, EmptySignsAndShapes)
{
    // The forms differ on empty input. A length of 0, an empty std::string read as Int64 and a
    // null wide string in the template fail in both modes, while the Int32 forms give 0 when
    // loose. In the rows with length 1 the 5 lies outside the text and must not be read.
    struct Case
    {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and each row can
        // call a different overload. In the zero-byte row the literal is split because \03 would
        // otherwise be read as one octal escape.
        std::string (*parse)(bool strict);
        std::string strict;
        std::string loose;
    } cases[] = {
        {"empty zero-terminated", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt32("", s); }).result; }, kInvalid, "0"},
        {"lone + zero-terminated", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt32("+", s); }).result; }, kInvalid, "0"},
        {"lone - signed", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt16("-", s); }).result; }, kInvalid, "0"},
        {"lone - unsigned", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToUInt16("-", s); }).result; }, kUnsigned, kUnsigned},
        {"length 0", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt32("5", 0ul, s); }).result; }, kInvalid, kInvalid},
        {"length lone +", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt32("+5", 1ul, s); }).result; }, kInvalid, "0"},
        {"length lone - signed", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt64("-5", 1ul, s); }).result; }, kInvalid, "0"},
        {"length lone - unsigned", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToUInt64("-5", 1ul, s); }).result; }, kInvalid, kUnsigned},
        {"zero byte inside the length", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt32("12\0" "3", 4ul, s); }).result; }, kInvalid, "12"},
        {"empty std::string Int64", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt64(std::string(), s); }).result; }, kInvalid, kInvalid},
        {"empty std::string Int32", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToInt32(std::string(), s); }).result; }, kInvalid, "0"},
        {"null wide Int32", [](bool s) { return Parse([&] { return NumberConverter::ConvertWStringToInt32(kelvra_wstring(), s); }).result; }, kInvalid, "0"},
        {"empty wide Int32", [](bool s) { return Parse([&] { return NumberConverter::ConvertWStringToInt32(kelvra_wstring(""), s); }).result; }, kInvalid, "0"},
        {"null wide template", [](bool s) { return Parse([&] { return NumberConverter::ConvertWStringToType<int>(kelvra_wstring(), s); }).result; }, kInvalid, kInvalid},
        {"std::string UIntNative", [](bool s) { return Parse([&] { return NumberConverter::ConvertStringToUIntNative(std::string("18446744073709551615"), s); }).result; }, "18446744073709551615", "18446744073709551615"},
        {"wide Int8", [](bool s) { return Parse([&] { return NumberConverter::ConvertWStringToInt8(kelvra_wstring("-128"), s); }).result; }, "-128", "-128"},
        {"wide UInt8 non-ASCII", [](bool s) { return Parse([&] { return NumberConverter::ConvertWStringToUInt8(kelvra_wstring(L"1\u00e9"), s); }).result; }, kInvalid, "1"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.strict, c.parse(true)) << c.name;
        EXPECT_EQ(c.loose, c.parse(false)) << c.name;
    }
    // The unsafe form does no range check and keeps the low bits: 300 - 256 = 44, and -5 becomes
    // 256 - 5 = 251. A lone sign gives 0.
    EXPECT_EQ(44, NumberConverter::ConvertStringToIntegerTypeUnsafe<unsigned char>(std::string("300")));
    EXPECT_EQ(251, NumberConverter::ConvertStringToIntegerTypeUnsafe<unsigned char>("-5", 2ul));
    EXPECT_EQ(-123, NumberConverter::ConvertWStringToIntegerTypeUnsafe<int>(kelvra_wstring("-123")));
    EXPECT_EQ(0, NumberConverter::ConvertStringToIntegerTypeUnsafe<int>(std::string("+")));
    EXPECT_EQ(std::numeric_limits<long long>::min(),
              NumberConverter::ConvertStringToIntegerTypeUnsafe<long long>(std::string("-9223372036854775808")));
}

// Runs its tests once per parser. The parameter goes into a static flag, so the tear-down must
// clear it or later tests in the same process would use the other parser.
class FloatingPointText : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ConversionUtilities::s_UseStdlibStrtod = GetParam(); }
    void TearDown() override { ConversionUtilities::s_UseStdlibStrtod = false; }
};

TEST_P(FloatingPointText, SpecialWordsSyntaxAndRange)
{
    // The words ignore case, and infinity may be cut to any length from inf upwards, but a plus
    // before inf or a minus before nan is refused. Unlike the integer parsers, a value that is too
    // large gives infinity and no error, even when strict.
    struct Case
    {
        std::string text;
        std::string strict;
        std::string loose;
    } cases[] = {
        {"inf", "inf", "inf"},
        {"INF", "inf", "inf"},
        {"Infinity", "inf", "inf"},
        {"infin", "inf", "inf"},
        {"-inf", "-inf", "-inf"},
        {"-INFINITY", "-inf", "-inf"},
        {"nan", "nan", "nan"},
        {"NAN", "nan", "nan"},
        {"+inf", kInvalid, "0.000000"},
        {"-nan", kInvalid, "0.000000"},
        {"nanx", kInvalid, "0.000000"},
        {"in", kInvalid, "0.000000"},
        {"infinityy", kInvalid, "0.000000"},
        {"1.5", "1.500000", "1.500000"},
        {"1.5 ", kInvalid, "1.500000"},
        {"-12.5e2", "-1250.000000", "-1250.000000"},
        {"1e", kInvalid, "1.000000"},
        {"e5", kInvalid, "0.000000"},
        {"", kInvalid, "0.000000"},
        {"abc", kInvalid, "0.000000"},
        {"0x10", kInvalid, "0.000000"},
        {"1e400", "inf", "inf"},
        // The fast parser reads at most 1279 characters.
        {std::string(1300, '1'), GetParam() ? "inf" : kInvalid, "inf"},
    };
    for (const Case& c : cases)
    {
        Outcome strict = Parse([&] { return NumberConverter::ConvertStringToType<double>(c.text, true); });
        EXPECT_EQ(c.strict, strict.result) << "'" << c.text.substr(0, 20) << "'";
        if (strict.result[0] == '!')
        {
            // The reported text is the whole input, not just the part that could not be read.
            EXPECT_EQ(c.text, strict.parameter);
        }
        Outcome loose = Parse([&] { return NumberConverter::ConvertStringToType<double>(c.text, false); });
        EXPECT_EQ(c.loose, loose.result) << "'" << c.text.substr(0, 20) << "'";
    }
    // 1e39 is above the float maximum of about 3.4e38 and becomes infinity; 1e-50 is below the
    // smallest subnormal float and becomes 0.
    EXPECT_TRUE(std::isinf(NumberConverter::ConvertWStringToSingle(kelvra_wstring("1e39"), true)));
    EXPECT_EQ(0.0f, NumberConverter::ConvertWStringToSingle(kelvra_wstring("1e-50"), false));
    EXPECT_EQ(0.1f, NumberConverter::ConvertStringToType<float>("0.1", true));
    EXPECT_EQ(0.1, NumberConverter::ConvertWStringToDouble(kelvra_wstring("0.1"), true));
    // The length takes in the zero byte and both letters, and loose mode stops at the zero byte.
    EXPECT_EQ(1.0, NumberConverter::ConvertStringToType<double>("1.0\0" "zz", 6ul, false));
    double quiet = NumberConverter::ConvertStringToType<double>("nan", true);
    // The word nan must give a NaN with its sign bit clear.
    EXPECT_FALSE(std::signbit(quiet));
}

// The names replace the default index, so a failure shows which parser was in use.
INSTANTIATE_TEST_SUITE_P(BothParsers, FloatingPointText, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "CorrectlyRounded" : "Fast"; });

TEST(TextToNumber, CorrectlyRoundedSwitchGivesExactResults)
{
    // A 17-digit text that the fast parser does not round correctly.
    const char* text = "8.5091108140553531e-216";
    // The flag is on for this one parse and cleared before the comparison, so the tests that run
    // afterwards see false.
    ConversionUtilities::s_UseStdlibStrtod = true;
    double exact = NumberConverter::ConvertStringToType<double>(text, true);
    ConversionUtilities::s_UseStdlibStrtod = false;
    EXPECT_EQ(std::strtod(text, nullptr), exact);
}

namespace
{

// The length form's rules written plainly, over 128-bit arithmetic.
template <typename T>
std::string ReferenceParse(const std::string& text, bool strict)
{
    // No characters at all is an error in both modes, unlike a lone sign, which loose mode reads
    // as 0.
    if (text.empty())
    {
        return kInvalid;
    }
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-')
    {
        negative = text[0] == '-';
        i = 1;
        if (negative && !std::is_signed<T>::value)
        {
            // For an unsigned type, strict mode checks the rest of the text before blaming the
            // sign: -12x and a lone minus are invalid, while -12 gets the unsigned key. Loose mode
            // always blames the sign.
            if (strict && (text.size() == 1 || text.find_first_not_of("0123456789", 1) != std::string::npos))
            {
                return kInvalid;
            }
            return kUnsigned;
        }
    }
    if (i == text.size())
    {
        return strict ? kInvalid : "0";
    }
    __int128 value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            // Returning here, before the range is looked at, puts the invalid key ahead of
            // overflow for a text such as 99999x read as short.
            if (strict)
            {
                return kInvalid;
            }
            break;
        }
        // Growth stops once the value reaches 2^100. It is then far beyond any 64-bit limit, so
        // the range check still fails, and one more step of times ten cannot overflow 128 bits.
        if (value < (static_cast<__int128>(1) << 100))
        {
            value = value * 10 + (text[i] - '0');
        }
    }
    // The sign is applied in 128 bits, so the magnitude of the smallest long long is still
    // representable when the range is checked.
    __int128 signedValue = negative ? -value : value;
    overflow = signedValue > static_cast<__int128>(std::numeric_limits<T>::max()) ||
               signedValue < static_cast<__int128>(std::numeric_limits<T>::min());
    if (overflow)
    {
        // Too far below the minimum is reported as underflow. Only signed types get here with a
        // minus, as unsigned ones returned earlier.
        return negative ? kUnderflow : kOverflow;
    }
    // Printing the value drops leading zeros, a plus sign and the minus of -0, which matches the
    // text that Parse records.
    return Int128ToString(signedValue);
}

} // namespace

// The parser reads digit runs several bytes at a time; texts of every length,
// with a stop at every place, must give what the plain rules give.
TEST(TextToNumber, LengthFormAgreesWithThePlainRules)
{
    std::mt19937_64 rng(99);
    // Forty of the 46 characters are digits, which makes long digit runs common. The written \0 is
    // part of the set; the sizeof - 1 below leaves out only the terminator that the compiler adds.
    const char alphabet[] = "0123456789012345678901234567890123456789+- x.\0";
    for (int n = 0; n < 60000; ++n)
    {
        size_t length = 1 + rng() % 26;
        std::string text;
        for (size_t k = 0; k < length; ++k)
        {
            text += alphabet[rng() % (sizeof alphabet - 1)];
        }
        if (rng() % 2)
        {
            text = std::string(1 + rng() % 24, '9').substr(0, length) + text.substr(std::min(length, text.size()));
        }
        // Parse from inside a larger buffer so that any read outside the text
        // would see other digits and show up as a wrong value.
        std::string padded = "77777777" + text + "77777777";
        // Skips the eight sevens in front. If 12 were read one byte too far, the result would be
        // 127 and the comparison would fail.
        const char* start = padded.data() + 8;
        for (bool strict : {true, false})
        {
            // Both sides are strings, so one comparison covers the value as well as the choice of
            // error key.
            EXPECT_EQ(ReferenceParse<long long>(text, strict),
                      Parse([&] { return StringToInteger<long long, true>(start, text.size(), strict); }).result)
                << "'" << text << "' strict=" << strict;
            EXPECT_EQ(ReferenceParse<unsigned long long>(text, strict),
                      Parse([&] { return StringToInteger<unsigned long long, true>(start, text.size(), strict); }).result)
                << "'" << text << "' strict=" << strict;
            // With 16 bits a handful of digits is already out of range, so this type meets the
            // range errors in much shorter texts than the 64-bit ones.
            EXPECT_EQ(ReferenceParse<short>(text, strict),
                      Parse([&] { return StringToInteger<short, true>(start, text.size(), strict); }).result)
                << "'" << text << "' strict=" << strict;
        }
    }
}
