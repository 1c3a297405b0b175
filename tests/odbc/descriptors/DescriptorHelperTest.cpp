/*
 * Checks the static lookups that descriptors rely on: splitting a concise type into verbose type
 * and subcode, building it again from a subcode, adapting it to the ODBC version, and classifying
 * or naming fields. No connection is needed, as everything goes through static calls and one local
 * utilities object. Expected values sit in small tables that the tests loop over, and refusals are
 * seen as ErrorException.
 */
#include "odbc/descriptors/DescriptorHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlDataTypeUtilities.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>

using Kelvra::ODBC::DescriptorHelper;
using namespace Kelvra::ODBC;
using namespace Kelvra::Support;

namespace {

// One concise type with everything derived from it. The last two members are the concise type
// expected for an ODBC 2 and for an ODBC 3 application.
struct TypeRow
{
    int16_t concise;
    int16_t verbose;
    // The date-time or interval subcode, 0 for types that have none.
    int16_t code;
    int16_t odbc2;
    int16_t odbc3;
};

// The ODBC 2 time code 10 is a date-time type, not the interval verbose type.
const TypeRow TYPE_ROWS[] = {
    {SQL_INTEGER, SQL_INTEGER, 0, SQL_INTEGER, SQL_INTEGER},
    {SQL_DATE, SQL_DATETIME, SQL_CODE_DATE, SQL_DATE, SQL_TYPE_DATE},
    {SQL_TIME, SQL_DATETIME, SQL_CODE_TIME, SQL_TIME, SQL_TYPE_TIME},
    {SQL_TIMESTAMP, SQL_DATETIME, SQL_CODE_TIMESTAMP, SQL_TIMESTAMP, SQL_TYPE_TIMESTAMP},
    {SQL_TYPE_DATE, SQL_DATETIME, SQL_CODE_DATE, SQL_DATE, SQL_TYPE_DATE},
    {SQL_TYPE_TIMESTAMP, SQL_DATETIME, SQL_CODE_TIMESTAMP, SQL_TIMESTAMP, SQL_TYPE_TIMESTAMP},
    {SQL_INTERVAL_YEAR, SQL_INTERVAL, SQL_CODE_YEAR, SQL_INTERVAL_YEAR, SQL_INTERVAL_YEAR},
    {SQL_INTERVAL_DAY, SQL_INTERVAL, SQL_CODE_DAY, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY},
    {SQL_INTERVAL_HOUR, SQL_INTERVAL, SQL_CODE_HOUR, SQL_INTERVAL_HOUR, SQL_INTERVAL_HOUR},
    {SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL, SQL_CODE_MINUTE_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND,
     SQL_INTERVAL_MINUTE_TO_SECOND},
    {SQL_C_DEFAULT, SQL_C_DEFAULT, 0, SQL_C_DEFAULT, SQL_C_DEFAULT},
};

// Gives the message key as UTF-8, so a test can tell apart errors that share one state key.
std::string KeyOf(const ErrorException& error)
{
    return error.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8);
}

} // namespace

// The version mapping works both ways: SQL_DATE (9) becomes SQL_TYPE_DATE (91) for ODBC 3, and 91
// becomes 9 again for ODBC 2. Interval types and SQL_INTEGER stay the same in both. ODBC 3.80 has
// to behave as 3.
TEST(DescriptorHelperTest, VerboseTypeCodeAndVersionFollowTheConciseType)
{
    for (const TypeRow& row : TYPE_ROWS)
    {
        EXPECT_EQ(row.verbose, DescriptorHelper::GetDescTypeFromConciseType(row.concise)) << row.concise;
        EXPECT_EQ(row.code, DescriptorHelper::GetIntervalCodeFromConciseType(row.concise)) << row.concise;
        EXPECT_EQ(row.odbc2, DescriptorHelper::AdaptConciseTypeWithOdbcVersion(row.concise, SQL_OV_ODBC2));
        EXPECT_EQ(row.odbc3, DescriptorHelper::AdaptConciseTypeWithOdbcVersion(row.concise, SQL_OV_ODBC3));
        EXPECT_EQ(row.odbc3, DescriptorHelper::AdaptConciseTypeWithOdbcVersion(row.concise, SQL_OV_ODBC3_80));
    }
    // 4 is not a known version value. It is refused even for SQL_INTEGER, which needs no
    // conversion in any version.
    EXPECT_THROW(DescriptorHelper::AdaptConciseTypeWithOdbcVersion(SQL_INTEGER, 4), ErrorException);
}

TEST(DescriptorHelperTest, SubcodesMakeConciseTypesOrRefuse)
{
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, DescriptorHelper::GetConciseTypeForDatetimeSubcode(SQL_CODE_TIMESTAMP));
    EXPECT_EQ(SQL_INTERVAL_MINUTE_TO_SECOND,
              DescriptorHelper::GetConciseTypeForIntervalSubcode(SQL_CODE_MINUTE_TO_SECOND));
    // The codes lie just outside the valid ranges: date-time subcodes run from 1 to 3 and interval
    // subcodes from 1 to 13, so 0, 4 and 14 test both edges.
    const struct
    {
        // Picks the function under test: true for the date-time one, false for the interval one.
        bool datetime;
        int16_t code;
        const char* key;
    } refusals[] = {{true, 0, "InvalidDatetimeSubcodeIdent"},
                    {true, 4, "InvalidDatetimeSubcodeIdent"},
                    {false, 0, "InvalidIntevalSubcodeIdent"},
                    {false, 14, "InvalidIntevalSubcodeIdent"}};
    for (const auto& refusal : refusals)
    {
        // A try block is used in place of EXPECT_THROW because the caught error's state and key
        // are compared as well.
        try
        {
            if (refusal.datetime)
            {
                DescriptorHelper::GetConciseTypeForDatetimeSubcode(refusal.code);
            }
            else
            {
                DescriptorHelper::GetConciseTypeForIntervalSubcode(refusal.code);
            }
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << refusal.code << " was accepted";
        }
        catch (const ErrorException& error)
        {
            // Both functions share this state key, so the message key below is what separates a
            // date-time refusal from an interval one.
            EXPECT_EQ(DIAG_INCONSISTENT_DSCPTR_INFO, error.GetStateKey());
            EXPECT_EQ(refusal.key, KeyOf(error));
        }
    }
}

TEST(DescriptorHelperTest, FieldTypesNamesAndTextFields)
{
    const SqlDataTypeUtilities utilities;
    // Array size and octet length have the platform's native width, so their size differs between
    // 32-bit and 64-bit builds.
    EXPECT_EQ(DESC_FIELD_UINT_NATIVE, DescriptorHelper::GetFieldType(SQL_DESC_ARRAY_SIZE, utilities));
    EXPECT_EQ(DESC_FIELD_INT_NATIVE, DescriptorHelper::GetFieldType(SQL_DESC_OCTET_LENGTH, utilities));
    EXPECT_EQ(DESC_FIELD_POINTER, DescriptorHelper::GetFieldType(SQL_DESC_DATA_PTR, utilities));
    EXPECT_EQ(DESC_FIELD_INT32, DescriptorHelper::GetFieldType(16386, utilities));
    // Without a standard type the utilities' custom kind (unsigned 32-bit) applies.
    EXPECT_EQ(DESC_FIELD_NONE, DescriptorHelper::GetStandardFieldType(SQL_DESC_MAXIMUM_SCALE));
    EXPECT_EQ(DESC_FIELD_UINT32, DescriptorHelper::GetFieldType(SQL_DESC_MAXIMUM_SCALE, utilities));
    // A field number that no table knows gets the same unsigned 32-bit fallback instead of an
    // error.
    EXPECT_EQ(DESC_FIELD_UINT32, DescriptorHelper::GetFieldType(9999, utilities));
    EXPECT_THROW(DescriptorHelper::MapToDescFieldType(static_cast<AttributeType>(1)), ErrorException);

    const int16_t textFields[] = {14, 15, 16, 17, 18, 22, 23, 27, 28, 29, 1011};
    int textCount = 0;
    // Counting over the whole range catches a field wrongly treated as text. A count of 11,
    // together with the 11 listed fields all answering true, means that no other field from -10 to
    // 19999 does.
    for (int16_t field = -10; field < 20000; ++field)
    {
        textCount += DescriptorHelper::IsStringField(field) ? 1 : 0;
    }
    EXPECT_EQ(11, textCount);
    for (int16_t field : textFields)
    {
        EXPECT_TRUE(DescriptorHelper::IsStringField(field)) << field;
    }

    EXPECT_STREQ("SQL_DESC_BIND_TYPE", DescriptorHelper::GetFieldName(SQL_DESC_BIND_TYPE));
    EXPECT_STREQ("SQL_DESC_DATA_SOURCE_TYPE", DescriptorHelper::GetFieldName(16385));
    EXPECT_STREQ("Unknown FieldIdentifier", DescriptorHelper::GetFieldName(99));
    // Having a field type does not imply having a name: 16386 was typed as a 32-bit integer above,
    // yet it gets the same fallback text as the unknown field 99.
    EXPECT_STREQ("Unknown FieldIdentifier", DescriptorHelper::GetFieldName(16386));
}
