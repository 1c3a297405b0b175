#include "odbc/exports/CatalogArguments.h"

#include "dsi/properties/DSIConnPropertyKey.h"
#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/Statement.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sqlext.h>

using namespace Kelvra;
using namespace Kelvra::Support;
using Kelvra::ODBC::CatalogArguments;
using Kelvra::Testing::ODBCTestDriver;

namespace {

std::string VariantText(const Variant& value)
{
    return value.GetWStringValue().IsNull() ? std::string("<null>") : value.GetWStringValue().GetAsAnsiString(ENC_UTF_8);
}

class CatalogArgumentsTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(SQL_OV_ODBC3_80); }

    void Start(uint32_t version)
    {
        void* connectionHandle = m_test.AllocConnection(m_test.AllocEnvironment(version));
        m_connection = ODBCTestDriver::Conn(connectionHandle);
        m_dsi = dynamic_cast<Testing::TestConnection*>(m_connection->GetDSIConnection());
        std::vector<unsigned char> wide = SqlwcharTest::Encode(U"DRIVER={Test}", kelvra_wstring::s_driverManagerEncoding);
        wide.resize(wide.size() + 4, 0);
        SQLSMALLINT length = 0;
        ASSERT_EQ(SQL_SUCCESS, m_connection->SQLDriverConnectW(nullptr, wide.data(), SQL_NTS, nullptr, 0, &length,
                                                                 SQL_DRIVER_NOPROMPT));
        void* statementHandle = nullptr;
        ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_STMT, connectionHandle, &statementHandle));
        m_statement = ODBC::Driver::GetExistingDriver()->MapStatementHandle(statementHandle);
    }

    void Catalogs(const char* supported, const char* current, const char* escape = "\\")
    {
        m_dsi->SetProperty(DSI::DSI_CONN_CATALOG_NAME,
                           AttributeData::MakeNewWStringAttributeData(kelvra_wstring(supported)));
        m_dsi->SetProperty(DSI::DSI_CONN_CURRENT_CATALOG,
                           AttributeData::MakeNewWStringAttributeData(kelvra_wstring(current)));
        m_dsi->SetProperty(DSI::DSI_CONN_SEARCH_PATTERN_ESCAPE,
                           AttributeData::MakeNewWStringAttributeData(kelvra_wstring(escape)));
    }

    std::string Catalog(const kelvra_wstring& given, bool escape)
    {
        std::vector<Variant> arguments;
        CatalogArguments::AddCatalogParameter(*m_statement, given, escape, arguments);
        EXPECT_EQ(1u, arguments.size());
        return arguments.empty() ? std::string() : VariantText(arguments[0]);
    }

    ODBCTestDriver m_test;
    ODBC::Connection* m_connection = nullptr;
    Testing::TestConnection* m_dsi = nullptr;
    ODBC::Statement* m_statement = nullptr;
};

} // namespace

TEST_F(CatalogArgumentsTest, ReplacesAMissingCatalogByTheCurrentOne)
{
    Catalogs("Y", "db_1%");
    EXPECT_TRUE(CatalogArguments::EscapesForTables(*m_statement));
    EXPECT_EQ("db\\_1\\%", Catalog(kelvra_wstring(), true));
    EXPECT_EQ("db_1%", Catalog(kelvra_wstring(), false));
    // A given catalog, even an empty one, is never replaced.
    EXPECT_EQ("", Catalog(kelvra_wstring(' ', 0), true));
    EXPECT_EQ("other", Catalog(kelvra_wstring("other"), true));

    // The escape character is doubled first, and only once.
    Catalogs("Y", "a\\_b");
    EXPECT_EQ("a\\\\\\_b", Catalog(kelvra_wstring(), true));

    // No catalogs, an empty current catalog, or names taken as identifiers: null.
    Catalogs("N", "db");
    EXPECT_EQ("<null>", Catalog(kelvra_wstring(), true));
    Catalogs("y", "db");
    EXPECT_EQ("<null>", Catalog(kelvra_wstring(), true));
    Catalogs("Y", "");
    EXPECT_EQ("<null>", Catalog(kelvra_wstring(), true));
    Catalogs("Y", "db");
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(SQL_ATTR_METADATA_ID, reinterpret_cast<void*>(SQL_TRUE), 0));
    EXPECT_EQ("<null>", Catalog(kelvra_wstring(), true));
}

TEST_F(CatalogArgumentsTest, AnOdbc2ApplicationGetsTheCatalogUnescaped)
{
    Start(SQL_OV_ODBC2);
    EXPECT_FALSE(CatalogArguments::EscapesForTables(*m_statement));
}

TEST_F(CatalogArgumentsTest, ReadsNamesKeepingNullApartFromEmpty)
{
    std::vector<unsigned char> wide =
        SqlwcharTest::Encode(std::u32string(U"ab") + char32_t(0) + U"c", kelvra_wstring::s_driverManagerEncoding);
    // SQL_NTS ends at the NUL; a length that covers it is refused, never cut.
    EXPECT_EQ("ab", CatalogArguments::WideName(wide.data(), SQL_NTS, "TableName").GetAsAnsiString(ENC_UTF_8));
    EXPECT_THROW(CatalogArguments::WideName(wide.data(), 4, "TableName"), ErrorException);
    EXPECT_TRUE(CatalogArguments::WideName(nullptr, 10, "TableName").IsNull());
    EXPECT_TRUE(CatalogArguments::AnsiName(nullptr, 10, ENC_UTF_8, "TableName").IsNull());
    const kelvra_wstring empty = CatalogArguments::AnsiName("abc", 0, ENC_UTF_8, "TableName");
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(CatalogArguments::WideName(wide.data(), 0, "TableName").IsNull());
    EXPECT_EQ("\xC3\xA9t",
              CatalogArguments::AnsiName("\xC3\xA9tx", 3, ENC_UTF_8, "TableName").GetAsAnsiString(ENC_UTF_8));
    for (SQLSMALLINT bad : {-5, -1})
    {
        EXPECT_THROW(CatalogArguments::AnsiName("abc", bad, ENC_UTF_8, "TableName"), ErrorException) << bad;
        EXPECT_THROW(CatalogArguments::WideName(wide.data(), bad, "TableName"), ErrorException) << bad;
    }
}
