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
    target.GetMetadata()->SetOctetLength(buffer.size());
    AutoPtr<ISqlToCConverter> converter = Factory().CreateNewSqlToCConverter(source.Data(), target, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(source.Data(), target));
    EXPECT_EQ(nullptr, result.Get());
    return std::string(buffer.data(), static_cast<size_t>(target.GetConvertedLength()));
}

/// The source value through text of the given type and encoding and back into a
/// value of the source's type; returns the text.
std::string ThroughText(Value& source, TDWType textType, EncodingType encoding, Value& back)
{
    Value text(textType, encoding);
    EXPECT_EQ("", Convert(source, text));
    EXPECT_EQ("", Convert(text, back));
    return text.Text();
}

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
    bool leadingZero = ConversionUtilities::s_keepNumstringLeadingZero;
    bool truncateZero = ConversionUtilities::s_numstringTruncateZero;
    ~SwitchesRestored()
    {
        ConversionUtilities::s_keepNumstringLeadingZero = leadingZero;
        ConversionUtilities::s_numstringTruncateZero = truncateZero;
    }
};

TEST(RoundTrip, ExactNumbersOfUpTo38DigitsThroughText)
{
    SwitchesRestored restored;
    std::mt19937 random(20240605);
    for (int i = 0; i < 400; ++i)
    {
        const int digits = 1 + static_cast<int>(random() % 38);
        const int scale = static_cast<int>(random() % (digits + 1));
        std::string number = (random() % 2) ? "-" : "";
        for (int d = 0; d < digits; ++d)
        {
            number += static_cast<char>('0' + random() % 10);
            if (d == digits - scale - 1 && scale > 0)
            {
                number += '.';
            }
        }
        if (0 == digits - scale)
        {
            number.insert(number.size() - static_cast<size_t>(digits), "0.");
        }
        ConversionUtilities::s_keepNumstringLeadingZero = 0 != (i & 1);
        ConversionUtilities::s_numstringTruncateZero = 0 != (i & 2);
        SCOPED_TRACE(number);
        Value source(TDW_SQL_NUMERIC);
        source.Set(number);
        for (TDWType textType : {TDW_SQL_VARCHAR, TDW_SQL_WVARCHAR})
        {
            Value back(TDW_SQL_DECIMAL);
            back.Metadata().SetPrecision(38);
            back.Metadata().SetScale(static_cast<short>(scale));
            const std::string text =
                ThroughText(source, textType, 0 != (i & 4) ? ENC_UTF_16BE : ENC_UTF_32LE, back);
            EXPECT_EQ(0, source.As<TDWExactNumericType>().Compare(back.As<TDWExactNumericType>())) << text;
            EXPECT_EQ(scale, back.As<TDWExactNumericType>().GetScale());
            EXPECT_EQ(FetchedText(source), text);
        }
    }
}

TEST(RoundTrip, GuidsBitsAndBinaryThroughText)
{
    Value guid(TDW_SQL_GUID);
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
    bytes.Set("00017F80FF");
    Value back(TDW_SQL_BINARY);
    EXPECT_EQ("00017F80FF", ThroughText(bytes, TDW_SQL_LONGVARCHAR, ENC_UTF_16LE, back));
    EXPECT_EQ("00017F80FF", back.Show());
    EXPECT_EQ("00017F80FF", FetchedText(bytes));
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
