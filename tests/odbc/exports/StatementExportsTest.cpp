#include "ExportGroupsFixture.h"

#include "odbc/driver/Driver.h"
#include "odbc/descriptors/Descriptor.h"
#include "support/threads/ITask.h"

#include <cstring>

using namespace ExportGroupsTest;
using namespace Kelvra;

namespace
{

class StatementExportsTest : public ExportGroupsFixture
{
protected:
    // A task that stays pending until the test takes it away.
    class IdleTask : public Support::ITask
    {
    public:
        void Run() override {}
    };

    void Pend(bool pending)
    {
        Support::CriticalSectionLock lock(m_statement->GetTaskLock());
        m_statement->SetPendingTask(pending ? new IdleTask : nullptr);
    }
};

} // namespace

TEST_F(StatementExportsTest, RefusesAttributeChangesWhileATaskIsPending)
{
    Pend(true);
    struct Case
    {
        SQLINTEGER attribute;
        bool prepared;
        const char* state;
    };
    const Case cases[] = {
        {SQL_ATTR_MAX_ROWS, false, "HY010"},
        {SQL_ATTR_CURSOR_TYPE, false, "HY010"},
        {SQL_ATTR_CURSOR_TYPE, true, "HY011"},
    };
    for (const Case& c : cases)
    {
        m_statement->SetPreparedBySQLPrepare(c.prepared);
        EXPECT_EQ(SQL_ERROR, SQLSetStmtAttrW(m_stmt, c.attribute, nullptr, 0));
        EXPECT_EQ(c.state, State(SQL_HANDLE_STMT, m_stmt));
        EXPECT_EQ(SQL_ERROR, SQLSetStmtAttr(m_stmt, c.attribute, nullptr, 0));
        EXPECT_EQ(c.state, State(SQL_HANDLE_STMT, m_stmt));
        EXPECT_EQ(SQL_ERROR, SQLSetStmtOption(m_stmt, static_cast<SQLUSMALLINT>(c.attribute), 0));
        EXPECT_EQ(c.state, State(SQL_HANDLE_STMT, m_stmt));
    }
    Pend(false);
    m_statement->SetPreparedBySQLPrepare(false);
    EXPECT_EQ(SQL_SUCCESS, SQLSetStmtAttr(m_stmt, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(5), 0));
    // The ODBC 2 option sets the attribute of the same number.
    EXPECT_EQ(SQL_SUCCESS, SQLSetStmtOption(m_stmt, SQL_ROWSET_SIZE, 3));
    SQLULEN value = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_stmt, SQL_ROWSET_SIZE, &value, 0, nullptr));
    EXPECT_EQ(3u, value);
    EXPECT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_stmt, SQL_ATTR_MAX_ROWS, &value, -1, nullptr));
    EXPECT_EQ(5u, value);
}

TEST_F(StatementExportsTest, UnknownAttributesAreHY092FromTheAnsiForms)
{
    SQLULEN value = 0;
    EXPECT_EQ(SQL_ERROR, SQLGetStmtAttr(m_stmt, 99999, &value, 0, nullptr));
    EXPECT_EQ("HY092", State(SQL_HANDLE_STMT, m_stmt));
    EXPECT_EQ(SQL_ERROR, SQLSetStmtAttr(m_stmt, 99999, &value, 0));
    EXPECT_EQ("HY092", State(SQL_HANDLE_STMT, m_stmt));
    EXPECT_EQ(SQL_ERROR, SQLSetStmtOption(m_stmt, 65535, 0));
    EXPECT_EQ("HY092", State(SQL_HANDLE_STMT, m_stmt));
}

TEST_F(StatementExportsTest, CursorNamesInEightBitText)
{
    ASSERT_EQ(SQL_SUCCESS,
              SQLSetCursorName(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>("cursor_of_18_chars")), SQL_NTS));
    SQLCHAR name[10];
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetCursorName(m_stmt, name, sizeof name, &length));
    EXPECT_STREQ("cursor_of", reinterpret_cast<char*>(name));
    EXPECT_EQ(18, length);
    EXPECT_EQ(std::vector<std::string>{"01004"}, States(SQL_HANDLE_STMT, m_stmt));
    length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetCursorName(m_stmt, nullptr, -1, &length));
    EXPECT_EQ(18, length);
    EXPECT_EQ(SQL_ERROR, SQLGetCursorName(m_stmt, name, -1, &length));
    EXPECT_EQ("HY090", State(SQL_HANDLE_STMT, m_stmt));

    // Two characters in four bytes: the statement is given two characters.
    SQLCHAR accented[] = "\xC3\xA9\xC3\xA9";
    ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_stmt, accented, 4));
    SQLWCHAR wide[8 * 2];
    EXPECT_EQ(SQL_SUCCESS, SQLGetCursorNameW(m_stmt, wide, 8, &length));
    EXPECT_EQ(2, length);
    EXPECT_EQ(SQL_SUCCESS, SQLGetCursorName(m_stmt, name, sizeof name, &length));
    EXPECT_EQ(4, length);
    EXPECT_EQ(SQL_ERROR, SQLSetCursorName(m_stmt, accented, -7));
    EXPECT_EQ("HY090", State(SQL_HANDLE_STMT, m_stmt));

    // A terminated name longer than a 16-bit count is taken whole, never as
    // the characters past a wrapped length.
    for (size_t characters : {32768u, 65536u + 5u})
    {
        std::string longName(characters, 'c');
        ASSERT_EQ(SQL_SUCCESS, SQLSetCursorName(m_stmt, reinterpret_cast<SQLCHAR*>(&longName[0]), SQL_NTS));
        EXPECT_EQ(characters, static_cast<size_t>(m_statement->GetCursorName().GetLength()));
    }

    length = 5;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetCursorName(reinterpret_cast<SQLHSTMT>(0x7777), name, sizeof name, &length));
    EXPECT_EQ(0, length);
}

TEST_F(StatementExportsTest, NativeSqlInEightBitText)
{
    SQLCHAR in[] = "select 'caf\xC3\xA9'";
    SQLCHAR out[8];
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLNativeSql(m_dbc, in, SQL_NTS, out, sizeof out, &length));
    EXPECT_EQ(static_cast<SQLINTEGER>(std::strlen(reinterpret_cast<char*>(in))), length);
    EXPECT_STREQ("select ", reinterpret_cast<char*>(out));
    EXPECT_EQ(SQL_ERROR, SQLNativeSql(m_dbc, in, SQL_NTS, nullptr, -1, &length));
    EXPECT_EQ("HY090", State(SQL_HANDLE_DBC, m_dbc));

    // Longer than 16-bit counts hold: the whole text comes back.
    std::string large = "select '" + std::string(40000, 'x') + "'";
    std::vector<SQLCHAR> back(large.size() + 1);
    EXPECT_EQ(SQL_SUCCESS, SQLNativeSql(m_dbc, reinterpret_cast<SQLCHAR*>(&large[0]), SQL_NTS, back.data(),
                                        static_cast<SQLINTEGER>(back.size()), &length));
    EXPECT_EQ(static_cast<SQLINTEGER>(large.size()), length);
    EXPECT_EQ(large, reinterpret_cast<char*>(back.data()));

    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_STMT, m_stmt));
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect());
    EXPECT_EQ(SQL_ERROR, SQLNativeSql(m_dbc, in, SQL_NTS, out, sizeof out, &length));
    EXPECT_EQ("08003", State(SQL_HANDLE_DBC, m_dbc));
}

TEST_F(StatementExportsTest, DescriptorsOfAStatementAndOfTheApplication)
{
    // The statement's descriptors, as SQLGetStmtAttr hands them out; a number
    // field takes any length.
    SQLHDESC ird = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_stmt, SQL_ATTR_IMP_ROW_DESC, &ird, 0, nullptr));
    SQLSMALLINT count = -1;
    EXPECT_EQ(SQL_ERROR, SQLGetDescField(ird, 0, SQL_DESC_COUNT, &count, -1, nullptr));
    EXPECT_EQ("HY007", State(SQL_HANDLE_DESC, ird));
    SQLHDESC ard = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_stmt, SQL_ATTR_APP_ROW_DESC, &ard, 0, nullptr));
    EXPECT_EQ(SQL_SUCCESS, SQLGetDescField(ard, 0, SQL_DESC_COUNT, &count, -1, nullptr));
    EXPECT_EQ(0, count);
    SQLHDESC ipd = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_stmt, SQL_ATTR_IMP_PARAM_DESC, &ipd, 0, nullptr));

    SQLHDESC explicitDesc = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_dbc, &explicitDesc));
    ASSERT_EQ(SQL_SUCCESS,
              SQLSetDescField(explicitDesc, 1, SQL_DESC_TYPE, reinterpret_cast<SQLPOINTER>(SQL_C_CHAR), 0));
    // Text fields in 8-bit text: a parameter's name.
    char name[] = "n\xC3\xA9me";
    ASSERT_EQ(SQL_SUCCESS, SQLSetDescField(ipd, 1, SQL_DESC_NAME, name, SQL_NTS));
    char value[4];
    SQLINTEGER length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetDescField(ipd, 1, SQL_DESC_NAME, value, sizeof value, &length));
    EXPECT_EQ(5, length);
    EXPECT_STREQ("n\xC3\xA9", value);
    EXPECT_EQ("01004", State(SQL_HANDLE_DESC, ipd));
    length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetDescField(ipd, 1, SQL_DESC_NAME, nullptr, 0, &length));
    EXPECT_EQ(5, length);
    EXPECT_EQ(SQL_ERROR, SQLGetDescField(ipd, 1, SQL_DESC_NAME, nullptr, SQL_NTS, &length));
    EXPECT_EQ("HY090", State(SQL_HANDLE_DESC, ipd));
    EXPECT_EQ(SQL_ERROR, SQLSetDescField(ipd, 1, SQL_DESC_NAME, name, -7));
    EXPECT_EQ("HY090", State(SQL_HANDLE_DESC, ipd));

    SQLCHAR recordName[3];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetDescRec(ipd, 1, recordName, sizeof recordName, &nameLength, &type,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(5, nameLength);
    EXPECT_STREQ("n", reinterpret_cast<char*>(recordName));
    EXPECT_EQ(SQL_SUCCESS, SQLGetDescRec(explicitDesc, 1, nullptr, -1, nullptr, &type, nullptr, nullptr, nullptr,
                                         nullptr, nullptr));
    EXPECT_EQ(SQL_C_CHAR, type);
    EXPECT_EQ(SQL_ERROR, SQLGetDescRec(explicitDesc, 1, recordName, -1, nullptr, &type, nullptr, nullptr, nullptr,
                                       nullptr, nullptr));
    EXPECT_EQ("HY090", State(SQL_HANDLE_DESC, explicitDesc));

    // Copied onto the statement's own row descriptor of the application.
    EXPECT_EQ(SQL_SUCCESS, SQLCopyDesc(explicitDesc, ard));
    EXPECT_EQ(SQL_SUCCESS, SQLGetDescField(ard, 0, SQL_DESC_COUNT, &count, 0, nullptr));
    EXPECT_EQ(1, count);

    // Unknown handles.
    SQLHDESC junk = reinterpret_cast<SQLHDESC>(0x7777);
    SQLLEN recordLength = 4;
    type = 4;
    nameLength = 4;
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDescRecW(junk, 1, nullptr, 0, &nameLength, &type, nullptr, &recordLength,
                                                 nullptr, nullptr, nullptr));
    EXPECT_EQ(0, type);
    EXPECT_EQ(0, nameLength);
    EXPECT_EQ(0, recordLength);
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLCopyDesc(ard, junk));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLCopyDesc(junk, ard));
}

TEST_F(StatementExportsTest, EndsTransactionsAndCancels)
{
    struct Case
    {
        SQLSMALLINT handleType;
        SQLHANDLE handle;
        SQLSMALLINT completion;
        SQLRETURN result;
    };
    const Case cases[] = {
        {SQL_HANDLE_DBC, m_dbc, SQL_COMMIT, SQL_SUCCESS},
        // The completion type is checked even with nothing to end.
        {SQL_HANDLE_DBC, m_dbc, 5, SQL_ERROR},
        {SQL_HANDLE_ENV, m_env, SQL_ROLLBACK, SQL_SUCCESS},
        {SQL_HANDLE_STMT, m_stmt, SQL_COMMIT, SQL_INVALID_HANDLE},
        {SQL_HANDLE_DBC, m_stmt, SQL_COMMIT, SQL_INVALID_HANDLE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.result, SQLEndTran(c.handleType, c.handle, c.completion)) << c.handleType << " " << c.completion;
    }

    EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
    EXPECT_EQ(SQL_SUCCESS, SQLCancelHandle(SQL_HANDLE_STMT, m_stmt));
    EXPECT_EQ(SQL_SUCCESS, SQLCancelHandle(SQL_HANDLE_DBC, m_dbc));
    EXPECT_EQ(SQL_ERROR, SQLCancelHandle(SQL_HANDLE_ENV, m_env));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLCancelHandle(SQL_HANDLE_STMT, m_dbc));
}

TEST(TransactionExportsTest, AnEnvironmentWithoutConnectionsHasNothingToEnd)
{
    Testing::ODBCTestDriver test;
    SQLHENV environment = test.AllocEnvironment();
    EXPECT_EQ(SQL_SUCCESS, SQLEndTran(SQL_HANDLE_ENV, environment, SQL_COMMIT));
}
