/*
 * Posts errors, warnings and results to a diagnostic manager and reads them back through
 * SQLGetDiagRecW and SQLGetDiagFieldW, checking order, SQLSTATEs, field values, cut text and
 * header counts. The fixture installs an SQLWCHAR width in a process-wide setting, builds the
 * manager over an in-memory message table, and undoes both afterwards, so the order of set-up and
 * tear-down matters. Each parameterised test runs once with UTF-16 and once with UTF-32 text. The
 * reading helpers decode the raw buffers to UTF-8, so the expected values are the same for both
 * widths.
 */
#include "testlib/SqlwcharTestUtil.h"

#include "dsi/ExecutedSQLInfo.h"
#include "dsi/results/IResult.h"
#include "odbc/diagnostics/DataWarningOrError.h"
#include "odbc/diagnostics/DiagManager.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "testlib/FakeMessageSource.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Kelvra;
using namespace Kelvra::Support;
using Kelvra::ODBC::DataWarningOrError;
using Kelvra::ODBC::DiagManager;
using Kelvra::Testing::FakeMessageSource;

namespace {

// A result with a fixed kind, count and statement.
class FixedResult : public DSI::IResult
{
public:
    // The kind is a plain int so that a test can pass a value such as 7 that the manager has to
    // treat as a driver fault.
    FixedResult(int kind, bool hasCount, uint64_t count) : m_kind(kind), m_hasCount(hasCount), m_count(count) {}

    uint64_t BulkFetch(uint64_t, const std::vector<DSI::IBulkProcessor*>&) override { return 0; }
    void CloseCursor() override {}
    void SetDataNeeded(uint16_t, bool) override {}
    bool GetDataNeeded(uint16_t) override { return false; }
    bool RetrieveData(uint16_t, SqlData*, int64_t, int64_t) override { return false; }
    void MarkCell(uint16_t) override {}
    DSI::DSIResultType GetResultType() override { return static_cast<DSI::DSIResultType>(m_kind); }
    bool HasRowCount() override { return m_hasCount; }
    uint64_t GetRowCount() override { return m_count; }
    // The count is written even when the answer is false, so a caller has to go by the return
    // value and not by the number.
    bool GetRowCount(uint64_t& count) override
    {
        count = m_count;
        return m_hasCount;
    }
    DSI::IColumns* GetSelectColumns() override { return nullptr; }
    bool IsBulkFetchSupported(const std::set<uint32_t>&) override { return false; }
    void SetCursorType(int32_t) override {}
    void SetFetchRowsetSize(uint64_t) override {}
    bool Move(DSI::DSIDirection, int64_t) override { return false; }
    // This is a reference to a shared constant, so it outlives the result. The header test reads
    // its text and function code back.
    const DSI::ExecutedSQLInfo& GetExecutedSQLInfo() override { return DSI::ExecutedSQLInfo::SELECT_CURSOR; }

private:
    int m_kind;
    bool m_hasCount;
    uint64_t m_count;
};

// A diagnostic manager over a small message table, with SQLWCHAR text of the
// width under test.
class DiagManagerTest : public ::testing::TestWithParam<EncodingType>
{
protected:
    // The width is installed before the platform and the manager are created, so that both come up
    // under the encoding being tested.
    void SetUp() override
    {
        m_savedEncoding = kelvra_wstring::s_driverManagerEncoding;
        kelvra_wstring::s_driverManagerEncoding = GetParam();
        Platform::InitializePlatform(false);
        m_source = new FakeMessageSource();
        // The last argument is the native error code that a record reports for this key: 10120 for
        // FuncSeqErr, for instance, is what SQL_DIAG_NATIVE returns.
        m_source->Add(ODBC_ERROR, "StrRightTruncWarn", "String data, right truncated.", 10500);
        m_source->Add(ODBC_ERROR, "FuncSeqErr", "Function sequence error.", 10120);
        // %1% is filled from the first message parameter: "no table" gives "General error: no
        // table".
        m_source->Add(ODBC_ERROR, "GenErr1", "General error: %1%", 10123);
        m_source->Add(ODBC_ERROR, "Serial", "Serialization failure.", 10600);
        m_source->Add(ODBC_ERROR, "Changed", "Option value changed.", 10601);
        m_sourceHolder = m_source;
        m_diag.reset(new DiagManager(m_sourceHolder, kelvra_wstring(""), kelvra_wstring("")));
    }
    // Undoes SetUp in reverse: the manager goes while its message source and the platform still
    // exist, and the encoding is put back last so that later tests in the process see the value
    // they started with.
    void TearDown() override
    {
        m_diag.reset();
        m_sourceHolder = nullptr;
        Platform::UninitializePlatform();
        kelvra_wstring::s_driverManagerEncoding = m_savedEncoding;
    }

    // The text has to be terminated, because SQL_NTS makes the converter look for the end itself.
    // It works only between SetUp and TearDown, as it goes through the current platform.
    std::string Decode(const unsigned char* text)
    {
        kelvra_wstring out;
        Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(text, SQL_NTS, false, out);
        return out.GetAsAnsiString(ENC_UTF_8);
    }

    std::string StateOf(int16_t record)
    {
        // Five characters and a terminator take 24 bytes at the wider width, so 32 are enough. The
        // null message buffer does not count as truncation, hence the plain SQL_SUCCESS.
        unsigned char state[32] = {};
        EXPECT_EQ(SQL_SUCCESS, m_diag->SQLGetDiagRecW(record, state, nullptr, nullptr, 0, nullptr));
        return Decode(state);
    }

    // Records are numbered from 1, and the vector keeps their reporting order, so comparing it
    // checks the ranking and the number of records at once.
    std::vector<std::string> States()
    {
        std::vector<std::string> states;
        for (int16_t i = 1; i <= m_diag->GetNumberOfRecords(); ++i)
        {
            states.push_back(StateOf(i));
        }
        return states;
    }

    // T has to be the type that the field writes: SQLLEN for row numbers and row counts,
    // SQLINTEGER for the column, the native code and the record count. The call gets no usable
    // buffer length, so a narrower T would be written past its end.
    template <typename T>
    T ReadNumber(int16_t record, int16_t identifier)
    {
        T value = 0;
        EXPECT_EQ(SQL_SUCCESS, m_diag->SQLGetDiagFieldW(record, identifier, &value, 0, nullptr));
        return value;
    }

    std::string ReadText(int16_t record, int16_t identifier)
    {
        // This holds 64 characters at the wider width, terminator included. A longer text would
        // come back as SQL_SUCCESS_WITH_INFO and fail the check below.
        unsigned char text[256] = {};
        EXPECT_EQ(SQL_SUCCESS, m_diag->SQLGetDiagFieldW(record, identifier, text, sizeof(text), nullptr));
        return Decode(text);
    }

    // The encoding is a static shared by the whole process, so the value found at the start has to
    // be kept for TearDown.
    EncodingType m_savedEncoding = ENC_UTF_16LE;
    // Used only to fill the table; the fixture never deletes it, since m_sourceHolder has charge
    // of the object.
    FakeMessageSource* m_source = nullptr;
    SharedPtr<IMessageSource> m_sourceHolder;
    std::unique_ptr<DiagManager> m_diag;
};

// Gives the tests readable suffixes. Any value other than UTF-16LE is named Utf32, so adding a
// third encoding to the list would produce a duplicate name, which googletest rejects.
std::string WidthName(const ::testing::TestParamInfo<EncodingType>& info)
{
    return info.param == ENC_UTF_16LE ? "Utf16" : "Utf32";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Widths, DiagManagerTest, ::testing::Values(ENC_UTF_16LE, ENC_UTF_32LE), WidthName);

TEST_P(DiagManagerTest, RanksErrorsBeforeNoDataBeforeWarningsAndRowsInOrder)
{
    // Errors: a transaction failure outranks the general error.
    m_diag->PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    m_diag->PostError(DIAG_SERIALIZATION_FAILURE, ODBC_ERROR, kelvra_wstring("Serial"), -1, -1);
    // 40001 was posted second yet comes first. The first record posted reads HY000 although its
    // key is FuncSeqErr: the state comes from the first argument, and the key only picks the text.
    EXPECT_EQ((std::vector<std::string>{"40001", "HY000"}), States());

    // Warnings: 02xxx, then ISO 01004, then ODBC-defined 01S02.
    m_diag->Clear();
    // The three warnings are posted in exactly the reverse of the expected order, so that
    // insertion order cannot make the check pass.
    m_diag->PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR, kelvra_wstring("Changed"), -1, -1);
    m_diag->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, kelvra_wstring("StrRightTruncWarn"), -1, -1);
    // A preformatted warning brings its own text and native code, so no key for it is needed in
    // the message table.
    m_diag->PostPreformattedWarning(SQLState::FromString("02000"), 0, kelvra_wstring("No data."), -1, -1);
    EXPECT_EQ((std::vector<std::string>{"02000", "01004", "01S02"}), States());

    // Records of no row come before records of row 1, whatever their ranks.
    m_diag->Clear();
    m_diag->PostError(DIAG_SERIALIZATION_FAILURE, ODBC_ERROR, kelvra_wstring("Serial"), 1, 1);
    m_diag->PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR, kelvra_wstring("Changed"), -1, -1);
    EXPECT_EQ((std::vector<std::string>{"01S02", "40001"}), States());
    // -1 is the value posted for "no row", and it is handed back unchanged.
    EXPECT_EQ(-1, ReadNumber<SQLLEN>(1, SQL_DIAG_ROW_NUMBER));
    EXPECT_EQ(1, ReadNumber<SQLLEN>(2, SQL_DIAG_ROW_NUMBER));
    EXPECT_EQ(1, ReadNumber<SQLINTEGER>(2, SQL_DIAG_COLUMN_NUMBER));
}

// States posted as a DiagState are translated for an ODBC 2 application, while a state posted as
// an SQLState is left alone.
TEST_P(DiagManagerTest, ReportsTheSqlStateOfTheApplicationsVersion)
{
    struct Case
    {
        DiagState state;
        const char* odbc2;
    };
    // The mapping is not one to one: the general error and the rollback state both end up as
    // S1000.
    const Case cases[] = {{DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND, "S0002"},
                          {DIAG_INVALID_CHAR_VAL_FOR_CAST, "22005"},
                          {DIAG_GENERAL_ERROR, "S1000"},
                          {DIAG_INTEGRITY_CONSTRAINT_VIOLATION_ROLLBACK, "S1000"},
                          {DIAG_FUNC_SQNCE_ERR, "S1010"}};
    m_diag->SetODBCVersion(SQL_OV_ODBC2);
    for (const Case& c : cases)
    {
        // Clear drops the records but not the application's version, or the second and later cases
        // would report 3.x states.
        m_diag->Clear();
        m_diag->PostError(c.state, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
        EXPECT_EQ(c.odbc2, StateOf(1)) << c.odbc2;
    }
    m_diag->Clear();
    m_diag->PostWarning(DIAG_FETCH_BEFORE_FIRST_ROWSET, ODBC_ERROR, kelvra_wstring("Changed"), -1, -1);
    EXPECT_EQ("01000", StateOf(1));
    // The application sees the generic 01000, but the record can still be found by its 3.x state,
    // so code inside the driver need not know the application's version.
    EXPECT_TRUE(m_diag->HasRecordWithODBC3xState(SQLState(DIAG_FETCH_BEFORE_FIRST_ROWSET)));

    // An explicit SQLSTATE is reported as it stands.
    m_diag->Clear();
    m_diag->PostError(SQLState::FromString("HY000"), ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    EXPECT_EQ("HY000", StateOf(1));
    EXPECT_EQ("ISO 9075", ReadText(1, SQL_DIAG_SUBCLASS_ORIGIN));

    m_diag->SetODBCVersion(SQL_OV_ODBC3);
    m_diag->Clear();
    m_diag->PostError(DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    // The state that read S0002 under version 2 now keeps its 3.x form.
    EXPECT_EQ("42S02", StateOf(1));
}

TEST_P(DiagManagerTest, AnswersTheFieldsOfRecordsAndHeader)
{
    // Carries the state, message key, parameters, row 7 and column 2 in one object; posting it has
    // to bring every one of them into the record.
    ErrorException error(DIAG_BASE_TABLE_OR_VIEW_NOT_FOUND, ODBC_ERROR, kelvra_wstring("GenErr1"),
                         std::vector<kelvra_wstring>(1, kelvra_wstring("no table")), 7, 2);
    m_diag->PostError(error);
    m_diag->PostError(DIAG_NO_DSN_OR_DRIVER_SPECIFIED, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);

    EXPECT_EQ(2, ReadNumber<SQLINTEGER>(0, SQL_DIAG_NUMBER));
    // The count belongs to the header, so the record number is ignored, even a negative one.
    EXPECT_EQ(2, ReadNumber<SQLINTEGER>(-5, SQL_DIAG_NUMBER));
    // IM007 (no row) sorts first.
    EXPECT_EQ("IM007", ReadText(1, SQL_DIAG_SQLSTATE));
    EXPECT_EQ("ODBC 3.0", ReadText(1, SQL_DIAG_CLASS_ORIGIN));
    EXPECT_EQ("ODBC 3.0", ReadText(1, SQL_DIAG_SUBCLASS_ORIGIN));
    EXPECT_EQ("General error: no table", ReadText(2, SQL_DIAG_MESSAGE_TEXT));
    // The native code comes from the message table, as the exception did not carry one.
    EXPECT_EQ(10123, ReadNumber<SQLINTEGER>(2, SQL_DIAG_NATIVE));
    // The two origins of one record can differ: class 42 is from the ISO standard, while the
    // subclass S02 is defined by ODBC.
    EXPECT_EQ("ISO 9075", ReadText(2, SQL_DIAG_CLASS_ORIGIN));
    EXPECT_EQ("ODBC 3.0", ReadText(2, SQL_DIAG_SUBCLASS_ORIGIN));
    EXPECT_EQ(7, ReadNumber<SQLLEN>(2, SQL_DIAG_ROW_NUMBER));
    EXPECT_EQ(2, ReadNumber<SQLINTEGER>(2, SQL_DIAG_COLUMN_NUMBER));
    EXPECT_EQ("", ReadText(1, SQL_DIAG_SERVER_NAME));
    EXPECT_EQ("", ReadText(1, SQL_DIAG_CONNECTION_NAME));

    unsigned char buffer[64];
    // Record numbers out of range, unknown identifiers and binary lengths.
    EXPECT_EQ(SQL_ERROR, m_diag->SQLGetDiagFieldW(0, SQL_DIAG_SQLSTATE, buffer, sizeof(buffer), nullptr));
    // With two records, number 3 is past the end and gives SQL_NO_DATA, which lets an application
    // read until the records run out. Number 0 is an error for a record field, since it names the
    // header.
    EXPECT_EQ(SQL_NO_DATA, m_diag->SQLGetDiagFieldW(3, SQL_DIAG_SQLSTATE, buffer, sizeof(buffer), nullptr));
    EXPECT_EQ(SQL_ERROR, m_diag->SQLGetDiagFieldW(1, SQL_DIAG_RETURNCODE, buffer, sizeof(buffer), nullptr));
    EXPECT_EQ(SQL_ERROR, m_diag->SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, buffer, -8, nullptr));
    // SQL_NTS is negative too, and it is no size for an output buffer, so it is refused like the
    // other negative length.
    EXPECT_EQ(SQL_ERROR, m_diag->SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, buffer, SQL_NTS, nullptr));
    EXPECT_EQ(SQL_ERROR, m_diag->SQLGetDiagRecW(0, buffer, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(SQL_NO_DATA, m_diag->SQLGetDiagRecW(3, buffer, nullptr, nullptr, 0, nullptr));
    // Reading changes nothing.
    EXPECT_EQ(2, m_diag->GetNumberOfRecords());
    EXPECT_TRUE(m_diag->HasError());

    m_diag->Clear();
    // After Clear the header still answers, with a count of zero, while record 1 is simply no
    // longer there.
    EXPECT_EQ(0, ReadNumber<SQLINTEGER>(1, SQL_DIAG_NUMBER));
    EXPECT_EQ(SQL_NO_DATA, m_diag->SQLGetDiagRecW(1, buffer, nullptr, nullptr, 0, nullptr));
}

TEST_P(DiagManagerTest, CutsMessagesToTheBufferAndReportsTheWholeLength)
{
    const unsigned width = SqlwcharTest::Width(GetParam());
    m_diag->PostError(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    const std::string whole = "Function sequence error.";

    // SQLGetDiagRec counts characters: 10 of them hold 9 and the terminator.
    unsigned char message[256];
    // The fill pattern makes a write past the permitted length visible: with 10 characters
    // allowed, byte 20 or byte 40 has to keep its 0xEE.
    std::memset(message, 0xEE, sizeof(message));
    int16_t length = 0;
    int32_t native = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, m_diag->SQLGetDiagRecW(1, nullptr, &native, message, 10, &length));
    EXPECT_EQ(whole.substr(0, 9), Decode(message));
    EXPECT_EQ(0xEE, message[10 * width]);
    // The length is that of the whole text, 24 characters without the terminator, and not the 9
    // that fitted, so the caller can size a second attempt.
    EXPECT_EQ(static_cast<int16_t>(whole.size()), length);
    EXPECT_EQ(10120, native);

    // SQLGetDiagField counts bytes; one byte short of the whole text is a cut.
    const int16_t needed = static_cast<int16_t>((whole.size() + 1) * width);
    // The 24 characters and the terminator need 50 or 100 bytes. With 49 or 99 only 24 whole units
    // fit, which leaves 23 characters and the terminator; the odd bytes must not produce half a
    // character.
    std::memset(message, 0xEE, sizeof(message));
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              m_diag->SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, message, needed - 1, &length));
    EXPECT_EQ(whole.substr(0, whole.size() - 1), Decode(message));
    // In bytes this time, 48 or 96, and again without the terminator.
    EXPECT_EQ(static_cast<int16_t>(whole.size() * width), length);
    EXPECT_EQ(SQL_SUCCESS, m_diag->SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, message, needed, &length));
    EXPECT_EQ(whole, Decode(message));

    // A null buffer still reports the length.
    length = 0;
    // Asking with no buffer is a query for the size and not a cut, so it is plain success. The
    // length was zeroed first so that the earlier value cannot pass the check.
    EXPECT_EQ(SQL_SUCCESS, m_diag->SQLGetDiagFieldW(1, SQL_DIAG_MESSAGE_TEXT, nullptr, 0, &length));
    EXPECT_EQ(static_cast<int16_t>(whole.size() * width), length);
}

// Checks that a result's count lands in the right header field, that the other field reads -1, and
// that the header follows the most recent result.
TEST_P(DiagManagerTest, KeepsTheHeaderOfTheLastResult)
{
    struct Case
    {
        int kind;
        bool hasCount;
        uint64_t count;
        SQLLEN rowCount;
        SQLLEN cursorRowCount;
        bool posts;
    };
    // A result set fills the cursor count and a row-count result fills the row count. 2^63 is one
    // more than a 64-bit SQLLEN can hold, so it is reported as the unknown value -1 and does not
    // wrap. The faulty kind has to stay last, because the checks after the loop read the record it
    // leaves behind.
    const Case cases[] = {{DSI::DSI_RESULT_SET, true, 7, -1, 7, false},
                          {DSI::DSI_ROW_COUNT, true, 3, 3, -1, false},
                          {DSI::DSI_ROW_COUNT, false, 0, -1, -1, false},
                          {DSI::DSI_ROW_COUNT, true, 1ULL << 63, -1, -1, false},
                          // A driver fault is reported, never fatal.
                          {7, true, 3, -1, -1, true}};
    for (const Case& c : cases)
    {
        // Without this an error from an earlier case would still be counted by HasError.
        m_diag->Clear();
        FixedResult result(c.kind, c.hasCount, c.count);
        m_diag->OnNewResult(result);
        EXPECT_EQ(c.rowCount, ReadNumber<SQLLEN>(0, SQL_DIAG_ROW_COUNT));
        EXPECT_EQ(c.cursorRowCount, ReadNumber<SQLLEN>(0, SQL_DIAG_CURSOR_ROW_COUNT));
        EXPECT_EQ(c.posts, m_diag->HasError());
    }
    EXPECT_EQ("HY000", StateOf(1));
    // The statement's function code and name are kept even though this result's kind was faulty.
    EXPECT_EQ(SQL_DIAG_SELECT_CURSOR, ReadNumber<SQLINTEGER>(0, SQL_DIAG_DYNAMIC_FUNCTION_CODE));
    EXPECT_EQ("SELECT CURSOR", ReadText(0, SQL_DIAG_DYNAMIC_FUNCTION));
    m_diag->OnNoResult();
    // Having no result gives 0 in both fields, which is distinct from the -1 of an unknown count.
    EXPECT_EQ(0, ReadNumber<SQLLEN>(0, SQL_DIAG_ROW_COUNT));
    EXPECT_EQ(0, ReadNumber<SQLLEN>(0, SQL_DIAG_CURSOR_ROW_COUNT));
}

TEST_P(DiagManagerTest, ReusesRecordsAndSharesTheTruncationText)
{
    // With the truncation text present in the table, building the manager posts nothing and so
    // allocates no record.
    EXPECT_EQ(0u, m_diag->GetAllocatedRecordCount());
    // Each cell is a row and a column. The rows rise, so the records come back in the order of the
    // array and record i matches cells[i - 1].
    const DiagManager::CellCoordinate cells[] = {{1, 2}, {2, 2}, {3, 1}};
    m_diag->PostTruncationWarnings(cells, 3);
    EXPECT_TRUE(m_diag->HasWarning());
    EXPECT_FALSE(m_diag->HasError());
    EXPECT_EQ((std::vector<std::string>{"01004", "01004", "01004"}), States());
    for (int16_t i = 1; i <= 3; ++i)
    {
        EXPECT_EQ("String data, right truncated.", ReadText(i, SQL_DIAG_MESSAGE_TEXT));
        EXPECT_EQ(cells[i - 1].m_row, ReadNumber<SQLLEN>(i, SQL_DIAG_ROW_NUMBER));
        EXPECT_EQ(cells[i - 1].m_column, ReadNumber<SQLINTEGER>(i, SQL_DIAG_COLUMN_NUMBER));
    }
    m_diag->Clear();
    EXPECT_FALSE(m_diag->HasWarning());
    m_diag->PostError(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    m_diag->PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR, kelvra_wstring("Changed"), -1, -1);
    // Clear keeps the record objects for reuse: the two posts after it take from the three already
    // allocated, so the total stays at 3 and does not reach 5.
    EXPECT_EQ(3u, m_diag->GetAllocatedRecordCount());
}

TEST_P(DiagManagerTest, PostsConversionOutcomesAndVersionChecks)
{
    DataWarningOrError warning(ODBC::TCR_STRING_RIGHT_TRUNCATED, kelvra_wstring("StrRightTruncWarn"), 4, 1);
    DataWarningOrError error(ODBC::TCR_NUMERIC_OUT_OF_RANGE, kelvra_wstring("FuncSeqErr"), 5, 1);
    m_diag->PostDataWarningOrError(warning);
    m_diag->PostDataWarningOrError(error);
    EXPECT_TRUE(m_diag->HasWarning());
    EXPECT_TRUE(m_diag->HasError());
    // The outcome itself decides whether it is posted as a warning or an error. The warning comes
    // first because row 4 precedes row 5; rank only counts within a row.
    EXPECT_EQ((std::vector<std::string>{"01004", "22003"}), States());

    // An unknown version throws and leaves the stored one as it was, which is the initial ODBC
    // 3.80 because nothing has set it in this test.
    EXPECT_THROW(m_diag->SetODBCVersion(4), ErrorException);
    EXPECT_EQ(static_cast<uint32_t>(SQL_OV_ODBC3_80), m_diag->GetODBCVersion());
    EXPECT_TRUE(m_diag->IsAtLeastODBCVersion(SQL_OV_ODBC2));
    m_diag->SetODBCVersion(SQL_OV_ODBC3);
    EXPECT_FALSE(m_diag->IsAtLeastODBCVersion(SQL_OV_ODBC3_80));
    EXPECT_TRUE(m_diag->IsAtLeastODBCVersion(SQL_OV_ODBC3));
    EXPECT_FALSE(m_diag->IsAtLeastODBCVersion(4));
}

TEST_P(DiagManagerTest, SaysOnceWhenTheTruncationMessageIsMissing)
{
    FakeMessageSource* empty = new FakeMessageSource();
    SharedPtr<IMessageSource> holder(empty);
    // The constructor already looks for the truncation text, so the warning is there before
    // anything is posted.
    DiagManager diagnostics(holder, kelvra_wstring(""), kelvra_wstring(""));
    EXPECT_TRUE(diagnostics.HasWarning());
    EXPECT_EQ(1, diagnostics.GetNumberOfRecords());
    // A later truncation still gets a record, with the explanatory text.
    diagnostics.Clear();
    diagnostics.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, kelvra_wstring("StrRightTruncWarn"),
                            std::vector<kelvra_wstring>(), -1, -1);
    // One record and not two: the missing text is not reported a second time alongside the
    // truncation itself.
    EXPECT_EQ(1, diagnostics.GetNumberOfRecords());
}
