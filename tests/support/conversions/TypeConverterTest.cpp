/*
 * Checks how SQL values become text in 8-bit, wide and UTF-8 form, and how integers travel inside
 * pointer arguments. Most cases pass a raw buffer, an SQL type code and two lengths through the
 * fixture's helpers, which turn both text forms into std::string so they can be compared. The
 * UTF-8 cases instead build a held value from metadata, and its encoding then steers the
 * conversion. Character cases also depend on two process-wide encoding settings, which the fixture
 * puts back after each test.
 */
#include "support/exceptions/InvalidArgumentException.h"
#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"
#include "support/conversions/TypeConverter.h"
#include "support/conversions/VoidPtrConverter.h"
#include "support/conversions/equivalent_kelvra_int.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlFixedLengthType.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace Kelvra::Support;

namespace {

class TypeConverterTest : public ::testing::Test
{
protected:
    // The encodings are static and outlive the test, so without this a test that sets them would
    // change how later ones decode. GoogleTest calls TearDown even when an assertion in the body
    // has failed.
    void TearDown() override
    {
        kelvra_wstring::s_databaseCharEncoding = m_savedChar;
        kelvra_wstring::s_databaseWCharEncoding = m_savedWChar;
    }

    std::string Narrow(const void* value, short sqlType, unsigned int length, unsigned int maxLength,
                       short precision = 0, bool isUnsigned = false)
    {
        return TypeConverter::ConvertToString(m_utilities, value, sqlType, length, maxLength, precision, 0,
                                              isUnsigned);
    }

    // Encodes the wide result as UTF-8, which lets it be compared with the 8-bit form byte for
    // byte. A std::string has no null state, so the null case has to call the converter directly.
    std::string Wide(const void* value, short sqlType, unsigned int length, unsigned int maxLength,
                     short precision = 0, bool isUnsigned = false)
    {
        return TypeConverter::ConvertToWString(m_utilities, value, sqlType, length, maxLength, precision, 0,
                                               isUnsigned)
            .GetAsAnsiString(ENC_UTF_8);
    }

    // Both forms must agree on every value that is not character data.
    void ExpectBoth(const std::string& expected, const void* value, short sqlType, unsigned int length,
                    unsigned int maxLength, short precision = 0, bool isUnsigned = false)
    {
        // The type code goes into the failure message because the reported line is the same for
        // every caller.
        EXPECT_EQ(expected, Narrow(value, sqlType, length, maxLength, precision, isUnsigned)) << sqlType;
        EXPECT_EQ(expected, Wide(value, sqlType, length, maxLength, precision, isUnsigned)) << sqlType;
    }

    SqlDataTypeUtilities m_utilities;
    // These initializers run when the fixture is constructed, before the test body can change the
    // settings. GoogleTest builds a new fixture for each test.
    EncodingType m_savedChar = kelvra_wstring::s_databaseCharEncoding;
    EncodingType m_savedWChar = kelvra_wstring::s_databaseWCharEncoding;
};

} // namespace

TEST_F(TypeConverterTest, NullValue)
{
    EXPECT_EQ("", Narrow(nullptr, SQL_INTEGER, 4, 4));
    EXPECT_TRUE(TypeConverter::ConvertToWString(m_utilities, nullptr, SQL_INTEGER, 4, 4, 0, 0, false).IsNull());
    // An interval type is refused when a value is present, yet null gives an empty string here, so
    // the null check has to come before the choice by type.
    EXPECT_FALSE(TypeConverter::ConvertToString(m_utilities, nullptr, SQL_INTERVAL_YEAR, 4, 4, 0, 0, false).size());
}

TEST_F(TypeConverterTest, Integers)
{
    const signed char tiny = -1;
    const short smallMin = -32768;
    const int minusOne = -1;
    // Written as a subtraction because 9223372036854775808 does not fit a long long, so the
    // minimum cannot be spelled as one negated literal.
    const long long bigMin = -9223372036854775807LL - 1;
    const unsigned long long bigMax = 18446744073709551615ULL;
    ExpectBoth("-1", &tiny, SQL_TINYINT, 1, 1);
    ExpectBoth("255", &tiny, SQL_TINYINT, 1, 1, 0, true);
    ExpectBoth("-32768", &smallMin, SQL_SMALLINT, 2, 2);
    // Signedness comes from the flag, not the type code: -32768 has the bits 0x8000, which read
    // unsigned are 32768.
    ExpectBoth("32768", &smallMin, SQL_SMALLINT, 2, 2, 0, true);
    ExpectBoth("-1", &minusOne, SQL_INTEGER, 4, 4);
    ExpectBoth("4294967295", &minusOne, SQL_INTEGER, 4, 4, 0, true);
    ExpectBoth("-9223372036854775808", &bigMin, SQL_BIGINT, 8, 8);
    ExpectBoth("18446744073709551615", &bigMax, SQL_BIGINT, 8, 8, 0, true);
    // Values need not be aligned in the caller's buffer.
    unsigned char unaligned[9] = {};
    // The eight bytes fill indices 1 to 8 of the nine-byte array. Copying with memcpy avoids a
    // store through a long long pointer that may be misaligned.
    std::memcpy(unaligned + 1, &bigMin, 8);
    ExpectBoth("-9223372036854775808", unaligned + 1, SQL_BIGINT, 8, 8);
}

TEST_F(TypeConverterTest, FloatingPointLiteralsReadBackAsTheSameValue)
{
    // The values strain the digit count and the exponent range: 0.1 + 0.2 needs 17 significant
    // digits, and 5e-324 is the smallest positive double.
    const double doubles[] = {0.1 + 0.2, 123456789012345678.0, 1.0 / 3.0, -2.5e-300, 1e308, 0.0, 5e-324};
    for (double value : doubles)
    {
        const std::string text = Narrow(&value, SQL_DOUBLE, 8, 8);
        // Parsing the text and comparing exactly leaves the notation free, but one digit too few
        // for the value fails.
        EXPECT_EQ(value, std::strtod(text.c_str(), nullptr)) << text;
        EXPECT_EQ(text, Narrow(&value, SQL_FLOAT, 8, 8));
        EXPECT_EQ(text, Wide(&value, SQL_DOUBLE, 8, 8));
    }
    const double sum = 0.1 + 0.2;
    // The sum is 0.30000000000000004. Text rounded to 15 digits would read 0.3, which parses to a
    // different double.
    EXPECT_NE("0.3", Narrow(&sum, SQL_DOUBLE, 8, 8));

    // 16777217 is 2^24 + 1, which a float cannot hold, so the value under test is already
    // 16777216. The next two are the largest finite float and the smallest normal one.
    const float floats[] = {0.1f, 16777217.0f, 3.4028235e38f, 1.17549435e-38f, -7.0f};
    for (float value : floats)
    {
        const std::string text = Narrow(&value, SQL_REAL, 4, 4);
        EXPECT_EQ(value, std::strtof(text.c_str(), nullptr)) << text;
        EXPECT_EQ(text, Wide(&value, SQL_REAL, 4, 4));
    }
}

TEST_F(TypeConverterTest, ExactNumericsAndBits)
{
    // The trailing zero of 0.50 is dropped, while the zero before the point stays.
    const TDWExactNumericType half("0.50", false);
    ExpectBoth("0.5", &half, SQL_NUMERIC, sizeof(half), sizeof(half));
    const TDWExactNumericType negative("-1234.5678", false);
    ExpectBoth("-1234.5678", &negative, SQL_DECIMAL, sizeof(negative), sizeof(negative));
    const unsigned char one = 1;
    const unsigned char zero = 0;
    ExpectBoth("1", &one, SQL_BIT, 1, 1);
    ExpectBoth("0", &zero, SQL_BIT, 1, 1);
}

TEST_F(TypeConverterTest, DatesTimesAndGuids)
{
    const TDWDate date(2024, 2, 29);
    ExpectBoth("2024-02-29", &date, SQL_TYPE_DATE, 6, 6);
    ExpectBoth("2024-02-29", &date, SQL_DATE, 6, 6);
    // The last argument counts nanoseconds: 120000000 is 0.12 s, shown as .12 at precision 2.
    // Precision 0 drops the point as well.
    const TDWTime time(23, 5, 9, 120000000);
    ExpectBoth("23:05:09.12", &time, SQL_TYPE_TIME, 12, 12, 2);
    ExpectBoth("23:05:09", &time, SQL_TIME, 12, 12, 0);
    const TDWTimestamp stamp(1999, 12, 31, 23, 59, 58, 123456789);
    // Extra digits are cut, not rounded: 123456789 ns at precision 6 gives 123456, where rounding
    // would give 123457.
    ExpectBoth("1999-12-31 23:59:58.123456", &stamp, SQL_TYPE_TIMESTAMP, 16, 16, 6);
    ExpectBoth("1999-12-31 23:59:58.123456789", &stamp, SQL_TIMESTAMP, 16, 16, 9);
    // Precisions outside 0 to 9 are held to that range.
    ExpectBoth("1999-12-31 23:59:58", &stamp, SQL_TYPE_TIMESTAMP, 16, 16, -1);
    ExpectBoth("1999-12-31 23:59:58.123456789", &stamp, SQL_TYPE_TIMESTAMP, 16, 16, 30);
    const TDWGuid guid("01234567-89ab-cdef-0123-456789ABCDEF", true);
    // The expected text comes from the GUID itself, so letter case is not pinned here; only the 36
    // characters, 32 digits and 4 hyphens, are.
    const std::string guidText = guid.ToString();
    EXPECT_EQ(36u, guidText.size());
    ExpectBoth(guidText, &guid, SQL_GUID, 16, 16);
}

TEST_F(TypeConverterTest, BinaryLimitCountsBytes)
{
    const unsigned char three[] = {0x00, 0xAB, 0x10};
    ExpectBoth("00AB10", three, SQL_BINARY, 3, 6);
    // Three bytes make six digits. A limit that counted output characters would cut this to three
    // digits, so the full text shows that it counts source bytes.
    ExpectBoth("00AB10", three, SQL_BINARY, 3, 3);
    ExpectBoth("00AB", three, SQL_VARBINARY, 3, 2);
    ExpectBoth("", three, SQL_LONGVARBINARY, 0, 3);

    // A 10-byte parameter keeps all ten bytes when both lengths say 10, in both forms.
    const unsigned char ten[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0x0F};
    ExpectBoth("0123456789ABCDEFFE0F", ten, SQL_VARBINARY, 10, 10);
    ExpectBoth("0123456789ABCDEFFE0F", ten, SQL_VARBINARY, 10, 4000);
    // The smaller of the two lengths decides, whichever argument carries it: 4 bytes give 8 digits
    // in this call and in the next.
    ExpectBoth("01234567", ten, SQL_VARBINARY, 10, 4);
    ExpectBoth("01234567", ten, SQL_VARBINARY, 4, 10);
}

TEST_F(TypeConverterTest, CharacterValues)
{
    const char text[] = "abcdefghij";
    EXPECT_EQ("abcd", Narrow(text, SQL_VARCHAR, 10, 4));
    EXPECT_EQ("abcdefghij", Narrow(text, SQL_CHAR, 10, 100));
    EXPECT_EQ("abc", Narrow(text, SQL_LONGVARCHAR, 3, 100));
    // Bytes pass unchanged in the 8-bit form; the wide form decodes them.
    const char latin1[] = "caf\xE9";
    EXPECT_EQ("caf\xE9", Narrow(latin1, SQL_VARCHAR, 4, 4));
    // Set only now, since the 8-bit check above does not depend on it. Decoded as Latin-1, the
    // byte 0xE9 is U+00E9, which is C3 A9 in UTF-8.
    kelvra_wstring::s_databaseCharEncoding = ENC_LATIN1;
    EXPECT_EQ("caf\xC3\xA9", Wide(latin1, SQL_VARCHAR, 4, 4));

    // Wide values in both widths of the data source's wide text, as UTF-8.
    struct
    {
        EncodingType encoding;
        // Holds U+00E9, U+20AC and U+1F600; the last takes a surrogate pair in UTF-16, hence 8
        // bytes against 12. The rows pass explicit sizes because the text contains zero bytes, at
        // which a plain C string would end.
        std::string bytes;
    } const rows[] = {
        {ENC_UTF_16LE, std::string("\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 8)},
        {ENC_UTF_32LE, std::string("\xE9\0\0\0\xAC\x20\0\0\x00\xF6\x01\0", 12)},
    };
    for (const auto& row : rows)
    {
        kelvra_wstring::s_databaseWCharEncoding = row.encoding;
        const unsigned int size = static_cast<unsigned int>(row.bytes.size());
        for (short type : {short(SQL_WCHAR), short(SQL_WVARCHAR), short(SQL_WLONGVARCHAR)})
        {
            EXPECT_EQ("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", Narrow(row.bytes.data(), type, size, size));
            EXPECT_EQ("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", Wide(row.bytes.data(), type, size, size));
        }
        // The limit cuts after the first character in either width.
        const unsigned int firstCharacter = (ENC_UTF_16LE == row.encoding) ? 2 : 4;
        EXPECT_EQ("\xC3\xA9", Narrow(row.bytes.data(), SQL_WVARCHAR, size, firstCharacter));
    }
}

TEST_F(TypeConverterTest, TypesWithoutATextFormAreRefused)
{
    const long long value = 0;
    for (int type : {SQL_INTERVAL_YEAR, SQL_INTERVAL_DAY_TO_SECOND, 0, -99})
    {
        try
        {
            Narrow(&value, static_cast<short>(type), 8, 8);
            // Records the failure without leaving the test, so the remaining types are still
            // tried.
            ADD_FAILURE() << "no exception for " << type;
        }
        catch (const InvalidArgumentException& e)
        {
            EXPECT_EQ(kelvra_wstring("InvalidArgumentParam"), e.GetMessageKeyOrText());
            // ASSERT rather than EXPECT, because the next line indexes the list.
            ASSERT_EQ(3u, e.GetMessageParams().size());
            EXPECT_EQ(kelvra_wstring("in_sqlType"), e.GetMessageParams()[0]);
        }
        EXPECT_THROW(Wide(&value, static_cast<short>(type), 8, 8), InvalidArgumentException);
    }
}

namespace {

// Pairs a value with the metadata it was created from. Members initialize in declaration order, so
// metadata has to stay declared before value, whose initializer uses it; destruction runs the
// other way round.
struct HeldValue
{
    HeldValue(std::int16_t sqlType, TDWBufferOwnership ownership = TDW_BUFFER_OWNED, bool isUnsigned = false)
        : metadata(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, isUnsigned, ownership)),
          value(SqlDataFactory().CreateNewSqlData(metadata.Get()))
    {
    }

    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> value;
};

} // namespace

TEST_F(TypeConverterTest, UTF8OfHeldValues)
{
    // Starts non-empty to show that the conversion replaces the string and does not append to it.
    std::string out = "stale";
    HeldValue text(SQL_VARCHAR, TDW_BUFFER_ATTACHED);
    unsigned char latin1[] = {'x', 0xE9};
    text.value->AttachBuffer(latin1, 2);
    // The encoding is changed after the value was created and still takes effect, so the
    // conversion sees the metadata's current state.
    text.metadata->SetEncoding(ENC_LATIN1);
    TypeConverter::ConvertToUTF8String(m_utilities, text.value.Get(), out);
    EXPECT_EQ("x\xC3\xA9", out);
    // UTF-8 and US-ASCII bytes are copied as they are, valid or not.
    for (EncodingType encoding : {ENC_UTF_8, ENC_US_ASCII})
    {
        text.metadata->SetEncoding(encoding);
        TypeConverter::ConvertToUTF8String(m_utilities, text.value.Get(), out);
        // A lone 0xE9 is malformed UTF-8 and outside US-ASCII, yet it comes through unchanged.
        EXPECT_EQ("x\xE9", out);
    }
    HeldValue wide(SQL_WVARCHAR, TDW_BUFFER_ATTACHED);
    unsigned char utf32[] = {0xAC, 0x20, 0, 0};
    wide.value->AttachBuffer(utf32, 4);
    wide.metadata->SetEncoding(ENC_UTF_32LE);
    TypeConverter::ConvertToUTF8String(m_utilities, wide.value.Get(), out);
    EXPECT_EQ("\xE2\x82\xAC", out);

    // The two bytes stay attached, so the empty result comes from the null flag alone.
    text.value->SetNull(true);
    TypeConverter::ConvertToUTF8String(m_utilities, text.value.Get(), out);
    EXPECT_EQ("", out);
    out = "stale";
    // The flag has to be cleared first, or null would give the empty result and the zero length
    // would go untested.
    text.value->SetNull(false);
    text.value->AttachBuffer(latin1, 0);
    TypeConverter::ConvertToUTF8String(m_utilities, text.value.Get(), out);
    EXPECT_EQ("", out);

    // Binary values render whole.
    HeldValue binary(SQL_VARBINARY);
    // The length is set before the loop writes through the buffer. Multiples of 0x11 give doubled
    // digits, up to 0x99 for the tenth byte, so a lost or misplaced byte shows at once.
    binary.value->SetLength(10);
    for (int i = 0; i < 10; ++i)
    {
        binary.value->GetBuffer()[i] = static_cast<std::uint8_t>(0x11 * i);
    }
    TypeConverter::ConvertToUTF8String(m_utilities, binary.value.Get(), out);
    EXPECT_EQ("00112233445566778899", out);

    HeldValue integer(SQL_INTEGER, TDW_BUFFER_OWNED, true);
    // The cast is unchecked: its type argument has to match what the factory built for this type
    // code and the unsigned flag. Read as signed, 4000000000 would print as -294967296.
    static_cast<SqlFixedLengthType<unsigned int>&>(*integer.value).GetValue() = 4000000000u;
    TypeConverter::ConvertToUTF8String(m_utilities, integer.value.Get(), out);
    EXPECT_EQ("4000000000", out);

    HeldValue real(SQL_REAL);
    static_cast<SqlFixedLengthType<float>&>(*real.value).GetValue() = 0.1f;
    TypeConverter::ConvertToUTF8String(m_utilities, real.value.Get(), out);
    EXPECT_EQ(0.1f, std::strtof(out.c_str(), nullptr));
}

TEST(VoidPtrConverter, LowBitsOfPointerArguments)
{
    // The low 16 bits are all ones, giving -1 or 65535, while bit 16 is lost. The 32-bit read
    // keeps it and gives 131071.
    void* value = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1FFFF));
    EXPECT_EQ(-1, VoidPtrConverter::GetInt16FromVoidPtr(value));
    EXPECT_EQ(65535, VoidPtrConverter::GetUInt16FromVoidPtr(value));
    EXPECT_EQ(0x1FFFF, VoidPtrConverter::GetInt32FromVoidPtr(value));
    // Needs 64-bit pointers, as the value has 33 bits. The 32-bit reads drop the top one, and the
    // handle read keeps the whole pointer.
    void* wide = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1FFFFFFFFULL));
    EXPECT_EQ(-1, VoidPtrConverter::GetInt32FromVoidPtr(wide));
    EXPECT_EQ(4294967295u, VoidPtrConverter::GetUInt32FromVoidPtr(wide));
    EXPECT_EQ(wide, VoidPtrConverter::GetHandleFromVoidPtr(wide));
    VoidPtrConverter converter;
    EXPECT_EQ(5, converter.GetInt32FromVoidPtr(reinterpret_cast<void*>(5)));
}

TEST(EquivalentKelvraInt, PointerAndIntegerAreTheSameBits)
{
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments. As 64 bits, -2 is 0xFFFFFFFFFFFFFFFE, so the flag changes only how the
    // same bits are read.
    EXPECT_EQ(-2LL, (equivalent_kelvra_int<void*, true>::CastTo(equivalent_kelvra_int<void*, true>::CastFrom(-2))));
    void* pointer = equivalent_kelvra_int<void*, false>::CastFrom(0xFFFFFFFFFFFFFFFEULL);
    EXPECT_EQ(-2LL, (equivalent_kelvra_int<void*, true>::CastTo(pointer)));
    EXPECT_EQ(0xFFFFFFFFFFFFFFFEULL, (equivalent_kelvra_int<void*, false>::CastTo(pointer)));
}
