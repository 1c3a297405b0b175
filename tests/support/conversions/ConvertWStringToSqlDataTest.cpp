#include "support/conversions/ConversionUtilities.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/SqlVarLengthOwnedType.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

using namespace Kelvra::Support;

namespace {

struct Holder
{
    Holder(std::int16_t sqlType, EncodingType encoding, std::uint64_t length = 2)
        : metadata(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(sqlType, false, TDW_BUFFER_OWNED))
    {
        metadata->SetEncoding(encoding);
        metadata->SetLengthOrIntervalPrecision(length);
        value.Attach(SqlDataFactory().CreateNewSqlData(metadata.Get()));
    }

    std::string Bytes() { return std::string(reinterpret_cast<const char*>(value->GetBuffer()), value->GetLength()); }

    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> value;
};

} // namespace

TEST(ConvertWStringToSqlData, EncodesInTheHoldersEncoding)
{
    // a, e acute, euro sign, and a character outside the BMP.
    const kelvra_wstring text(L"a\u00e9\u20ac\U0001F600");
    struct
    {
        std::int16_t sqlType;
        EncodingType encoding;
        std::string bytes;
    } const rows[] = {
        {SQL_VARCHAR, ENC_UTF_8, std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
        {SQL_WVARCHAR, ENC_UTF_16LE, std::string("a\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 10)},
        {SQL_WCHAR, ENC_UTF_32LE, std::string("a\0\0\0\xE9\0\0\0\xAC\x20\0\0\x00\xF6\x01\0", 16)},
        {SQL_VARBINARY, ENC_UTF_8, std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.encoding);
        Holder holder(row.sqlType, row.encoding);
        holder.value->SetNull(true);
        ConversionUtilities::ConvertWStringToSqlData(text, *holder.value);
        EXPECT_FALSE(holder.value->IsNull());
        EXPECT_EQ(row.bytes, holder.Bytes());
    }
}

TEST(ConvertWStringToSqlData, NullAndEmptyText)
{
    Holder holder(SQL_VARCHAR, ENC_UTF_8);
    ConversionUtilities::ConvertWStringToSqlData(kelvra_wstring(L"abc"), *holder.value);
    ConversionUtilities::ConvertWStringToSqlData(kelvra_wstring(), *holder.value);
    EXPECT_TRUE(holder.value->IsNull());
    EXPECT_EQ(3u, holder.value->GetLength());

    ConversionUtilities::ConvertWStringToSqlData(kelvra_wstring(L""), *holder.value);
    EXPECT_FALSE(holder.value->IsNull());
    EXPECT_EQ(0u, holder.value->GetLength());
}

TEST(ConvertWStringToSqlData, RefusesHoldersThatCannotTakeText)
{
    // A fixed-size holder ignores SetLength: copying text into it would overrun it.
    Holder integer(SQL_INTEGER, ENC_UTF_8);
    EXPECT_THROW(ConversionUtilities::ConvertWStringToSqlData(kelvra_wstring(L"123456789"), *integer.value),
                 InvalidOperationException);
    // A borrowed buffer cannot be resized.
    AutoPtr<SqlTypeMetadata> metadata(
        SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, TDW_BUFFER_ATTACHED));
    AutoPtr<SqlData> attached(SqlDataFactory().CreateNewSqlData(metadata.Get()));
    EXPECT_THROW(ConversionUtilities::ConvertWStringToSqlData(kelvra_wstring(L"x"), *attached), InvalidOperationException);
}
