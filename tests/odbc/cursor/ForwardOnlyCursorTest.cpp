/*
 * Exercises the forward-only cursor against scripted results: fetching row sets into bound
 * buffers, reading single cells in pieces, and reporting errors by SQLSTATE. The fixture owns a
 * connection, a statement, an application descriptor and, once a test calls Open, a result and the
 * cursor over it. Tests bind buffers on the descriptor, fetch, then look at buffers, statuses and
 * diagnostic records; conditions the cursor raises as exceptions are turned into strings for
 * comparison. A parameterized fixture repeats the wide text test for two encodings, which it
 * selects through a static setting that is put back afterwards.
 */
#include "dsi/core/IConnection.h"
#include "dsi/properties/DSIStmtPropertyKey.h"
#include "odbc/connection/Connection.h"
#include "odbc/cursor/ForwardOnlyCursor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "odbc/diagnostics/NoDataException.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/dsi/ScriptedColumns.h"
#include "testlib/dsi/ScriptedResult.h"
#include "testlib/dsi/TestStatement.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvra;
using Kelvra::Testing::ScriptedCell;
using Kelvra::Testing::ScriptedColumn;
using Support::kelvra_wstring;

namespace {

using Row = std::vector<ScriptedCell>;

// Holds a native integer, whereas the bulk tests supply their integers as strings.
ScriptedCell Int(int32_t value)
{
    return ScriptedCell::Native(value);
}

ScriptedCell Text(const std::string& text)
{
    return ScriptedCell::Text(text);
}

// SetUp leaves m_result and m_cursor empty, so a test has to call Open before Fetch or GetData.
// Binding works on the descriptor and can come before or after Open.
class CursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_environment = m_test.AllocEnvironment();
        m_handle = m_test.AllocConnection(m_environment);
        m_connection = Testing::ODBCTestDriver::Conn(m_handle);
        m_statement.reset(new Testing::TestStatement(m_connection->GetDSIConnection()));
        m_ard.reset(new ODBC::ImplicitAppDescriptor(reinterpret_cast<void*>(0x1001),
                                                    m_connection->GetDSIConnection()->GetMessageSource(),
                                                    m_connection->GetLog(), true, *m_connection));
        // Saved for every test, although only the wide tests change it, because the setting is
        // static and would carry over into later tests.
        m_savedEncoding = kelvra_wstring::s_driverManagerEncoding;
    }
    void TearDown() override
    {
        // Taken down in reverse order of dependence: the cursor was given raw pointers to the
        // result and the statement, and all of them were built from the connection, which
        // therefore goes last.
        m_cursor.reset();
        m_result.reset();
        m_ard.reset();
        m_statement.reset();
        m_test.FreeConnection(m_handle);
        kelvra_wstring::s_driverManagerEncoding = m_savedEncoding;
    }

    // A result of an INTEGER and a VARCHAR(20) column (or the given columns).
    void Open(const std::vector<Row>& rows, Testing::ScriptedColumns columns = DefaultColumns(),
              bool restrictedGetData = false)
    {
        // The column set is released into the result, so it cannot be used again. The default
        // argument is evaluated on each call and gives every Open a fresh set.
        m_result.reset(new Testing::ScriptedResult(columns.Release(), rows));
        m_cursor.reset(new ODBC::ForwardOnlyCursor(m_statement.get(), *m_connection->GetDSIConnection(),
                                                   m_result.get(), &Diag(), m_connection->GetLog(), false,
                                                   restrictedGetData));
    }
    static Testing::ScriptedColumns DefaultColumns()
    {
        Testing::ScriptedColumns columns;
        columns.Add(ScriptedColumn(SQL_INTEGER, "id")).Add(ScriptedColumn(SQL_VARCHAR, "name").Length(20));
        return columns;
    }

    void Bind(SQLSMALLINT column, SQLSMALLINT cType, SQLLEN length, void* data, SQLLEN* lengthOrIndicator,
              SQLSMALLINT subType = 0)
    {
        // Length and indicator share one pointer, so a NULL shows up as SQL_NULL_DATA in the
        // length variable; a null pointer binds the column without either. A failed assertion
        // leaves only this helper, and the test goes on.
        ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescRec(column, cType, subType, length, 0, 0, data, lengthOrIndicator,
                                                    lengthOrIndicator));
    }
    int16_t Fetch(uint64_t rows, uint16_t* statuses, uint64_t* fetched)
    {
        // Uses whatever is bound on m_ard at the time of the call. Both statuses and fetched may
        // be null.
        return m_cursor->FetchRowset(SQL_FETCH_NEXT, 0, rows, m_ard.get(), statuses, fetched);
    }
    ODBC::DiagManager& Diag() { return m_connection->GetDiagManager(); }
    std::vector<std::string> States()
    {
        // Keeps the order in which the records are handed out; a test that does not care about it
        // sorts the list.
        std::vector<std::string> states;
        for (const Testing::DiagRecordText& record : Testing::ODBCTestDriver::Records(Diag()))
        {
            states.push_back(record.sqlState);
        }
        return states;
    }
    // The SQLSTATE of what the call raised, "" when it raised nothing.
    template <typename Call>
    static std::string Raised(Call call)
    {
        // Lets one comparison cover three endings: nothing raised, the end of a value's data, and
        // an error with its state. The return value of the call is dropped, so a plain return code
        // such as SQL_NO_DATA also gives "".
        try
        {
            call();
        }
        catch (const ODBC::NoDataException&)
        {
            return "NO_DATA";
        }
        catch (const Support::ErrorException& e)
        {
            // The state is either carried by the exception itself or derived from its key. The
            // characters are copied into the returned string before any temporary state object
            // goes away.
            return (e.HasCustomState() ? e.GetCustomState() : Support::SQLState(e.GetStateKey())).c_str();
        }
        return "";
    }

    // SQLGetData into a fresh buffer of the capacity; the bytes and the length.
    std::pair<std::string, SQLLEN> GetData(uint16_t column, int16_t cType, size_t capacity)
    {
        Support::SqlCData target(*m_connection->GetDSIConnection()->GetSqlCTypeMetadataFactory(), cType);
        // Fixed-size C types ignore the capacity: room for the largest of them.
        std::vector<char> buffer(capacity + 32, '\x7F');
        target.SetBuffer(buffer.data());
        // The target is told the requested capacity and not the larger size really allocated, so
        // text is cut where the test expects it.
        target.GetMetadata()->SetOctetLength(capacity);
        // A preset no test expects, so a call that never wrote the length is noticed.
        SQLLEN length = 12345;
        m_cursor->GetData(column, &target, &length);
        // Returns the full capacity, terminator and filler included, which is why callers compare
        // a prefix or spell out the '\0'. A capacity of 0 gives an empty string.
        return std::make_pair(std::string(buffer.data(), capacity), length);
    }

    Testing::ODBCTestDriver m_test;
    void* m_environment = nullptr;
    void* m_handle = nullptr;
    ODBC::Connection* m_connection = nullptr;
    std::unique_ptr<Testing::TestStatement> m_statement;
    std::unique_ptr<ODBC::ImplicitAppDescriptor> m_ard;
    std::unique_ptr<Testing::ScriptedResult> m_result;
    std::unique_ptr<ODBC::ForwardOnlyCursor> m_cursor;
    Support::EncodingType m_savedEncoding = Support::ENC_UTF_16LE;
};

TEST_F(CursorTest, ColumnWiseRowSetMarksTheMissingRows)
{
    // Three rows for a row set of five: the fetch succeeds, and the two spare slots are marked 3,
    // SQL_ROW_NOROW, where 0 is SQL_ROW_SUCCESS.
    Open({{Int(1), Text("one")}, {Int(2), Text("two")}, {Int(3), ScriptedCell::Null()}});
    int32_t ids[5] = {0};
    SQLLEN idLengths[5] = {0};
    char names[5][8];
    SQLLEN nameLengths[5] = {0};
    Bind(1, SQL_C_SLONG, sizeof(int32_t), ids, idLengths);
    Bind(2, SQL_C_CHAR, 8, names, nameLengths);
    uint16_t statuses[5] = {9, 9, 9, 9, 9};
    uint64_t fetched = 99;
    EXPECT_EQ(SQL_SUCCESS, Fetch(5, statuses, &fetched));
    EXPECT_EQ(3u, fetched);
    EXPECT_EQ((std::vector<uint16_t>{0, 0, 0, 3, 3}), std::vector<uint16_t>(statuses, statuses + 5));
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3}), std::vector<int32_t>(ids, ids + 3));
    EXPECT_STREQ("one", names[0]);
    EXPECT_STREQ("two", names[1]);
    EXPECT_EQ(3, nameLengths[1]);
    EXPECT_EQ(SQL_NULL_DATA, nameLengths[2]);
    // The result is asked for the full five rows, not for the number that turned out to exist.
    EXPECT_EQ(5u, m_result->m_lastRowsetSize);

    // Preset again to prove that the end of data writes 0 and does not leave the caller's old
    // count.
    fetched = 99;
    EXPECT_EQ(SQL_NO_DATA, Fetch(5, statuses, &fetched));
    EXPECT_EQ(0u, fetched);
    EXPECT_EQ("24000", Raised([this]() { m_cursor->GetCurrentRow(); }));
}

// The bind type is the distance in bytes from one row to the next, and each column is bound by its
// address in the first record. Where Record takes 32 bytes, the second id is written 32 bytes
// behind the first.
TEST_F(CursorTest, RowWiseBindingFollowsTheBindType)
{
    struct Record
    {
        int32_t id;
        SQLLEN idLength;
        char name[6];
        SQLLEN nameLength;
    } records[2];
    std::memset(records, 0, sizeof records);
    Open({{Int(7), Text("seven")}, {Int(8), Text("eight")}});
    SQLULEN bindType = sizeof(Record);
    // The descriptor call takes an integer field through its pointer argument, so the size is cast
    // to a pointer, not passed by address. Record 0 is the header, where the bind type lives.
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(0, SQL_DESC_BIND_TYPE, reinterpret_cast<void*>(bindType), 0));
    Bind(1, SQL_C_SLONG, sizeof(int32_t), &records[0].id, &records[0].idLength);
    Bind(2, SQL_C_CHAR, 6, records[0].name, &records[0].nameLength);
    uint64_t fetched = 0;
    EXPECT_EQ(SQL_SUCCESS, Fetch(2, nullptr, &fetched));
    EXPECT_EQ(2u, fetched);
    EXPECT_EQ(7, records[0].id);
    EXPECT_EQ(8, records[1].id);
    EXPECT_STREQ("seven", records[0].name);
    // "eight" and its terminator fill the six bytes exactly, so it arrives whole.
    EXPECT_STREQ("eight", records[1].name);
    EXPECT_EQ(5, records[1].nameLength);
}

TEST_F(CursorTest, MaxRowsEndsTheResultEarly)
{
    std::vector<Row> rows;
    for (int32_t i = 1; i <= 7; ++i)
    {
        rows.push_back({Int(i), Text("r")});
    }
    // Set before Open, so the limit is in place when the cursor is created.
    m_statement->SetProperty(DSI::DSI_STMT_MAX_ROWS, Support::AttributeData::MakeNewUIntNativeAttributeData(5));
    Open(rows);
    int32_t ids[2] = {0};
    Bind(1, SQL_C_SLONG, sizeof(int32_t), ids, nullptr);
    std::vector<uint64_t> counts;
    uint64_t fetched = 99;
    // Seven rows with a limit of five, in sets of two, give 2, 2 and 1, then SQL_NO_DATA. The
    // preset is renewed each time, so the last count has to come from the final call.
    while (Fetch(2, nullptr, &fetched) != SQL_NO_DATA)
    {
        counts.push_back(fetched);
        fetched = 99;
    }
    EXPECT_EQ((std::vector<uint64_t>{2, 2, 1}), counts);
    // Never the previous count again: an application would read rows twice.
    EXPECT_EQ(0u, fetched);
    // Row 5 was the only row of the last set and went into slot 0; the call that found no more
    // data left it there.
    EXPECT_EQ(5, ids[0]);
}

TEST_F(CursorTest, ProblemsStayOnTheirRows)
{
    // Row 1 fits, row 2 has a NULL in a column bound without an indicator (22002), and row 3 has
    // 16 characters for an 8-byte buffer (01004).
    Open({{Int(1), Text("short")}, {ScriptedCell::Null(), Text("x")}, {Int(3), Text("much longer text")}});
    int32_t ids[3] = {0};
    char names[3][8];
    SQLLEN nameLengths[3] = {0};
    Bind(1, SQL_C_SLONG, sizeof(int32_t), ids, nullptr);
    Bind(2, SQL_C_CHAR, 8, names, nameLengths);
    uint16_t statuses[3] = {9, 9, 9};
    // One failed row does not fail the whole fetch: it returns success with information, and the
    // details are in the statuses and records.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Fetch(3, statuses, nullptr));
    EXPECT_EQ((std::vector<uint16_t>{SQL_ROW_SUCCESS, SQL_ROW_ERROR, SQL_ROW_SUCCESS_WITH_INFO}),
              std::vector<uint16_t>(statuses, statuses + 3));
    // The other cells of the failed row are still converted.
    EXPECT_STREQ("x", names[1]);
    EXPECT_STREQ("much lo", names[2]);
    // The length is that of the whole value, not of the seven characters that were stored, so the
    // application can tell how much was cut.
    EXPECT_EQ(16, nameLengths[2]);
    EXPECT_EQ(3, ids[2]);
    std::vector<std::string> states = States();
    // Sorted so that the test does not depend on the order in which rows and columns are
    // converted.
    std::sort(states.begin(), states.end());
    EXPECT_EQ((std::vector<std::string>{"01004", "22002"}), states);
}

TEST_F(CursorTest, RefusesBindingsAndOrientationsItCannotServe)
{
    Open({{Int(1), Text("one")}});
    SQL_DATE_STRUCT date;
    SQLLEN length = 0;
    // Binding an integer column to a date structure is accepted, as Bind asserts; the mismatch
    // comes up at the fetch, where column and buffer type meet.
    Bind(1, SQL_DATETIME, sizeof date, &date, &length, SQL_CODE_DATE);
    EXPECT_EQ("07006", Raised([this]() { Fetch(1, nullptr, nullptr); }));
    EXPECT_EQ("HY106", Raised([this]() { m_cursor->FetchRowset(SQL_FETCH_PRIOR, 0, 1, m_ard.get(), nullptr, nullptr); }));
}

TEST_F(CursorTest, GetDataInPiecesThenNoData)
{
    // The 25 letters need three calls with a 10-byte buffer, each holding nine characters and a
    // terminator: a to i, j to r, then s to y.
    Open({{Int(42), Text("abcdefghijklmnopqrstuvwxy")}});
    ASSERT_EQ(SQL_SUCCESS, Fetch(1, nullptr, nullptr));

    // A zero-length buffer only asks: the value is still whole afterwards.
    EXPECT_EQ(SQL_NO_TOTAL, GetData(2, SQL_C_CHAR, 0).second);
    const auto first = GetData(2, SQL_C_CHAR, 10);
    EXPECT_EQ(std::string("abcdefghi\0", 10), first.first);
    // While more remains behind this piece the length is SQL_NO_TOTAL; the last piece reports its
    // own 7 bytes.
    EXPECT_EQ(SQL_NO_TOTAL, first.second);
    // Changing the C type in the middle of a value is refused, and the refusal consumes nothing:
    // two more calls still end exactly at "stuvwxy".
    EXPECT_EQ("HY000", Raised([this]() { GetData(2, SQL_C_WCHAR, 10); }));
    EXPECT_EQ(SQL_NO_TOTAL, GetData(2, SQL_C_CHAR, 10).second);
    const auto last = GetData(2, SQL_C_CHAR, 10);
    EXPECT_EQ(std::string("stuvwxy\0", 8), last.first.substr(0, 8));
    EXPECT_EQ(7, last.second);
    EXPECT_EQ("NO_DATA", Raised([this]() { GetData(2, SQL_C_CHAR, 10); }));

    // Column 1 is read after column 2, so columns need not be taken in ascending order here. An
    // integer ignores the capacity of 0 and arrives whole, so a second call has nothing left.
    EXPECT_EQ(4, GetData(1, SQL_C_SLONG, 0).second);
    EXPECT_EQ("NO_DATA", Raised([this]() { GetData(1, SQL_C_SLONG, 0); }));
    EXPECT_EQ("07009", Raised([this]() { GetData(3, SQL_C_CHAR, 10); }));

    EXPECT_EQ(SQL_NO_DATA, Fetch(1, nullptr, nullptr));
    // Once the fetch has run off the end there is no current row, and the read fails on the
    // cursor's state, not with the end of the data.
    EXPECT_EQ("24000", Raised([this]() { GetData(1, SQL_C_SLONG, 0); }));
}

// One descriptor read by several cursors: each fetch fills the buffers bound
// now, whichever cursor fetched since and whatever it checked; a cursor
// handed another descriptor reads that one.
TEST_F(CursorTest, EveryCursorOfASharedDescriptorFillsItsBindings)
{
    const std::vector<Row> rows = {{Int(1), Text("one")}, {Int(2), Text("two")}, {Int(3), Text("three")}};
    Open(rows);
    std::vector<std::unique_ptr<Testing::ScriptedResult>> results;
    std::vector<std::unique_ptr<ODBC::ForwardOnlyCursor>> cursors;
    for (int k = 0; k < 2; ++k)
    {
        // Each extra cursor has its own result with the same rows, so their positions are
        // independent while statement and descriptor are shared.
        results.emplace_back(new Testing::ScriptedResult(DefaultColumns().Release(), rows));
        cursors.emplace_back(new ODBC::ForwardOnlyCursor(m_statement.get(), *m_connection->GetDSIConnection(),
                                                         results.back().get(), &Diag(), m_connection->GetLog(), false,
                                                         false));
    }
    ODBC::ForwardOnlyCursor* const all[] = {m_cursor.get(), cursors[0].get(), cursors[1].get()};
    int32_t ids[2] = {0, 0};
    char names[2][8];
    SQLLEN nameLengths[2] = {0, 0};
    // What a fetch of one cursor wrote into each set of buffers ("-": nothing).
    const auto fetch = [&](ODBC::ForwardOnlyCursor& cursor, ODBC::AppDescriptor& ard) {
        for (int set = 0; set < 2; ++set)
        {
            ids[set] = -1;
            std::strcpy(names[set], "-");
        }
        EXPECT_EQ(SQL_SUCCESS, cursor.FetchRowset(SQL_FETCH_NEXT, 0, 1, &ard, nullptr, nullptr));
        return std::to_string(ids[0]) + names[0] + " " + std::to_string(ids[1]) + names[1];
    };
    Bind(1, SQL_C_SLONG, sizeof(int32_t), &ids[0], nullptr);
    Bind(2, SQL_C_CHAR, 8, names[0], &nameLengths[0]);
    EXPECT_EQ("1one -1-", fetch(*all[0], *m_ard));
    EXPECT_EQ("1one -1-", fetch(*all[1], *m_ard));
    // Rebinding after two cursors have fetched is the critical step: anything a cursor kept from
    // the earlier bindings would send row 2 into the first set.
    Bind(1, SQL_C_SLONG, sizeof(int32_t), &ids[1], nullptr);
    Bind(2, SQL_C_CHAR, 8, names[1], &nameLengths[1]);
    EXPECT_EQ("-1- 2two", fetch(*all[1], *m_ard));
    // This cursor has not fetched since the rebinding, while another one already has; it must
    // still notice the change.
    EXPECT_EQ("-1- 2two", fetch(*all[0], *m_ard));

    // The third cursor first reads a descriptor with nothing bound, then the shared one.
    ODBC::ImplicitAppDescriptor other(reinterpret_cast<void*>(0x1002),
                                      m_connection->GetDSIConnection()->GetMessageSource(), m_connection->GetLog(),
                                      true, *m_connection);
    EXPECT_EQ("-1- -1-", fetch(*all[2], other));
    EXPECT_EQ("-1- 2two", fetch(*all[2], *m_ard));
    // A count of 0 removes all bindings. The fetches below still succeed and move on to row 3, the
    // last one, so a further fetch of either cursor would fail the check for SQL_SUCCESS in the
    // lambda.
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(0, SQL_DESC_COUNT, reinterpret_cast<void*>(0), 0));
    EXPECT_EQ("-1- -1-", fetch(*all[0], *m_ard));
    EXPECT_EQ("-1- -1-", fetch(*all[2], *m_ard));
}

// SQL_RD_OFF: the cursor moves, nothing bound is written, SQLGetData reads
// the row; with retrieval on again the next row is written.
TEST_F(CursorTest, RetrievalOffMovesTheCursorAndWritesNothing)
{
    Open({{Int(1), Text("one")}, {Int(2), Text("two")}, {Int(3), Text("three")}});
    // The presets stand for "not written"; -5 is also different from SQL_NULL_DATA, which is -1.
    int32_t ids[2] = {-1, -1};
    SQLLEN idLengths[2] = {-5, -5};
    Bind(1, SQL_C_SLONG, sizeof(int32_t), ids, idLengths);
    const auto retrieve = [this](SQLULEN on) {
        m_statement->SetProperty(DSI::DSI_STMT_RETRIEVE_DATA,
                                 Support::AttributeData::MakeNewUIntNativeAttributeData(on));
    };
    retrieve(SQL_RD_OFF);
    uint16_t statuses[2] = {9, 9};
    uint64_t fetched = 0;
    EXPECT_EQ(SQL_SUCCESS, Fetch(1, statuses, &fetched));
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ(SQL_ROW_SUCCESS, statuses[0]);
    EXPECT_EQ(-1, ids[0]);
    EXPECT_EQ(-5, idLengths[0]);
    // Leaving the bound buffers alone does not discard the row: after a fetch of one row its cells
    // can still be read.
    EXPECT_EQ(std::string("one\0", 4), GetData(2, SQL_C_CHAR, 8).first.substr(0, 4));
    retrieve(SQL_RD_ON);
    EXPECT_EQ(SQL_SUCCESS, Fetch(1, statuses, &fetched));
    EXPECT_EQ(2, ids[0]);
    // A row set: moved past, nothing written.
    retrieve(SQL_RD_OFF);
    ids[0] = -1;
    // Only row 3 is left for a set of two, so the statuses and the count are filled in as usual
    // while the buffers keep their presets.
    EXPECT_EQ(SQL_SUCCESS, Fetch(2, statuses, &fetched));
    EXPECT_EQ(1u, fetched);
    EXPECT_EQ((std::vector<uint16_t>{SQL_ROW_SUCCESS, SQL_ROW_NOROW}), std::vector<uint16_t>(statuses, statuses + 2));
    EXPECT_EQ((std::vector<int32_t>{-1, -1}), std::vector<int32_t>(ids, ids + 2));
    EXPECT_EQ(SQL_NO_DATA, Fetch(1, statuses, &fetched));
}

TEST_F(CursorTest, GetDataAfterARowSetOfSeveralRowsIsRefused)
{
    Open({{Int(1), Text("a")}, {Int(2), Text("b")}});
    // The fetch itself succeeds with nothing bound. What rules out the read is the row set of two,
    // which leaves no single row to take the cell from.
    ASSERT_EQ(SQL_SUCCESS, Fetch(2, nullptr, nullptr));
    EXPECT_EQ("HY109", Raised([this]() { GetData(1, SQL_C_SLONG, 0); }));
}

class CursorWideTest : public CursorTest, public ::testing::WithParamInterface<Support::EncodingType>
{
};

// The lambda supplies the test name suffix, which has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Widths, CursorWideTest, ::testing::Values(Support::ENC_UTF_16LE, Support::ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<Support::EncodingType>& info) {
                             return std::string(info.param == Support::ENC_UTF_16LE ? "Utf16" : "Utf32");
                         });

TEST_P(CursorWideTest, WideTextInPiecesAndBound)
{
    // Set before any binding or fetch, so the whole test runs in one encoding; the base fixture's
    // TearDown puts the old one back.
    kelvra_wstring::s_driverManagerEncoding = GetParam();
    const unsigned width = SqlwcharTest::Width(GetParam());
    const std::u32string text = U"h\u00e9llo w\u00f6rld";
    // The expected bytes are encoded from the text independently of the cursor, while the cells
    // carry the same eleven characters as UTF-8.
    const std::vector<unsigned char> encoded = SqlwcharTest::Encode(text, GetParam());
    const std::string expected(encoded.begin(), encoded.end());
    Testing::ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_WVARCHAR, "w").Length(20));
    Open({{Text("h\xC3\xA9llo w\xC3\xB6rld")}, {Text("h\xC3\xA9llo w\xC3\xB6rld")}}, std::move(columns));

    // Room for four units, one of which the terminator takes, so three characters are stored. The
    // reported length is still that of all eleven: 22 bytes in UTF-16, 44 in UTF-32.
    std::vector<char> bound(4 * width);
    SQLLEN boundLength = 0;
    Bind(1, SQL_C_WCHAR, static_cast<SQLLEN>(bound.size()), bound.data(), &boundLength);
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Fetch(1, nullptr, nullptr));
    EXPECT_EQ(static_cast<SQLLEN>(expected.size()), boundLength);
    EXPECT_EQ(expected.substr(0, 3 * width), std::string(bound.data(), 3 * width));
    EXPECT_EQ((std::vector<std::string>{"01004"}), States());

    // SQLGetData on the same (still bound) column of the next row, four characters a call.
    ASSERT_EQ(SQL_SUCCESS_WITH_INFO, Fetch(1, nullptr, nullptr));
    std::string gathered;
    // Eleven characters come as 4, 4 and 3, so the third call ends the loop; the bound of five
    // stops it if the end is never reported.
    for (int call = 0; call < 5; ++call)
    {
        const auto piece = GetData(1, SQL_C_WCHAR, 5 * width);
        if (piece.second == SQL_NO_TOTAL)
        {
            // An unfinished piece reports no length, so its four characters are taken by size,
            // leaving the terminator out.
            gathered += piece.first.substr(0, 4 * width);
            continue;
        }
        gathered += piece.first.substr(0, static_cast<size_t>(piece.second));
        break;
    }
    // All eleven characters are there, although the fetch had already put the first three into the
    // bound buffer: reading by call starts at the beginning of the value.
    EXPECT_EQ(expected, gathered);
}

} // namespace
