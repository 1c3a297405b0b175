/*
 * Checks conversions from REAL, FLOAT and DOUBLE values to integer, bit, exact, approximate,
 * interval and text targets. Most tests walk a table: a row fills a source Value, Convert runs,
 * and what the target then holds is compared together with the outcome string. An outcome is empty
 * on plain success; otherwise it is an SQLSTATE with a slash and a digit telling on which side the
 * result missed. Later tests use targets of fixed room, drive the converters directly with
 * application buffers, and repeat conversions under a locale with a decimal comma.
 */
#include "SqlToSqlTestSupport.h"

#include "support/conversions/sqltosql/ApproxNumToCharCvt.h"
#include "support/conversions/sqltosql/ApproxNumToWCharCvt.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

// Integer targets are range-checked before the fraction is cut: 2147483647.5 fails with 22003
// although its whole part fits, and 255.9 fails for an unsigned byte. BIT is laxer at the top,
// taking 1.75 as 1 with a warning, yet it refuses 2 and -0.25.
TEST(ApproxNumeric, IntoIntegersBitsRealAndExactNumbers)
{
    // Limits are probed with values the source type holds exactly. 18446744073709549568 is 2^64 -
    // 2048, the largest double below 2^64, so it must pass unchanged while 2^64 itself fails.
    const struct
    {
        TDWType source;
        const char* value;
        TDWType target;
        // Value, bar, outcome. After 01S07 the digit is 1 when the stored value lies below the
        // source (2.5 to 2) and 0 when it lies above (-2.5 to -2). After 22003 it is 0 for a
        // source too large and 1 for one too small. Into REAL, neither underflow to 0 nor the
        // rounding of 0.1 is reported.
        const char* expected;
    } rows[] = {
        {TDW_SQL_DOUBLE, "2.5", TDW_SQL_SINTEGER, "2|01S07/1"},
        {TDW_SQL_DOUBLE, "-2.5", TDW_SQL_SINTEGER, "-2|01S07/0"},
        {TDW_SQL_DOUBLE, "7.0", TDW_SQL_SINTEGER, "7|"},
        {TDW_SQL_DOUBLE, "2147483647.5", TDW_SQL_SINTEGER, "9|22003/0"},
        {TDW_SQL_DOUBLE, "2147483647", TDW_SQL_SINTEGER, "2147483647|"},
        {TDW_SQL_DOUBLE, "-2147483648.5", TDW_SQL_SINTEGER, "9|22003/1"},
        {TDW_SQL_DOUBLE, "-2147483648.0", TDW_SQL_SINTEGER, "-2147483648|"},
        {TDW_SQL_REAL, "2147483648", TDW_SQL_SINTEGER, "9|22003/0"},
        {TDW_SQL_REAL, "2147483648", TDW_SQL_UINTEGER, "2147483648|"},
        {TDW_SQL_DOUBLE, "4294967296", TDW_SQL_UINTEGER, "9|22003/0"},
        {TDW_SQL_FLOAT, "9223372036854775808", TDW_SQL_SBIGINT, "9|22003/0"},
        {TDW_SQL_DOUBLE, "-9223372036854775808", TDW_SQL_SBIGINT, "-9223372036854775808|"},
        {TDW_SQL_DOUBLE, "18446744073709551616", TDW_SQL_UBIGINT, "9|22003/0"},
        {TDW_SQL_DOUBLE, "18446744073709549568", TDW_SQL_UBIGINT, "18446744073709549568|"},
        {TDW_SQL_DOUBLE, "-0.5", TDW_SQL_UTINYINT, "9|22003/1"},
        {TDW_SQL_DOUBLE, "-0.0", TDW_SQL_UTINYINT, "0|"},
        {TDW_SQL_DOUBLE, "255.9", TDW_SQL_UTINYINT, "9|22003/0"},
        {TDW_SQL_DOUBLE, "255.0", TDW_SQL_UTINYINT, "255|"},
        {TDW_SQL_REAL, "-128.5", TDW_SQL_STINYINT, "9|22003/1"},
        {TDW_SQL_REAL, "127.5", TDW_SQL_STINYINT, "9|22003/0"},
        {TDW_SQL_DOUBLE, "0", TDW_SQL_BIT, "0|"},
        {TDW_SQL_DOUBLE, "-0.0", TDW_SQL_BIT, "0|"},
        {TDW_SQL_DOUBLE, "1", TDW_SQL_BIT, "1|"},
        {TDW_SQL_REAL, "0.25", TDW_SQL_BIT, "0|01S07/1"},
        {TDW_SQL_REAL, "1.75", TDW_SQL_BIT, "1|01S07/1"},
        {TDW_SQL_DOUBLE, "2", TDW_SQL_BIT, "9|22003/0"},
        {TDW_SQL_DOUBLE, "-0.25", TDW_SQL_BIT, "9|22003/1"},
        {TDW_SQL_DOUBLE, "1E39", TDW_SQL_REAL, "inf|22003/0"},
        {TDW_SQL_DOUBLE, "-1E39", TDW_SQL_REAL, "-inf|22003/1"},
        {TDW_SQL_DOUBLE, "3.4028234663852886e38", TDW_SQL_REAL, "3.40282347e+38|"},
        {TDW_SQL_DOUBLE, "1E-50", TDW_SQL_REAL, "0|"},
        {TDW_SQL_DOUBLE, "0.1", TDW_SQL_REAL, "0.100000001|"},
        {TDW_SQL_FLOAT, "inf", TDW_SQL_REAL, "inf|"},
        {TDW_SQL_DOUBLE, "nan", TDW_SQL_REAL, "nan|"},
        {TDW_SQL_DOUBLE, "12345.6", TDW_SQL_NUMERIC, "9@0|22003/0"},
        {TDW_SQL_DOUBLE, "1234.6", TDW_SQL_DECIMAL, "1234@0|01S07/1"},
        {TDW_SQL_DOUBLE, "-1234.6", TDW_SQL_DECIMAL, "-1234@0|01S07/0"},
        {TDW_SQL_REAL, "0.5", TDW_SQL_NUMERIC, "0@0|01S07/1"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " into " + std::to_string(row.target));
        Value source(row.source);
        Value target(row.target);
        source.Set(row.value);
        // The preset 9 shows whether a refused conversion left the target alone. Rows with 22003
        // expect it back, except those into REAL, which store an infinity.
        target.Set("9");
        if (TDW_SQL_NUMERIC == row.target || TDW_SQL_DECIMAL == row.target)
        {
            // Four digits and no decimals: 12345.6 needs five integer digits and is refused,
            // whereas 1234.6 loses only its fraction and becomes 1234.
            target.Metadata().SetPrecision(4);
            target.Metadata().SetScale(0);
        }
        // Convert has its own statement because the operands of + may be evaluated in either
        // order, and Show must read the target after the conversion.
        const std::string outcome = Convert(source, target);
        EXPECT_EQ(row.expected, target.Show() + "|" + outcome);
    }
}

// The digits come from a rounded decimal form, nine significant digits for REAL and seventeen for
// DOUBLE, not from the full binary expansion. That is why 3.4e38 as a REAL ends in zeros after
// 339999995.
TEST(ApproxNumeric, IntoExactNumbersOfAScale)
{
    const struct
    {
        TDWType source;
        const char* value;
        // 3.4e38 has 39 integer digits and needs a precision of 39; 1e300 overflows 38 digits and
        // leaves the preset 7.
        short precision;
        short scale;
        // The scale follows the @ sign. At scale 17 the double 0.1 gives 0.10000000000000001 with
        // nothing left over; at scale 16 the last 1 is cut, hence a warning although the shown 0.1
        // looks exact.
        const char* expected;
    } rows[] = {
        {TDW_SQL_REAL, "0.1", 10, 2, "0.1@2|01S07/1"},
        {TDW_SQL_DOUBLE, "123.456", 10, 2, "123.45@2|01S07/1"},
        {TDW_SQL_DOUBLE, "-123.456", 10, 2, "-123.45@2|01S07/0"},
        {TDW_SQL_DOUBLE, "0.1", 20, 17, "0.10000000000000001@17|"},
        {TDW_SQL_DOUBLE, "0.1", 20, 16, "0.1@16|01S07/1"},
        {TDW_SQL_DOUBLE, "1e300", 38, 0, "7@0|22003/0"},
        {TDW_SQL_REAL, "3.4e38", 39, 0, "339999995000000000000000000000000000000@0|"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        Value source(row.source);
        Value target(TDW_SQL_NUMERIC);
        source.Set(row.value);
        target.Set("7");
        target.Metadata().SetPrecision(row.precision);
        target.Metadata().SetScale(row.scale);
        const std::string outcome = Convert(source, target);
        EXPECT_EQ(row.expected, target.Show() + "|" + outcome);
    }
}

// Not-a-number and the infinities fit no integer, bit, exact or interval target: the
// target keeps its value whatever the kind.
TEST(ApproxNumeric, NonFiniteValuesIntoEveryNumberAndInterval)
{
    // The digit is 2 for nan because it lies on neither side of a range, while an infinity reports
    // its side.
    const struct
    {
        const char* value;
        const char* outcome;
    } values[] = {{"nan", "22003/2"}, {"inf", "22003/0"}, {"-inf", "22003/1"}};
    for (TDWType source : {TDW_SQL_REAL, TDW_SQL_FLOAT, TDW_SQL_DOUBLE})
    {
        // The loop and the range test inside it depend on the numeric order of the type codes, so
        // inserting or moving a code changes which targets are covered.
        for (int target = TDW_SQL_BIT; target <= TDW_SQL_INTERVAL_YEAR_TO_MONTH; ++target)
        {
            // Approximate types must stay outside this range: a REAL target takes inf and nan as
            // ordinary values, so it would not give the outcomes expected here.
            const bool number = TDW_SQL_BIT == target || (target >= TDW_SQL_NUMERIC && target <= TDW_SQL_UBIGINT);
            const bool singleField = target == TDW_SQL_INTERVAL_DAY || target == TDW_SQL_INTERVAL_HOUR ||
                                     target == TDW_SQL_INTERVAL_MINUTE || target == TDW_SQL_INTERVAL_MONTH ||
                                     target == TDW_SQL_INTERVAL_SECOND || target == TDW_SQL_INTERVAL_YEAR;
            if (!number && !singleField)
            {
                continue;
            }
            for (const auto& value : values)
            {
                SCOPED_TRACE(std::string(value.value) + " from " + std::to_string(source) + " into " +
                             std::to_string(target));
                Value from(source);
                Value to(static_cast<TDWType>(target));
                from.Set(value.value);
                // Raw bytes are compared rather than the shown value, so that even a partial write
                // into the target is noticed.
                const std::string before = to.Bytes();
                EXPECT_EQ(value.outcome, Convert(from, to));
                EXPECT_EQ(before, to.Bytes());
            }
        }
    }
}

// The rows fit %g with eight significant digits for REAL and fifteen for DOUBLE, but with at least
// three exponent digits. Exponent form starts once the exponent reaches the digit count: 3E9 is
// 3e+009 as a REAL but 3000000000 as a DOUBLE, which switches at 1E15. Negative zero loses its
// sign.
TEST(ApproxNumeric, TextAsTheFetchWritesIt)
{
    const struct
    {
        TDWType source;
        const char* value;
        const char* text;
    } rows[] = {
        {TDW_SQL_REAL, "1.5", "1.5"},
        {TDW_SQL_REAL, "100", "100"},
        {TDW_SQL_REAL, "0.1", "0.1"},
        {TDW_SQL_REAL, "16777216", "16777216"},
        {TDW_SQL_REAL, "3E9", "3e+009"},
        {TDW_SQL_REAL, "1E-8", "1e-008"},
        {TDW_SQL_DOUBLE, "3E9", "3000000000"},
        {TDW_SQL_DOUBLE, "1E15", "1e+015"},
        {TDW_SQL_FLOAT, "1E100", "1e+100"},
        {TDW_SQL_DOUBLE, "0.66666666666666663", "0.666666666666667"},
        {TDW_SQL_DOUBLE, "-0.0", "0"},
        {TDW_SQL_DOUBLE, "-1.25e-300", "-1.25e-300"},
        {TDW_SQL_DOUBLE, "nan", "NaN"},
        {TDW_SQL_DOUBLE, "inf", "INFINITY"},
        {TDW_SQL_REAL, "-inf", "-INFINITY"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        const std::string text = row.text;
        Value source(row.source);
        source.Set(row.value);
        Value narrow(TDW_SQL_VARCHAR);
        EXPECT_EQ("", Convert(source, narrow));
        EXPECT_EQ(text, narrow.Bytes());
        EXPECT_EQ(static_cast<std::int64_t>(text.size()), narrow.Data().GetConvertedLength());
        for (const WideEncoding& wide : WIDE_ENCODINGS)
        {
            Value target(TDW_SQL_WLONGVARCHAR, wide.encoding);
            EXPECT_EQ("", Convert(source, target));
            EXPECT_EQ(Encode(text, wide.encoding), target.Bytes()) << wide.name;
            // The length is in bytes, so the same text reports more in a wider encoding.
            EXPECT_EQ(static_cast<std::int64_t>(target.Bytes().size()), target.Data().GetConvertedLength());
        }
    }
}

// Only mantissa digits are cut, never the exponent, and a special word goes whole or
// not at all.
TEST(ApproxNumeric, TextIntoATargetThatCannotGrow)
{
    // The full text of 1.5e100 is 1.5e+100. Six bytes keep 1e+100 with a warning; five cannot hold
    // one digit plus the exponent, so the conversion fails and leaves nothing. 123456.5 fails in
    // five bytes too, since losing an integer digit would change its magnitude.
    const struct
    {
        const char* value;
        std::uint32_t room;
        const char* kept;
        const char* outcome;
    } rows[] = {
        {"0.66666666666666663", 5, "0.666", "01S07/1"},
        {"-0.66666666666666663", 5, "-0.66", "01S07/0"},
        {"1.5e100", 6, "1e+100", "01S07/1"},
        {"1.5e100", 5, "", "22003/2"},
        {"123456.5", 5, "", "22003/2"},
        {"inf", 7, "", "22003/2"},
        {"inf", 8, "INFINITY", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " in " + std::to_string(row.room));
        Value source(TDW_SQL_DOUBLE);
        Value text(TDW_SQL_VARCHAR);
        source.Set(row.value);
        // Only the metadata of text is used; the converted bytes land in the holder, whose guard
        // must stay intact.
        FixedRoomHolder target(&text.Metadata(), row.room);
        EXPECT_EQ(row.outcome, Convert(source.Data(), target));
        EXPECT_EQ(row.kept, target.Bytes());
        EXPECT_TRUE(target.GuardIntact());
    }
    Value source(TDW_SQL_DOUBLE);
    source.Set("1.5");
    // An attached target gets no shortened text: a conversion that needs more room throws instead
    // of returning an outcome.
    Value attached(TDW_SQL_VARCHAR, ENC_UTF_16LE, true);
    EXPECT_THROW(Convert(source, attached), InvalidOperationException);
}

// Text made from application values is stored with a terminator that the converted length leaves
// out: 1.5 fills four bytes but reports three.
TEST(ApproxNumeric, ApplicationValuesAsTerminatedText)
{
    SqlCTypeMetadataFactory cFactory;
    double number = 1.5;
    SqlCData source(cFactory, SQL_C_DOUBLE);
    source.SetBuffer(&number);
    ApproxNumToCharCvt<double> narrow;
    Value text(TDW_SQL_VARCHAR);
    AutoPtr<ConversionResult> result(static_cast<ICToSqlConverter&>(narrow).Convert(source, text.Data()));
    EXPECT_EQ(nullptr, result.Get());
    // The explicit size keeps the trailing zero byte, which a string built from the bare literal
    // would lose.
    EXPECT_EQ(std::string("1.5\0", 4), text.Bytes());
    EXPECT_EQ(3, text.Data().GetConvertedLength());

    float single = -2.5f;
    SqlCData floatSource(cFactory, SQL_C_FLOAT);
    floatSource.SetBuffer(&single);
    ApproxNumToWCharCvt<float> wide;
    Value wideText(TDW_SQL_WVARCHAR, ENC_UTF_16LE);
    result.Attach(static_cast<ICToSqlConverter&>(wide).Convert(floatSource, wideText.Data()));
    EXPECT_EQ(nullptr, result.Get());
    EXPECT_EQ(Encode(std::string("-2.5\0", 5), ENC_UTF_16LE), wideText.Bytes());
    EXPECT_EQ(8, wideText.Data().GetConvertedLength());

    // The buffer still holds -2.5, and the null flag must win over it.
    floatSource.SetNull(true);
    result.Attach(static_cast<ICToSqlConverter&>(wide).Convert(floatSource, wideText.Data()));
    EXPECT_EQ(nullptr, result.Get());
    EXPECT_TRUE(wideText.Data().IsNull());
}

// The locale belongs to the whole process, so the order matters: build it, point LOCPATH at it,
// switch, convert, then return to "C" so that later tests see decimal points again.
TEST(ApproxNumeric, TextIgnoresTheProcessLocale)
{
    // A locale with a decimal comma, compiled into a temporary folder, must not reach
    // the text or its reading.
    char folder[] = "/tmp/sqltosql-locale-XXXXXX";
    // mkdtemp replaces the X characters in place, so folder must be a writable array and holds the
    // real name only afterwards.
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string command =
        std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (0 != std::system(command.c_str()))
    {
        GTEST_SKIP() << "localedef cannot build a German locale here";
    }
    // glibc looks in LOCPATH for compiled locales, so this must precede setlocale.
    setenv("LOCPATH", folder, 1);
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8"));
    char probe[16];
    // Confirms that the switch took effect; without it the checks that follow could pass without
    // testing anything.
    std::snprintf(probe, sizeof(probe), "%.1f", 2.5);
    EXPECT_STREQ("2,5", probe) << "the locale should use a decimal comma";

    // Writing and reading are both covered: a comma could enter the text, or the parsing of 0.25
    // could stop at the point and yield 0.
    EXPECT_EQ("2.5|", ConvertShown(TDW_SQL_DOUBLE, "2.5", TDW_SQL_VARCHAR));
    EXPECT_EQ("1.5e+020|", ConvertShown(TDW_SQL_DOUBLE, "1.5e20", TDW_SQL_CHAR));
    EXPECT_EQ("0.25|", ConvertShown(TDW_SQL_VARCHAR, "0.25", TDW_SQL_DOUBLE));
    EXPECT_EQ("1.5|", ConvertShown(TDW_SQL_REAL, "1.5", TDW_SQL_WVARCHAR));
    EXPECT_EQ("1.500000|", ConvertShown(TDW_SQL_DOUBLE, "1.5", TDW_SQL_INTERVAL_SECOND));
    EXPECT_EQ("-12.5|", ConvertShown(TDW_SQL_NUMERIC, "-12.5", TDW_SQL_VARCHAR));

    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    std::system((std::string("rm -rf ") + folder).c_str());
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
