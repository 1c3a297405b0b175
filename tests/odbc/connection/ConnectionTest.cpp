/*
 * Drives an ODBC connection through its public calls against a test data store and checks return
 * codes, diagnostics and the calls that reach the store. The tests usually arrange the store's
 * behaviour first (required settings, failures, held connects, transaction support), then connect,
 * act and read the state back from the connection, its environment, its statements or the driver's
 * handle maps. Order matters in many of them: support for transactions is set before connecting,
 * and the diagnostics are read before another call can replace them. The later tests cover
 * attributes, the lifetime of statement and descriptor handles, cursor names and use from several
 * threads.
 */
#include "ConnectionTestSupport.h"

#include "dsi/properties/DSIConnPropertyKey.h"
#include "dsi/properties/DSIDriverPropertyKey.h"
#include "odbc/connection/ConnectionAttributes.h"
#include "odbc/connection/ConnectionNames.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/Statement.h"
#include "support/settings/AttributeData.h"
#include "testlib/ChildProcess.h"
#include "testlib/dsi/TestDriver.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <thread>

using namespace Kelvra;
using namespace Kelvra::Support;
using namespace ConnectionTest;
using Kelvra::Testing::ODBCTestDriver;

namespace {

// Reduces records to their SQLSTATEs in the order given, so that one comparison checks number,
// order and content, as with {"28000", "08001"}.
std::vector<std::string> States(const std::vector<Testing::DiagRecordText>& records)
{
    std::vector<std::string> states;
    for (const Testing::DiagRecordText& record : records)
    {
        states.push_back(record.sqlState);
    }
    return states;
}

// Adds nothing to the fixture; it gives the connecting and cancelling tests a suite name of their
// own.
class ConnectTest : public ConnectionFixture
{
};

// Base for tests that need a connection in manual commit mode. A test calls Manual itself, since
// some tests start from other settings.
class TransactionTest : public ConnectionFixture
{
protected:
    // Connects, turns autocommit off and allocates a statement. It returns void because the ASSERT
    // macros need that; a failed one leaves only this method, not the test that called it.
    void Manual()
    {
        // Comes first: on a connection without transactions, switching autocommit off leaves it
        // on, and the check below would fail.
        m_dsi->SetTransactionsCapable(true);
        ASSERT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test}"));
        // Has to follow the connect, because the same call on an unconnected connection returns
        // SQL_ERROR with HYC00.
        ASSERT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
        EXPECT_FALSE(m_connection->IsAutocommitEnabled());
        m_statementHandle = AllocStatement();
        m_statement = ODBC::Driver::GetExistingDriver()->MapStatementHandle(m_statementHandle);
    }

    // Borrowed from the driver's handle map, not owned: a disconnect deletes the statement and
    // leaves this pointer dangling.
    ODBC::Statement* m_statement = nullptr;
};

} // namespace

// ---- Connecting.

TEST_F(ConnectTest, ReportsMissingSettingsWithoutPrompting)
{
    // Three keys are required and the string gives only HOST, so UID and PWD are missing. Missing
    // credentials add 28000 in front of the general 08001.
    m_dsi->SetRequiredSettings({kelvra_wstring("UID"), kelvra_wstring("PWD"), kelvra_wstring("HOST")});
    EXPECT_EQ(SQL_ERROR, DriverConnect("DRIVER={Test};HOST=h"));
    const std::vector<Testing::DiagRecordText> records = Records();
    EXPECT_EQ((std::vector<std::string>{"28000", "08001"}), States(records));
    // Guards the two index accesses below.
    ASSERT_EQ(2u, records.size());
    // This message lists the keys as UID, PWD, whereas the second one lists them as PWD, UID.
    EXPECT_NE(std::string::npos, records[0].message.find("{[UID] [PWD]}")) << records[0].message;
    // The missing keys in words, and where they are set.
    EXPECT_NE(std::string::npos, records[1].message.find("PWD, UID: add them to the data source's entry in odbc.ini"))
        << records[1].message;
    EXPECT_FALSE(m_connection->IsConnected());

    // Without the credentials only 08001 remains; a driver that checks nothing
    // before connecting is connected straight away.
    m_dsi->SetRequiredSettings({kelvra_wstring("HOST")});
    // HOST is missing but is no credential, so 28000 does not appear. The exact comparison also
    // shows that the records of the first attempt are gone.
    EXPECT_EQ(SQL_ERROR, DriverConnect("DRIVER={Test}"));
    EXPECT_EQ((std::vector<std::string>{"08001"}), States(Records()));
    // HOST stays required and the connection string stays the same; only the check before
    // connecting is switched off, and the connect now succeeds.
    m_test.DSIDriver()->SetProperty(DSI::DSI_DRIVER_CHECK_SETTINGS_BEFORE_CONNECT,
                                    AttributeData::MakeNewUInt32AttributeData(0));
    EXPECT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test}"));
    EXPECT_TRUE(m_connection->IsConnected());
}

TEST_F(ConnectTest, PromptingWithoutADialogConnectsNothing)
{
    // SQL_NO_DATA is what ODBC also returns when a user cancels the dialog: not an error, but not
    // a connection either.
    EXPECT_EQ(SQL_NO_DATA, DriverConnect("DRIVER={Test};UID=u", SQL_DRIVER_PROMPT));
    EXPECT_FALSE(m_connection->IsConnected());
    // 7 is outside the ODBC completion values, which run from 0 to 3.
    EXPECT_EQ(SQL_ERROR, DriverConnect("DRIVER={Test}", 7));
    EXPECT_EQ("HY110", State());
    // A null connection string is reported as an error. The last argument, 0, is
    // SQL_DRIVER_NOPROMPT.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLDriverConnectW(nullptr, nullptr, 0, nullptr, 0, nullptr, 0));
    EXPECT_EQ("HY000", State());
}

TEST_F(ConnectTest, CutsTheCompletedStringButConnects)
{
    // 22 characters, all ASCII, so size() is also the character count.
    const std::string whole = "DRIVER={Test};UID=abc;";
    const std::vector<unsigned char> in = Wide(whole);
    unsigned char out[512];
    // Filled with something other than zero, so that the terminator Narrow stops at must have been
    // written by the call.
    std::memset(out, 0xEE, sizeof(out));
    SQLSMALLINT length = 0;
    // The buffer length has to include the terminator: a buffer of 22 holds 21 characters and
    // loses the final semicolon.
    const SQLSMALLINT oneShort = static_cast<SQLSMALLINT>(whole.size());
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              m_connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, out, oneShort, &length, SQL_DRIVER_NOPROMPT));
    EXPECT_EQ("01004", State());
    // The length reported is that of the whole string, 22, not of the 21 characters that were
    // written.
    EXPECT_EQ(static_cast<SQLSMALLINT>(whole.size()), length);
    EXPECT_EQ(whole.substr(0, whole.size() - 1), Narrow(out));
    EXPECT_TRUE(m_connection->IsConnected());
    // The completed string reached the DSI connection too.
    EXPECT_EQ(kelvra_wstring("DRIVER={Test};UID=abc;"),
              *m_dsi->GetProperty(DSI::DSI_CONN_RESET_CONNECTION)->GetWStringValue());
}

// Runs in a child process whose driver manager encoding is KELVRA_TEST_DM_ENCODING.
TEST(ConnectWidthChild, DISABLED_CutsTheCompletedString)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs. The variable must be set, because
    // the result of getenv is appended as a C string.
    ODBCTestDriver test(std::string("DriverManagerEncoding=") + std::getenv("KELVRA_TEST_DM_ENCODING"));
    ODBC::Connection* connection = ODBCTestDriver::Conn(test.AllocConnection(test.AllocEnvironment()));
    // In UTF-8 this takes 24 bytes but is only 22 characters, as each accented letter needs two
    // bytes. A length counted in bytes would therefore show up below.
    const std::string whole = "DRIVER={Test};UID=\xc3\xa9t\xc3\xa9;";
    const std::vector<unsigned char> in = Wide(whole);
    unsigned char out[512];
    SQLSMALLINT length = 0;
    // Written out rather than taken from whole.size(), which would give 24. It leaves room for 21
    // characters and the terminator.
    const SQLSMALLINT characters = 22;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, out, characters, &length, SQL_DRIVER_NOPROMPT));
    // The same count is expected for either encoding, so the length must be in characters and not
    // in bytes.
    EXPECT_EQ(characters, length);
    EXPECT_EQ("DRIVER={Test};UID=\xc3\xa9t\xc3\xa9", Narrow(out));
    EXPECT_EQ("01004", ODBCTestDriver::FirstState(connection->GetDiagManager()));
}

TEST(ConnectWidthTest, CutsTheCompletedStringInBothWidths)
{
    // Each encoding gets a process of its own, with the variable set only for that child.
    for (const char* encoding : {"UTF-16", "UTF-32"})
    {
        // Finds the child test by its full name as text, so renaming that test means changing this
        // string as well.
        const KelvraTest::ChildResult child = KelvraTest::RunTestInChild(
            "ConnectWidthChild.DISABLED_CutsTheCompletedString", {{"KELVRA_TEST_DM_ENCODING", encoding}});
        EXPECT_EQ(0, child.exitCode) << encoding << "\n" << child.out << child.err;
        // The exit code is not enough: by default gtest also returns 0 when a filter matches no
        // test. Requiring one passed test catches a misspelt name.
        EXPECT_NE(std::string::npos, child.out.find("[  PASSED  ] 1 test")) << child.out;
    }
}

TEST_F(ConnectTest, BrowsesUntilEverythingIsKnown)
{
    m_dsi->SetRequiredSettings({kelvra_wstring("UID"), kelvra_wstring("PWD")});
    // Both required keys are in the first string, so browsing gets as far as a connect attempt.
    // That attempt is made to fail once, and the next one goes through.
    m_dsi->FailNextConnect("InvalidAuthSpec", DIAG_INVALID_AUTH_SPEC);
    unsigned char out[512];
    SQLSMALLINT length = 0;
    std::vector<unsigned char> in = Wide("DRIVER={Test};UID=u;PWD=bad");
    // The authorisation fails: the credentials are asked for again.
    EXPECT_EQ(SQL_NEED_DATA, m_connection->SQLBrowseConnectW(in.data(), SQL_NTS, out, 256, &length));
    EXPECT_EQ("28000", State());
    // Both keys are asked for again, although UID had been given along with the password.
    EXPECT_EQ("PWD:PWD=?;UID:UID=?;", Narrow(out));
    EXPECT_FALSE(m_connection->IsConnected());

    in = Wide("UID=u;PWD=good");
    // The second string names no driver, yet the completed one starts with DRIVER={Test}: the
    // answers of the earlier round are kept and combined with the new ones.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLBrowseConnectW(in.data(), SQL_NTS, out, 256, &length));
    EXPECT_EQ("DRIVER={Test};PWD=good;UID=u;", Narrow(out));
    EXPECT_TRUE(m_connection->IsConnected());
    // The settings gathered while browsing are dropped once the connection is made.
    EXPECT_EQ(nullptr, m_connection->GetSettings());
}

TEST_F(ConnectTest, AnswersInformationFromTheRightSource)
{
    ASSERT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test};DSN=first"));
    unsigned char text[256];
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLGetInfoW(SQL_DATA_SOURCE_NAME, text, sizeof(text), &length));
    EXPECT_EQ("first", Narrow(text));
    // A later connect reports its own source.
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect());
    ASSERT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test};DSN=second"));
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLGetInfoW(SQL_DATA_SOURCE_NAME, text, sizeof(text), &length));
    EXPECT_EQ("second", Narrow(text));

    // Starts at 99 so that the first 0 read below must have been written by the call.
    SQLUINTEGER number = 99;
    for (SQLUSMALLINT type : {SQL_DRIVER_AWARE_POOLING_SUPPORTED, SQL_ASYNC_NOTIFICATION})
    {
        EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetInfoW(type, &number, 0, &length));
        EXPECT_EQ(0u, number);
        // A number has a fixed size: four bytes are written and reported although the buffer
        // length passed is 0.
        EXPECT_EQ(4, length);
    }
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLGetInfoW(SQL_GETDATA_EXTENSIONS, &number, 0, &length));
    // Never SQL_GD_BLOCK: a forward-only cursor has no row of a row set to read.
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_GD_ANY_COLUMN | SQL_GD_ANY_ORDER | SQL_GD_BOUND), number);
    // 5000 is not a known information type and gives HY096. The cancel test uses the same call to
    // leave a record behind.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLGetInfoW(5000, &number, 0, &length));
    EXPECT_EQ("HY096", State());
    // A text one byte short of its terminator is cut, with the whole length.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_connection->SQLGetInfoW(SQL_DBMS_NAME, text, 4 * 4 - 1, &length));
    EXPECT_EQ("01004", State());
    // A negative buffer length is refused outright, unlike a short one, which only cuts the text.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLGetInfoW(SQL_DBMS_NAME, text, -2, &length));
    EXPECT_EQ("HY090", State());

    EXPECT_STREQ("SQL_ACTIVE_CONNECTIONS", ODBC::ConnectionNames::GetInfoTypeName(0));
    EXPECT_STREQ("SQL_CATALOG_NAME", ODBC::ConnectionNames::GetInfoTypeName(10003));
    // Unknown numbers get a fixed text instead of a null pointer, here and in the attribute lookup
    // below.
    EXPECT_STREQ("Unknown InfoType", ODBC::ConnectionNames::GetInfoTypeName(40000));
    EXPECT_STREQ("Unknown Attribute", ODBC::ConnectionNames::GetAttributeName(1041));
    kelvra_wstring withNul("a");
    // The explicit length of 2 keeps the embedded NUL; built from the pointer alone, the string
    // would end before it.
    withNul += kelvra_wstring(std::wstring(L"\0b", 2));
    // A default-constructed string prints as a bare NULL, text is quoted with its NUL shown as \0,
    // and numbers stand without quotes.
    EXPECT_EQ("NULL, \"a\\0b\", 5", ODBC::ConnectionNames::GetParameterString(
                                       {Variant(kelvra_wstring()), Variant(withNul), Variant(short(5))}));
    EXPECT_EQ("\"\"", ODBC::ConnectionNames::GetParameterString({Variant(kelvra_wstring(""))}));
}

// ---- Cancelling.

TEST_F(ConnectTest, CancelReachesAConnectInProgressOnce)
{
    // Makes the connect stop inside the test data store until it is cancelled or released, so that
    // a cancel can be sure to meet it halfway.
    m_dsi->HoldConnect();
    SQLRETURN connectResult = SQL_SUCCESS;
    // The connect blocks, so it needs a thread of its own. Its result is written through a
    // reference and may be read only after the join.
    std::thread connector([this, &connectResult]() { connectResult = DriverConnect("DRIVER={Test}"); });
    // Without this wait the cancel could come before the connect, when it reaches nothing. The
    // connect would then stay held and the join would not return.
    m_dsi->WaitUntilConnectIsHeld();
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLCancelHandle());
    // No release is needed here: the cancel itself ends the held connect.
    connector.join();
    EXPECT_EQ(SQL_ERROR, connectResult);
    EXPECT_EQ("HY008", State());
    EXPECT_EQ(1, m_dsi->GetCancelCount());
    EXPECT_FALSE(m_connection->IsConnected());

    // The cancel stays pending until the next call, which clears it once.
    const int clearsBefore = m_dsi->GetClearCancelCount();
    EXPECT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test}"));
    // Exactly one clear is added by the connect, and the attribute call after it adds none.
    EXPECT_EQ(clearsBefore + 1, m_dsi->GetClearCancelCount());
    EXPECT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_CONNECTION_TIMEOUT, 5));
    EXPECT_EQ(clearsBefore + 1, m_dsi->GetClearCancelCount());

    // With nothing running a cancel reaches nothing and leaves the diagnostics alone.
    m_connection->SQLGetInfoW(5000, nullptr, 0, nullptr);
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLCancelHandle());
    EXPECT_EQ(1, m_dsi->GetCancelCount());
    // HY096 comes from the information call before the cancel. Its survival shows that an idle
    // cancel does not reset the records.
    EXPECT_EQ("HY096", State());
}

TEST_F(ConnectTest, AFailedCancelIsReportedBesideTheOperation)
{
    m_dsi->HoldConnect();
    m_dsi->FailNextCancel("GenErr");
    // The connect's result is dropped, as this test judges only the cancel.
    std::thread connector([this]() { DriverConnect("DRIVER={Test}"); });
    m_dsi->WaitUntilConnectIsHeld();
    // The failure belongs to the cancel call and is reported while the connect is still held on
    // the other thread.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLCancelHandle());
    EXPECT_EQ("HY000", State());
    EXPECT_EQ(1, m_dsi->GetCancelCount());
    // The failed cancel did not end the connect, so it must be released before the join, which
    // would otherwise wait for good.
    m_dsi->ReleaseConnect();
    connector.join();
}

// ---- Transactions.

TEST_F(TransactionTest, CommitsThroughTheDriverAndTellsTheStatementsOnce)
{
    Manual();
    // Called twice on purpose: the second call finds the transaction open and returns true without
    // another "begin" to the data store.
    ASSERT_TRUE(m_connection->BeginTransaction(m_statement));
    ASSERT_TRUE(m_connection->BeginTransaction(m_statement));
    EXPECT_EQ((std::vector<std::string>{"begin"}), m_dsi->GetTransactionCalls());
    // The environment counts open transactions, not calls to begin one.
    EXPECT_EQ(1, m_connection->GetParentEnvironment().GetTransactionCount());
    // A disconnect with a transaction open is refused with 25000 and ends nothing, so the commit
    // below still finds it.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLDisconnect());
    EXPECT_EQ("25000", State());

    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT));
    EXPECT_EQ((std::vector<std::string>{"begin", "commit"}), m_dsi->GetTransactionCalls());
    EXPECT_EQ(1, m_statement->GetEndTransactionCount());
    EXPECT_EQ(SQL_COMMIT, m_statement->GetLastCompletionType());
    EXPECT_EQ(0, m_connection->GetParentEnvironment().GetTransactionCount());
    // Nothing left to end: no driver call, but the completion type still counts.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK));
    EXPECT_EQ(SQL_ERROR, m_connection->SQLEndTran(SQL_HANDLE_DBC, 2));
    EXPECT_EQ("HY012", State());
    // Still "begin" and "commit" only: neither the rollback with nothing open nor the invalid type
    // 2 reached the data store.
    EXPECT_EQ(2u, m_dsi->GetTransactionCalls().size());
}

TEST_F(TransactionTest, AFailedCommitIsReportedAndLeavesTheTransactionOpen)
{
    Manual();
    ASSERT_TRUE(m_connection->BeginTransaction(m_statement));
    // Applies to the next end only, which is why the rollback further down succeeds.
    m_dsi->FailNextTransactionEnd("GenErr");
    EXPECT_EQ(SQL_ERROR, m_connection->SQLEndTran(SQL_HANDLE_DBC, SQL_COMMIT));
    EXPECT_EQ("HY000", State());
    EXPECT_TRUE(m_connection->IsTransactionInProgress());
    // Statements are told of an end only when it succeeds; after the failed commit the count is
    // still 0.
    EXPECT_EQ(0, m_statement->GetEndTransactionCount());
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLEndTran(SQL_HANDLE_DBC, SQL_ROLLBACK));
    EXPECT_EQ(SQL_ROLLBACK, m_statement->GetLastCompletionType());
}

TEST_F(TransactionTest, TheEnvironmentEndsEveryConnectionsTransaction)
{
    Manual();
    // A second connection in the same environment, so that one SQLEndTran on the environment has
    // two transactions to end.
    void* otherHandle = m_test.AllocConnection(m_environmentHandle);
    ODBC::Connection* other = ODBCTestDriver::Conn(otherHandle);
    // Reaches the test hooks behind the second connection, as m_dsi does for the first.
    auto* otherDsi = dynamic_cast<Testing::TestConnection*>(other->GetDSIConnection());
    otherDsi->SetTransactionsCapable(true);
    const std::vector<unsigned char> in = Wide("DRIVER={Test}");
    ASSERT_EQ(SQL_SUCCESS, other->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, nullptr, 0));
    // SQL_AUTOCOMMIT_OFF is a literal zero and so converts to the pointer parameter without a
    // cast, which a run-time integer would need.
    ASSERT_EQ(SQL_SUCCESS, other->SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF, 0));
    // A transaction can be begun without naming a statement. Two may be open at once here, as
    // neither connection sets DSI_CONN_MULTIPLE_ACTIVE_TXN to "N".
    ASSERT_TRUE(m_connection->BeginTransaction(nullptr));
    ASSERT_TRUE(other->BeginTransaction(nullptr));

    // The first fails; the second is still committed, and the environment says so.
    m_dsi->FailNextTransactionEnd("GenErr");
    ODBC::Environment& environment = m_connection->GetParentEnvironment();
    // One failure makes the whole call fail, but does not stop the loop over the connections. The
    // environment reports 25S01, and the cause, HY000, stays on the connection that failed.
    EXPECT_EQ(SQL_ERROR, environment.SQLEndTran(SQL_COMMIT));
    EXPECT_EQ("25S01", ODBCTestDriver::FirstState(environment.GetDiagManager()));
    EXPECT_EQ("HY000", State());
    EXPECT_EQ((std::vector<std::string>{"begin", "commit"}), otherDsi->GetTransactionCalls());
    EXPECT_FALSE(other->IsTransactionInProgress());
    EXPECT_TRUE(m_connection->IsTransactionInProgress());

    // Only the first connection still has a transaction, and this rollback ends it. The commit
    // after it finds nothing open and succeeds as well.
    EXPECT_EQ(SQL_SUCCESS, environment.SQLEndTran(SQL_ROLLBACK));
    EXPECT_FALSE(m_connection->IsTransactionInProgress());
    EXPECT_EQ(SQL_SUCCESS, environment.SQLEndTran(SQL_COMMIT));
}

TEST_F(TransactionTest, AutocommitOffWithoutTransactionsKeepsAutocommit)
{
    // Before connecting it is refused, and applied after a connect that offers transactions.
    EXPECT_EQ(SQL_ERROR, SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
    EXPECT_EQ("HYC00", State());
    m_dsi->SetTransactionsCapable(true);
    ASSERT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test}"));
    // The value refused before connecting was remembered all the same: it takes effect without
    // being set again.
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_OFF), GetUIntAttr(SQL_ATTR_AUTOCOMMIT));
    EXPECT_FALSE(m_connection->IsAutocommitEnabled());
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect());

    // Connected without transactions: a read-only source succeeds plainly,
    // another with 01S02; either way autocommit stays on.
    m_dsi->SetTransactionsCapable(false);
    // Puts the remembered value back to on while disconnected; otherwise the next connect would
    // start from the earlier OFF.
    ASSERT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_ON));
    ASSERT_EQ(SQL_SUCCESS, DriverConnect("DRIVER={Test}"));
    EXPECT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
    // No record at all is what separates this plain success from the 01S02 case below.
    EXPECT_EQ(0, m_connection->GetDiagManager().GetNumberOfRecords());
    // "N" marks the source as not read-only, so that staying in autocommit is now a changed value
    // and has to be reported.
    m_dsi->SetProperty(DSI::DSI_CONN_DATA_SOURCE_READ_ONLY, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("N")));
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SetAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF));
    EXPECT_EQ("01S02", State());
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_ON), GetUIntAttr(SQL_ATTR_AUTOCOMMIT));
    EXPECT_TRUE(m_connection->IsAutocommitEnabled());
}

TEST_F(TransactionTest, BeginsAfterTheDriverEndedATransactionOnItsOwn)
{
    Manual();
    // The way a data store reports transactions that it starts or ends itself, without a call to
    // SQLEndTran.
    DSI::ITransactionStateListener* listener = m_dsi->GetTransactionListener();
    ASSERT_NE(nullptr, listener);
    listener->NotifyBegin();
    listener->NotifyCommit(true);
    EXPECT_FALSE(m_connection->IsTransactionInProgress());
    // The statements hear of the commit first; the new transaction then opens.
    EXPECT_TRUE(m_connection->BeginTransaction(m_statement));
    EXPECT_EQ(1, m_statement->GetEndTransactionCount());
    EXPECT_TRUE(m_connection->IsTransactionInProgress());
    // The transaction begun above is still open, so a report of another begin on the same
    // connection is refused with an exception.
    EXPECT_THROW(listener->NotifyBegin(), ErrorException);

    // A second transaction in the environment needs SQL_MULTIPLE_ACTIVE_TXN "Y".
    void* otherHandle = m_test.AllocConnection(m_environmentHandle);
    ODBC::Connection* other = ODBCTestDriver::Conn(otherHandle);
    auto* otherDsi = dynamic_cast<Testing::TestConnection*>(other->GetDSIConnection());
    otherDsi->SetTransactionsCapable(true);
    otherDsi->SetProperty(DSI::DSI_CONN_MULTIPLE_ACTIVE_TXN,
                          AttributeData::MakeNewWStringAttributeData(kelvra_wstring("N")));
    const std::vector<unsigned char> in = Wide("DRIVER={Test}");
    ASSERT_EQ(SQL_SUCCESS, other->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, nullptr, 0));
    ASSERT_EQ(SQL_SUCCESS, other->SQLSetConnectAttr(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF, 0));
    // The first connection's transaction is still open, and "N" allows only one in the
    // environment. The refusal comes before the data store is asked, so its list of calls stays
    // empty.
    EXPECT_FALSE(other->BeginTransaction(nullptr));
    EXPECT_EQ("HY000", ODBCTestDriver::FirstState(other->GetDiagManager()));
    EXPECT_EQ(std::vector<std::string>(), otherDsi->GetTransactionCalls());
}

// ---- Attributes.

struct AttributeCase
{
    // Also the name of the gtest case, so it must be unique and made of letters and digits.
    const char* name;
    SQLINTEGER attribute;
    // As wide as a pointer, because SQLSetConnectAttr passes integer values in its pointer
    // argument.
    uintptr_t value;
    SQLRETURN result;
    const char* sqlState;
    SQLRETURN readResult;
    // Checked after refused and substituted values too, which shows what was kept. Each row whose
    // read should fail has 0xDEAD here.
    SQLUINTEGER readBack;
};

void PrintTo(const AttributeCase& c, std::ostream* out)
{
    *out << c.name;
}

class AttributeTest : public ConnectionFixture, public ::testing::WithParamInterface<AttributeCase>
{
};

// Covers values that are stored, refused, substituted or cannot be read. A refused value must
// leave the old one: METADATA_ID refuses 2 and still reads 0. A substituted one reads as the
// replacement: a login timeout of 5 returns 01S02 and reads 30.
const AttributeCase ATTRIBUTE_CASES[] = {
    {"MetadataIdAcceptsOne", SQL_ATTR_METADATA_ID, 1, SQL_SUCCESS, "", SQL_SUCCESS, 1},
    {"MetadataIdRefusesTwo", SQL_ATTR_METADATA_ID, 2, SQL_ERROR, "HY024", SQL_SUCCESS, 0},
    {"AsyncDbcFunctions", SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, 1, SQL_SUCCESS, "", SQL_SUCCESS, 1},
    {"AutoIpdIsReadOnly", SQL_ATTR_AUTO_IPD, 0, SQL_ERROR, "HY092", SQL_SUCCESS, 1},
    {"ConnectionDeadIsReadOnly", SQL_ATTR_CONNECTION_DEAD, 1, SQL_ERROR, "HY092", SQL_SUCCESS, 0},
    {"ResetConnectionCannotBeRead", SQL_ATTR_RESET_CONNECTION, 2, SQL_ERROR, "HY024", SQL_ERROR, 0xDEAD},
    {"AnsiAppCannotBeRead", SQL_ATTR_ANSI_APP, 1, SQL_SUCCESS, "", SQL_ERROR, 0xDEAD},
    {"AutocommitRefusedValue", SQL_ATTR_AUTOCOMMIT, 5, SQL_ERROR, "HY024", SQL_SUCCESS, 1},
    {"LoginTimeoutSubstituted", SQL_ATTR_LOGIN_TIMEOUT, 5, SQL_SUCCESS_WITH_INFO, "01S02", SQL_SUCCESS, 30},
    {"StatementDefaultKept", SQL_ATTR_QUERY_TIMEOUT, 7, SQL_SUCCESS, "", SQL_SUCCESS, 7},
    {"CursorTypeChanged", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC, SQL_SUCCESS_WITH_INFO, "01S02", SQL_ERROR, 0xDEAD},
    {"DescriptorHandlesRefused", SQL_ATTR_APP_ROW_DESC, 0, SQL_ERROR, "HY092", SQL_ERROR, 0xDEAD},
    {"UnknownAttribute", 12345, 1, SQL_ERROR, "HY092", SQL_ERROR, 0xDEAD},
    {"TranslateOptionDisabled", SQL_ATTR_TRANSLATE_OPTION, 1, SQL_ERROR, "HY092", SQL_SUCCESS, 0},
};

std::string AttributeCaseName(const ::testing::TestParamInfo<AttributeCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Attributes, AttributeTest, ::testing::ValuesIn(ATTRIBUTE_CASES), AttributeCaseName);

TEST_P(AttributeTest, StoresHandsOnOrRefuses)
{
    const AttributeCase& c = GetParam();
    // Set up for every case, though only the login timeout row depends on it: the data store
    // offers 30 in place of the 5 asked for.
    m_dsi->SetSimilarValue(DSI::DSI_CONN_LOGIN_TIMEOUT, AttributeData::MakeNewUInt32AttributeData(30));
    BringTo(4);
    EXPECT_EQ(c.result, SetAttr(c.attribute, c.value));
    // Read before GetUIntAttr makes another call on the connection, which could replace the
    // records.
    EXPECT_EQ(c.sqlState, State());
    // A row skips the read only if it pairs 0xDEAD with SQL_SUCCESS. None does at present, so each
    // case reads its attribute back.
    if (c.readBack != 0xDEAD || c.readResult != SQL_SUCCESS)
    {
        EXPECT_EQ(c.readBack, GetUIntAttr(c.attribute, c.readResult));
    }
}

TEST_F(ConnectionFixture, ResetRestoresTheDefaultsThroughTheDriver)
{
    BringTo(4);
    ASSERT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_METADATA_ID, 1));
    ASSERT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON, SQL_IS_UINTEGER));
    ASSERT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_QUERY_TIMEOUT, 7));
    // Left behind as a driver manager's pool leaves it: nothing reaches it.
    void* statement = AllocStatement();
    // The reset is judged by the difference from this count, so earlier resets do not matter.
    const int resets = m_dsi->m_resetCount;
    // 2 is not SQL_RESET_CONNECTION_YES. It must be refused before anything is freed, and the
    // lookup of the statement below proves that.
    EXPECT_EQ(SQL_ERROR, SetAttr(SQL_ATTR_RESET_CONNECTION, 2));
    EXPECT_EQ("HY024", State());
    EXPECT_NE(nullptr, ODBC::Driver::GetExistingDriver()->MapStatementHandle(statement));

    EXPECT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_RESET_CONNECTION, SQL_RESET_CONNECTION_YES));
    EXPECT_EQ(resets + 1, m_dsi->m_resetCount);
    // An accepted reset frees the statement left behind, so its handle no longer resolves.
    EXPECT_EQ(nullptr, ODBC::Driver::GetExistingDriver()->MapStatementHandle(statement));
    EXPECT_FALSE(m_connection->HasStatements());
    EXPECT_EQ(0u, GetUIntAttr(SQL_ATTR_METADATA_ID));
    EXPECT_EQ(0u, GetUIntAttr(SQL_ATTR_ASYNC_ENABLE));
    // What the connection took from its attributes is back too.
    ODBC::Statement* later = ODBC::Driver::GetExistingDriver()->MapStatementHandle(AllocStatement());
    EXPECT_FALSE(later->IsAsynchronousExecutionEnabled());
    // A statement default returns to being unset, not to a stored zero: there is no value, and the
    // set flag is off too.
    EXPECT_EQ(nullptr, m_connection->GetAttributes()->GetODBCAttribute(SQL_ATTR_QUERY_TIMEOUT));
    EXPECT_FALSE(m_connection->GetAttributes()->IsConnectionAttributeSet(SQL_ATTR_QUERY_TIMEOUT));
}

TEST_F(ConnectionFixture, AStatementDefaultIsWhatTheDataStoreStatementKeeps)
{
    BringTo(4);
    // A length beyond the data store statement's limit: the connection keeps
    // the limit it offers, says so, and its statements start with it.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SetAttr(SQL_ATTR_MAX_LENGTH, 0x100000000ull));
    EXPECT_EQ("01S02", State());
    // The value asked for, 0x100000000, is one more than the largest 32-bit number, and 0xFFFFFFFF
    // is kept in its place.
    EXPECT_EQ(0xFFFFFFFFull, GetUIntAttr(SQL_ATTR_MAX_LENGTH));
    EXPECT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_RETRIEVE_DATA, SQL_RD_OFF));
    // The refused 2 must not disturb the SQL_RD_OFF set just before; the loop below still reads 0
    // for it.
    EXPECT_EQ(SQL_ERROR, SetAttr(SQL_ATTR_RETRIEVE_DATA, 2));
    EXPECT_EQ("HY024", State());
    // Allocated after both attributes are set, since the test is about what a new statement starts
    // with.
    ODBC::Statement* statement = ODBC::Driver::GetExistingDriver()->MapStatementHandle(AllocStatement());
    for (const std::pair<SQLINTEGER, SQLULEN>& kept :
         {std::make_pair(SQL_ATTR_MAX_LENGTH, SQLULEN{0xFFFFFFFF}), std::make_pair(SQL_ATTR_RETRIEVE_DATA, SQLULEN{0})})
    {
        // Neither expected value is 12345, so an output left unwritten cannot pass.
        SQLULEN value = 12345;
        EXPECT_EQ(SQL_SUCCESS, statement->SQLGetStmtAttrW(kept.first, &value, 0, nullptr));
        EXPECT_EQ(kept.second, value) << kept.first;
    }
}

TEST_F(ConnectionFixture, RefusesAttributesWhileStatementsNeedData)
{
    BringTo(4);
    // Stands in for a statement waiting for parameter data: the connection is told directly and
    // nothing is executed. The call must be paired with the exit below.
    m_connection->OnChildStatementEnteringNeedData();
    EXPECT_EQ(SQL_ERROR, SetAttr(SQL_ATTR_CONNECTION_TIMEOUT, 9));
    EXPECT_EQ("HY010", State());
    m_connection->OnChildStatementExitingNeedData();
    // The same call goes through as soon as the one waiting statement is done.
    EXPECT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_CONNECTION_TIMEOUT, 9));
    EXPECT_EQ(9u, GetUIntAttr(SQL_ATTR_CONNECTION_TIMEOUT));
}

TEST_F(ConnectionFixture, SwitchesAsynchronousExecutionForEveryStatement)
{
    BringTo(5);
    ODBC::Statement* existing = ODBC::Driver::GetExistingDriver()->MapStatementHandle(m_statementHandle);
    EXPECT_FALSE(existing->IsAsynchronousExecutionEnabled());
    EXPECT_EQ(SQL_SUCCESS, SetAttr(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON, SQL_IS_UINTEGER));
    // The switch reaches statements that already exist, and the one allocated below takes the
    // setting over at its creation.
    EXPECT_TRUE(existing->IsAsynchronousExecutionEnabled());
    ODBC::Statement* later = ODBC::Driver::GetExistingDriver()->MapStatementHandle(AllocStatement());
    EXPECT_TRUE(later->IsAsynchronousExecutionEnabled());
    EXPECT_EQ(SQL_ERROR, SetAttr(SQL_ATTR_ASYNC_ENABLE, 2, SQL_IS_UINTEGER));
    EXPECT_EQ("HY024", State());
}

// ---- Statements and handles.

// A disconnect or a reset closes the handles of the statements before it
// frees them; when it is refused they take calls again at once, and when it
// goes through they are gone. (Whether a call inside is waited for: the
// end-to-end runs through the managers.)
struct RefusalCase
{
    const char* name;
    // The connection state to start from; 6 also means that the test has to roll back before
    // trying again.
    int state;
    // Tells the connection that a statement runs asynchronously, without running anything.
    bool async;
    SQLINTEGER attribute; // 0: SQLDisconnect
    const char* sqlState;
};

class RefusedFreeTest : public ConnectionFixture, public ::testing::WithParamInterface<RefusalCase>
{
};

// An open transaction refuses a disconnect with 25000; a running asynchronous call refuses both
// disconnect and reset with HY010.
const RefusalCase REFUSAL_CASES[] = {
    {"DisconnectInATransaction", 6, false, 0, "25000"},
    {"DisconnectWhileAsynchronous", 5, true, 0, "HY010"},
    {"ResetWhileAsynchronous", 5, true, SQL_ATTR_RESET_CONNECTION, "HY010"},
};

std::string RefusalCaseName(const ::testing::TestParamInfo<RefusalCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Frees, RefusedFreeTest, ::testing::ValuesIn(REFUSAL_CASES), RefusalCaseName);

TEST_P(RefusedFreeTest, ARefusedFreeLeavesTheStatementsOpenToCalls)
{
    const RefusalCase& c = GetParam();
    BringTo(c.state);
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    ODBC::Statement* statement = driver->MapStatementHandle(m_statementHandle);
    if (c.async)
    {
        m_connection->OnChildStatementStartAsync();
    }
    // The operation under test, kept in one place because it runs twice: first refused, then, with
    // the obstacle removed, accepted.
    const auto free = [&]() {
        return c.attribute == 0 ? m_connection->SQLDisconnect()
                                : SetAttr(c.attribute, SQL_RESET_CONNECTION_YES);
    };
    EXPECT_EQ(SQL_ERROR, free());
    EXPECT_EQ(c.sqlState, State());
    // A call that holds another handle would be turned back at a closed one.
    const auto enter = [&](void* handle) {
        // Local to the lambda, so the hold does not outlive the probe. The pointer returned is
        // only compared.
        ODBC::HandleGate::Hold hold;
        return driver->EnterStatement(handle, hold, ODBC::HandleGate::TURN_BACK_WHEN_CLOSED);
    };
    EXPECT_EQ(statement, enter(m_statementHandle));
    ODBC::HandleGate::Hold descriptor;
    EXPECT_EQ(&statement->GetIRD(),
              driver->EnterDescriptor(statement->GetIRD().GetHandle(), descriptor,
                                      ODBC::HandleGate::TURN_BACK_WHEN_CLOSED));
    // Released before the disconnect or reset is tried again, so that the second attempt does not
    // meet a hold left by the test.
    descriptor.Release();
    // And a statement can be allocated again.
    void* another = AllocStatement();
    EXPECT_NE(nullptr, enter(another));

    if (c.async)
    {
        // Undoes OnChildStatementStartAsync, which would otherwise make the second attempt fail
        // too.
        m_connection->OnChildStatementFinishAsync();
    }
    if (c.state == 6)
    {
        m_connection->RollbackAllTransactions(false);
    }
    EXPECT_EQ(SQL_SUCCESS, free()) << State();
    // Both handles are checked, since the statement allocated after the refusal must go as well.
    EXPECT_EQ(nullptr, enter(m_statementHandle));
    EXPECT_EQ(nullptr, enter(another));
}

TEST_F(ConnectionFixture, UnregistersStatementsBeforeTheyGo)
{
    BringTo(5);
    void* second = AllocStatement();
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    ASSERT_NE(nullptr, driver->MapStatementHandle(second));

    // A connected connection cannot be freed.
    ODBC::Environment& environment = m_connection->GetParentEnvironment();
    EXPECT_EQ(SQL_ERROR, environment.SQLFreeHandle(SQL_HANDLE_DBC, m_handle));
    EXPECT_EQ("HY010", ODBCTestDriver::FirstState(environment.GetDiagManager()));

    // Disconnecting deletes the statements; their handles lead nowhere after.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect());
    EXPECT_EQ(nullptr, driver->MapStatementHandle(m_statementHandle));
    EXPECT_EQ(nullptr, driver->MapStatementHandle(second));
    EXPECT_FALSE(m_connection->HasStatements());
    // Freeing a statement that went with the disconnect is an error, because its handle is no
    // longer known.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLFreeHandle(SQL_HANDLE_STMT, second));
}

TEST_F(ConnectionFixture, ExplicitDescriptorsServeStatementsUntilFreed)
{
    BringTo(5);
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    ODBC::Statement* statement = driver->MapStatementHandle(m_statementHandle);
    void* handle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_handle, &handle));
    ODBC::AppDescriptor* descriptor = driver->GetAppDescriptor(handle);
    ASSERT_NE(nullptr, descriptor);
    // Marks a descriptor the application allocated, as opposed to the ones each statement brings
    // along.
    EXPECT_TRUE(descriptor->IsExplicit());
    EXPECT_EQ(descriptor, driver->GetDescriptor(handle));
    // The same lookup also finds a statement's own row descriptor, while an unknown handle gives a
    // null pointer.
    EXPECT_EQ(&statement->GetIRD(), driver->GetDescriptor(statement->GetIRD().GetHandle()));
    EXPECT_EQ(nullptr, driver->GetDescriptor(reinterpret_cast<void*>(0x7777)));

    // One descriptor as both the row and the parameter descriptor.
    ASSERT_EQ(SQL_SUCCESS, statement->SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, handle, 0));
    ASSERT_EQ(SQL_SUCCESS, statement->SQLSetStmtAttrW(SQL_ATTR_APP_PARAM_DESC, handle, 0));
    EXPECT_EQ(descriptor, &statement->GetCurrentARD());
    EXPECT_EQ(descriptor, &statement->GetCurrentAPD());

    // A statement's own descriptor cannot be freed; a foreign handle is no descriptor.
    EXPECT_EQ(SQL_ERROR, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, statement->GetImplicitARD().GetHandle()));
    // HY017 is for a real descriptor that may not be freed; a statement handle passed as a
    // descriptor gives HY000 instead.
    EXPECT_EQ("HY017", State());
    EXPECT_EQ(SQL_ERROR, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, m_statementHandle));
    EXPECT_EQ("HY000", State());

    // Freed: the handle leads nowhere and the statement is back on its own descriptors.
    EXPECT_EQ(SQL_SUCCESS, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, handle));
    EXPECT_EQ(nullptr, driver->GetDescriptor(handle));
    // The freed descriptor served in two roles, so both have to fall back; one left alone would
    // point at a deleted object.
    EXPECT_EQ(&statement->GetImplicitARD(), &statement->GetCurrentARD());
    EXPECT_EQ(&statement->GetImplicitAPD(), &statement->GetCurrentAPD());
    EXPECT_EQ(SQL_ERROR, m_connection->SQLFreeHandle(SQL_HANDLE_DESC, handle));

    // One left in use goes with its connection, after the statements.
    void* kept = nullptr;
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLAllocHandle(SQL_HANDLE_DESC, m_handle, &kept));
    ASSERT_EQ(SQL_SUCCESS, statement->SQLSetStmtAttrW(SQL_ATTR_APP_ROW_DESC, kept, 0));
    ASSERT_EQ(SQL_SUCCESS, m_connection->SQLDisconnect());
    // Fetched while the connection still exists, because the next call frees it. The statement
    // pointer is already dead after the disconnect.
    ODBC::Environment& environment = m_connection->GetParentEnvironment();
    ASSERT_EQ(SQL_SUCCESS, environment.SQLFreeHandle(SQL_HANDLE_DBC, m_handle));
    EXPECT_EQ(nullptr, driver->GetDescriptor(kept));
}

TEST_F(ConnectionFixture, ChecksCursorNames)
{
    BringTo(5);
    ODBC::Driver* driver = ODBC::Driver::GetExistingDriver();
    ODBC::Statement* first = driver->MapStatementHandle(m_statementHandle);
    ODBC::Statement* second = driver->MapStatementHandle(AllocStatement());
    m_connection->SetCursorNameForStatement(kelvra_wstring("cursor"), first);
    // Giving a statement the name it already has is no duplicate.
    m_connection->SetCursorNameForStatement(kelvra_wstring("cursor"), first);
    // Accepted beside "cursor", so names that differ only in case count as different.
    m_connection->SetCursorNameForStatement(kelvra_wstring("CURSOR"), second);
    try
    {
        m_connection->SetCursorNameForStatement(kelvra_wstring("cursor"), second);
        // Reached only if no exception came. FAIL records the failure and returns from the test.
        FAIL() << "a duplicate name was given";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(DIAG_DUPLICATE_CURSOR_NAME, error.GetStateKey());
    }
    // Six characters is now the limit: "sixsix" just fits, and "seven77" with seven is refused.
    m_dsi->SetProperty(DSI::DSI_CONN_MAX_CURSOR_NAME_LEN, AttributeData::MakeNewUInt16AttributeData(6));
    m_connection->SetCursorNameForStatement(kelvra_wstring("sixsix"), second);
    try
    {
        m_connection->SetCursorNameForStatement(kelvra_wstring("seven77"), second);
        FAIL() << "a long name was given";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(DIAG_INVALID_CURSOR_NAME, error.GetStateKey());
    }
    // The refused name must leave the last accepted one in place.
    EXPECT_EQ(kelvra_wstring("sixsix"), second->GetCursorName());
}

// ---- Threads.

// Connections of one environment connect, set attributes, allocate and free
// statements and disconnect on several threads at once, while another thread
// switches asynchronous execution on a shared connection whose statements
// come and go: one lock order holds everywhere.
TEST(ConnectionThreadsTest, ConnectionsWorkOnSeveralThreads)
{
    ODBCTestDriver test;
    void* environment = test.AllocEnvironment();
    void* sharedHandle = test.AllocConnection(environment);
    ODBC::Connection* shared = ODBCTestDriver::Conn(sharedHandle);
    const std::vector<unsigned char> in = Wide("DRIVER={Test}");
    // The shared connection is connected before any thread starts, since two of the threads use it
    // at once.
    ASSERT_EQ(SQL_SUCCESS, shared->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, nullptr, 0));

    std::vector<void*> handles;
    for (int t = 0; t < 4; ++t)
    {
        handles.push_back(test.AllocConnection(environment));
    }
    // Counted here because the threads return nothing; it is atomic as all of them add to it.
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        ODBC::Connection* connection = ODBCTestDriver::Conn(handles[t]);
        // The connection pointer is copied, as it changes with each pass of the loop. The string
        // and the counter are shared by reference and must outlive the threads.
        threads.emplace_back([connection, &in, &failures]() {
            for (int i = 0; i < 20; ++i)
            {
                void* statement = nullptr;
                // The steps stop at the first failure. The disconnect is then skipped, so the next
                // round may fail at its connect too: the count tells that something failed, not
                // how many causes there were.
                const bool ok =
                    connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, nullptr, 0) == SQL_SUCCESS &&
                    connection->SQLSetConnectAttr(SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<void*>(uintptr_t(i)),
                                                  0) == SQL_SUCCESS &&
                    connection->SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &statement) == SQL_SUCCESS &&
                    connection->SQLDisconnect() == SQL_SUCCESS;
                failures += ok ? 0 : 1;
            }
        });
    }
    threads.emplace_back([shared, &failures]() {
        for (int i = 0; i < 40; ++i)
        {
            void* statement = nullptr;
            failures += shared->SQLAllocHandle(SQL_HANDLE_STMT, nullptr, &statement) == SQL_SUCCESS ? 0 : 1;
            failures += shared->SQLFreeHandle(SQL_HANDLE_STMT, statement) == SQL_SUCCESS ? 0 : 1;
        }
    });
    threads.emplace_back([shared, &failures]() {
        for (int i = 0; i < 40; ++i)
        {
            // i % 2 switches between off (0) and on (1) while the thread above allocates and frees
            // statements on the same connection.
            failures += shared->SQLSetConnectAttr(SQL_ATTR_ASYNC_ENABLE, reinterpret_cast<void*>(uintptr_t(i % 2)),
                                                  SQL_IS_UINTEGER) == SQL_SUCCESS
                            ? 0
                            : 1;
            // The result is not counted; the call is there to run alongside the others.
            shared->SQLCancelHandle();
        }
    });
    for (std::thread& thread : threads)
    {
        // All threads must end before the counter is read and the locals they refer to go. Locks
        // taken in conflicting orders would show as a hang here, not as a count.
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
}
