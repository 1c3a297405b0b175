#include "ExportGroupsFixture.h"

#include "dsi/properties/DSIConnPropertyKey.h"

#include <cstring>

using namespace ExportGroupsTest;
using namespace Kelvra;

namespace
{

class AttributeExportsTest : public ExportGroupsFixture
{
};

class InformationExportsTest : public ExportGroupsFixture
{
};

} // namespace

TEST_F(AttributeExportsTest, ReadsTextAttributesAsEightBitText)
{
    SetConnectionText(DSI::DSI_CONN_CURRENT_CATALOG, "catalog8");
    struct Case
    {
        bool withBuffer;
        SQLINTEGER bufferLength;
        SQLRETURN result;
        const char* text;
    };
    const Case cases[] = {
        {true, 5, SQL_SUCCESS_WITH_INFO, "cata"},
        {false, 5, SQL_SUCCESS, nullptr},
        {true, 9, SQL_SUCCESS, "catalog8"},
    };
    for (const Case& c : cases)
    {
        char value[16];
        std::memset(value, 'x', sizeof value);
        SQLINTEGER length = 0;
        EXPECT_EQ(c.result, SQLGetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, c.withBuffer ? value : nullptr,
                                              c.bufferLength, &length))
            << c.bufferLength;
        EXPECT_EQ(8, length);
        EXPECT_EQ(c.result == SQL_SUCCESS ? "" : "01004", State(SQL_HANDLE_DBC, m_dbc));
        if (c.text != nullptr)
        {
            EXPECT_STREQ(c.text, value);
        }
    }

    // Lengths count the bytes of the 8-bit text, cut or not.
    SetConnectionText(DSI::DSI_CONN_CURRENT_CATALOG, "\xC3\xA9t\xC3\xA9");
    char value[4];
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, value, sizeof value, &length));
    EXPECT_EQ(5, length);
    EXPECT_STREQ("\xC3\xA9t", value);

    // A number is the connection's, untouched.
    SQLUINTEGER autocommit = 7;
    length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, &autocommit, -1, &length));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_ON), autocommit);
}

TEST_F(AttributeExportsTest, RefusesUnknownAttributesAndBadLengths)
{
    char value[16];
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_ERROR, SQLGetConnectAttr(m_dbc, 99999, value, sizeof value, &length));
    EXPECT_EQ(std::vector<std::string>{"HY092"}, States(SQL_HANDLE_DBC, m_dbc));
    SQLCHAR message[256];
    SQLSMALLINT messageLength = 0;
    ASSERT_EQ(SQL_SUCCESS,
              SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, nullptr, nullptr, message, sizeof message, &messageLength));
    EXPECT_NE(std::string::npos, std::string(reinterpret_cast<char*>(message)).find("99999")) << message;
    EXPECT_EQ(SQL_ERROR, SQLSetConnectAttr(m_dbc, 99999, value, SQL_NTS));
    EXPECT_EQ("HY092", State(SQL_HANDLE_DBC, m_dbc));

    for (SQLINTEGER bad : {-1, SQL_NTS})
    {
        EXPECT_EQ(SQL_ERROR, SQLGetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, nullptr, bad, &length)) << bad;
        EXPECT_EQ(std::vector<std::string>{"HY090"}, States(SQL_HANDLE_DBC, m_dbc));
    }
    EXPECT_EQ(SQL_ERROR, SQLSetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, value, -5));
    EXPECT_EQ("HY090", State(SQL_HANDLE_DBC, m_dbc));
}

TEST_F(AttributeExportsTest, SetsTextAttributesFromEightBitText)
{
    char name[] = "d\xC3\xA9mo";
    ASSERT_EQ(SQL_SUCCESS, SQLSetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, name, SQL_NTS));
    SQLWCHAR wide[32];
    SQLINTEGER length = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLGetConnectAttrW(m_dbc, SQL_ATTR_CURRENT_CATALOG, wide, sizeof wide, &length));
    EXPECT_EQ("d\xC3\xA9mo", Narrow(wide));
    // An explicit length takes that many bytes.
    ASSERT_EQ(SQL_SUCCESS, SQLSetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, name, 1));
    ASSERT_EQ(SQL_SUCCESS, SQLGetConnectAttrW(m_dbc, SQL_ATTR_CURRENT_CATALOG, wide, sizeof wide, &length));
    EXPECT_EQ("d", Narrow(wide));

    // Environment attributes pass straight through.
    SQLINTEGER version = 0;
    ASSERT_EQ(SQL_SUCCESS, SQLGetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, &version, 0, nullptr));
    EXPECT_EQ(SQL_OV_ODBC3_80, version);
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLSetEnvAttr(m_dbc, SQL_ATTR_ODBC_VERSION, nullptr, 0));
}

TEST_F(InformationExportsTest, ReadsTextInformationAsEightBitText)
{
    SetConnectionText(DSI::DSI_CONN_DBMS_NAME, "Zorbel");
    char value[4];
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetInfo(m_dbc, SQL_DBMS_NAME, value, sizeof value, &length));
    EXPECT_STREQ("Zor", value);
    EXPECT_EQ(6, length);
    EXPECT_EQ("01004", State(SQL_HANDLE_DBC, m_dbc));
    length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(m_dbc, SQL_DBMS_NAME, nullptr, 0, &length));
    EXPECT_EQ(6, length);

    // A negative length: exactly one HY090 record, whatever came before.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetInfo(m_dbc, SQL_DBMS_NAME, value, sizeof value, &length));
    EXPECT_EQ(SQL_ERROR, SQLGetInfo(m_dbc, SQL_DBMS_NAME, nullptr, -1, &length));
    EXPECT_EQ(std::vector<std::string>{"HY090"}, States(SQL_HANDLE_DBC, m_dbc));
    // Numbers go to the connection whatever the length.
    SQLUSMALLINT number = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetInfo(m_dbc, SQL_MAX_CONCURRENT_ACTIVITIES, &number, -1, nullptr));
}

TEST_F(InformationExportsTest, UnknownTypesAreHY096InBothForms)
{
    char value[8];
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_ERROR, SQLGetInfo(m_dbc, 5000, value, sizeof value, &length));
    EXPECT_EQ("HY096", State(SQL_HANDLE_DBC, m_dbc));
    EXPECT_EQ(SQL_ERROR, SQLGetInfoW(m_dbc, 5000, value, sizeof value, &length));
    EXPECT_EQ("HY096", State(SQL_HANDLE_DBC, m_dbc));
}

TEST_F(InformationExportsTest, ReportsTheSupportedFunctions)
{
    SQLUSMALLINT bitmap[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE];
    std::fill(std::begin(bitmap), std::end(bitmap), 0xFFFF);
    ASSERT_EQ(SQL_SUCCESS, SQLGetFunctions(m_dbc, SQL_API_ODBC3_ALL_FUNCTIONS, bitmap));
    EXPECT_TRUE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLGETINFO));
    EXPECT_FALSE(SQL_FUNC_EXISTS(bitmap, SQL_API_SQLSETPOS));
    EXPECT_EQ(0, bitmap[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE - 1]);

    // An unknown handle zeroes what it can.
    SQLUSMALLINT supported = 1;
    SQLSMALLINT length = 9;
    SQLHDBC junk = reinterpret_cast<SQLHDBC>(0x7777);
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetFunctions(junk, SQL_API_SQLGETINFO, &supported));
    EXPECT_EQ(0, supported);
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetInfoW(junk, SQL_DBMS_NAME, nullptr, 0, &length));
    EXPECT_EQ(0, length);
}
