/*
 * Sends SQL values of many types to character text and back, and checks that nothing is lost on
 * the way. Each test fills a source Value from a string, runs it through ThroughText into a second
 * Value, and compares the shown values or the numbers themselves. The same source also goes
 * through FetchedText, the conversion to a C character buffer, so both ways of writing text are
 * held to one spelling. The second Value's precision and scale must be set before ThroughText,
 * because the conversion back runs inside it. The checks are non-fatal, so one failing case does
 * not hide the next.
 */
#include "SqlToSqlTestSupport.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <random>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

/// The text the fetch into SQL_C_CHAR writes for a value.
std::string FetchedText(Value& source)
{
    SqlCTypeMetadataFactory cFactory;
    SqlCData target(cFactory, SQL_C_CHAR);
    std::vector<char> buffer(512, '\0');
    target.SetBuffer(buffer.data());
    // The converter learns the room it has from the metadata, so this must match the size of the
    // buffer handed over above.
    target.GetMetadata()->SetOctetLength(buffer.size());
    AutoPtr<ISqlToCConverter> converter = Factory().CreateNewSqlToCConverter(source.Data(), target, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(source.Data(), target));
    // A null result means the conversion had nothing to report; a truncation or range error would
    // arrive here as an object.
    EXPECT_EQ(nullptr, result.Get());
    // The string is cut by the reported length and not at a terminator, so a wrong length shows up
    // as a text mismatch.
    return std::string(buffer.data(), static_cast<size_t>(target.GetConvertedLength()));
}

/// The source value through text of the given type and encoding and back into a
/// value of the source's type; returns the text.
std::string ThroughText(Value& source, TDWType textType, EncodingType encoding, Value& back)
{
    // The encoding reaches only the wide character types: Value fixes narrow text to UTF-8.
    // Callers that loop over encodings with a narrow type therefore repeat the same conversion.
    Value text(textType, encoding);
    EXPECT_EQ("", Convert(source, text));
    // Reads the text that was just written, so this step means little if the one before it failed.
    // The text is still returned, which lets the caller's own check print it.
    EXPECT_EQ("", Convert(text, back));
    return text.Text();
}

// The strings are compared character for character with the converted text, so they must be in the
// plainest decimal form: no plus sign, no leading zeros.
const struct
{
    TDWType type;
    std::vector<const char*> values;
} INTEGER_BOUNDS[] = {
    {TDW_SQL_STINYINT, {"-128", "0", "127"}},
    {TDW_SQL_UTINYINT, {"0", "255"}},
    {TDW_SQL_SSMALLINT, {"-32768", "-1", "32767"}},
    {TDW_SQL_USMALLINT, {"0", "65535"}},
    {TDW_SQL_SINTEGER, {"-2147483648", "0", "2147483647"}},
    {TDW_SQL_UINTEGER, {"0", "4294967295"}},
    {TDW_SQL_SBIGINT, {"-9223372036854775808", "0", "9223372036854775807"}},
    {TDW_SQL_UBIGINT, {"0", "18446744073709551615"}},
};

TEST(RoundTrip, IntegersAtTheirBoundsThroughText)
{
    for (const auto& type : INTEGER_BOUNDS)
    {
        for (const char* value : type.values)
        {
            SCOPED_TRACE(value);
            Value source(type.type);
            source.Set(value);
            for (TDWType textType : {TDW_SQL_VARCHAR, TDW_SQL_WVARCHAR})
            {
                for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32LE})
                {
                    // A new target for each pass, so a value left by an earlier conversion cannot
                    // make a later one appear to succeed.
                    Value back(type.type);
                    EXPECT_EQ(value, ThroughText(source, textType, encoding, back));
                    EXPECT_EQ(value, back.Show());
                }
            }
            EXPECT_EQ(value, FetchedText(source));
        }
    }
}

/// Restores the two numeric-text switches when a test ends.
struct SwitchesRestored
{
    // Both switches are static and shared by the whole process. They are copied when the object is
    // constructed, so it must be declared before a test changes them.
    bool leadingZero = ConversionUtilities::s_keepNumstringLeadingZero;
    bool truncateZero = ConversionUtilities::s_numstringTruncateZero;
    // Running in a destructor, the restore also happens when the test body is left early by a
    // return or an exception.
    ~SwitchesRestored()
    {
        ConversionUtilities::s_keepNumstringLeadingZero = leadingZero;
        ConversionUtilities::s_numstringTruncateZero = truncateZero;
    }
};

TEST(RoundTrip, ExactNumbersOfUpTo38DigitsThroughText)
{
    SwitchesRestored restored;
    // The seed is fixed and the output of mt19937 is defined by the standard, so each run builds
    // the same 400 numbers and a failure can be repeated.
    std::mt19937 random(20240605);
    for (int i = 0; i < 400; ++i)
    {
        const int digits = 1 + static_cast<int>(random() % 38);
        // The scale runs from 0 to digits, both included, so whole numbers and pure fractions both
        // occur.
        const int scale = static_cast<int>(random() % (digits + 1));
        std::string number = (random() % 2) ? "-" : "";
        for (int d = 0; d < digits; ++d)
        {
            number += static_cast<char>('0' + random() % 10);
            // Puts the point after the last whole digit. With 5 digits and scale 2 it follows d ==
            // 2, giving a form like 123.45. With scale 0 no point is written.
            if (d == digits - scale - 1 && scale > 0)
            {
                number += '.';
            }
        }
        // With no whole digits the loop never meets its point position, so "0." is inserted in
        // front of the digits and behind any sign: "-123" with scale 3 has size 4, the insert goes
        // in at 4 - 3 = 1, and the result is "-0.123".
        if (0 == digits - scale)
        {
            number.insert(number.size() - static_cast<size_t>(digits), "0.");
        }
        // The low three bits of i choose the two switches and, further down, the wide encoding, so
        // eight consecutive rounds cover all combinations. For i = 5 the leading zero is kept,
        // zeros are not truncated and the encoding is UTF-16BE.
        ConversionUtilities::s_keepNumstringLeadingZero = 0 != (i & 1);
        ConversionUtilities::s_numstringTruncateZero = 0 != (i & 2);
        SCOPED_TRACE(number);
        Value source(TDW_SQL_NUMERIC);
        source.Set(number);
        for (TDWType textType : {TDW_SQL_VARCHAR, TDW_SQL_WVARCHAR})
        {
            Value back(TDW_SQL_DECIMAL);
            // 38 digits hold the longest number generated, and the scale equals that of the
            // source, so reading back has no reason to round.
            back.Metadata().SetPrecision(38);
            back.Metadata().SetScale(static_cast<short>(scale));
            const std::string text =
                ThroughText(source, textType, 0 != (i & 4) ? ENC_UTF_16BE : ENC_UTF_32LE, back);
            // Numbers are compared by value, not with the generated string, because that string
            // may have leading zeros and the switches affect how the text is spelled.
            EXPECT_EQ(0, source.As<TDWExactNumericType>().Compare(back.As<TDWExactNumericType>())) << text;
            EXPECT_EQ(scale, back.As<TDWExactNumericType>().GetScale());
            // Both conversions run under the same switches, so their texts must agree exactly even
            // though the expected spelling is not written out here.
            EXPECT_EQ(FetchedText(source), text);
        }
    }
}

TEST(RoundTrip, GuidsBitsAndBinaryThroughText)
{
    Value guid(TDW_SQL_GUID);
    // Set in lower case and expected in upper case, which shows that the text is produced from the
    // stored value and not copied from the input.
    guid.Set("fedcba98-7654-3210-0123-456789abcdef");
    for (TDWType textType : {TDW_SQL_CHAR, TDW_SQL_WCHAR})
    {
        Value back(TDW_SQL_GUID);
        EXPECT_EQ("FEDCBA98-7654-3210-0123-456789ABCDEF", ThroughText(guid, textType, ENC_UTF_32BE, back));
        EXPECT_EQ("FEDCBA98-7654-3210-0123-456789ABCDEF", back.Show());
    }
    EXPECT_EQ("FEDCBA98-7654-3210-0123-456789ABCDEF", FetchedText(guid));

    for (const char* value : {"0", "1"})
    {
        Value bit(TDW_SQL_BIT);
        bit.Set(value);
        Value back(TDW_SQL_BIT);
        EXPECT_EQ(value, ThroughText(bit, TDW_SQL_WVARCHAR, ENC_UTF_16LE, back));
        EXPECT_EQ(value, back.Show());
        EXPECT_EQ(value, FetchedText(bit));
    }

    Value bytes(TDW_SQL_VARBINARY);
    // Five bytes given as hex pairs. The leading 00 would end a zero-terminated string, and 80 and
    // FF are negative where char is signed, so both hazards are covered.
    bytes.Set("00017F80FF");
    Value back(TDW_SQL_BINARY);
    EXPECT_EQ("00017F80FF", ThroughText(bytes, TDW_SQL_LONGVARCHAR, ENC_UTF_16LE, back));
    EXPECT_EQ("00017F80FF", back.Show());
    EXPECT_EQ("00017F80FF", FetchedText(bytes));
}

TEST(RoundTrip, DatesTimesAndTimestampsAtEveryPrecision)
{
    const std::string nine = "123456789";
    for (short precision = 0; precision <= 9; ++precision)
    {
        // The digits are cut, not rounded: precision 3 gives ".123", and precision 0 gives no
        // point at all.
        const std::string fraction = 0 == precision ? "" : "." + nine.substr(0, static_cast<size_t>(precision));
        // value is the form Value::Set parses and text is what the conversion must write. They
        // differ for the negative year, given as -44 and written as -0044.
        const struct
        {
            TDWType type;
            std::string value;
            std::string text;
        } rows[] = {
            {TDW_SQL_TYPE_DATE, "2024-02-29", "2024-02-29"},
            {TDW_SQL_TYPE_DATE, "-44-03-15", "-0044-03-15"},
            {TDW_SQL_TYPE_TIME, "23:59:58" + fraction, "23:59:58" + fraction},
            {TDW_SQL_TYPE_TIMESTAMP, "9999-12-31 23:59:58" + fraction, "9999-12-31 23:59:58" + fraction},
            {TDW_SQL_TYPE_TIMESTAMP, "0001-01-01 00:00:00" + fraction, "0001-01-01 00:00:00" + fraction},
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.value);
            Value source(row.type);
            source.Set(row.value);
            // A date has no fraction, so only times and timestamps carry the precision. The target
            // below must get the same one, or its fraction could be cut differently.
            if (TDW_SQL_TYPE_DATE != row.type)
            {
                source.Metadata().SetPrecision(precision);
            }
            for (TDWType textType : {TDW_SQL_VARCHAR, TDW_SQL_WVARCHAR})
            {
                for (EncodingType encoding : {ENC_UTF_16LE, ENC_UTF_32BE})
                {
                    Value back(row.type);
                    if (TDW_SQL_TYPE_DATE != row.type)
                    {
                        back.Metadata().SetPrecision(precision);
                    }
                    if ('-' == row.text[0])
                    {
                        // Text of a negative year is written but not read back.
                        Value text(textType, encoding);
                        EXPECT_EQ("", Convert(source, text));
                        EXPECT_EQ(row.text, text.Text());
                        continue;
                    }
                    EXPECT_EQ(row.text, ThroughText(source, textType, encoding, back));
                    // Show prints nine fraction digits at any precision, so a stray digit beyond
                    // the declared precision would be noticed too.
                    EXPECT_EQ(source.Show(), back.Show());
                }
            }
            EXPECT_EQ(row.text, FetchedText(source));
        }
    }
}

TEST(RoundTrip, IntervalsAtTheirExtremesThroughText)
{
    const struct
    {
        TDWType type;
        const char* value;
    } rows[] = {
        {TDW_SQL_INTERVAL_YEAR, "999999999"},
        {TDW_SQL_INTERVAL_MONTH, "-999999999"},
        {TDW_SQL_INTERVAL_DAY, "-0"},
        {TDW_SQL_INTERVAL_HOUR, "999999999"},
        {TDW_SQL_INTERVAL_MINUTE, "-1"},
        {TDW_SQL_INTERVAL_SECOND, "-999999999.999999999"},
        {TDW_SQL_INTERVAL_SECOND, "0.000000001"},
        {TDW_SQL_INTERVAL_YEAR_TO_MONTH, "-999999999:11"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, "999999999:23"},
        {TDW_SQL_INTERVAL_DAY_TO_MINUTE, "-999999999:23:59"},
        {TDW_SQL_INTERVAL_DAY_TO_SECOND, "-999999999:23:59:59.999999999"},
        {TDW_SQL_INTERVAL_DAY_TO_SECOND, "0:0:0:0.0"},
        {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, "-999999999:59"},
        {TDW_SQL_INTERVAL_HOUR_TO_SECOND, "999999999:59:59.5"},
        {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, "-999999999:59.999999999"},
        {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, "12:5.0"},
    };
    for (const auto& row : rows)
    {
        for (short precision : {0, 9})
        {
            SCOPED_TRACE(std::string(row.value) + " at precision " + std::to_string(precision));
            Value source(row.type);
            source.Set(row.value);
            // Nine digits of leading precision are needed for the 999999999 rows; the targets
            // below get the same setting.
            source.Metadata().SetLengthOrIntervalPrecision(9);
            source.Metadata().SetPrecision(precision);
            const std::string value = row.value;
            // Looks for a nonzero digit after the point. At precision 0, "12:5.0" stays in the
            // test because its fraction is zero, while "999999999:59:59.5" is left out.
            const size_t point = value.find('.');
            if (0 == precision && std::string::npos != point &&
                std::string::npos != value.find_first_not_of('0', point + 1))
            {
                // A fraction that precision 0 cannot hold is not a value of the type.
                continue;
            }
            for (TDWType textType : {TDW_SQL_CHAR, TDW_SQL_WCHAR})
            {
                Value back(row.type);
                back.Metadata().SetLengthOrIntervalPrecision(9);
                back.Metadata().SetPrecision(precision);
                const std::string text = ThroughText(source, textType, ENC_UTF_32LE, back);
                // No expected text is listed for intervals: the value must survive the trip, and
                // the text must equal the fetched one.
                EXPECT_EQ(source.Show(), back.Show()) << text;
                EXPECT_EQ(FetchedText(source), text);
            }
        }
    }
}

TEST(RoundTrip, FloatingPointValuesTheirTextHolds)
{
    // text is spelled out because it differs from the input in places: 3e9 becomes "3e+009" with
    // at least three exponent digits, and inf becomes "INFINITY".
    const struct
    {
        TDWType type;
        const char* value;
        const char* text;
    } rows[] = {
        {TDW_SQL_REAL, "1.5", "1.5"},
        {TDW_SQL_REAL, "-0.25", "-0.25"},
        {TDW_SQL_REAL, "16777216", "16777216"},
        {TDW_SQL_REAL, "3e9", "3e+009"},
        {TDW_SQL_REAL, "0", "0"},
        {TDW_SQL_DOUBLE, "123456.75", "123456.75"},
        {TDW_SQL_DOUBLE, "-2147483647", "-2147483647"},
        {TDW_SQL_DOUBLE, "1e100", "1e+100"},
        {TDW_SQL_FLOAT, "-1.25e-300", "-1.25e-300"},
        {TDW_SQL_DOUBLE, "inf", "INFINITY"},
        {TDW_SQL_DOUBLE, "-inf", "-INFINITY"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        Value source(row.type);
        source.Set(row.value);
        for (TDWType textType : {TDW_SQL_VARCHAR, TDW_SQL_WVARCHAR})
        {
            Value back(row.type);
            EXPECT_EQ(row.text, ThroughText(source, textType, ENC_UTF_16BE, back));
            // Show uses enough significant digits (9 for REAL, 17 for the doubles) to tell
            // neighbouring values apart, so equal strings here mean equal numbers.
            EXPECT_EQ(source.Show(), back.Show());
        }
        EXPECT_EQ(row.text, FetchedText(source));
    }
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
