/*
 * Checks a table of ODBC connection calls against the connection state they are made in. Each row
 * names an operation, a state number, the expected return code and the expected SQLSTATE, and a
 * parameterised test turns every row into a case of its own. The case brings a fresh fixture to
 * the state, finds the operation by name, runs it and compares the result and the connection's
 * diagnostics. Where a row expects an error but no connection record, the record is looked for on
 * the statement instead. The two tables are joined only by name strings, so a row and its
 * operation must be spelt alike.
 */
#include "ConnectionTestSupport.h"

#include "odbc/driver/Driver.h"
#include "odbc/statement/Statement.h"

#include <functional>
#include <ostream>
#include <string>

using namespace Kelvra;
using namespace ConnectionTest;

namespace {

struct Operation
{
    // The key that Row::operation is matched against, letter for letter.
    const char* name;
    // Gets the fixture for its handles and helpers and the connection for direct calls. The return
    // code goes unchanged into the comparison with Row::result.
    std::function<SQLRETURN(ConnectionFixture&, ODBC::Connection&)> run;
};

// Resolves the fixture's statement handle through the driver at each call rather than keeping a
// pointer. Catalog and Execute call it only when the handle is set, and pass a null statement
// otherwise.
ODBC::Statement* StatementOf(ConnectionFixture& fixture)
{
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    return driver->MapStatementHandle(fixture.m_statementHandle);
}

// The calls that rows can name, deliberate misuse included: EndTranBadType passes 2, which is
// neither SQL_COMMIT (0) nor SQL_ROLLBACK (1), and its rows expect HY012 in C2, C5 and C6 alike.
// An entry runs only if a row names it.
const Operation OPERATIONS[] = {
    {"AllocStatement",
     [](ConnectionFixture& f, ODBC::Connection& c) {
         void* statement = nullptr;
         return c.SQLAllocHandle(SQL_HANDLE_STMT, f.m_handle, &statement);
     }},
    {"AllocDescriptor",
     [](ConnectionFixture& f, ODBC::Connection& c) {
         void* descriptor = nullptr;
         return c.SQLAllocHandle(SQL_HANDLE_DESC, f.m_handle, &descriptor);
     }},
    {"BrowseConnect",
     [](ConnectionFixture&, ODBC::Connection& c) {
         const std::vector<unsigned char> in = Wide("DRIVER={Test};UID=u");
         // The call counts this buffer in characters: 128 of them at four bytes each, the widest
         // case, fill exactly 512 bytes.
         unsigned char out[512];
         SQLSMALLINT length = 0;
         return c.SQLBrowseConnectW(in.data(), SQL_NTS, out, 128, &length);
     }},
    {"BrowseAnswer",
     [](ConnectionFixture&, ODBC::Connection& c) {
         // Leaves out the DRIVER keyword. In C3 this string therefore only answers what was asked
         // and succeeds, where BrowseConnect gets SQL_NEED_DATA with 01S00.
         const std::vector<unsigned char> in = Wide("UID=u");
         unsigned char out[512];
         SQLSMALLINT length = 0;
         return c.SQLBrowseConnectW(in.data(), SQL_NTS, out, 128, &length);
     }},
    {"Connect",
     [](ConnectionFixture&, ODBC::Connection& c) {
         const std::vector<unsigned char> dsn = Wide("NoSuchSource");
         return c.SQLConnectW(dsn.data(), SQL_NTS, nullptr, 0, nullptr, 0);
     }},
    {"DriverConnect", [](ConnectionFixture& f, ODBC::Connection&) { return f.DriverConnect("DRIVER={Test}"); }},
    {"Disconnect", [](ConnectionFixture&, ODBC::Connection& c) { return c.SQLDisconnect(); }},
    {"EndTranCommit", [](ConnectionFixture&, ODBC::Connection& c) { return c.SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT); }},
    {"EndTranBadType", [](ConnectionFixture&, ODBC::Connection& c) { return c.SQLEndTran(SQL_HANDLE_DBC, 2); }},
    {"GetFunctions",
     [](ConnectionFixture&, ODBC::Connection& c) {
         SQLUSMALLINT supported = 0;
         return c.SQLGetFunctions(SQL_API_SQLALLOCHANDLE, &supported);
     }},
    {"GetInfo",
     [](ConnectionFixture&, ODBC::Connection& c) {
         unsigned char name[256];
         SQLSMALLINT length = 0;
         // The buffer length is in bytes here, hence sizeof, while the browse and native SQL calls
         // count characters.
         return c.SQLGetInfoW(SQL_DBMS_NAME, name, sizeof(name), &length);
     }},
    {"NativeSql",
     [](ConnectionFixture&, ODBC::Connection& c) {
         const std::vector<unsigned char> in = Wide("select 1");
         // Room for the 64 characters announced below, at up to four bytes each.
         unsigned char out[256];
         SQLINTEGER length = 0;
         return c.SQLNativeSqlW(in.data(), SQL_NTS, out, 64, &length);
     }},
    {"GetTimeout",
     [](ConnectionFixture&, ODBC::Connection& c) {
         SQLUINTEGER value = 0;
         return c.SQLGetConnectAttr(SQL_ATTR_CONNECTION_TIMEOUT, &value, 0, nullptr);
     }},
    {"SetPacketSize", [](ConnectionFixture& f, ODBC::Connection&) { return f.SetAttr(SQL_ATTR_PACKET_SIZE, 4096); }},
    {"SetIsolation",
     [](ConnectionFixture& f, ODBC::Connection&) { return f.SetAttr(SQL_ATTR_TXN_ISOLATION, SQL_TXN_READ_COMMITTED); }},
    {"SetTranslateLib",
     [](ConnectionFixture& f, ODBC::Connection&) {
         // The attribute is passed as a pointer to this text, so the vector must live until the
         // call returns. The cast only drops const for the pointer parameter.
         const std::vector<unsigned char> library = Wide("/tmp/x.so");
         return f.m_connection->SQLSetConnectAttr(SQL_ATTR_TRANSLATE_LIB, const_cast<unsigned char*>(library.data()),
                                                  SQL_NTS);
     }},
    {"Catalog",
     [](ConnectionFixture& f, ODBC::Connection& c) {
         // With a null statement the connection reports HY010 itself (C2 to C4). With a real one
         // (C5 and C6) the error is recorded on the statement.
         return c.ExecuteCatalogFunction(f.m_statementHandle != nullptr ? StatementOf(f) : nullptr,
                                         ODBC::CATALOG_TABLES, std::vector<Support::Variant>(4));
     }},
    {"Execute",
     [](ConnectionFixture& f, ODBC::Connection& c) {
         // A null statement gives SQL_INVALID_HANDLE and no record, unlike Catalog, which reports
         // HY010 in the same states.
         return c.SQLExecute(f.m_statementHandle != nullptr ? StatementOf(f) : nullptr);
     }},
    {"FreeUnknownStatement",
     [](ConnectionFixture&, ODBC::Connection& c) {
         // A made-up handle value: the point is that looking it up fails, which the rows expect as
         // HY000.
         return c.SQLFreeHandle(SQL_HANDLE_STMT, reinterpret_cast<void*>(0x7777));
     }},
    {"CancelHandle", [](ConnectionFixture&, ODBC::Connection& c) { return c.SQLCancelHandle(); }},
};

// One expectation. The states follow ODBC's numbering: C2 allocated, C3 browsing and needing data,
// C4 connected, C5 with a statement, C6 with a transaction open.
struct Row
{
    const char* operation;
    int state;
    // Compared exactly, so SQL_NEED_DATA, SQL_INVALID_HANDLE and SQL_ERROR are told apart.
    SQLRETURN result;
    // Empty where the connection itself should hold no record, even if the call failed.
    const char* sqlState;
};

// CTest names the cases by what they check, never by addresses.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.operation << "InC" << row.state;
}

const SQLRETURN OK = SQL_SUCCESS;
const SQLRETURN ERR = SQL_ERROR;

// What each operation does in each state (a statement's own failures stay on
// the statement: Catalog and Execute in C5 and C6 add nothing here).
const Row ROWS[] = {
    {"AllocStatement", 2, ERR, "08003"}, {"AllocStatement", 3, ERR, "08003"}, {"AllocStatement", 4, OK, ""},
    {"AllocStatement", 5, OK, ""}, {"AllocStatement", 6, OK, ""},
    {"AllocDescriptor", 2, ERR, "08003"}, {"AllocDescriptor", 3, ERR, "08003"}, {"AllocDescriptor", 4, OK, ""},
    {"AllocDescriptor", 6, OK, ""},
    // A later browse string may only answer what the driver asked for.
    {"BrowseConnect", 2, OK, ""}, {"BrowseConnect", 3, SQL_NEED_DATA, "01S00"}, {"BrowseAnswer", 3, OK, ""},
    {"BrowseConnect", 4, ERR, "08002"},
    {"BrowseConnect", 5, ERR, "08002"}, {"BrowseConnect", 6, ERR, "08002"},
    {"Connect", 2, OK, ""}, {"Connect", 3, ERR, "08002"}, {"Connect", 4, ERR, "08002"}, {"Connect", 6, ERR, "08002"},
    {"DriverConnect", 2, OK, ""}, {"DriverConnect", 3, ERR, "08002"}, {"DriverConnect", 5, ERR, "08002"},
    {"Disconnect", 2, ERR, "08003"}, {"Disconnect", 3, OK, ""}, {"Disconnect", 4, OK, ""}, {"Disconnect", 5, OK, ""},
    {"Disconnect", 6, ERR, "25000"},
    {"EndTranCommit", 2, OK, ""}, {"EndTranCommit", 4, OK, ""}, {"EndTranCommit", 5, OK, ""},
    {"EndTranCommit", 6, OK, ""},
    {"EndTranBadType", 2, ERR, "HY012"}, {"EndTranBadType", 5, ERR, "HY012"}, {"EndTranBadType", 6, ERR, "HY012"},
    {"GetFunctions", 2, ERR, "HY010"}, {"GetFunctions", 3, ERR, "HY010"}, {"GetFunctions", 4, OK, ""},
    {"GetFunctions", 6, OK, ""},
    {"GetInfo", 2, OK, ""}, {"GetInfo", 3, OK, ""}, {"GetInfo", 5, OK, ""},
    {"NativeSql", 2, ERR, "08003"}, {"NativeSql", 3, ERR, "08003"}, {"NativeSql", 4, OK, ""},
    {"NativeSql", 6, OK, ""},
    {"GetTimeout", 2, OK, ""}, {"GetTimeout", 3, ERR, "HY010"}, {"GetTimeout", 5, OK, ""},
    {"SetPacketSize", 2, OK, ""}, {"SetPacketSize", 3, ERR, "HY010"}, {"SetPacketSize", 4, ERR, "HY011"},
    {"SetPacketSize", 5, ERR, "HY011"}, {"SetPacketSize", 6, ERR, "HY011"},
    {"SetIsolation", 2, OK, ""}, {"SetIsolation", 5, OK, ""}, {"SetIsolation", 6, ERR, "HY011"},
    {"SetTranslateLib", 2, ERR, "08003"}, {"SetTranslateLib", 4, ERR, "HY092"},
    {"Catalog", 2, ERR, "HY010"}, {"Catalog", 3, ERR, "HY010"}, {"Catalog", 4, ERR, "HY010"},
    {"Catalog", 5, ERR, ""}, {"Catalog", 6, ERR, ""},
    {"Execute", 2, SQL_INVALID_HANDLE, ""}, {"Execute", 3, SQL_INVALID_HANDLE, ""},
    {"Execute", 4, SQL_INVALID_HANDLE, ""}, {"Execute", 5, ERR, ""}, {"Execute", 6, ERR, ""},
    {"FreeUnknownStatement", 2, ERR, "HY000"}, {"FreeUnknownStatement", 5, ERR, "HY000"},
    {"CancelHandle", 2, OK, ""}, {"CancelHandle", 4, OK, ""}, {"CancelHandle", 6, OK, ""},
};

// ConnectionFixture supplies the gtest base class, so only WithParamInterface is added to get
// GetParam.
class StateTableTest : public ConnectionFixture, public ::testing::WithParamInterface<Row>
{
public:
    StateTableTest() : ConnectionFixture("ODBCInstLib=libodbcinst.so.2") {}
};

std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    // gtest needs unique names of letters, digits and underscores: Connect in state 2 becomes
    // "ConnectInC2". A second row with the same operation and state would clash.
    return std::string(info.param.operation) + "InC" + std::to_string(info.param.state);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(OperationsByState, StateTableTest, ::testing::ValuesIn(ROWS), RowName);

TEST_P(StateTableTest, AnswersAsTheStateSays)
{
    const Row& row = GetParam();
    BringTo(row.state);
    const Operation* operation = nullptr;
    for (const Operation& candidate : OPERATIONS)
    {
        // Compares text, not pointers, and keeps the null pointer if nothing matches.
        operation = std::string(candidate.name) == row.operation ? &candidate : operation;
    }
    // A misspelt operation in ROWS stops here, before the pointer is used.
    ASSERT_NE(nullptr, operation);
    EXPECT_EQ(row.result, operation->run(*this, *m_connection));
    EXPECT_EQ(row.sqlState, State());
    // Every SQL_ERROR that the connection reports itself comes with a record.
    if (row.result == SQL_ERROR && std::string(row.sqlState).empty())
    {
        // Reached by four rows: Catalog and Execute, each in C5 and C6. The SQL_INVALID_HANDLE
        // rows are left out, as they have no record anywhere to look for.
        ODBC::Statement* statement = StatementOf(*this);
        ASSERT_NE(nullptr, statement);
        EXPECT_NE("", Testing::ODBCTestDriver::FirstState(statement->GetDiagManager()));
    }
}
