/*
 * Reads diagnostic records back through SQLGetDiagRec, SQLGetDiagField and their wide forms, and
 * checks that reading neither adds nor removes a record. Two tests start from one HY096 record,
 * raised by a failing SQLGetInfo, whose full message and length the fixture keeps as the measure
 * for later cut reads. The non-ASCII test instead posts its own text on the connection's
 * diagnostic manager, and is started by name from the last test.
 */
#include "ExportGroupsFixture.h"

#include <cstring>

using namespace ExportGroupsTest;

namespace
{

class DiagnosticExportsTest : public ExportGroupsFixture
{
protected:
    // One record on the connection: an information type nobody knows.
    void OneRecord()
    {
        char value[16];
        ASSERT_EQ(SQL_ERROR, SQLGetInfo(m_dbc, 5000, value, sizeof value, nullptr));
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // The whole message has to fit here: a cut read would answer SQL_SUCCESS_WITH_INFO and
        // fail, so m_length is the full length.
        ASSERT_EQ(SQL_SUCCESS,
                  SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, state, &native, m_message, sizeof m_message, &length));
        // Longer than five guarantees that the five-byte buffer of the cut test really is too
        // small.
        ASSERT_GT(length, 5);
        m_length = length;
    }

    SQLCHAR m_message[512] = {};
    SQLSMALLINT m_length = 0;
};

} // namespace

TEST_F(DiagnosticExportsTest, ReadsARecordCutWithoutChangingTheRecords)
{
    OneRecord();
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    // Five bytes hold four characters and the terminator, which is why four characters of
    // m_message are compared below.
    SQLCHAR message[5];
    SQLSMALLINT length = 0;
    // The log may already hold warnings, so only the difference counts.
    const int warningsBefore = LogLines("WARN ");
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, state, &native, message, sizeof message, &length));
    EXPECT_STREQ("HY096", reinterpret_cast<char*>(state));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(m_message), 4), reinterpret_cast<char*>(message));
    EXPECT_EQ(m_length, length);
    // The cut is logged, never posted: the handle keeps its one record.
    EXPECT_EQ(warningsBefore + 1, LogLines("WARN "));
    EXPECT_EQ(std::vector<std::string>{"HY096"}, States(SQL_HANDLE_DBC, m_dbc));

    // Without a buffer the length is still the whole message's.
    length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, nullptr, nullptr, nullptr, 0, &length));
    EXPECT_EQ(m_length, length);

    // Record numbers, and lengths refused before the handle is even looked at.
    EXPECT_EQ(SQL_ERROR, SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 0, state, &native, message, sizeof message, &length));
    // Records are numbered from 1: 0 above is an error, while 2 is merely past the only record.
    EXPECT_EQ(SQL_NO_DATA, SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 2, state, &native, message, sizeof message, &length));
    EXPECT_EQ(SQL_ERROR, SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, state, &native, message, -1, &length));
    SQLWCHAR wide[8];
    // 0x7777 is no known handle, so SQL_ERROR instead of SQL_INVALID_HANDLE shows that the length
    // was checked first.
    EXPECT_EQ(SQL_ERROR,
              SQLGetDiagRecW(SQL_HANDLE_DBC, reinterpret_cast<SQLHANDLE>(0x7777), 1, wide, &native, wide, -1, &length));
    EXPECT_EQ(std::vector<std::string>{"HY096"}, States(SQL_HANDLE_DBC, m_dbc));
}

TEST_F(DiagnosticExportsTest, ReadsFieldsTextInBytesAndNumbersAsTheyAre)
{
    OneRecord();
    SQLINTEGER number = 0;
    // The record count belongs to the header, hence record number 0; an integer field has a fixed
    // size, so the length 0 does no harm.
    EXPECT_EQ(SQL_SUCCESS, SQLGetDiagField(SQL_HANDLE_DBC, m_dbc, 0, SQL_DIAG_NUMBER, &number, 0, nullptr));
    EXPECT_EQ(1, number);

    char state[3];
    SQLSMALLINT length = 0;
    // Three bytes take "HY" and the terminator, yet the length reports all five characters of the
    // state.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              SQLGetDiagField(SQL_HANDLE_DBC, m_dbc, 1, SQL_DIAG_SQLSTATE, state, sizeof state, &length));
    EXPECT_STREQ("HY", state);
    EXPECT_EQ(5, length);

    length = 0;
    EXPECT_EQ(SQL_SUCCESS, SQLGetDiagField(SQL_HANDLE_DBC, m_dbc, 1, SQL_DIAG_MESSAGE_TEXT, nullptr, 0, &length));
    EXPECT_EQ(m_length, length);
    EXPECT_EQ(SQL_ERROR, SQLGetDiagField(SQL_HANDLE_DBC, m_dbc, 1, SQL_DIAG_MESSAGE_TEXT, state, -1, &length));
    EXPECT_EQ(std::vector<std::string>{"HY096"}, States(SQL_HANDLE_DBC, m_dbc));
}

TEST_F(DiagnosticExportsTest, AnUnknownHandleIsLoggedByTheWideFormsOnly)
{
    SQLHANDLE junk = reinterpret_cast<SQLHANDLE>(0x7777);
    SQLCHAR state[6];
    SQLWCHAR wideState[6 * 2];
    SQLSMALLINT length = 0;
    const int before = LogLines("Invalid handle.");
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDiagRec(SQL_HANDLE_STMT, junk, 1, state, nullptr, nullptr, 0, &length));
    EXPECT_EQ(SQL_INVALID_HANDLE,
              SQLGetDiagField(SQL_HANDLE_STMT, junk, 1, SQL_DIAG_SQLSTATE, state, sizeof state, &length));
    EXPECT_EQ(before, LogLines("Invalid handle."));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDiagRecW(SQL_HANDLE_STMT, junk, 1, wideState, nullptr, nullptr, 0, &length));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetDiagFieldW(SQL_HANDLE_DESC, junk, 0, SQL_DIAG_NUMBER, state, 0, &length));
    EXPECT_EQ(before + 2, LogLines("Invalid handle."));
}

// Non-ASCII text: the length is the whole 8-bit text's bytes, and a cut keeps
// whole characters, in either width of the driver manager.
TEST_F(DiagnosticExportsTest, DISABLED_CutsNonAsciiMessagesOnWholeCharacters)
{
    // Seven characters, four of them two bytes long in UTF-8: 4 * 2 + 3 gives the 11 bytes
    // expected below, and 7 in the wide call.
    m_connection->GetDiagManager().PostPreformattedError(
        Kelvra::Support::DIAG_GENERAL_ERROR, 7, Kelvra::Support::kelvra_wstring(L"\u00e9t\u00e9 \u00e9t\u00e9"), -1,
        -1);
    SQLCHAR state[6];
    SQLCHAR message[6];
    SQLSMALLINT length = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              SQLGetDiagRec(SQL_HANDLE_DBC, m_dbc, 1, state, nullptr, message, sizeof message, &length));
    EXPECT_EQ(11, length);
    // Of six bytes one goes to the terminator; the other five are filled exactly by 2 + 1 + 2
    // bytes, three whole characters.
    EXPECT_STREQ("\xC3\xA9t\xC3\xA9", reinterpret_cast<char*>(message));
    // Room for four characters of either width (SQLWCHAR is raw memory here).
    SQLWCHAR wideState[6 * 2];
    SQLWCHAR wide[4 * 2];
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SQLGetDiagRecW(SQL_HANDLE_DBC, m_dbc, 1, wideState, nullptr, wide, 4, &length));
    EXPECT_EQ(7, length);
}

TEST(DiagnosticExportsWidths, CutsNonAsciiMessagesInBothWidths)
{
    // GoogleTest skips DISABLED_ tests in a normal run, so this string must follow the test's full
    // name, prefix included.
    ExpectPassesInBothWidths("DiagnosticExportsTest.DISABLED_CutsNonAsciiMessagesOnWholeCharacters");
}
