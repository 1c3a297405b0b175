/*
 * Reads integers, bits, floating-point values and exact numerics from character text, checking the
 * stored value and the posted diagnostic, and ends with the conversion of text between encodings
 * and the measuring of its length. The first tests call the conversion functions directly; later
 * ones use SqlToCFunctor objects whose encoding, precision and scale come from PairMetadata.
 * Results are observed through a RecordingConversionListener and through targets or lengths preset
 * to marker values. Two tests change the shared switch s_UseStdlibStrtod and set it back to false
 * at their end, so that tests which run after them do not inherit the exact reader.
 */
#include "CharSourceTestSupport.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/conversions/sqltoc/ValueReaderSqlToCFunctors.h"
#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace Kelvra {
namespace Support {
namespace {

using namespace StringTypesConversion;

// Reads text into T; returns the stored value as text ("-" when nothing was stored)
// and the outcome.
template <typename T>
std::string ReadAs(const std::string& text, bool cToSql, std::string& outcome)
{
    RecordingConversionListener listener;
    T value = 0;
    const bool stored = ReadInteger<T>(text.data(), text.size(), cToSql, value, listener);
    EXPECT_LE(listener.Count(), 1u) << text;
    outcome = Outcome(listener);
    // For the one-byte types std::to_string promotes the value to int, so a signed char of 12
    // gives "12" and not a character.
    return stored ? std::to_string(value) : "-";
}

// Each type is tried at its limits and just beyond. The fraction is cut toward zero before the
// range is judged, so "65535.9" fits 16 unsigned bits, and "-0.5" is stored as 0 in an unsigned
// type while "-1" is out of range.
TEST(CharSourceNumberTest, IntegersOfEveryWidth)
{
    // The two lengths sit on either side of the digit limit: 134 nines are still read as a number
    // and found too large, 135 make the text invalid. Leading zeros do not use up the limit, as
    // the row with 200 zeros shows.
    const std::string nines135(135, '9');
    const std::string nines134(134, '9');
    // Infinity may be shortened, as in "Infin", but "IN" is too short and "INFINITYX" too long.
    // Spaces around the number are skipped, tabs are not, and an exponent needs at least one
    // digit.
    const struct
    {
        // Selects the C++ type in the chain below: s or u for signed or unsigned, then the width
        // in bits. The 64-bit rows use long and so need a platform where long has 64 bits.
        const char* type;
        std::string text;
        const char* value;
        // For 22003 the number after the slash tells the side: 0 above the range, 1 below it, 2
        // for not-a-number. For 01S07 it is 1 when a positive value lost its fraction and 0 when a
        // negative one did.
        const char* outcome;
    } rows[] = {
        {"s8", "  12  ", "12", ""},
        {"s8", "   ", "-", "22018"},
        {"s8", "", "-", "22018"},
        {"s8", "\t12", "-", "22018"},
        {"s8", "12\t", "-", "22018"},
        {"s8", "1 2", "-", "22018"},
        {"s8", "127", "127", ""},
        {"s8", "128", "-", "22003/0"},
        {"s8", "-128", "-128", ""},
        {"s8", "-129", "-", "22003/1"},
        {"s8", "-0", "0", ""},
        {"s8", "-", "0", ""},
        {"s8", "+", "0", ""},
        {"u8", "-1", "-", "22003/1"},
        {"u8", "-0.5", "0", "01S07/0"},
        {"u8", "255", "255", ""},
        {"u8", "256", "-", "22003/0"},
        {"s32", "1.5", "1", "01S07/1"},
        {"s32", "-1.5", "-1", "01S07/0"},
        {"s32", "1.000", "1", ""},
        {"s32", "1e3", "1000", ""},
        {"s32", "15e-1", "1", "01S07/1"},
        {"s32", "1e", "-", "22018"},
        {"s32", "1e+", "-", "22018"},
        {"s32", ".5", "0", "01S07/1"},
        {"s32", "5.", "5", ""},
        {"s32", ".", "-", "22018"},
        {"s32", "1.2.3", "-", "22018"},
        {"s32", "0x10", "-", "22018"},
        {"s32", "1,000", "-", "22018"},
        {"s32", "2147483647", "2147483647", ""},
        {"s32", "2147483648", "-", "22003/0"},
        {"s32", "-2147483648", "-2147483648", ""},
        {"u32", "4294967295", "4294967295", ""},
        {"u32", "4294967296", "-", "22003/0"},
        {"s16", "32767", "32767", ""},
        {"s16", "-32769", "-", "22003/1"},
        {"u16", "65535.9", "65535", "01S07/1"},
        {"u16", "65536", "-", "22003/0"},
        {"s64", "9223372036854775807", "9223372036854775807", ""},
        {"s64", "9223372036854775808", "-", "22003/0"},
        {"s64", "-9223372036854775808", "-9223372036854775808", ""},
        {"u64", "18446744073709551615", "18446744073709551615", ""},
        {"u64", "18446744073709551616", "-", "22003/0"},
        {"s32", "inf", "-", "22003/0"},
        {"s32", "INFINITY", "-", "22003/0"},
        {"s32", "Infin", "-", "22003/0"},
        {"s32", " INF ", "-", "22003/0"},
        {"s32", "-inf", "-", "22003/1"},
        {"s32", "nan", "-", "22003/2"},
        {"s32", "INFINITYX", "-", "22018"},
        {"s32", "IN", "-", "22018"},
        {"s32", nines135, "-", "22018"},
        {"s64", nines134, "-", "22003/0"},
        {"s32", std::string(200, '0'), "0", ""},
    };
    for (const auto& row : rows)
    {
        const std::string type = row.type;
        std::string outcome;
        std::string value;
        // A name that matches none of the tests falls through to unsigned long, so a new type name
        // needs its own branch here.
        if ("s8" == type)
            value = ReadAs<signed char>(row.text, false, outcome);
        else if ("u8" == type)
            value = ReadAs<unsigned char>(row.text, false, outcome);
        else if ("s16" == type)
            value = ReadAs<short>(row.text, false, outcome);
        else if ("u16" == type)
            value = ReadAs<unsigned short>(row.text, false, outcome);
        else if ("s32" == type)
            value = ReadAs<int>(row.text, false, outcome);
        else if ("u32" == type)
            value = ReadAs<unsigned int>(row.text, false, outcome);
        else if ("s64" == type)
            value = ReadAs<long>(row.text, false, outcome);
        else
            value = ReadAs<unsigned long>(row.text, false, outcome);
        // The text is shortened to 40 characters to keep the rows with 134 and more digits
        // readable in a failure message.
        SCOPED_TRACE("'" + row.text.substr(0, 40) + "' as " + type);
        EXPECT_EQ(row.outcome, outcome);
        // rfind with position 0 tests for a prefix. Rows that expect a range error skip the value
        // check, while rows with 22018 still have to show that nothing was stored.
        if (std::string(row.outcome).rfind("22003", 0) != 0)
        {
            EXPECT_EQ(row.value, value);
        }
    }
}

// With cToSql true, losing any nonzero fraction is the error 22001 instead of the warning 01S07,
// even for 0.001. "12.000" loses only zeros and passes silently.
TEST(CharSourceNumberTest, ParameterDirectionTurnsAFractionIntoAnError)
{
    for (const char* text : {"1.5", "-1.5", "0.001"})
    {
        std::string outcome;
        ReadAs<int>(text, true, outcome);
        EXPECT_EQ("22001", outcome) << text;
    }
    std::string outcome;
    EXPECT_EQ("12", ReadAs<int>("12.000", true, outcome));
    EXPECT_EQ("", outcome);
}

TEST(CharSourceNumberTest, Bits)
{
    // The fraction is cut, so "0.5" gives 0 and "1.5" gives 1, each with a warning, and "2" is out
    // of range. Unlike the unsigned integers, a bit refuses "-0.5" instead of storing 0. Blank
    // text, not-a-number and both infinities share 22003/2.
    const struct
    {
        const char* text;
        int bit; // -1: nothing stored
        const char* outcome;
    } rows[] = {
        {"0", 0, ""},         {"1", 1, ""},        {" 1 ", 1, ""},          {"0.0", 0, ""},   {"+1", 1, ""},
        {"1e0", 1, ""},       {"1.0", 1, ""},      {"-0", 0, ""},           {"0.5", 0, "01S07/0"},
        {"1.5", 1, "01S07/1"}, {"2", -1, "22003/0"}, {"-0.5", -1, "22003/1"}, {"abc", -1, "22018"},
        {"   ", -1, "22003/2"}, {"", -1, "22003/2"}, {"inf", -1, "22003/2"}, {"NaN", -1, "22003/2"},
        {"-INFINITY", -1, "22003/2"}, {"\t1", -1, "22018"},
    };
    for (const auto& row : rows)
    {
        RecordingConversionListener listener;
        // Neither 0 nor 1, so the last check of the loop can tell whether a refused text left the
        // target untouched.
        unsigned char bit = 0xEE;
        const bool stored = ConvertCharToBit(row.text, static_cast<long long>(std::strlen(row.text)), bit, listener);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.outcome, Outcome(listener));
        EXPECT_EQ(row.bit >= 0, stored);
        EXPECT_EQ(row.bit >= 0 ? row.bit : 0xEE, bit);
    }
}

TEST(CharSourceNumberTest, DoublesAndFloats)
{
    // The largest float's text needs the correctly rounded reader (see below).
    ConversionUtilities::s_UseStdlibStrtod = true;
    const double inf = std::numeric_limits<double>::infinity();
    // A value too small for the target becomes 0 without a diagnostic; for a float this already
    // holds for 1e-39, which lies below the smallest normal float. A value too large is refused,
    // but a written infinity is stored silently.
    const struct
    {
        const char* text;
        // Selects the target format: eight bytes when true, four when false.
        bool isDouble;
        double value; // compared after storing in the target's format
        const char* outcome;
    } rows[] = {
        {"1.5", true, 1.5, ""},
        {"  -2.25e2 ", true, -225.0, ""},
        {"1e-400", true, 0.0, ""},
        {"-1e-400", true, 0.0, ""},
        {"1e400", true, 0, "22003/0"},
        {"-1e400", true, 0, "22003/1"},
        {"inf", true, inf, ""},
        {"-Infinity", true, -inf, ""},
        {"abc", true, 0, "22018"},
        {"", true, 0, "22018"},
        {"\t1", true, 0, "22018"},
        {"1 2", true, 0, "22018"},
        {"3.4028234663852886e38", false, 3.4028234663852886e38, ""},
        {"3.5e38", false, 0, "22003/0"},
        {"-3.5e38", false, 0, "22003/1"},
        {"1e-39", false, 0.0, ""},
        {"0.1", false, static_cast<double>(0.1f), ""},
        {"INF", false, inf, ""},
    };
    for (const auto& row : rows)
    {
        RecordingConversionListener listener;
        unsigned char target[8];
        std::memset(target, 0xEE, sizeof(target));
        // A marker: the function must leave the length alone, whether it stores a value or not.
        long long length = 99;
        ConvertCharToApproxNum(row.text, static_cast<long long>(std::strlen(row.text)), target, length, listener,
                               row.isDouble);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(99, length);
        EXPECT_EQ(row.outcome, Outcome(listener));
        // In this table any diagnostic means that nothing was stored, so the filler must still be
        // there. The continue keeps the filler from being read as a number.
        if ('\0' != row.outcome[0])
        {
            EXPECT_EQ(0xEE, target[0]);
            continue;
        }
        double stored = 0;
        if (row.isDouble)
        {
            // The target is a plain byte array, so the value is copied out; reading it through a
            // cast pointer would break the aliasing rules and perhaps the alignment.
            std::memcpy(&stored, target, 8);
        }
        else
        {
            float single = 0;
            std::memcpy(&single, target, 4);
            // Widening a float to double is exact. That is why the "0.1" row expects the widened
            // 0.1f and not the double 0.1.
            stored = single;
        }
        EXPECT_EQ(row.value, stored);
        // Negative zero compares equal to zero, so the value check alone would accept it for
        // "-1e-400"; the sign bit has to be tested separately.
        EXPECT_FALSE(std::signbit(stored) && 0 == stored) << "a vanishing value is stored as +0";
    }

    // Not-a-number stores the canonical quiet pattern of each width.
    RecordingConversionListener listener;
    long long length = 8;
    // Not-a-number is unequal even to itself, so the result is received in an integer and compared
    // bit by bit.
    std::uint64_t bits64 = 0;
    ConvertCharToApproxNum("nan", 3, &bits64, length, listener, true);
    // Sign bit clear, all exponent bits set, and only the top bit of the mantissa set; the 32-bit
    // pattern below has the same form.
    EXPECT_EQ(0x7FF8000000000000ULL, bits64);
    std::uint32_t bits32 = 0;
    ConvertCharToApproxNum("NaN", 3, &bits32, length, listener, false);
    EXPECT_EQ(0x7FC00000u, bits32);
    EXPECT_EQ(0u, listener.Count());
    ConversionUtilities::s_UseStdlibStrtod = false;
}

TEST(CharSourceNumberTest, SeventeenDigitTextIsCorrectlyRoundedByTheExactReader)
{
    // The correctly rounded reader gives the nearest double for the longest texts the
    // service sends; the fast one may miss by one unit in the last place at the ends
    // of the range, which is why the service driver turns the exact reader on.
    const char* texts[] = {"0.30000000000000004", "2.2250738585072014e-308", "9007199254740993",
                           "1.7976931348623157e308", "123456789.12345678"};
    // Both readers see the same texts. One of them, 9007199254740993, is 2 to the power 53 plus 1
    // and lies exactly between two doubles, so it also tests how a tie is settled.
    for (bool useStdlib : {false, true})
    {
        ConversionUtilities::s_UseStdlibStrtod = useStdlib;
        for (const char* text : texts)
        {
            RecordingConversionListener listener;
            double value = 0;
            long long length = 8;
            ConvertCharToApproxNum(text, static_cast<long long>(std::strlen(text)), &value, length, listener, true);
            // The standard library's result is the yardstick: the exact reader must equal it, the
            // fast one may differ by a single step.
            const double nearest = std::strtod(text, nullptr);
            if (useStdlib)
            {
                EXPECT_EQ(nearest, value) << text;
            }
            else
            {
                // The two nextafter calls give the neighbours below and above. Twice the value
                // serves as the upward direction, which works because all the texts are positive;
                // for the largest double it overflows to infinity, still a valid direction.
                EXPECT_TRUE(nearest == value || std::nextafter(nearest, 0.0) == value ||
                            std::nextafter(nearest, 2 * nearest) == value)
                    << text;
            }
        }
    }
    ConversionUtilities::s_UseStdlibStrtod = false;
}

TEST(CharSourceNumberTest, ExactNumbersAndDigitCounts)
{
    // The count takes in each written digit of the number, zeros included, but not the exponent:
    // "-007.50" has 5 and "12e3" has 2. Beyond 134 digits the text is refused with 22003/2, where
    // the integer reader above posts 22018.
    const struct
    {
        std::string text;
        bool ok;
        short digits;
        const char* outcome;
    } rows[] = {
        {"-007.50", true, 5, ""},     {"12e3", true, 2, ""},          {" 1 ", true, 1, ""},
        {"", false, 0, "22018"},      {"abc", false, 0, "22018"},     {"inf", false, 0, "22003/0"},
        {"-inf", false, 0, "22003/1"}, {"nan", false, 0, "22003/2"},  {std::string(135, '9'), false, 0, "22003/2"},
        {std::string(134, '9'), true, 134, ""},
    };
    for (const auto& row : rows)
    {
        RecordingConversionListener listener;
        TDWExactNumericType number;
        // Starts at an impossible count and is checked only on success; the zeros in the failing
        // rows are fillers.
        short digits = -1;
        const bool ok = ConvertCharToSqlExactNumeric(row.text.data(), row.text.size(), number, digits, listener);
        SCOPED_TRACE(row.text.substr(0, 20));
        EXPECT_EQ(row.ok, ok);
        EXPECT_EQ(row.outcome, Outcome(listener));
        if (row.ok)
        {
            EXPECT_EQ(row.digits, digits);
        }
    }
}

// ---- Functors ------------------------------------------------------------------------------

std::string Magnitude(const SQL_NUMERIC_STRUCT& numeric)
{
    // Joins the low eight bytes of val, which are stored with the least significant byte first, so
    // the loop runs from index 7 down. For 12345, val[0] is 0x39 and val[1] is 0x30: the value
    // becomes 0x30 and then 0x3039. The upper eight bytes are not looked at, so expected
    // magnitudes must fit 64 bits.
    unsigned long long value = 0;
    for (int i = 7; i >= 0; --i)
    {
        value = (value << 8) | numeric.val[i];
    }
    return std::to_string(value);
}

TEST(CharSourceNumberTest, NumericBufferWithPrecisionAndScale)
{
    // The stored integer is the value times ten to the power of the scale, cut to a whole number:
    // 123.456 at scale 2 gives 12345, and 12300 at scale -2 gives 123. The precision limits its
    // digits, so 12345.6 at precision 5 and scale 2 fails, as it would need the seven digits of
    // 1234560.
    const struct
    {
        const char* text;
        short precision;
        short scale;
        const char* magnitude; // nullptr: untouched
        // 1 for positive and 0 for negative. The "-0" row expects 0, so the sign survives even
        // when the magnitude is zero.
        int sign;
        const char* outcome;
    } rows[] = {
        {"123.456", 5, 2, "12345", 1, "01S07/1"},
        {"-123.456", 5, 2, "12345", 0, "01S07/0"},
        {"12345.6", 5, 2, nullptr, 0, "22003/0"},
        {"-12345.6", 5, 2, nullptr, 0, "22003/1"},
        {"1.2", 5, 2, "120", 1, ""},
        {"-0", 5, 0, "0", 0, ""},
        {"12300", 5, -2, "123", 1, ""},
        {"1e2", 38, 0, "100", 1, ""},
        {"x", 38, 0, nullptr, 0, "22018"},
        {"NaN", 38, 0, nullptr, 0, "22003/2"},
    };
    for (bool wide : {false, true})
    {
        for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
        {
            // Narrow text is passed as it stands and not encoded, so a second encoding would only
            // repeat the same cases.
            if (!wide && ENC_UTF_32LE == encoding)
            {
                continue;
            }
            for (const auto& row : rows)
            {
                PairMetadata meta(wide ? SQL_WVARCHAR : SQL_VARCHAR, false, SQL_C_NUMERIC);
                meta.sql->SetEncoding(encoding);
                // Precision and scale belong to the C side of the pair and are set before the
                // functor is built from it.
                meta.c->SetPrecision(row.precision);
                meta.c->SetScale(row.scale);
                const std::string text = wide ? Encode(row.text, encoding) : std::string(row.text);
                SQL_NUMERIC_STRUCT numeric;
                std::memset(&numeric, 0xEE, sizeof(numeric));
                long long length = 0;
                RecordingConversionListener listener;
                // The source type is a template argument, so a runtime flag cannot choose it; each
                // branch builds its own functor.
                if (wide)
                {
                    SqlToCFunctor<TDW_SQL_WVARCHAR, TDW_SQL_C_NUMERIC> functor(*meta.sql, *meta.c);
                    functor(text.data(), static_cast<long long>(text.size()), &numeric, length, listener);
                }
                else
                {
                    SqlToCFunctor<TDW_SQL_VARCHAR, TDW_SQL_C_NUMERIC> functor(*meta.sql, *meta.c);
                    functor(text.data(), static_cast<long long>(text.size()), &numeric, length, listener);
                }
                SCOPED_TRACE(std::string(row.text) + (wide ? " wide " + std::to_string(encoding) : " narrow"));
                // One byte each for precision, scale and sign plus the 16 bytes of val make 19.
                // The length is reported for refused text too.
                EXPECT_EQ(19, length);
                EXPECT_EQ(row.outcome, Outcome(listener));
                if (nullptr == row.magnitude)
                {
                    // The precision field still holds the filler, so a refused text did not write
                    // the header of the structure.
                    EXPECT_EQ(0xEE, numeric.precision);
                    continue;
                }
                EXPECT_EQ(row.magnitude, Magnitude(numeric));
                EXPECT_EQ(row.sign, numeric.sign);
                EXPECT_EQ(row.scale, numeric.scale);
                EXPECT_EQ(row.precision, numeric.precision);
            }
        }
    }
}

TEST(CharSourceNumberTest, WideTextReadsLikeNarrowTextInEveryWidth)
{
    const struct
    {
        const char* text;
        int value; // -1: nothing stored
        const char* outcome;
    } rows[] = {
        {" 42 ", 42, ""}, {"-7.5", -7, "01S07/0"}, {"4~2", -1, "22018"}, {"99999999999", -1, "22003/0"},
    };
    for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE, ENC_UTF_16BE})
    {
        for (const auto& row : rows)
        {
            PairMetadata meta(SQL_WCHAR, false, SQL_C_SLONG);
            meta.sql->SetEncoding(encoding);
            SqlToCFunctor<TDW_SQL_WCHAR, TDW_SQL_C_SLONG> functor(*meta.sql, *meta.c);
            const std::string text = Encode(row.text, encoding);
            int value = -1;
            // A marker that only a text which cannot be narrowed leaves in place. "99999999999"
            // narrows well and fails later on its range, so its length still becomes 4.
            long long length = 1234;
            RecordingConversionListener listener;
            functor(text.data(), static_cast<long long>(text.size()), &value, length, listener);
            SCOPED_TRACE(std::string(row.text) + " in " + std::to_string(encoding));
            EXPECT_EQ(row.outcome, Outcome(listener));
            // A text that cannot be narrowed leaves the length as it came in.
            EXPECT_EQ('~' == row.text[1] ? 1234 : 4, length);
            // -7 is a stored value although it is negative, hence the extra test for a leading
            // minus. Rows where nothing is stored do not check the target.
            if (row.value >= 0 || '-' == row.text[0])
            {
                EXPECT_EQ(row.value, value);
            }
        }
    }
    // Bit, float and double from a wide source.
    PairMetadata bitMeta(SQL_WLONGVARCHAR, false, SQL_C_BIT);
    bitMeta.sql->SetEncoding(ENC_UTF_32LE);
    SqlToCFunctor<TDW_SQL_WLONGVARCHAR, TDW_SQL_C_BIT> bitFunctor(*bitMeta.sql, *bitMeta.c);
    const std::string half = Encode("0.5", ENC_UTF_32LE);
    // Starts at a value that no bit can have, so the 0 expected below must have been written by
    // the functor.
    unsigned char bit = 9;
    long long length = 0;
    RecordingConversionListener listener;
    bitFunctor(half.data(), static_cast<long long>(half.size()), &bit, length, listener);
    EXPECT_EQ(0, bit);
    EXPECT_EQ(1, length);
    EXPECT_EQ("01S07/0", Outcome(listener));

    PairMetadata doubleMeta(SQL_WVARCHAR, false, SQL_C_DOUBLE);
    doubleMeta.sql->SetEncoding(ENC_UTF_16LE);
    SqlToCFunctor<TDW_SQL_WVARCHAR, TDW_SQL_C_DOUBLE> doubleFunctor(*doubleMeta.sql, *doubleMeta.c);
    const std::string number = Encode("-1.25e1", ENC_UTF_16LE);
    double value = 0;
    // Preset to the size of a double, because the direct conversion was shown above to leave the
    // length alone; here it only has to read 8 afterwards.
    length = 8;
    listener.Clear();
    doubleFunctor(number.data(), static_cast<long long>(number.size()), &value, length, listener);
    EXPECT_EQ(-12.5, value);
    EXPECT_EQ(8, length);
    EXPECT_EQ(0u, listener.Count());
}

// Without a target the range is still checked: 300 is above the 255 of an unsigned byte, and 12345
// has more digits than the precision of 3 allows. The length of the C type is reported in both
// cases.
TEST(CharSourceNumberTest, NullTargetStillReadsTheText)
{
    PairMetadata meta(SQL_CHAR, false, SQL_C_UTINYINT);
    SqlToCFunctor<TDW_SQL_CHAR, TDW_SQL_C_UTINYINT> functor(*meta.sql, *meta.c);
    long long length = 0;
    RecordingConversionListener listener;
    functor("300", 3, nullptr, length, listener);
    EXPECT_EQ(1, length);
    EXPECT_EQ("22003/0", Outcome(listener));

    PairMetadata numericMeta(SQL_LONGVARCHAR, false, SQL_C_NUMERIC);
    numericMeta.c->SetPrecision(3);
    numericMeta.c->SetScale(0);
    SqlToCFunctor<TDW_SQL_LONGVARCHAR, TDW_SQL_C_NUMERIC> numeric(*numericMeta.sql, *numericMeta.c);
    // Removes the 22003/0 of the first call. The second call expects the same outcome, so a
    // leftover could hide a missing diagnostic.
    listener.Clear();
    numeric("12345", 5, nullptr, length, listener);
    EXPECT_EQ(19, length);
    EXPECT_EQ("22003/0", Outcome(listener));
}

TEST(CharSourceNumberTest, ReEncodingReportsTheWholeLength)
{
    // Each 'a' takes one code unit in either target encoding, so the expected totals are simply
    // 200 and 400 bytes.
    const std::string source(100, 'a');
    AutoPtr<IWStreamConverter, AutoPtr_DefaultDeallocator<IWStreamConverter> > converter;
    for (EncodingType target : {ENC_UTF_16LE, ENC_UTF_32LE})
    {
        const long long unit = EncodingInfo::GetNumBytesInCodeUnit(target);
        // The buffer really has 64 bytes while the call is told 10, so an overrun would land in
        // the 54 filler characters and be seen.
        std::string buffer(64, '#');
        long long written = -1;
        long long total = -1;
        RecordingConversionListener listener;
        ConvertCharHelper(source.data(), 100, ENC_UTF_8, &buffer[0], 10, target, &written, &total, true, converter,
                          listener);
        EXPECT_EQ("01004", Outcome(listener));
        // At least one code unit of the 10 bytes must stay out of the count: at most 8 bytes are
        // reported for the two-byte unit and 6 for the four-byte one.
        EXPECT_LE(written, 10 - unit);
        // The total is what the whole text needs, not what fitted, so a caller can size a larger
        // buffer from it.
        EXPECT_EQ(100 * unit, total);
        EXPECT_EQ(std::string(54, '#'), buffer.substr(10)) << "nothing beyond the capacity";

        // Without a target the whole length is measured, and nothing is posted.
        listener.Clear();
        ConvertCharHelper(source.data(), 100, ENC_UTF_8, nullptr, 0, target, &written, &total, true, converter,
                          listener);
        EXPECT_EQ(0, written);
        EXPECT_EQ(100 * unit, total);
        EXPECT_EQ(0u, listener.Count());
    }
    // A text longer than the measuring scratch is measured whole.
    const std::string longSource(5000, 'b');
    long long written = 0;
    long long total = 0;
    RecordingConversionListener listener;
    ConvertCharHelper(longSource.data(), 5000, ENC_UTF_8, nullptr, 0, ENC_UTF_16LE, &written, &total, true,
                      converter, listener);
    // 5000 characters at two bytes each; a total taken from one filling of the scratch would be
    // smaller.
    EXPECT_EQ(10000, total);
}

} // namespace
} // namespace Support
} // namespace Kelvra
