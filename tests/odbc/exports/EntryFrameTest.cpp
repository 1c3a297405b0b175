/*
 * Checks what surrounds the body of an exported ODBC call: finding the handle, reporting start and
 * end events, and turning whatever escapes the body into SQL_ERROR with one record. Some tests
 * pass their own throwing bodies to RunEntryPoint, others call the real exports with dead, foreign
 * or never issued handles, which must be refused with nothing posted. Events are read with
 * EventRecorder::Take after the calls under test, and a test that drops m_statement puts a new one
 * in its place. A last fixture, logging at trace level, checks the entry and exit lines.
 */
#include "ExportsFixture.h"

#include "odbc/exports/EntryFrame.h"
#include "support/exceptions/ErrorException.h"

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

using namespace Kelvra;
using namespace Kelvra::ODBC;
using namespace ExportsTest;

namespace {

class EntryFrameTest : public ExportsFixture
{
};

// What escapes an entry point's body, and the one record it leaves.
struct EscapeCase
{
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*raise)();
    // Decides how std::bad_alloc is reported: HY001 with OOM_AS_MEM_ALLOC_ERR, or HY000 with the
    // exception's own text with OOM_AS_GENERAL_ERROR.
    EntryFrame::OutOfMemory outOfMemory;
    const char* state;
    // Looked for anywhere in the message, so text around it does not matter.
    const char* messagePart;
};

// The cases differ in where the message comes from: a standard exception gives its what() text, a
// thrown string is the text itself, and an int carries none, so a fixed text stands in. An
// ErrorException keeps its own state, here HY010.
const EscapeCase ESCAPES[] = {
    {"RuntimeError", [] { throw std::runtime_error("the disk is on fire"); }, EntryFrame::OOM_AS_GENERAL_ERROR,
     "HY000", "the disk is on fire"},
    {"ThrownInt", [] { throw 42; }, EntryFrame::OOM_AS_GENERAL_ERROR, "HY000", "Unknown exception."},
    {"ThrownString", [] { throw std::string("plain text"); }, EntryFrame::OOM_AS_GENERAL_ERROR, "HY000",
     "plain text"},
    {"ErrorException",
     [] {
         throw Support::ErrorException(Support::DIAG_FUNC_SQNCE_ERR, Support::ODBC_ERROR,
                                       Support::kelvra_wstring("FuncSeqErr"), -1, -1);
     },
     EntryFrame::OOM_AS_GENERAL_ERROR, "HY010", ""},
    {"OutOfMemoryAsMemAllocErr", [] { throw std::bad_alloc(); }, EntryFrame::OOM_AS_MEM_ALLOC_ERR, "HY001", ""},
    {"OutOfMemoryAsGeneralError", [] { throw std::bad_alloc(); }, EntryFrame::OOM_AS_GENERAL_ERROR, "HY000",
     "bad_alloc"},
};

class EscapeTest : public EntryFrameTest, public ::testing::WithParamInterface<EscapeCase>
{
};

TEST_P(EscapeTest, BecomesOneRecordReplacingEarlierWarnings)
{
    const EscapeCase& escape = GetParam();
    // Leaves a record behind on purpose: finding exactly one record afterwards then proves
    // replacement, not just that one was added.
    Stmt(m_statement)->GetDiagManager().PostWarning(Support::DIAG_STR_RIGHT_TRUNC_WARNING, Support::ODBC_ERROR,
                                                    Support::kelvra_wstring("StrRightTruncWarn"), -1, -1);
    const SQLRETURN result = RunEntryPoint<Statement>("SQLTestCall", 20, m_statement, escape.outOfMemory,
                                                      [&](Statement&) -> SQLRETURN {
                                                          escape.raise();
                                                          // Reached only if nothing was thrown, in which case
                                                          // the SQL_ERROR check below fails.
                                                          return SQL_SUCCESS;
                                                      });
    EXPECT_EQ(SQL_ERROR, result);
    const std::vector<Testing::DiagRecordText> records = Records(SQL_HANDLE_STMT, m_statement);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(escape.state, records[0].sqlState);
    EXPECT_NE(std::string::npos, records[0].message.find(escape.messagePart)) << records[0].message;
}

// The name becomes part of the test's name, so GoogleTest needs it unique within the table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Escapes, EscapeTest, ::testing::ValuesIn(ESCAPES),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST_F(EntryFrameTest, ADirectCallReportsItsStartAndEnd)
{
    SQLHSTMT statement = m_statement;
    // SQL_CLOSE keeps the statement alive, which the lookup of its DSI statement below relies on.
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(statement, SQL_CLOSE));
    const std::vector<Event> events = EventRecorder::Take();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(4, events[0].first);
    // The start event carries the address of the DSI object, while the end event carries the
    // function's identifier.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(Stmt(statement)->GetDSIStatement()), events[0].second);
    EXPECT_EQ(Event(5, SQL_API_SQLFREESTMT), events[1]);
}

// Dropping a statement is reported as a call on its connection.
TEST_F(EntryFrameTest, DroppingAStatementReportsItsConnection)
{
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_DROP));
    const std::vector<Event> events = EventRecorder::Take();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ(Event(3, reinterpret_cast<uintptr_t>(Conn()->GetDSIConnection())), events[0]);
    EXPECT_EQ(Event(5, SQL_API_SQLFREESTMT), events[1]);
    // The drop freed the handle, so the fixture gets a live statement again before teardown.
    m_statement = NewStatement();
}

TEST_F(EntryFrameTest, ABodyFailureStillReportsTheEnd)
{
    const SQLRETURN result = RunEntryPoint<Statement>("SQLTestCall", 20, m_statement,
                                                      EntryFrame::OOM_AS_GENERAL_ERROR, [](Statement&) -> SQLRETURN {
                                                          throw std::logic_error("inside");
                                                      });
    EXPECT_EQ(SQL_ERROR, result);
    // The body's failure came after the start: start and end are both reported.
    EXPECT_EQ(2u, EventRecorder::Take().size());
}

// Every kind of handle: an unregistered value is SQL_INVALID_HANDLE, with no
// record, no event, and the outputs the export promises to clear.
TEST_F(EntryFrameTest, UnregisteredHandlesAreInvalidWithoutRecordsOrEvents)
{
    SQLHANDLE stale = reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(0x7fff1234));
    // Starts as non-null, so the null found after the call proves that the export cleared it.
    SQLHANDLE out = reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(1));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLAllocHandle(SQL_HANDLE_DBC, stale, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLAllocHandle(SQL_HANDLE_STMT, stale, &out));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLAllocHandle(SQL_HANDLE_DESC, stale, &out));
    // An environment has no parent, so even the live environment handle is refused as input.
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLAllocHandle(SQL_HANDLE_ENV, m_environment, &out));
    EXPECT_EQ(nullptr, out);
    for (SQLSMALLINT type : {SQL_HANDLE_ENV, SQL_HANDLE_DBC, SQL_HANDLE_STMT, SQL_HANDLE_DESC})
    {
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeHandle(type, stale)) << type;
    }
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(stale, SQL_CLOSE));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(stale, SQL_DROP));
    // A statement handle is no connection handle, and the reverse.
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(m_connection, SQL_CLOSE));
    // Both handles are live here; only their kind is wrong for the call.
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLAllocHandle(SQL_HANDLE_STMT, m_statement, &out));
    EXPECT_TRUE(EventRecorder::Take().empty());
    EXPECT_TRUE(Records(SQL_HANDLE_DBC, m_connection).empty());
    EXPECT_TRUE(Records(SQL_HANDLE_STMT, m_statement).empty());
}

// The statement calls, the row-by-row loop's quick road among them, refuse
// every value that is no statement the driver handed out and still holds:
// null, values never issued (in and past the slots of small values, a stray
// pointer), a freed statement, and the handles of the other kinds.
TEST_F(EntryFrameTest, StatementCallsRefuseEveryHandleThatIsNoLiveStatement)
{
    SQLHSTMT freed = NewStatement();
    ASSERT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, freed));
    // This handle came from the driver itself and is live, so only its kind can get it refused as
    // a statement.
    SQLHDESC rowDescriptor = nullptr;
    ASSERT_EQ(SQL_SUCCESS, SQLGetStmtAttr(m_statement, SQL_ATTR_APP_ROW_DESC, &rowDescriptor, 0, nullptr));
    int local = 0;
    // 65535 and 65536 lie on either side of the 16-bit limit, so both ways a value can be looked
    // up are tried with a handle nobody issued.
    const std::pair<const char*, SQLHANDLE> cases[] = {
        {"null", nullptr},
        {"never issued", reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(60000))},
        {"last small value", reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(65535))},
        {"first large value", reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(65536))},
        {"far value", reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(0x7fff1234))},
        {"stray pointer", &local},
        {"freed statement", freed},
        {"connection", m_connection},
        {"environment", m_environment},
        {"row descriptor", rowDescriptor},
    };
    for (const auto& handle : cases)
    {
        // The output buffers are all valid, which leaves the handle as the only ground for
        // refusal.
        SQLINTEGER value = 0;
        SQLLEN indicator = 0;
        SQLSMALLINT count = 0;
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLFetch(handle.second)) << handle.first;
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetData(handle.second, 1, SQL_C_SLONG, &value, 0, &indicator))
            << handle.first;
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLFetchScroll(handle.second, SQL_FETCH_NEXT, 0)) << handle.first;
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLNumResultCols(handle.second, &count)) << handle.first;
        EXPECT_EQ(SQL_INVALID_HANDLE, SQLFreeStmt(handle.second, SQL_CLOSE)) << handle.first;
    }
    // The live statement still answers.
    EXPECT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_CLOSE));
    // The connection was itself passed as a statement above, so this and the next check show that
    // a refusal posts nothing on a live handle either.
    EXPECT_TRUE(Records(SQL_HANDLE_STMT, m_statement).empty());
    EXPECT_TRUE(Records(SQL_HANDLE_DBC, m_connection).empty());
}

TEST_F(EntryFrameTest, UnknownHandleKindsAreErrorsWithNothingPosted)
{
    SQLHANDLE out = reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(1));
    // ODBC numbers its handle kinds from 1 to 4, so 5 here and 0 below lie just outside. The
    // connection is live, so the kind alone causes the failure, answered with SQL_ERROR and not
    // SQL_INVALID_HANDLE.
    EXPECT_EQ(SQL_ERROR, SQLAllocHandle(5, m_connection, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(SQL_ERROR, SQLFreeHandle(0, m_connection));
    EXPECT_EQ(SQL_ERROR, SQLFreeHandle(5, m_connection));
    EXPECT_TRUE(Records(SQL_HANDLE_DBC, m_connection).empty());
    EXPECT_TRUE(EventRecorder::Take().empty());
}

class TracedEntryTest : public ExportsFixture
{
protected:
    // The level goes in through the base constructor, so it is already chosen when SetUp runs.
    TracedEntryTest() : ExportsFixture(Support::LOG_TRACE) {}
};

// Entry and exit lines are written at trace level only.
TEST_F(TracedEntryTest, EntryAndExitLinesFollowTheLogLevel)
{
    Testing::RecordingLogger* log = m_test.Logger();
    ASSERT_NE(nullptr, log);
    // Counts lines holding both the function's name and the given part, so lines of other calls
    // are left out. The mutex is held for the whole scan because m_lines must not grow under the
    // loop.
    auto countLines = [log](const std::string& part) {
        std::lock_guard<std::mutex> lock(log->m_linesMutex);
        size_t count = 0;
        for (const std::string& line : log->m_lines)
        {
            if (line.find("SQLFreeStmt") != std::string::npos && line.find(part) != std::string::npos)
            {
                ++count;
            }
        }
        return count;
    };
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_CLOSE));
    EXPECT_EQ(1u, countLines("----- exit -----"));
    // Changed on the live logger, so the next call has to respect the new level without a new
    // connection.
    log->SetLogLevel(Support::LOG_DEBUG);
    ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_statement, SQL_CLOSE));
    // Still one: the second call succeeded but added no exit line at debug level.
    EXPECT_EQ(1u, countLines("----- exit -----"));
}

} // namespace
