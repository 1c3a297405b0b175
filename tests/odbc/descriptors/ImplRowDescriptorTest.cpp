// The implementation row descriptor: fields computed from the result's
// columns, its states before and after population, and what it refuses.

#include "DescriptorFixture.h"

#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/dsi/ScriptedColumns.h"

using namespace DescriptorTest;
using Kelvra::Testing::ScriptedColumn;
using Kelvra::Testing::ScriptedColumns;

namespace {

// Checks how an implementation row descriptor presents the columns of a result. Scripted columns
// stand for the data source; PopulateRecords hands them to the descriptor, and the field reads
// then turn column properties into ODBC values. The fixture creates the descriptor but leaves it
// unpopulated, so each test chooses its state: unprepared, without columns, or populated. Tests
// address the columns by their position in SetUp, starting at 1, so a column inserted in the
// middle would shift the numbers they use.
class ImplRowDescriptorTest : public DescriptorFixture
{
protected:
    void SetUp() override
    {
        DescriptorFixture::SetUp();
        m_columns.Add(ScriptedColumn(SQL_WVARCHAR, "title").Length(20).Table("books", "lib", "main"))
            .Add(ScriptedColumn(SQL_VARCHAR, "code").Length(20))
            .Add(ScriptedColumn(SQL_DECIMAL, "price").Precision(10).Scale(2).Nullable(SQL_NO_NULLS))
            .Add(ScriptedColumn(SQL_TYPE_TIMESTAMP, "at").Precision(3))
            .Add(ScriptedColumn(SQL_INTEGER, "count(*)").Unnamed().Label("n"))
            .Add(ScriptedColumn(SQL_DOUBLE, "ratio"));
        // Made after the base set-up and released before the base tear-down, so the descriptor
        // does not outlive what the fixture provides.
        m_ird = MakeIrd();
    }
    void TearDown() override
    {
        m_ird.reset();
        DescriptorFixture::TearDown();
    }

    // Reads a character field of the shared descriptor as UTF-8. The length that comes back drives
    // the conversion, so an empty field gives "". The value is decoded with the driver manager's
    // encoding in force at the time of the call.
    std::string Text(SQLSMALLINT record, SQLSMALLINT field)
    {
        unsigned char value[128] = {};
        SQLINTEGER length = 0;
        EXPECT_EQ(SQL_SUCCESS, m_ird->SQLGetDescFieldW(record, field, value, sizeof value, &length));
        Support::kelvra_wstring text;
        Support::Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(value, length, true,
                                                                                               text);
        return text.GetAsAnsiString(Support::ENC_UTF_8);
    }

    // Declared before the descriptor and so destroyed after it, which keeps the columns alive for
    // as long as the descriptor may refer to them.
    ScriptedColumns m_columns;
    std::unique_ptr<ODBC::ImplRowDescriptor> m_ird;
};

// Builds on the plain fixture, not on the one above, so its tests bring their own columns and
// descriptor.
class ImplRowDescriptorOdbc2 : public DescriptorFixture
{
protected:
    ImplRowDescriptorOdbc2() : DescriptorFixture(SQL_OV_ODBC2) {}
};

} // namespace

TEST_F(ImplRowDescriptorTest, NothingBeforeTheStatementIsPrepared)
{
    // Even the count is an error before preparation: HY007 tells the application to prepare a
    // statement first, where a count of 0 would look like a result without columns.
    Get(*m_ird, 0, SQL_DESC_COUNT, SQL_ERROR);
    EXPECT_EQ("HY007", State(*m_ird));
    Get(*m_ird, 1, SQL_DESC_TYPE, SQL_ERROR);
    EXPECT_EQ("HY007", State(*m_ird));
    SQLSMALLINT type = 0;
    EXPECT_EQ(SQL_ERROR, m_ird->SQLGetDescRecW(1, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr, nullptr,
                                               nullptr));
    EXPECT_EQ("HY007", State(*m_ird));
    // A result without columns has no records at all.
    m_ird->PopulateRecords(nullptr);
    // No columns is a valid outcome, so the answer is SQL_NO_DATA and not an error. The next check
    // confirms that no diagnostic record is posted and that the earlier HY007 ones are gone.
    Get(*m_ird, 0, SQL_DESC_COUNT, SQL_NO_DATA);
    EXPECT_EQ(0, m_ird->GetDiagManager().GetNumberOfRecords());
    Get(*m_ird, 1, SQL_DESC_TYPE, SQL_NO_DATA);
    m_ird->PopulateRecords(m_columns.Get());
    EXPECT_EQ(6, Get(*m_ird, 0, SQL_DESC_COUNT));
    // Takes the descriptor back to the unprepared state, not to the state without columns: the
    // count fails with HY007 again.
    m_ird->Reset();
    Get(*m_ird, 0, SQL_DESC_COUNT, SQL_ERROR);
    EXPECT_EQ("HY007", State(*m_ird));
}

TEST_F(ImplRowDescriptorTest, FieldsComeFromTheColumns)
{
    m_ird->PopulateRecords(m_columns.Get());
    // Wide text is counted in the driver manager's code units.
    const Support::EncodingType saved = Support::kelvra_wstring::s_driverManagerEncoding;
    // The encoding is global state, so it is saved and put back before any text is read. The
    // checks in between are EXPECTs, which carry on after a failure and so cannot skip the
    // restoring line.
    Support::kelvra_wstring::s_driverManagerEncoding = Support::ENC_UTF_16LE;
    EXPECT_EQ(40, Get(*m_ird, 1, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(40, Get(*m_ird, 1, SQL_COLUMN_LENGTH));
    Support::kelvra_wstring::s_driverManagerEncoding = Support::ENC_UTF_32LE;
    // The same populated record now answers 20 * 4 = 80 after 20 * 2 = 40, so the octet length is
    // worked out at the time of the read and not fixed at population.
    EXPECT_EQ(80, Get(*m_ird, 1, SQL_DESC_OCTET_LENGTH));
    Support::kelvra_wstring::s_driverManagerEncoding = saved;
    EXPECT_EQ(20, Get(*m_ird, 1, SQL_DESC_LENGTH));
    EXPECT_EQ("books", Text(1, SQL_DESC_TABLE_NAME));
    EXPECT_EQ("books", Text(1, SQL_DESC_BASE_TABLE_NAME));
    EXPECT_EQ("lib", Text(1, SQL_DESC_SCHEMA_NAME));
    EXPECT_EQ("main", Text(1, SQL_DESC_CATALOG_NAME));
    // Same length as the first column but narrow text, so 20 characters are 20 bytes.
    EXPECT_EQ(20, Get(*m_ird, 2, SQL_DESC_OCTET_LENGTH));

    // For an exact number the length is its precision. The radix 10 says that the precision counts
    // decimal digits; the double in column 6 reports radix 2.
    EXPECT_EQ(10, Get(*m_ird, 3, SQL_DESC_LENGTH));
    EXPECT_EQ(10, Get(*m_ird, 3, SQL_DESC_PRECISION));
    EXPECT_EQ(2, Get(*m_ird, 3, SQL_DESC_SCALE));
    EXPECT_EQ(10, Get(*m_ird, 3, SQL_COLUMN_PRECISION));
    EXPECT_EQ(SQL_NO_NULLS, Get(*m_ird, 3, SQL_DESC_NULLABLE));
    EXPECT_EQ(10, Get(*m_ird, 3, SQL_DESC_NUM_PREC_RADIX));

    // A timestamp's scale is its fraction precision.
    EXPECT_EQ(3, Get(*m_ird, 4, SQL_DESC_PRECISION));
    EXPECT_EQ(3, Get(*m_ird, 4, SQL_DESC_SCALE));
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, Get(*m_ird, 4, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_DATETIME, Get(*m_ird, 4, SQL_DESC_TYPE));
    // The concise type 93 splits into the verbose type 9 and the subcode 3.
    EXPECT_EQ(SQL_CODE_TIMESTAMP, Get(*m_ird, 4, SQL_DESC_DATETIME_INTERVAL_CODE));

    // An unnamed column reports no name but keeps its base column name.
    EXPECT_EQ("", Text(5, SQL_DESC_NAME));
    EXPECT_EQ("count(*)", Text(5, SQL_DESC_BASE_COLUMN_NAME));
    EXPECT_EQ("n", Text(5, SQL_DESC_LABEL));
    EXPECT_EQ(SQL_UNNAMED, Get(*m_ird, 5, SQL_DESC_UNNAMED));
    EXPECT_EQ(SQL_NAMED, Get(*m_ird, 1, SQL_DESC_UNNAMED));
    EXPECT_EQ("INTEGER", Text(5, SQL_DESC_TYPE_NAME));

    EXPECT_EQ(2, Get(*m_ird, 6, SQL_DESC_NUM_PREC_RADIX));
    EXPECT_EQ(0, Get(*m_ird, 6, SQL_DESC_UNSIGNED));
    EXPECT_EQ(SQL_PRED_SEARCHABLE, Get(*m_ird, 6, SQL_DESC_SEARCHABLE));

    // The subtype and the nullability start at -1 because both expected answers are 0; starting
    // from 0 would hide a call that wrote nothing.
    SQLSMALLINT type = 0, subType = -1, precision = 0, scale = 0, nullable = -1, nameLength = 0;
    SQLLEN length = 0;
    unsigned char name[64] = {};
    // Three characters cannot hold "price", so the call warns and reports length 5. The remaining
    // outputs must be filled in despite the truncation.
    ASSERT_EQ(SQL_SUCCESS_WITH_INFO, m_ird->SQLGetDescRecW(3, name, 3, &nameLength, &type, &subType, &length,
                                                           &precision, &scale, &nullable));
    EXPECT_EQ("01004", State(*m_ird));
    EXPECT_EQ(5, nameLength);
    EXPECT_EQ(SQL_DECIMAL, type);
    EXPECT_EQ(0, subType);
    EXPECT_EQ(10, precision);
    EXPECT_EQ(2, scale);
    EXPECT_EQ(SQL_NO_NULLS, nullable);

    // Three different refusals: a record past the sixth is the end of the data, record 0 has no
    // type because it is the header, and the fields below are not defined for a row descriptor of
    // this kind.
    Get(*m_ird, 7, SQL_DESC_TYPE, SQL_NO_DATA);
    Get(*m_ird, 0, SQL_DESC_TYPE, SQL_ERROR);
    EXPECT_EQ("07009", State(*m_ird));
    Get(*m_ird, 1, SQL_DESC_ARRAY_SIZE, SQL_ERROR);
    EXPECT_EQ("HY091", State(*m_ird));
    Get(*m_ird, 1, SQL_DESC_DATA_PTR, SQL_ERROR);
    EXPECT_EQ("HY091", State(*m_ird));
}

TEST_F(ImplRowDescriptorTest, OnlyTheTwoFetchPointersCanBeSet)
{
    m_ird->PopulateRecords(m_columns.Get());
    SQLULEN fetched = 0;
    SQLUSMALLINT statuses[4];
    EXPECT_EQ("", SetPointer(*m_ird, 0, SQL_DESC_ROWS_PROCESSED_PTR, &fetched));
    EXPECT_EQ("", SetPointer(*m_ird, 0, SQL_DESC_ARRAY_STATUS_PTR, statuses));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&fetched), Get(*m_ird, 0, SQL_DESC_ROWS_PROCESSED_PTR));
    // Everything but the two pointers above comes from the result, so a write gets HY016 whether
    // it aims at the header or at a record.
    EXPECT_EQ("HY016", Set(*m_ird, 0, SQL_DESC_COUNT, 1));
    EXPECT_NE(std::string::npos, Message(*m_ird).find("cannot be modified")) << Message(*m_ird);
    EXPECT_EQ("HY016", Set(*m_ird, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    EXPECT_EQ(SQL_ERROR, m_ird->SQLSetDescRec(1, SQL_INTEGER, 0, 4, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("HY016", State(*m_ird));
    const auto ard = MakeArd();
    // The source is a valid descriptor; the copy fails because of its target.
    EXPECT_EQ(SQL_ERROR, m_ird->SQLCopyDesc(*ard));
    EXPECT_EQ("HY016", State(*m_ird));
}

TEST_F(ImplRowDescriptorTest, DataSourceAnswersOutOfRangeAreRefused)
{
    ScriptedColumns odd;
    // ODBC knows the nullability codes 0 to 2. Populating with 7 goes through; the value is
    // checked when the field is read, and the message names the field.
    odd.Add(ScriptedColumn(SQL_INTEGER, "x").Nullable(7));
    m_ird->PopulateRecords(odd.Get());
    Get(*m_ird, 1, SQL_DESC_NULLABLE, SQL_ERROR);
    EXPECT_EQ("HY000", State(*m_ird));
    EXPECT_NE(std::string::npos, Message(*m_ird).find("SQL_DESC_NULLABLE")) << Message(*m_ird);
}

TEST_F(ImplRowDescriptorOdbc2, Odbc2ApplicationsReadOdbc2DateTimeTypes)
{
    ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_TYPE_TIMESTAMP, "at"));
    const auto ird = MakeIrd();
    ird->PopulateRecords(columns.Get());
    // The column reports code 93, and the ODBC 2 application reads the older code 11.
    EXPECT_EQ(SQL_TIMESTAMP, Get(*ird, 1, SQL_DESC_CONCISE_TYPE));
}
