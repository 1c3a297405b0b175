/*
 * Checks how a query result turns delimited text into rows and typed cells, whether the text
 * arrives inline through AddRows or from queued files that are read in chunks out of a store in
 * memory. The fixture builds the interface, the store and the result; a test then adds text or
 * files, moves the cursor by row or by bulk fetch, and compares what it reads with plain strings.
 * Several tests run the same data down two roads and demand equal cells, nulls and errors. The
 * streaming tests add threads that queue files, report the listing as done or fail the command
 * while the main thread fetches.
 */
#include "zorbel/dsi/ZResult.h"

#include "dsi/results/IColumn.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "testlib/RecordingLogger.h"
#include "testlib/RecordingWarningListener.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/ZErrors.h"
#include "zorbel/rest/HiveInterface.h"
#include "MemoryStore.h"
#include "ResultReading.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <thread>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using ZorbelODBC::ZResult;
using ZorbelTest::MemoryStore;
using ZorbelTest::ReadRows;
using ZorbelTest::ReadRowsInBulk;

namespace {

// Cells are compared as text, with a null written as "NULL", so a string cell that really held
// that word could not be told from a null here.
typedef std::vector<std::vector<std::string> > Rows;

/// An engine interface on the emulator whose results come from a store in
/// memory, read in chunks of the given size.
class ZResultTest : public ::testing::Test
{
protected:
    // A second call replaces the interface and destroys the old store with it. A result made
    // earlier was given a pointer to the old interface, so it has to be gone before this is called
    // again; the tests that loop keep each result inside its own block for that reason.
    void MakeInterface(long long chunkSize)
    {
        zorbel::InterfaceSettings settings;
        settings.endpoint = Kelvra::Testing::ServiceEmulator::Instance().HttpUrl();
        settings.apiToken = m_account.Token();
        // This becomes the length reported for string columns, which the metadata test expects to
        // be 300.
        settings.maxCharLength = 300;
        settings.downloadChunkSize = chunkSize;
        m_interface.reset(new zorbel::HiveInterface(settings, &m_log));
        // The raw pointer is kept so that tests can still add files and look at the ranges read
        // after the interface has taken ownership. It is null until an interface exists, so a test
        // calls MakeInterface or MakeResult before it uses the store.
        m_store = new MemoryStore();
        m_interface->SetStorageClient(std::unique_ptr<ZCloudStorageClient>(m_store));
    }

    /// A prepared result (columns built at once) with columns of the types.
    std::unique_ptr<ZResult> MakeResult(const std::vector<std::string>& types, char delimiter = '\x01')
    {
        // A test that does not care about chunk sizes gets 100 bytes; one that does calls
        // MakeInterface first, and that interface is kept.
        if (!m_interface)
        {
            MakeInterface(100);
        }
        zorbel::ResultSet* store = new zorbel::ResultSet();
        for (size_t i = 0; i < types.size(); ++i)
        {
            store->AddColumn("c" + std::to_string(i), types[i]);
        }
        std::unique_ptr<ZResult> result(new ZResult(store, &m_log, true, m_interface.get(), false));
        result->SetDelimiter(delimiter);
        return result;
    }

    // Members are destroyed in reverse order, so the interface goes before the logger it was
    // given. Moving m_log below m_interface would turn that round.
    Kelvra::Testing::EmulatorAccount m_account;
    Kelvra::Testing::RecordingLogger m_log;
    std::unique_ptr<zorbel::HiveInterface> m_interface;
    MemoryStore* m_store = nullptr; // owned by the interface
};

TEST_F(ZResultTest, ColumnsCarryTheServiceTypes)
{
    std::unique_ptr<ZResult> result = MakeResult({"string", "decimal(12,2)", "timestamp", "boolean", "binary"});
    Kelvra::DSI::IColumns* columns = result->GetSelectColumns();
    ASSERT_EQ(5u, columns->GetColumnCount());
    Kelvra::Support::SqlTypeMetadata* text = columns->GetColumn(0)->GetMetadata();
    EXPECT_EQ(Kelvra::Support::TDW_SQL_VARCHAR, text->GetTDWType());
    EXPECT_EQ(300u, text->GetLengthOrIntervalPrecision());
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("string"), text->GetTypeName());
    Kelvra::Support::SqlTypeMetadata* amount = columns->GetColumn(1)->GetMetadata();
    EXPECT_EQ(12, amount->GetPrecision());
    EXPECT_EQ(2, amount->GetScale());
    // The service's timestamp type names no precision, and the column reports nine fractional
    // digits, which is what the nanosecond cells further down rely on.
    EXPECT_EQ(9, columns->GetColumn(2)->GetMetadata()->GetPrecision());
    EXPECT_EQ(Kelvra::Support::kelvra_wstring("boolean"), columns->GetColumn(3)->GetMetadata()->GetTypeName());
    EXPECT_EQ(Kelvra::Support::TDW_SQL_VARBINARY, columns->GetColumn(4)->GetMetadata()->GetTDWType());
}

struct FilesCase
{
    const char* m_name;
    long long m_chunk;
    // The letter is needed because a hexadecimal escape in a literal takes in every hexadecimal
    // digit that follows: \x01 with a 1 straight after it would be read as one longer escape. Test
    // data therefore cannot contain a capital D of its own.
    std::vector<std::string> m_files; // 'D' stands for the 0x01 delimiter
    Rows m_rows;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown as
// a dump of the object's bytes.
void PrintTo(const FilesCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class ZResultFilesTest : public ZResultTest, public ::testing::WithParamInterface<FilesCase>
{
};

TEST_P(ZResultFilesTest, EveryRowOnceAndWhole)
{
    const FilesCase& c = GetParam();
    MakeInterface(c.m_chunk);
    std::unique_ptr<ZResult> result = MakeResult({"string", "string"});
    ZResultFileQueue files;
    for (size_t i = 0; i < c.m_files.size(); ++i)
    {
        std::string text = c.m_files[i];
        for (char& byte : text)
        {
            byte = byte == 'D' ? '\x01' : byte;
        }
        // Put returns the name and size that the queue takes. The name carries the file's index,
        // f0, f1 and so on, and the range check at the end of the test gets back to the queue
        // entry by cutting off the first letter.
        files.push_back(m_store->Put("f" + std::to_string(i), text));
    }
    result->AddFiles(files);
    // The service client reads the first chunk at execution time.
    result->GetNextChunk();
    EXPECT_EQ(c.m_rows, ReadRows(*result));
    // Asking again after the end has to give the same answer, not start over or raise an error.
    EXPECT_FALSE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ(0u, result->GetQueuedFileCount());
    for (const MemoryStore::Range& range : m_store->Ranges())
    {
        EXPECT_NE(0u, files[std::stoul(range.m_name.substr(1))].second) << "an empty file is never read";
        // A read that starts at or past the file's size would be a wasted request: for a file of 4
        // bytes the last offset allowed is 3.
        EXPECT_LT(range.m_first, files[std::stoul(range.m_name.substr(1))].second) << range.m_name;
    }
}

// Unlike the row test, this one does not call GetNextChunk first, so the bulk fetch has to start
// the reading itself.
TEST_P(ZResultFilesTest, EveryRowOnceAndWholeInBulk)
{
    const FilesCase& c = GetParam();
    MakeInterface(c.m_chunk);
    std::unique_ptr<ZResult> result = MakeResult({"string", "string"});
    ZResultFileQueue files;
    for (size_t i = 0; i < c.m_files.size(); ++i)
    {
        std::string text = c.m_files[i];
        for (char& byte : text)
        {
            byte = byte == 'D' ? '\x01' : byte;
        }
        files.push_back(m_store->Put("f" + std::to_string(i), text));
    }
    result->AddFiles(files);
    std::vector<uint64_t> fetches;
    // The row set of 2 is smaller than some chunks and larger than what others complete, so a
    // fetch may return fewer rows than asked; fetches records the size of each one.
    EXPECT_EQ(c.m_rows, ReadRowsInBulk(*result, 2, &fetches));
    for (uint64_t rows : fetches)
    {
        EXPECT_LE(rows, 2u);
    }
    std::vector<Kelvra::DSI::IBulkProcessor*> none;
    EXPECT_EQ(0u, result->BulkFetch(2, none)) << "after the end, every fetch finds nothing";
    EXPECT_EQ(0u, result->GetQueuedFileCount());
}

// The sizes are picked for their edges. The row with abcdefghij takes 13 bytes, so chunks of 4
// need at least four reads to complete it. In UnterminatedLineAtAChunkEnd the first file ends
// without a line feed, and the end of the file has to end the row, or b's row would run on into
// the c of the next file. A carriage return before the line feed belongs to the line end, not to
// the last cell.
INSTANTIATE_TEST_SUITE_P(
    Chunks, ZResultFilesTest,
    ::testing::Values(
        FilesCase{"OneChunk", 100, {"aD1\nbD2\n"}, {{"a", "1"}, {"b", "2"}}},
        FilesCase{"LineStraddlesTwoChunks", 8, {"aaaD1\nbbbbD2\ncD3\n"}, {{"aaa", "1"}, {"bbbb", "2"}, {"c", "3"}}},
        FilesCase{"EmptyFilesSkipped", 100, {"", "aD1\n", ""}, {{"a", "1"}}},
        FilesCase{"UnterminatedLastLine", 5, {"aD1\nbD2"}, {{"a", "1"}, {"b", "2"}}},
        FilesCase{"UnterminatedLineAtAChunkEnd", 4, {"aD1\nbD2", "cD3\n"}, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        FilesCase{"RowLongerThanAChunk", 4, {"abcdefghijD1\nkD2\n"}, {{"abcdefghij", "1"}, {"k", "2"}}},
        FilesCase{"SeveralFiles", 6, {"aD1\n", "bD2\ncD3\n", "dD4\n"},
                  {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
        FilesCase{"CarriageReturnsAtLineEnds", 100, {"aD1\r\nbD2\r\n"}, {{"a", "1"}, {"b", "2"}}}),
    [](const ::testing::TestParamInfo<FilesCase>& info) { return std::string(info.param.m_name); });

TEST_F(ZResultTest, StoreThatDeliversTooLittleIsAnError)
{
    std::unique_ptr<ZResult> result = MakeResult({"string", "string"});
    std::pair<std::string, long long> file = m_store->Put("short", "a\x01" "1\n");
    // The stored file has 4 bytes: a, the delimiter, 1 and the line feed. A reader that trusted
    // the bytes it got would return one good row and hide the loss, so the missing 36 bytes must
    // raise an error that names the file.
    file.second = 40; // the listing promised more than the store has
    result->AddFiles({file});
    const CaughtError error = CatchError([&] { ReadRows(*result); });
    EXPECT_EQ("ZResultDownloadIncomplete", error.m_key);
    EXPECT_EQ("short", error.Parameter(0));
}

TEST_F(ZResultTest, InlineTextRowsAndCount)
{
    std::unique_ptr<ZResult> result = MakeResult({"string", "int"}, '\t');
    // The last row has no line feed and still counts, which makes two rows. Inline text is all
    // there at once, so the count is known before any row is read.
    std::string text = "a\t1\nb\t2";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    EXPECT_TRUE(result->HasRowCount());
    EXPECT_EQ(2u, result->GetRowCount());
    EXPECT_EQ((Rows{{"a", "1"}, {"b", "2"}}), ReadRows(*result));
    EXPECT_FALSE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));

    // Each line feed ends a row: of one column, an empty line is the empty string.
    std::unique_ptr<ZResult> empties = MakeResult({"string"}, '\t');
    std::string lineFeeds = "\n\n\n";
    empties->AddRows(lineFeeds, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    EXPECT_EQ(3u, empties->GetRowCount());
    EXPECT_EQ((Rows{{""}, {""}, {""}}), ReadRows(*empties));

    std::unique_ptr<ZResult> queued = MakeResult({"string"});
    queued->AddFiles({m_store->Put("q", "x\n")});
    // With files queued and none read, the number of rows cannot be known yet; UINT64_MAX is the
    // value that says so.
    EXPECT_FALSE(queued->HasRowCount());
    EXPECT_EQ(UINT64_MAX, queued->GetRowCount());
}

TEST_F(ZResultTest, FailureRaisesTheCommandsOwnError)
{
    std::unique_ptr<ZResult> plain = MakeResult({"string"});
    // A failure without an error object falls back to the general key; the second half of the test
    // passes an error and expects its key, state and parameter back.
    plain->SetFailed();
    EXPECT_EQ("QueryFailedOrCancelled", CatchError([&] { plain->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0); }).m_key);

    std::unique_ptr<ZResult> cancelled = MakeResult({"string"});
    try
    {
        zorbel::ZErrors::RaiseCancelled(Kelvra::Support::DIAG_OPERATION_CANCELED, "ZExecuteOperationCancelled",
                                        {"42"});
    }
    catch (const Kelvra::Support::ErrorException& error)
    {
        // The exception object ends with this handler while the failure is raised after it, so the
        // result must keep what it needs of the error and not the pointer.
        cancelled->SetFailed(&error);
    }
    const CaughtError raised = CatchError([&] { cancelled->GetNextChunk(); });
    EXPECT_EQ("ZExecuteOperationCancelled", raised.m_key);
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED, raised.m_state);
    EXPECT_EQ("42", raised.Parameter(0));
}

TEST_F(ZResultTest, TruncatedInlineResultIsAWarning)
{
    Kelvra::Testing::RecordingWarningListener listener;
    std::unique_ptr<ZResult> result = MakeResult({"string"});
    // The listener has to be in place before the truncation is reported. The warning carries
    // SQLSTATE 01000, the general warning, and leaves the result usable.
    result->SetWarningListener(&listener);
    result->ReportInlineTruncation();
    EXPECT_TRUE(result->IsInlineTruncated());
    ASSERT_EQ(1u, listener.m_records.size());
    EXPECT_EQ("01000", listener.m_records[0].sqlState);
    EXPECT_EQ("ZInlineResultsTruncated", listener.m_records[0].keyOrText);
}

// ---- Streaming: a listing thread queues files while the application fetches.

TEST_F(ZResultTest, StreamingFetchWaitsForFilesAsTheyCome)
{
    MakeInterface(60); // chunks of 3, 6, 9, 12 and then 60 bytes
    std::unique_ptr<ZResult> result = MakeResult({"string", "string"});
    result->SetStreaming(true);
    Rows expected;
    std::vector<std::pair<std::string, long long> > files;
    for (int f = 0; f < 25; ++f)
    {
        // Row r of file f gets the key "f-r" and the number f * 3 + r, so file 4, row 1 is "4-1"
        // with 13. Each row is unique, and a lost, repeated or misplaced one shows in the
        // comparison.
        std::string text;
        for (int r = 0; r < 3; ++r)
        {
            const std::string key = std::to_string(f) + "-" + std::to_string(r);
            text += key + "\x01" + std::to_string(f * 3 + r) + "\n";
            expected.push_back({key, std::to_string(f * 3 + r)});
        }
        files.push_back(m_store->Put("s" + std::to_string(f), f % 7 == 3 ? std::string() : text));
        // Files 3, 10, 17 and 24 are stored empty, so their three rows are taken back out of the
        // expectation. That leaves 75 - 12 = 63 rows, and the last file of the listing is an empty
        // one.
        if (f % 7 == 3)
        {
            expected.resize(expected.size() - 3);
        }
    }
    // This thread plays the listing and the next one the status polling, while the main thread
    // fetches. All of them use the result at the same time, and both helpers hold it by reference,
    // so they are joined before it is destroyed. Between start and join there are EXPECT checks
    // but no ASSERT: leaving the test early would destroy a joinable thread, which terminates the
    // process.
    std::thread lister([&] {
        for (const auto& file : files)
        {
            result->AddFile(file.first, file.second); // at most ten queued ahead
            std::this_thread::yield();
        }
        result->SetFilesComplete();
        result->SetListingDone();
    });
    std::thread poller([&] {
        result->WaitForFetchFinished(std::chrono::seconds(30));
        result->SetPollingDone();
    });
    EXPECT_EQ(expected, ReadRows(*result));
    // Known when the listing was done as the last piece was handed over.
    const uint64_t count = result->GetRowCount();
    // Whether the listing had finished when the last piece was handed over depends on thread
    // timing, so both answers are right: unknown, or exactly 63.
    EXPECT_TRUE(count == UINT64_MAX || count == expected.size()) << count;
    // Closing comes before the joins; the other way round, joining the poller could last until its
    // 30 seconds are over.
    result->CloseCursor(); // ends the poller's wait at once
    lister.join();
    poller.join();
}

TEST_F(ZResultTest, FailureWakesAWaitingFetcher)
{
    std::unique_ptr<ZResult> result = MakeResult({"string"});
    result->SetStreaming(true);
    // No file is ever queued, so the reader has nothing to return and must wait. The delay gives
    // it time to start waiting; should the failure come first after all, the expected error is the
    // same, so the test does not hang on timing.
    std::thread poller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        result->SetFailed();
        result->SetPollingDone();
    });
    EXPECT_EQ("QueryFailedOrCancelled", CatchError([&] { ReadRows(*result); }).m_key);
    poller.join();
    result->SetListingDone();
}

// ---- Cells through RetrieveData

struct CellCase
{
    const char* m_name;
    const char* m_type;
    std::string m_cell;
    std::string m_expected; // "NULL", the value's text, or "!" and the state index
};

void PrintTo(const CellCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class ZResultCellTest : public ZResultTest, public ::testing::WithParamInterface<CellCase>
{
protected:
    // The driver turns the correctly rounded reader of floating-point text on
    // at start-up; the service writes doubles with 17 digits.
    static void SetUpTestSuite() { Kelvra::Support::ConversionUtilities::SetUseStdlibStrtod(true); }
    // The switch is shared by the whole process, so it is turned off again for the suites that run
    // after this one.
    static void TearDownTestSuite() { Kelvra::Support::ConversionUtilities::SetUseStdlibStrtod(false); }
};

TEST_P(ZResultCellTest, CellAsTheColumnsValue)
{
    const CellCase& c = GetParam();
    // The second column is there to show that a cell which fails to convert neither moves the
    // cursor nor spoils its neighbour.
    std::unique_ptr<ZResult> result = MakeResult({c.m_type, "int"}, '\t');
    std::string text = c.m_cell + "\t7\n";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    ASSERT_TRUE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ(c.m_expected, ZorbelTest::CellText(*result, 0));
    EXPECT_EQ("7", ZorbelTest::CellText(*result, 1)) << "a bad cell leaves the rest of its row readable";
}

// The same cell through a bulk fetch: the same value and the same null; a
// cell that is no value of its column fails its own row only.
TEST_P(ZResultCellTest, BulkCellMatchesTheRowPath)
{
    const CellCase& c = GetParam();
    std::unique_ptr<ZResult> result = MakeResult({c.m_type, "int"}, '\t');
    // A null row stands on either side of the cell under test. If a null mark or a cell error were
    // carried over from one row to the next, or the values slipped by a row, the 1, 7 and 9 or the
    // nulls would no longer line up.
    std::string text = "\\N\t1\n" + c.m_cell + "\t7\n\\N\t9\n";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    if (!result->IsBulkFetchSupported({0}))
    {
        // Binary cells take the row path, and bulk fetch says so if asked.
        ZorbelTest::RecordingProcessor processor(0, Kelvra::Support::TDW_SQL_VARBINARY);
        EXPECT_EQ("ZUnsupportedType", CatchError([&] { result->BulkFetch(10, {&processor}); }).m_key);
        return;
    }
    const Rows rows = ReadRowsInBulk(*result, 10);
    EXPECT_EQ((Rows{{"NULL", "1"}, {c.m_expected, "7"}, {"NULL", "9"}}), rows);
}

// Every C type SQLGetData takes, against the road that reads a cell straight
// into the C buffer: where the result offers it, the same bytes, length, null
// and error as reading the value and converting it; and it offers it for
// exactly the pairs whose C value lies in memory as the column's value does.
TEST_P(ZResultCellTest, DirectCellMatchesTheConverter)
{
    using namespace Kelvra::Support;
    // The old and the new codes for dates and times are both listed, since they are different
    // numbers for the same C structures and an application may pass either.
    static const int16_t C_TYPES[] = {
        SQL_C_CHAR, SQL_C_WCHAR, SQL_C_BIT, SQL_C_STINYINT, SQL_C_UTINYINT, SQL_C_TINYINT, SQL_C_SSHORT,
        SQL_C_USHORT, SQL_C_SHORT, SQL_C_SLONG, SQL_C_ULONG, SQL_C_LONG, SQL_C_SBIGINT, SQL_C_UBIGINT,
        SQL_C_FLOAT, SQL_C_DOUBLE, SQL_C_NUMERIC, SQL_C_BINARY, SQL_C_DATE, SQL_C_TIME, SQL_C_TIMESTAMP,
        SQL_C_TYPE_DATE, SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP, SQL_C_INTERVAL_DAY_TO_SECOND,
        SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_C_INTERVAL_SECOND, SQL_C_GUID, SQL_C_DEFAULT};
    const CellCase& c = GetParam();
    std::unique_ptr<ZResult> result = MakeResult({c.m_type}, '\t');
    std::string text = c.m_cell + "\n";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    ASSERT_TRUE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));
    SqlTypeMetadata* column = result->GetSelectColumns()->GetColumn(0)->GetMetadata();
    SqlDataFactory valueFactory;
    SqlCTypeMetadataFactory cFactory;
    std::set<int16_t> direct;
    // The value's road: the cell read into the column's value and converted.
    const auto convertAside = [&](SqlCData& target, std::unique_ptr<ConversionResult>& outcome) {
        std::unique_ptr<SqlData> value(valueFactory.CreateNewSqlData(column));
        std::unique_ptr<ISqlToCConverter> converter(
            SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*value, target, nullptr).Detach());
        return CatchError([&] {
            // Offset 0 with size -1 asks for the whole cell in one piece.
            result->RetrieveData(0, value.get(), 0, -1);
            outcome.reset(converter->Convert(*value, target));
        });
    };
    for (int16_t cType : C_TYPES)
    {
        SqlCData target(cFactory, cType);
        if (!result->CanRetrieveDataInto(0, target.GetMetadata()->GetTDWType()))
        {
            continue;
        }
        direct.insert(cType);
        alignas(16) unsigned char expected[64];
        // Both buffers start with the same filler and are compared over all 64 bytes. A 4-byte
        // integer must leave the other 60 as they were, so a write past the value's end is caught
        // as well as a wrong value.
        std::memset(expected, 0xA5, sizeof expected);
        target.GetMetadata()->SetOctetLength(sizeof expected);
        target.SetBuffer(expected);
        std::unique_ptr<ConversionResult> outcome;
        const Kelvra::Testing::CaughtError usual = convertAside(target, outcome);
        // One byte off the alignment of its type, as an application's buffer may be.
        alignas(16) unsigned char written[65];
        std::memset(written, 0xA5, sizeof written);
        int64_t length = 0;
        const Kelvra::Testing::CaughtError straight =
            CatchError([&] { length = result->RetrieveDataInto(0, written + 1); });
        // If one road raises and the other does not, the checks below have nothing to compare, so
        // the test stops here.
        ASSERT_EQ(usual.m_raised, straight.m_raised) << cType;
        if (usual.m_raised)
        {
            EXPECT_EQ(usual.m_state, straight.m_state) << cType;
            EXPECT_EQ(usual.m_key, straight.m_key) << cType;
            EXPECT_EQ(0, std::memcmp(expected, written + 1, sizeof expected)) << cType << ": buffer left alone";
            continue;
        }
        EXPECT_EQ(nullptr, outcome) << cType << ": a pair without warnings";
        // A null is reported as -1, the value of SQL_NULL_DATA in ODBC; otherwise the length is
        // the number of bytes the converter reports.
        EXPECT_EQ(target.IsNull() ? -1 : target.GetConvertedLength(), length) << cType;
        EXPECT_EQ(0, std::memcmp(expected, written + 1, sizeof expected)) << cType;
    }
    std::set<int16_t> expected;
    // Equal size is not enough: a bigint column offers SQL_C_SBIGINT but not SQL_C_UBIGINT,
    // because a negative value has to go through the converter's range check. Character, DECIMAL,
    // binary and interval columns fall to the default and must offer no direct pair at all.
    switch (column->GetTDWType())
    {
    case TDW_SQL_BIT:
        expected = {SQL_C_BIT, SQL_C_DEFAULT};
        break;
    case TDW_SQL_SINTEGER:
        expected = {SQL_C_SLONG, SQL_C_LONG, SQL_C_DEFAULT};
        break;
    case TDW_SQL_SBIGINT:
        expected = {SQL_C_SBIGINT, SQL_C_DEFAULT};
        break;
    case TDW_SQL_REAL:
        expected = {SQL_C_FLOAT, SQL_C_DEFAULT};
        break;
    case TDW_SQL_DOUBLE:
        expected = {SQL_C_DOUBLE, SQL_C_DEFAULT};
        break;
    case TDW_SQL_TYPE_DATE:
        expected = {SQL_C_DATE, SQL_C_TYPE_DATE, SQL_C_DEFAULT};
        break;
    case TDW_SQL_TYPE_TIMESTAMP:
        expected = {SQL_C_TIMESTAMP, SQL_C_TYPE_TIMESTAMP, SQL_C_DEFAULT};
        break;
    default:
        break;
    }
    EXPECT_EQ(expected, direct);

    // The whole text into SQL_C_CHAR: offered for character and DECIMAL
    // columns, and taken exactly when the value's road writes the cell's own
    // bytes, whole, under each setting of the number-text switches, in a
    // buffer that fits roomily, exactly, or a byte short; otherwise nothing
    // is written.
    const TDWType type = column->GetTDWType();
    ASSERT_EQ(type == TDW_SQL_VARCHAR || type == TDW_SQL_DECIMAL, result->CanRetrieveTextInto(0));
    if (!result->CanRetrieveTextInto(0))
    {
        return;
    }
    // The two number-text switches are static, so their values are saved here and put back after
    // the loop. The checks inside the loop are EXPECT lines, which let the test go on to that
    // restore after a mismatch.
    const bool keepLeadingZero = ConversionUtilities::s_keepNumstringLeadingZero;
    const bool trimTrailingZeros = ConversionUtilities::s_numstringTruncateZero;
    const int64_t cellLength = static_cast<int64_t>(c.m_cell.size());
    for (int switches = 0; switches < 4; ++switches)
    {
        // The counter runs through the four combinations: bit 0 keeps the leading zero, bit 1
        // trims trailing zeros, so 3 has both on.
        ConversionUtilities::SetKeepNumstringLeadingZero((switches & 1) != 0);
        ConversionUtilities::SetNumstringTruncateZero((switches & 2) != 0);
        // SQL_C_CHAR needs a byte for the terminator. For "100.50", with 6 characters, 7 bytes are
        // an exact fit and 6 are one short, so the direct road has to refuse the last.
        for (const int64_t capacity : {int64_t{64}, cellLength + 1, cellLength})
        {
            SqlCData target(cFactory, SQL_C_CHAR);
            unsigned char expected[64];
            std::memset(expected, 0xA5, sizeof expected);
            target.GetMetadata()->SetOctetLength(static_cast<uint64_t>(capacity));
            target.SetBuffer(expected);
            std::unique_ptr<ConversionResult> outcome;
            const Kelvra::Testing::CaughtError usual = convertAside(target, outcome);
            // The shortcut may be taken only if the converter would give the very same text. If it
            // writes 100.5 for a cell of "100.50", the lengths differ, whole is false and
            // RetrieveTextInto must return -1.
            const bool whole = !usual.m_raised && outcome == nullptr && !target.IsNull() &&
                               target.GetConvertedLength() == cellLength &&
                               std::memcmp(expected, c.m_cell.data(), c.m_cell.size()) == 0;
            char written[64];
            std::memset(written, 0xA5, sizeof written);
            const int64_t length = result->RetrieveTextInto(0, written, capacity);
            EXPECT_EQ(whole ? cellLength : -1, length) << "switches " << switches << ", capacity " << capacity;
            // The converter may have put a cut or reformatted text into its buffer, whereas a
            // refusal must write nothing. The expectation therefore goes back to pure filler; when
            // the text was whole, the comparison covers the terminator too.
            if (!whole)
            {
                std::memset(expected, 0xA5, sizeof expected);
            }
            EXPECT_EQ(0, std::memcmp(expected, written, sizeof written)) << switches << " " << capacity;
        }
    }
    ConversionUtilities::SetKeepNumstringLeadingZero(keepLeadingZero);
    ConversionUtilities::SetNumstringTruncateZero(trimTrailingZeros);
}

// A cell that fails is written as "!" and the index of its diagnostic state. This one is for text
// that is no value of the type, such as 12a in an int or 1.2.3 in a decimal.
const std::string CAST = "!" + std::to_string(Kelvra::Support::DIAG_INVALID_CHAR_VAL_FOR_CAST);
// This one is for well-formed numbers that do not fit. 99999999999 is above 2147483647, and
// 123456789.5 has nine whole digits where decimal(10,2) has room for 10 - 2 = 8.
const std::string RANGE = "!" + std::to_string(Kelvra::Support::DIAG_NUMERIC_VAL_OUT_OF_RANGE);

// The null rules differ by type. NULL, null and \N are nulls in a string column, but Null and \N
// with a blank after it are text, and an empty cell is an empty string; for int and timestamp an
// empty cell is a null. Digits beyond a decimal's scale are cut, not rounded, so -0.129 becomes
// -0.12, and a bare decimal has scale 0, so 7.9 becomes 7. February 30 has the right form but an
// impossible day, which is a different state from 31.01.2020.
INSTANTIATE_TEST_SUITE_P(
    Types, ZResultCellTest,
    ::testing::Values(
        CellCase{"VarcharNullWord", "string", "NULL", "NULL"},
        CellCase{"VarcharLowerNullWord", "string", "null", "NULL"},
        CellCase{"VarcharBackslashN", "string", "\\N", "NULL"},
        CellCase{"VarcharBackslashNBlank", "string", "\\N ", "\\N "},
        CellCase{"VarcharCapitalisedNull", "string", "Null", "Null"},
        CellCase{"VarcharEmptyIsText", "string", "", ""},
        CellCase{"VarcharKeepsTrailingBlanks", "string", "ab  ", "ab  "},
        CellCase{"IntegerEmptyIsNull", "int", "", "NULL"},
        CellCase{"Integer", "int", "-42", "-42"},
        CellCase{"IntegerWithLetters", "int", "12a", CAST},
        CellCase{"IntegerTooLarge", "int", "99999999999", RANGE},
        CellCase{"Bigint", "bigint", "-9223372036854775808", "-9223372036854775808"},
        CellCase{"DoubleSeventeenDigits", "double", "0.10000000000000001", "0.10000000000000001"},
        CellCase{"DoubleSmallestNormal", "double", "2.2250738585072014e-308", "2.2250738585072014e-308"},
        CellCase{"DoubleNotANumber", "double", "x1", CAST},
        CellCase{"DoubleNullWord", "double", "NULL", "NULL"},
        CellCase{"RealNearestFloat", "float", "0.1", "0.100000001"},
        CellCase{"BitFalse", "boolean", "false", "0"},
        CellCase{"BitFalseAnyCase", "boolean", "FALSE", "0"},
        CellCase{"BitZero", "boolean", "0", "0"},
        CellCase{"BitTrue", "boolean", "True", "1"},
        CellCase{"BitOne", "boolean", "1", "1"},
        CellCase{"BitOtherText", "boolean", "no", CAST},
        CellCase{"BitFalseWithBlank", "boolean", "false ", CAST},
        CellCase{"BitNullWord", "boolean", "NULL", "NULL"},
        CellCase{"DecimalAtItsScale", "decimal(10,2)", "12.3", "12.3@2"},
        CellCase{"DecimalCutToItsScale", "decimal(10,2)", "-0.129", "-0.12@2"},
        CellCase{"DecimalTooManyDigits", "decimal(10,2)", "123456789.5", RANGE},
        CellCase{"DecimalBare", "decimal", "7.9", "7@0"},
        CellCase{"DecimalNotANumber", "decimal(10,2)", "1.2.3", CAST},
        CellCase{"DecimalTrailingZero", "decimal(12,2)", "100.50", "100.5@2"},
        CellCase{"DecimalAsWritten", "decimal(12,2)", "-123.4", "-123.4@2"},
        CellCase{"DecimalWhole", "decimal(12,2)", "100", "100@2"},
        CellCase{"DecimalBelowOneBare", "decimal(12,2)", ".05", "0.05@2"},
        CellCase{"DecimalBelowOne", "decimal(12,2)", "-0.5", "-0.5@2"},
        CellCase{"DecimalZero", "decimal(12,2)", "0", "0.00@2"},
        CellCase{"DecimalZeroAtScale", "decimal(12,2)", "0.00", "0.00@2"},
        CellCase{"DecimalLeadingZeros", "decimal(12,2)", "007.5", "7.5@2"},
        CellCase{"DecimalPlusSign", "decimal(12,2)", "+7.5", "7.5@2"},
        CellCase{"DecimalAllDigits", "decimal(12,2)", "9999999999.99", "9999999999.99@2"},
        CellCase{"Date", "date", "2020-01-31", "2020-01-31"},
        CellCase{"DateInvalid", "date", "2020-02-30", "!" + std::to_string(Kelvra::Support::DIAG_DATETIME_FIELD_OVERFLOW)},
        CellCase{"DateBadForm", "date", "31.01.2020", "!" + std::to_string(Kelvra::Support::DIAG_INVALID_DATETIME_FORMAT)},
        CellCase{"Timestamp", "timestamp", "2020-01-31 10:11:12.5", "2020-01-31 10:11:12.500000000"},
        CellCase{"TimestampNanoseconds", "timestamp", "1999-12-31 23:59:59.123456789", "1999-12-31 23:59:59.123456789"},
        CellCase{"TimestampEmptyIsNull", "timestamp", "", "NULL"},
        CellCase{"TimestampInvalid", "timestamp", "2021-02-29 00:00:00", "!" + std::to_string(Kelvra::Support::DIAG_DATETIME_FIELD_OVERFLOW)},
        CellCase{"BinaryEmpty", "binary", "", ""},
        CellCase{"BinaryFromHexadecimalText", "varbinary", "00fF10", std::string("\x00\xff\x10", 3)},
        CellCase{"BinaryOddDigits", "binary", "00f", CAST},
        CellCase{"BinaryNotHexadecimal", "binary", "0g", CAST},
        CellCase{"BinaryNullWord", "binary", "NULL", "NULL"},
        CellCase{"IntervalDayToSecond", "interval day to second", "3 04:05:06.5", "3 4:5:6.500000"}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.m_name); });

TEST_F(ZResultTest, LongCellInPieces)
{
    std::unique_ptr<ZResult> result = MakeResult({"string"}, '\t');
    const std::string cell(10000, 'x');
    std::string text = cell + "\n";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    ASSERT_TRUE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));
    Kelvra::Support::SqlDataFactory factory;
    std::unique_ptr<Kelvra::Support::SqlData> data(
        factory.CreateNewSqlData(result->GetSelectColumns()->GetColumn(0)->GetMetadata()));
    // The return value tells whether more of the cell follows. The next read jumps to 8192, past
    // bytes that were never fetched, so the offset counts as given and not as a continuation:
    // 10000 - 8192 leaves 1808 bytes and no more to come.
    EXPECT_TRUE(result->RetrieveData(0, data.get(), 0, 4096));
    EXPECT_EQ(4096u, data->GetLength());
    EXPECT_FALSE(result->RetrieveData(0, data.get(), 8192, 4096));
    EXPECT_EQ(1808u, data->GetLength());
    EXPECT_FALSE(result->RetrieveData(0, data.get(), 0, -1));
    EXPECT_EQ(10000u, data->GetLength());
}

// A binary cell read in pieces of the sizes applications ask for: each piece
// is the value's next bytes (digits of either case), "more" until the last,
// nothing from the end on. A cell that is no binary value fails as its
// reading begins, before any piece, wherever its fault lies.
TEST_F(ZResultTest, LongBinaryCellInPieces)
{
    std::string bytes;
    std::string digits;
    for (size_t i = 0; i < 10001; ++i)
    {
        // The bytes repeat every 251 places. None of the piece sizes is a multiple of that, so a
        // piece taken from the wrong offset does not look like the right one by chance.
        bytes += static_cast<char>(i * 7 % 251);
        // The high digit is upper case at even positions and lower case at odd ones. Position 34
        // holds 238 and is written Ee, position 35 holds 245 and is written f5.
        digits += (i % 2 == 0 ? "0123456789ABCDEF" : "0123456789abcdef")[(i * 7 % 251) >> 4];
        digits += "0123456789abcdef"[(i * 7 % 251) & 0x0F];
    }
    std::unique_ptr<ZResult> result = MakeResult({"binary"}, '\t');
    // Three rows: the good value, the same with its last digit replaced by g, and the same with
    // one digit too many, which makes the number of digits odd.
    std::string text = digits + "\n" + digits.substr(0, digits.size() - 1) + "g\n" + digits + "0\n";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    ASSERT_TRUE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));
    Kelvra::Support::SqlDataFactory factory;
    std::unique_ptr<Kelvra::Support::SqlData> data(
        factory.CreateNewSqlData(result->GetSelectColumns()->GetColumn(0)->GetMetadata()));
    const auto pieceText = [&] { return std::string(reinterpret_cast<const char*>(data->GetBuffer()), data->GetLength()); };
    for (const int64_t size : {int64_t(-1), int64_t(4096), int64_t(7), int64_t(1)})
    {
        std::string read;
        bool more = true;
        // The offset moves on by what was really delivered. Pieces of 4096 come as 4096, 4096 and
        // 1809 bytes, and pieces of 7 end with one of 5.
        for (int64_t offset = 0; more; offset += data->GetLength())
        {
            more = result->RetrieveData(0, data.get(), offset, size);
            const uint64_t left = bytes.size() - static_cast<size_t>(offset);
            ASSERT_EQ(size < 0 ? left : std::min<uint64_t>(left, static_cast<uint64_t>(size)), data->GetLength())
                << size << " at " << offset;
            ASSERT_EQ(more, offset + int64_t(data->GetLength()) < int64_t(bytes.size()));
            read += pieceText();
        }
        // The comparison sits inside EXPECT_TRUE so that a failure prints the piece size and not
        // two strings of 10001 bytes.
        EXPECT_TRUE(read == bytes) << size;
    }
    // The first offset is exactly the value's length and the second far past it; both are a normal
    // end with an empty piece, not an error.
    for (const int64_t offset : {int64_t(10001), int64_t(20000)})
    {
        EXPECT_FALSE(result->RetrieveData(0, data.get(), offset, 16)) << offset;
        EXPECT_EQ(0u, data->GetLength()) << offset;
    }
    for (int row = 2; row <= 3; ++row)
    {
        ASSERT_TRUE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));
        // The first 4096 bytes of these cells are good and the fault is at the far end. The error
        // must still come with the first piece, or an application would have used part of a value
        // that turns out to be none.
        const CaughtError error = CatchError([&] { result->RetrieveData(0, data.get(), 0, 4096); });
        EXPECT_EQ("ZInvalidBinaryCell", error.m_key) << "row " << row;
        EXPECT_EQ(Kelvra::Support::DIAG_INVALID_CHAR_VAL_FOR_CAST, error.m_state) << "row " << row;
    }
}

TEST_F(ZResultTest, BulkFetchStaysInsideItsChunk)
{
    // Each file has 25 bytes, so it is read as one chunk of 20 bytes with four rows and one of 5
    // bytes with the last row.
    MakeInterface(20);
    std::unique_ptr<ZResult> result = MakeResult({"int", "string"});
    std::string first, second;
    for (int i = 0; i < 5; ++i)
    {
        first += std::to_string(i) + "\x01" "ab\n"; // 5 bytes a row: four rows a chunk
        second += std::to_string(5 + i) + "\x01" "cd\n";
    }
    result->AddFiles({m_store->Put("a", first), m_store->Put("b", second)});
    std::vector<uint64_t> fetches;
    // A hundred rows are asked for, yet a fetch stops at the end of its chunk and of its file. A
    // short row set is therefore not the end of the result; a fetch of zero rows is.
    const Rows rows = ReadRowsInBulk(*result, 100, &fetches);
    ASSERT_EQ(10u, rows.size());
    EXPECT_EQ((Rows::value_type{"9", "cd"}), rows.back());
    EXPECT_EQ((std::vector<uint64_t>{4, 1, 4, 1}), fetches) << "one chunk at most per fetch";
}

// Every type a row set can take, row by row and in row sets of several
// sizes, read ahead in chunks small enough that rows straddle them and one row
// is longer than a chunk, over two files, in pieces of whole ranges or of
// small buffers after smaller first pieces: the same cells, nulls and cell
// errors as the whole text in one chunk.
TEST_F(ZResultTest, RowsAndRowSetsAgreeAcrossChunks)
{
    const std::vector<std::string> types{"string", "int", "bigint", "double", "boolean", "decimal(10,2)",
                                         "date", "timestamp", "interval day to second"};
    // The four rows are an ordinary one, one of nulls in their different spellings, one with cells
    // that fail to convert and a string of 90 characters, and one with an empty string, small
    // values and a cut decimal.
    const Rows cells{{"a", "-42", "-9223372036854775808", "0.5", "true", "12.3", "2020-01-31",
                      "2020-01-31 10:11:12.5", "3 04:05:06.5"},
                     {"NULL", "", "\\N", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
                     {std::string(90, 'x'), "12a", "1", "x1", "no", "1.2.3", "2020-02-30", "2020-01-31 10:11:12",
                      "1 00:00:00"},
                     {"", "7", "8", "-2.25e-3", "0", "-0.129", "1999-12-31", "1970-01-01 00:00:00", "0 00:00:01.25"}};
    std::string first, second;
    for (size_t r = 0; r < 14; ++r)
    {
        // The 14 rows repeat the four in turn, and the split after six does not fall on a repeat:
        // the second file starts with 6 % 4 = 2, the long row with the bad cells.
        std::string& text = r < 6 ? first : second;
        for (size_t c = 0; c < types.size(); ++c)
        {
            text += (c > 0 ? "\x01" : "") + cells[r % cells.size()][c];
        }
        text += "\n";
    }
    // The reference is read as inline text, without files or chunk edges. Its block ends the
    // result before the loop below replaces the interface it was made with.
    Rows whole;
    {
        MakeInterface(1 << 20);
        std::unique_ptr<ZResult> result = MakeResult(types);
        std::string text = first + second;
        result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
        whole = ReadRows(*result);
    }
    ASSERT_EQ(14u, whole.size());
    for (const long long chunk : {20LL, 57LL, 200LL})
    {
        for (const uint64_t rowSet : {0u, 1u, 4u, 100u}) // 0: row by row
        {
            for (const bool smallPieces : {false, true})
            {
                SCOPED_TRACE("chunks of " + std::to_string(chunk) + ", row sets of " + std::to_string(rowSet) +
                             (smallPieces ? ", small pieces" : ""));
                // Each of the 24 combinations starts with a fresh interface and an empty store, so
                // the file names a and b can be used again and no read position is carried over.
                MakeInterface(chunk);
                std::unique_ptr<ZResult> result = MakeResult(types);
                if (smallPieces)
                {
                    // Both limits are set before the files are queued, so that they hold from the
                    // first read on. The first piece of 5 bytes ends inside a row, and a 96-byte
                    // buffer is smaller than the long row.
                    result->SetBufferBytes(96);
                    result->SetFirstPieceBytes(5);
                }
                result->AddFiles({m_store->Put("a", first), m_store->Put("b", second)});
                EXPECT_EQ(whole, rowSet == 0 ? ReadRows(*result) : ReadRowsInBulk(*result, rowSet));
            }
        }
    }
}

// A result of several pieces knows its row count once the cursor holds the
// last piece of the last file, and not before: row by row and in row sets,
// over pieces cut by small buffers and by files, and while streaming once its
// listing is done.
TEST_F(ZResultTest, RowCountIsKnownOnceTheLastPieceIsHandedOver)
{
    // Runs 0 and 1 are plain, 2 and 3 streaming; the even ones read row by row and the odd ones in
    // row sets of 3.
    for (int run = 0; run < 4; ++run)
    {
        const bool streaming = run >= 2;
        const uint64_t rowSet = run % 2 == 0 ? 0 : 3; // 0: row by row
        SCOPED_TRACE(std::string(streaming ? "streaming, " : "") + "row sets of " + std::to_string(rowSet));
        MakeInterface(1 << 20);
        std::unique_ptr<ZResult> result = MakeResult({"int"}, '\t');
        // Every row is four bytes, three digits and a line feed, so a buffer of 8 bytes holds two
        // of them. The 20 rows take 80 bytes and have to come in several pieces.
        result->SetBufferBytes(8);
        result->SetStreaming(streaming);
        std::string first, second;
        for (int r = 0; r < 20; ++r)
        {
            (r < 12 ? first : second) += std::to_string(100 + r) + "\n";
        }
        result->AddFiles({m_store->Put("a", first), m_store->Put("b", second)});
        // The test has no other thread, so the listing and the polling are reported as done before
        // the first fetch; a fetch waiting for more files would have nobody to wake it.
        if (streaming)
        {
            result->SetListingDone();
            result->SetPollingDone();
        }
        ZorbelTest::RecordingProcessor processor(0, Kelvra::Support::TDW_SQL_SINTEGER);
        const std::vector<Kelvra::DSI::IBulkProcessor*> processors{&processor};
        uint64_t rows = 0;
        uint64_t knownFrom = 0;
        while (true)
        {
            const uint64_t fetched = rowSet == 0 ? (result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0) ? 1 : 0)
                                                 : result->BulkFetch(rowSet, processors);
            if (fetched == 0)
            {
                break;
            }
            rows += fetched;
            // The cursor holds the last piece exactly when the row store ends
            // with the last row.
            const zorbel::ResultSet& store = *result->GetRowStore();
            // The rows are numbered 100 to 119 over both files, so the last piece is recognised by
            // the text 119 in the row store's last row. Three characters are taken from the
            // field's data, which fits as each number has three digits.
            const bool lastPiece = std::string(store.GetFieldData(store.GetRowCount() - 1, 0), 3) == "119";
            const uint64_t count = result->GetRowCount();
            EXPECT_EQ(lastPiece ? 20u : UINT64_MAX, count) << "after " << rows << " rows";
            // Keeps the number of rows read when the count first became known. The first file has
            // 12 rows, so anything up to 12 would mean that the count was given while another file
            // was still to come.
            if (lastPiece && knownFrom == 0)
            {
                knownFrom = rows;
            }
        }
        EXPECT_EQ(20u, rows);
        // Known with the rows of the last piece, before the fetch past them.
        EXPECT_LT(12u, knownFrom) << "never while the first file's rows are read";
        EXPECT_EQ(20u, result->GetRowCount()) << "and after it";
        EXPECT_LT(4u, result->GetPiecesRead()) << "several pieces";
    }
}

TEST_F(ZResultTest, BulkAndRowFetchesFollowEachOther)
{
    std::unique_ptr<ZResult> result = MakeResult({"int"}, '\t');
    std::string text = "1\n2\n3\n4\n5\n";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    ZorbelTest::RecordingProcessor processor(0, Kelvra::Support::TDW_SQL_SINTEGER);
    const std::vector<Kelvra::DSI::IBulkProcessor*> processors{&processor};
    ASSERT_TRUE(result->Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ("1", ZorbelTest::CellText(*result, 0));
    // Both ways of fetching share one cursor. Move took row 1, the row set takes 2 and 3, and
    // reading by row goes on with 4 and 5, so no row is skipped or seen twice at a change.
    EXPECT_EQ(2u, result->BulkFetch(2, processors));
    EXPECT_EQ("3", ZorbelTest::CellText(*result, 0)) << "the last row of the row set is current";
    EXPECT_EQ((Rows{{"4"}, {"5"}}), ReadRows(*result));
    EXPECT_EQ((std::vector<std::string>{"2", "3"}), processor.m_cells);
    // The one bulk fetch hands its processor a single segment, of the kind that brings data
    // together with lengths.
    EXPECT_EQ((std::vector<uint32_t>{Kelvra::Support::COLUMN_SEGMENT_DATA_LENGTH}), processor.m_kinds);
}

TEST_F(ZResultTest, BulkFetchRefusesColumnsItCannotServe)
{
    std::unique_ptr<ZResult> result = MakeResult({"int", "string", "binary"}, '\t');
    EXPECT_TRUE(result->IsBulkFetchSupported({0, 1}));
    // One unfit column is enough to refuse the whole set, even though the int column beside it
    // could be served.
    EXPECT_FALSE(result->IsBulkFetchSupported({0, 2})) << "binary cells take the row path";
    std::string text = "1\ta\tb\n";
    result->AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    // The columns are numbered 0 to 2, so 3 is the first index past the end. It has to raise an
    // error and not read beyond the row's fields.
    ZorbelTest::RecordingProcessor beyond(3, Kelvra::Support::TDW_SQL_SINTEGER);
    const CaughtError error = CatchError([&] { result->BulkFetch(1, {&beyond}); });
    EXPECT_TRUE(error.m_raised);
    EXPECT_EQ("InvalidColumnNum", error.m_key);
}

TEST_F(ZResultTest, BulkFetchRaisesTheFailureOfTheCommand)
{
    std::unique_ptr<ZResult> result = MakeResult({"int"}, '\t');
    // The command fails before any text is added. BulkFetch must raise the same key as Move does,
    // since a return of zero rows would look like an empty result.
    result->SetFailed();
    ZorbelTest::RecordingProcessor processor(0, Kelvra::Support::TDW_SQL_SINTEGER);
    const CaughtError error = CatchError([&] { result->BulkFetch(1, {&processor}); });
    EXPECT_EQ("QueryFailedOrCancelled", error.m_key);
}

} // namespace
