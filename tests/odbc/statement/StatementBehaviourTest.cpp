// Bindings, cursor names, attributes and column attributes through the
// statement's ODBC operations.

#include "StatementFixture.h"

#include "dsi/core/IConnection.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ExplicitAppDescriptor.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/SqlwcharTestUtil.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace StatementTest {

using Kelvra::ODBC::Descriptor;
using Kelvra::Support::kelvra_wstring;

namespace {

// SQL_DESC_COUNT is the highest record number in use, not how many records are bound: with only
// column 2 bound it is 2.
int16_t Count(Descriptor& descriptor)
{
    int16_t count = 0;
    descriptor.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
    return count;
}

// ---- SQLBindCol and SQLBindParameter.

struct BindCase
{
    const char* name;
    SQLUSMALLINT number;
    SQLSMALLINT ioType;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
    SQLSMALLINT decimalDigits;
    bool withBuffer;
    SQLLEN bufferLength;
    const char* sqlState;
};

class BindParameterCases : public StatementFixture, public ::testing::WithParamInterface<BindCase>
{
};

// The statement is new for each case, so a count of 0 in both descriptors shows that the refused
// call left nothing behind on either side.
TEST_P(BindParameterCases, RefusedBindingsLeaveNoRecord)
{
    const BindCase& c = GetParam();
    char buffer[16] = {};
    SQLLEN indicator = 0;
    // The indicator is passed even when the data pointer is null, so OutputCharWithoutBuffer is
    // refused although it has somewhere to put a length.
    const SQLRETURN result = m_statement->SQLBindParameter(c.number, c.ioType, c.cType, c.sqlType, c.columnSize, c.decimalDigits,
                                                           c.withBuffer ? buffer : nullptr, c.bufferLength,
                                                           &indicator);
    EXPECT_EQ(SQL_ERROR, result);
    EXPECT_EQ(c.sqlState, State());
    EXPECT_EQ(0, Count(m_statement->GetCurrentAPD()));
    EXPECT_EQ(0, Count(m_statement->GetIPD()));
}

// Each entry spoils one thing in an otherwise plausible binding, so that its SQLSTATE can be tied
// to that argument. The last two ask for 40 fractional digits.
const BindCase kRefusedBindings[] = {
    {"UnknownCType", 1, SQL_PARAM_INPUT, 1234, SQL_INTEGER, 0, 0, true, 0, "HY003"},
    {"UnknownSqlType", 1, SQL_PARAM_INPUT, SQL_C_LONG, 1234, 0, 0, true, 0, "HY004"},
    {"UnconvertiblePair", 1, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_INTEGER, 0, 0, true, 0, "07006"},
    {"OutputCharWithoutBuffer", 1, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, false, 10, "HY009"},
    // Refused after both records were made: they go again.
    {"FractionDigitsOutOfRange", 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_TYPE_TIMESTAMP, 29, 40, true, 16, "HY104"},
    {"SecondsDigitsOutOfRange", 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTERVAL_SECOND, 10, 40, true, 16, "HY104"},
};

INSTANTIATE_TEST_SUITE_P(Refused, BindParameterCases, ::testing::ValuesIn(kRefusedBindings),
                         [](const ::testing::TestParamInfo<BindCase>& info) { return std::string(info.param.name); });

// Parameter 2 would raise both counts to 2 if its records survived the failure. They stay at 1, so
// the cleanup removes what the failing call added and spares parameter 1.
TEST_F(StatementFixture, AFailedBindingKeepsTheRecordsBoundBefore)
{
    SQLINTEGER first = 0;
    char text[16] = {};
    SQLLEN indicator = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &first,
                                                         0, &indicator));
    EXPECT_EQ(SQL_ERROR, m_statement->SQLBindParameter(2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_TYPE_TIMESTAMP, 29, 40, text,
                                                       sizeof text, &indicator));
    EXPECT_EQ("HY104", State());
    EXPECT_EQ(1, Count(m_statement->GetCurrentAPD()));
    EXPECT_EQ(1, Count(m_statement->GetIPD()));
    // Rebinding an existing record that fails keeps it (the counts did not change).
    EXPECT_EQ(SQL_ERROR, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_TYPE_TIMESTAMP, 29, 40, text,
                                                       sizeof text, &indicator));
    EXPECT_EQ(1, Count(m_statement->GetIPD()));
}

// Parameters 1 and 2 differ in their C type but share SQL_INTEGER, which separates signedness from
// the SQL type. Parameters 3 and 4 carry a size and digits that must come back from
// SQLDescribeParam.
TEST_F(StatementFixture, BoundParametersAreDescribedByTheirClass)
{
    SQLUINTEGER unsignedValue = 0;
    SQLINTEGER signedValue = 0;
    char text[32] = {};
    SQLLEN indicator = 0;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_ULONG, SQL_INTEGER, 0, 0,
                                                         &unsignedValue, 0, &indicator));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                         &signedValue, 0, &indicator));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 20, 0, text,
                                                         sizeof text, &indicator));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 10, 2, text,
                                                         sizeof text, &indicator));
    // State S2 is a prepared statement without a result set. Entering it replaces the query
    // manager, and the bindings made above have to survive that.
    Enter(2, true);
    struct Expected
    {
        SQLUSMALLINT parameter;
        SQLSMALLINT type;
        SQLULEN size;
        SQLSMALLINT digits;
    };
    // The executor in TestQueryManager scripts two parameters, so 3 and 4 lie beyond its list. The
    // values expected here are the ones given when they were bound.
    for (const Expected& e : {Expected{3, SQL_VARCHAR, 20, 0}, Expected{4, SQL_DECIMAL, 10, 2}})
    {
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        // Starts at -1 because 0 is a valid answer, the one expected for the VARCHAR; an output
        // that was never written would otherwise pass.
        SQLSMALLINT digits = -1;
        SQLSMALLINT nullable = -1;
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeParam(e.parameter, &type, &size, &digits, &nullable));
        EXPECT_EQ(e.type, type);
        EXPECT_EQ(e.size, size);
        EXPECT_EQ(e.digits, digits);
    }
    Kelvra::ODBC::ImplParamDescriptor& ipd = m_statement->GetIPD();
    int16_t isUnsigned = -1;
    // The unsigned flag follows the C type SQL_C_ULONG, since SQL_INTEGER alone does not tell the
    // two parameters apart.
    ipd.GetField(nullptr, 1, SQL_DESC_UNSIGNED, &isUnsigned, sizeof isUnsigned, nullptr, false);
    EXPECT_EQ(SQL_TRUE, isUnsigned);
    // The variable still holds SQL_TRUE from parameter 1, so SQL_FALSE can only come from this
    // call.
    ipd.GetField(nullptr, 2, SQL_DESC_UNSIGNED, &isUnsigned, sizeof isUnsigned, nullptr, false);
    EXPECT_EQ(SQL_FALSE, isUnsigned);
}

// Goes through the ways a binding is refused or removed: a bad column or type, a null buffer, and
// the two SQLFreeStmt options that clear columns and parameters.
TEST_F(StatementFixture, BindColValidatesAndUnbinds)
{
    char buffer[8] = {};
    SQLLEN indicator = 0;
    // Column 0 is the bookmark column, which is refused as an optional feature that is not
    // implemented.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLBindCol(0, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    EXPECT_EQ("HYC00", State());
    EXPECT_EQ(SQL_ERROR, m_statement->SQLBindCol(1, 1234, buffer, sizeof buffer, &indicator));
    EXPECT_EQ("HYC00", State());
    // Column 1 is left unbound on purpose, so the count of 2 comes from the record number alone.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(2, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    EXPECT_EQ(2, Count(m_statement->GetCurrentARD()));
    // A null buffer unbinds the column. The count drops from 2 to 0, not to 1, because no lower
    // column is bound.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(2, SQL_C_CHAR, nullptr, 0, nullptr));
    EXPECT_EQ(0, Count(m_statement->GetCurrentARD()));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindCol(1, SQL_C_CHAR, buffer, sizeof buffer, &indicator));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFreeStmt(SQL_UNBIND));
    EXPECT_EQ(0, Count(m_statement->GetCurrentARD()));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0, buffer,
                                                         sizeof buffer, &indicator));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLFreeStmt(SQL_RESET_PARAMS));
    EXPECT_EQ(0, Count(m_statement->GetCurrentAPD()));
}

// ---- Cursor names.

TEST_F(StatementFixture, CursorNames)
{
    // The default name ends in the statement handle written in decimal, so a handle of value 4096
    // gives SQL_CUR4096. That keeps the default names of live statements distinct.
    const std::string defaultName =
        "SQL_CUR" + std::to_string(reinterpret_cast<uintptr_t>(m_statement->GetHandle()));
    EXPECT_EQ(kelvra_wstring(defaultName), m_statement->GetCursorName());
    struct Case
    {
        const char* name;
        const char* sqlState;
    };
    // Cursor names have to be unique within a connection, so the duplicate case needs a second
    // statement on the same one.
    Kelvra::ODBC::Statement* sibling = NewStatement();
    ASSERT_EQ(SQL_SUCCESS, sibling->SQLSetCursorNameW(Wide("taken").data(), SQL_NTS));
    // Names starting with SQL_CUR or SQLCUR are reserved. The match is case-sensitive and only at
    // the start, so sql_cur1 and MYSQL_CUR pass. MYSQL_CUR is set twice because a statement giving
    // its own name again is not a duplicate.
    for (const Case& c : {Case{"SQL_CURX", "34000"}, Case{"SQLCURSOR", "34000"}, Case{"taken", "3C000"},
                          Case{"sql_cur1", ""}, Case{"MYSQL_CUR", ""}, Case{"MYSQL_CUR", ""}})
    {
        const SQLRETURN result = m_statement->SQLSetCursorNameW(Wide(c.name).data(), SQL_NTS);
        EXPECT_EQ(std::string(c.sqlState), State()) << c.name;
        EXPECT_EQ(std::string(c.sqlState).empty() ? SQL_SUCCESS : SQL_ERROR, result) << c.name;
    }
    // A refused name keeps the one before; a cut name reports its whole length.
    unsigned char buffer[32] = {};
    SQLSMALLINT length = 0;
    // The buffer length counts characters, so 4 leaves room for three and the terminator. The name
    // at this point is MYSQL_CUR, the last one accepted, and its full length is 9.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_statement->SQLGetCursorNameW(buffer, 4, &length));
    EXPECT_EQ(9, length);
    EXPECT_EQ("01004", State());
}

// ---- Attributes.

TEST_F(StatementFixture, OdbcOnlyAttributesKeepWhatIsSupported)
{
    // Integer attributes travel in the pointer argument itself, so the value is cast and not
    // passed by address.
    auto set = [this](SQLINTEGER attribute, uintptr_t value) {
        return m_statement->SQLSetStmtAttrW(attribute, reinterpret_cast<void*>(value), 0);
    };
    auto get = [this](SQLINTEGER attribute) {
        // None of the values expected below is 99, so an attribute that was not written shows up.
        SQLULEN value = 99;
        EXPECT_EQ(SQL_SUCCESS, m_statement->SQLGetStmtAttrW(attribute, &value, 0, nullptr));
        return value;
    };
    // An unsupported cursor type is replaced by forward-only with a warning, while an unsupported
    // concurrency below is an error. Both are read back to show the value that is in force.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, set(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_KEYSET_DRIVEN));
    EXPECT_EQ("01S02", State());
    EXPECT_EQ(SQL_CURSOR_FORWARD_ONLY, get(SQL_ATTR_CURSOR_TYPE));
    EXPECT_EQ(SQL_ERROR, set(SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK));
    EXPECT_EQ("HY024", State());
    EXPECT_EQ(SQL_CONCUR_READ_ONLY, get(SQL_ATTR_CONCURRENCY));
    EXPECT_EQ(SQL_ERROR, set(SQL_ATTR_USE_BOOKMARKS, SQL_UB_ON));
    EXPECT_EQ(SQL_ERROR, set(SQL_ATTR_CURSOR_SENSITIVITY, SQL_UNSPECIFIED));
    EXPECT_EQ("HY024", State());
    EXPECT_EQ(SQL_SUCCESS, set(SQL_ATTR_CURSOR_SENSITIVITY, SQL_INSENSITIVE));
    // The row number can only be read, so setting it is refused as an invalid attribute, whatever
    // the value.
    EXPECT_EQ(SQL_ERROR, set(SQL_ATTR_ROW_NUMBER, 1));
    EXPECT_EQ("HY092", State());
    // The implementation row descriptor belongs to the statement and cannot be exchanged, unlike
    // the application descriptors.
    EXPECT_EQ(SQL_ERROR, set(SQL_ATTR_IMP_ROW_DESC, 0));
    EXPECT_EQ("HY017", State());
    EXPECT_EQ(SQL_ERROR, set(8, 1));
    EXPECT_EQ("HY092", State());
    EXPECT_EQ(SQL_SUCCESS, set(SQL_ATTR_METADATA_ID, SQL_TRUE));
    EXPECT_EQ(SQL_TRUE, get(SQL_ATTR_METADATA_ID));
}

// Some statement attributes are stored in descriptor header fields, so setting one through the
// statement must show in the descriptor. The second half swaps whole descriptors in and out.
TEST_F(StatementFixture, HeaderAttributesAreTheDescriptorsFields)
{
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<void*>(7), 0));
    SQLULEN size = 0;
    m_statement->GetCurrentARD().GetHeaderField(SQL_DESC_ARRAY_SIZE, &size, nullptr);
    EXPECT_EQ(7u, size);
    // Left uninitialised because only the address of the array is compared.
    SQLUSMALLINT statuses[4];
    // Parameter statuses land in the IPD, whereas the row array size above went to the ARD.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_PARAM_STATUS_PTR, statuses, SQL_IS_POINTER));
    void* pointer = nullptr;
    m_statement->GetIPD().GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &pointer, nullptr);
    EXPECT_EQ(static_cast<void*>(statuses), pointer);

    // An explicit descriptor of the connection as the ARD and the APD, then the implicit ARD again.
    Kelvra::ODBC::Driver& driver = *Kelvra::ODBC::Driver::GetExistingDriver();
    // The test makes and registers the descriptor itself, in place of SQLAllocHandle. The driver
    // gets a raw pointer while the unique_ptr keeps ownership, so the test also has to unregister
    // it before it is destroyed.
    void* explicitHandle = driver.GenerateDescriptorHandle();
    std::unique_ptr<Kelvra::ODBC::ExplicitAppDescriptor> explicitDescriptor(new Kelvra::ODBC::ExplicitAppDescriptor(
        explicitHandle, m_connection->GetDSIConnection()->GetMessageSource(), m_connection->GetLog(), *m_connection));
    driver.RegisterAppDescriptor(explicitHandle, explicitDescriptor.get());
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, explicitHandle, SQL_IS_POINTER));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_APP_PARAM_DESC, explicitHandle, SQL_IS_POINTER));
    void* current = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLGetStmtAttrW(SQL_ATTR_APP_ROW_DESC, &current, 0, nullptr));
    EXPECT_EQ(explicitHandle, current);
    // A null handle selects the implicit descriptor again. Only the ARD is switched back here, so
    // the explicit descriptor remains in use for parameters.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, nullptr, SQL_IS_POINTER));
    m_statement->GetCurrentARD().GetHeaderField(SQL_DESC_ARRAY_SIZE, &size, nullptr);
    EXPECT_EQ(7u, size);
    // Still the APD: freeing it reverts the statement to its implicit APD.
    driver.UnregisterAppDescriptor(explicitHandle);
    // The statement must not keep a pointer to the destroyed descriptor, so the next line asks
    // which APD is current only after the reset.
    explicitDescriptor.reset();
    EXPECT_TRUE(m_statement->IsOriginalImplicitAPD(&m_statement->GetCurrentAPD()));
    // Another statement's implicit descriptor is refused.
    Kelvra::ODBC::Statement* sibling = NewStatement();
    // The sibling's ARD has a valid handle, but an implicit descriptor can serve no statement
    // except its own.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, sibling->GetImplicitARD().GetHandle(),
                                                      SQL_IS_POINTER));
    EXPECT_EQ("HY017", State());
}

// ---- Column attributes.

TEST_F(StatementFixture, ColumnAttributesOverTheRowDescriptor)
{
    // State S5 fills the row descriptor with the fixture's five columns: title, ratio, price, at
    // and n, numbered 1 to 5.
    Enter(5, false);
    struct Case
    {
        SQLUSMALLINT column;
        SQLUSMALLINT field;
        SQLLEN value;
        const char* sqlState;
    };
    // Column 3 is a decimal of precision 10 and scale 2, so its display size is ten digits plus a
    // sign and a point, 12. Columns 0 and 6 sit just outside the valid range of 1 to 5.
    for (const Case& c : {
             Case{2, SQL_DESC_LENGTH, 53, ""},         // approximate: its (binary) precision
             Case{3, SQL_DESC_OCTET_LENGTH, 12, ""},   // exact: its display size
             Case{1, SQL_DESC_LENGTH, 20, ""},
             Case{5, SQL_DESC_UNSIGNED, SQL_TRUE, ""},
             Case{1, SQL_DESC_DATETIME_INTERVAL_CODE, 0, "HY091"},
             Case{1, SQL_DESC_DATA_PTR, 0, "HY091"},
             Case{0, SQL_DESC_TYPE, 0, "07009"},
             Case{6, SQL_DESC_TYPE, 0, "07009"},
         })
    {
        SQLLEN value = -1;
        SQLSMALLINT length = 0;
        const SQLRETURN result = m_statement->SQLColAttributeW(c.column, c.field, nullptr, 0, &length, &value);
        EXPECT_EQ(std::string(c.sqlState), State()) << c.column << "/" << c.field;
        // For refused attributes only the SQLSTATE counts; the outputs are not looked at.
        if (std::string(c.sqlState).empty())
        {
            EXPECT_EQ(SQL_SUCCESS, result);
            EXPECT_EQ(c.value, value) << c.column << "/" << c.field;
            // A numeric attribute is returned as an SQLLEN, which takes eight bytes on a 64-bit
            // platform.
            EXPECT_EQ(8, length);
        }
    }
    SQLSMALLINT count = 0;
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLNumResultCols(&count));
    EXPECT_EQ(5, count);
}

// Runs the column description once for each SQLWCHAR width. The width is state of the whole
// process, so a test whose width can no longer be chosen is skipped and does not count as a
// failure.
class DescribeColWidths : public StatementFixture, public ::testing::WithParamInterface<Kelvra::Support::EncodingType>
{
protected:
    // The encoding has to be in the driver's settings before the fixture builds its test driver,
    // hence the base constructor. GetParam is already usable there, because GoogleTest sets the
    // parameter before it creates the test object.
    DescribeColWidths() :
        StatementFixture(SQL_OV_ODBC3_80, std::string("DriverManagerEncoding=") +
                                              (GetParam() == Kelvra::Support::ENC_UTF_16LE ? "UTF-16" : "UTF-32"))
    {
    }
    void SetUp() override
    {
        // A current value of UTF-8 does not cause a skip; only a different wide encoding does.
        // This test comes before the base SetUp so that no connection is opened in vain.
        const Kelvra::Support::EncodingType current = kelvra_wstring::s_driverManagerEncoding;
        if (current != Kelvra::Support::ENC_UTF_8 && current != GetParam())
        {
            // The skip returns from SetUp, but TearDown still runs. It finds no connection and
            // returns at once.
            GTEST_SKIP() << "this process already runs in the other width";
        }
        StatementFixture::SetUp();
        // The width is fixed when the process first converts text (each test
        // runs in a process of its own under CTest).
        if (static_cast<Kelvra::Support::ODBCStringConverter*>(
                Kelvra::Support::Platform::s_platform->GetODBCStringConverter())
                ->GetEncoding() != GetParam())
        {
            // The connection is already open here, and TearDown closes it after the skip.
            GTEST_SKIP() << "this process already converts in the other width";
        }
    }
};

// Lengths are counted in characters and the buffer in bytes, so each offset below is a character
// position times the width, which is 2 for UTF-16 and 4 for UTF-32.
TEST_P(DescribeColWidths, CutsNamesOnWholeCharacters)
{
    Enter(3, true);
    const Kelvra::Support::EncodingType encoding = GetParam();
    const unsigned width = SqlwcharTest::Width(encoding);
    unsigned char name[64];
    // Fills the buffer with a nonzero marker, so that both the terminator and any write past the
    // end can be seen.
    std::memset(name, 0xAB, sizeof name);
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = -1;
    SQLSMALLINT nullable = -1;
    // Room for three characters and the terminator.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              m_statement->SQLDescribeColW(1, name, 4, &nameLength, &type, &size, &digits, &nullable));
    EXPECT_EQ("01004", State());
    // The full length of "title" is reported although only "tit" fits.
    EXPECT_EQ(5, nameLength);
    EXPECT_EQ(SQL_WVARCHAR, type);
    EXPECT_EQ(20u, size);
    EXPECT_EQ(SqlwcharTest::Encode(U"tit", encoding), std::vector<unsigned char>(name, name + 3 * width));
    // The terminator is a whole character, so every one of its bytes is checked: bytes 6 and 7 in
    // UTF-16, 12 to 15 in UTF-32.
    for (unsigned i = 0; i < width; ++i)
    {
        EXPECT_EQ(0, name[3 * width + i]);
    }
    // The first byte after the four characters the call was told about, index 8 or 16, must still
    // hold the marker.
    EXPECT_EQ(0xAB, name[4 * width]) << "nothing written past the buffer";
    // The name, its length and the nullability may be null when the caller does not want them, and
    // that is no truncation.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(4, nullptr, 0, nullptr, &type, &size, &digits, nullptr));
    EXPECT_EQ(3, digits) << "a timestamp's fractional precision";
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(3, nullptr, 0, nullptr, &type, &size, &digits, nullptr));
    EXPECT_EQ(2, digits);
    EXPECT_EQ(10u, size);
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLDescribeColW(2, nullptr, 0, nullptr, &type, &size, &digits, nullptr));
    EXPECT_EQ(53u, size) << "an approximate column's (binary) precision";
}

INSTANTIATE_TEST_SUITE_P(Widths, DescribeColWidths,
                         ::testing::Values(Kelvra::Support::ENC_UTF_16LE, Kelvra::Support::ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<Kelvra::Support::EncodingType>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so UTF-16 loses its hyphen.
                             return std::string(info.param == Kelvra::Support::ENC_UTF_16LE ? "Utf16" : "Utf32");
                         });

} // namespace
} // namespace StatementTest

namespace StatementTest {
namespace {

// Deleting a statement must also take its four implicit descriptors out of the driver's handle
// maps, or a later lookup could return a destroyed object.
TEST_F(StatementFixture, FreedStatementsLeaveNoDescriptorHandles)
{
    Kelvra::ODBC::Driver& driver = *Kelvra::ODBC::Driver::GetExistingDriver();
    // The handles are copied first, because the descriptors they come from are gone once the
    // statement is deleted.
    void* ird = m_statement->GetIRD().GetHandle();
    void* ipd = m_statement->GetIPD().GetHandle();
    void* ard = m_statement->GetImplicitARD().GetHandle();
    void* apd = m_statement->GetImplicitAPD().GetHandle();
    // Shows that the lookups find live descriptors, so that the null results below mean removal.
    EXPECT_NE(nullptr, driver.GetImplDescriptor(ird));
    EXPECT_NE(nullptr, driver.GetAppDescriptor(ard));
    m_connection->DeleteStatement(m_statement);
    // Clears the fixture's pointer to the deleted statement. TearDown works through the connection
    // and does not need it.
    m_statement = nullptr;
    EXPECT_EQ(nullptr, driver.GetImplDescriptor(ird));
    EXPECT_EQ(nullptr, driver.GetImplDescriptor(ipd));
    EXPECT_EQ(nullptr, driver.GetAppDescriptor(ard));
    EXPECT_EQ(nullptr, driver.GetAppDescriptor(apd));
}

} // namespace
} // namespace StatementTest
