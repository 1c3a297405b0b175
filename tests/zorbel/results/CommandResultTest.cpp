#include "zorbel/results/CommandResult.h"

#include "testlib/zorbel/CaughtError.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dsi/MemoryStore.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/http/TransferFailure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using zorbel::CommandResult;
using ZorbelTest::MemoryStore;

namespace {

/// A store in memory whose ranged reads can stall or fail, as a remote one
/// does: reads from number m_stallFrom on (counting from 0) wait until the
/// gate opens, giving up when their call is cancelled as the transport does
/// (HY008); read number m_failAt raises a transfer error, once.
class FaultyStore : public MemoryStore
{
public:
    void ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                   Kelvra::Support::ILogger* log) override
    {
        int read;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            read = m_reads++;
            m_changed.notify_all();
            while (read >= m_stallFrom && !m_open)
            {
                if (zorbel::CallScope::Current().Cancelled())
                {
                    zorbel::TransferFailure::RaiseCancelled();
                }
                m_changed.wait_for(lock, std::chrono::milliseconds(2));
            }
        }
        if (read == m_failAt)
        {
            m_failAt = -1;
            zorbel::ZErrors::Raise(Kelvra::Support::DIAG_COMM_LINK_FAILURE, "ZCurlErr", {"Connection reset"});
        }
        MemoryStore::ReadRange(name, offset, end, text, log);
    }

    /// With m_slice above 0, a range is handed over m_slice bytes at a time as
    /// a transfer does: read number m_failMidAt raises after m_failAfter
    /// bytes (once), and read number m_stallMidAt stops after m_stallAfter
    /// bytes until the gate opens (or its call is cancelled).
    long long StreamRange(const std::string& name, long long offset, long long end, const RangeSink& sink,
                          Kelvra::Support::ILogger* log) override
    {
        if (m_slice == 0)
        {
            return MemoryStore::StreamRange(name, offset, end, sink, log);
        }
        std::string text;
        ReadRange(name, offset, end, text, log);
        int read;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            read = m_reads - 1;
        }
        long long handed = 0;
        for (size_t at = 0; at < text.size(); at += m_slice)
        {
            if (read == m_failMidAt && handed >= m_failAfter)
            {
                zorbel::ZErrors::Raise(Kelvra::Support::DIAG_COMM_LINK_FAILURE, "ZCurlErr", {"Connection reset"});
            }
            if (read == m_stallMidAt && handed >= m_stallAfter)
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_stalled = true;
                m_changed.notify_all();
                while (!m_open)
                {
                    if (zorbel::CallScope::Current().Cancelled())
                    {
                        zorbel::TransferFailure::RaiseCancelled();
                    }
                    m_changed.wait_for(lock, std::chrono::milliseconds(2));
                }
            }
            const size_t size = std::min(m_slice, text.size() - at);
            handed += static_cast<long long>(size);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_handed += size;
                m_changed.notify_all();
            }
            if (!sink(text.data() + at, size))
            {
                break;
            }
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_streamsEnded;
        m_changed.notify_all();
        return handed;
    }

    /// Blocks until the read that stalls mid-range stalled.
    void WaitForStall()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stalled; });
    }

    /// Blocks until `count` streamed reads have ended.
    void WaitForStreamsEnded(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_streamsEnded >= count; });
    }

    /// Blocks until `bytes` were handed over in all.
    void WaitForHanded(size_t bytes)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_handed >= bytes; });
    }

    /// Blocks until `count` reads have started.
    void WaitForReads(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_reads >= count; });
    }

    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

    // Set before the result reads.
    int m_stallFrom = INT_MAX;
    int m_failAt = -1;
    size_t m_slice = 0;
    int m_failMidAt = -1;
    long long m_failAfter = 0;
    int m_stallMidAt = -1;
    long long m_stallAfter = 0;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_reads = 0;
    bool m_open = false;
    bool m_stalled = false;
    size_t m_handed = 0;
    int m_streamsEnded = 0;
};

/// A result over a store in memory, read in chunks of the given size.
class CommandResultTest : public ::testing::Test
{
protected:
    std::unique_ptr<CommandResult> MakeResult(long long chunkSize, MemoryStore* store = nullptr)
    {
        zorbel::ResultSet* rows = new zorbel::ResultSet();
        rows->AddColumn("c0", "string");
        rows->AddColumn("c1", "string");
        std::unique_ptr<CommandResult> result(
            new CommandResult(rows, nullptr, store != nullptr ? store : &m_store, chunkSize));
        result->SetDelimiter('\x01');
        result->SetCancelFlag(&m_cancel);
        return result;
    }

    /// Queues `files` files of `rowsEach` rows, 5 bytes a row (a letter and a
    /// digit, the delimiter, a digit, the line feed): with chunks of 20 bytes
    /// (the least), four rows a chunk.
    static ZResultFileQueue Queue(MemoryStore& store, int files, int rowsEach, std::vector<std::string>& expected)
    {
        ZResultFileQueue queue;
        for (int f = 0; f < files; ++f)
        {
            std::string text;
            for (int r = 0; r < rowsEach; ++r)
            {
                const std::string key = std::string(1, static_cast<char>('a' + f)) + std::to_string(r % 10);
                text += key + "\x01" + std::to_string(r % 10) + "\n";
                expected.push_back(key + "=" + std::to_string(r % 10));
            }
            queue.push_back(store.Put("f" + std::to_string(f), text));
        }
        return queue;
    }

    /// GetNextChunk until the end, every row's text; stops at (and rethrows)
    /// the first error.
    static void Drain(CommandResult& result, std::vector<std::string>& lines)
    {
        while (result.GetNextChunk())
        {
            for (const std::string& line : Lines(*result.GetRowStore()))
            {
                lines.push_back(line);
            }
        }
    }

    /// The rows of a row store, a cell's text each.
    static std::vector<std::string> Lines(const zorbel::ResultSet& rows)
    {
        std::vector<std::string> lines;
        for (size_t r = 0; r < rows.GetRowCount(); ++r)
        {
            std::string line;
            for (size_t c = 0; c < rows.GetColumnCount(); ++c)
            {
                const zorbel::ResultSet::Field& field = rows.GetField(r, c);
                line += (c > 0 ? "=" : "") + std::string(rows.GetFieldData(r, c), field.m_length);
            }
            lines.push_back(line);
        }
        return lines;
    }

    FaultyStore m_store;
    std::atomic<bool> m_cancel{false};
};

// Inline text separates fields with tabs, or with 0x01 when a value holds a
// tab; a row of one column has no separator, so its value may hold either
// byte. The texts the service writes for values with tabs (at a value's
// start, middle and end, or alone), and texts that no values make, which stay
// errors: never a row reshaped.
struct InlineCase
{
    const char* m_name;
    size_t m_columns;
    std::string m_text;
    std::vector<std::string> m_lines; // a row's fields joined with '='
    const char* m_error;              // the key raised, or null
};

void PrintTo(const InlineCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class CommandResultInlineTest : public CommandResultTest, public ::testing::WithParamInterface<InlineCase>
{
};

TEST_P(CommandResultInlineTest, FieldsAsTheServiceSeparatedThem)
{
    const InlineCase& c = GetParam();
    zorbel::ResultSet* rows = new zorbel::ResultSet();
    for (size_t column = 0; column < c.m_columns; ++column)
    {
        rows->AddColumn("c" + std::to_string(column), "string");
    }
    rows->SetDelimiter('\t'); // as the data engine makes the store
    CommandResult result(rows, nullptr, &m_store, 100);
    std::string text = c.m_text;
    const CaughtError error = CatchError([&] { result.AddRows(text, ZorbelODBC::DELETE_ROW_CONSUME_ALL); });
    EXPECT_EQ(c.m_error != nullptr ? c.m_error : "", error.m_key);
    EXPECT_EQ(c.m_lines, Lines(*rows));
}

const char* const ROW_SHAPE = "ZResultRowShape";

INSTANTIATE_TEST_SUITE_P(
    Texts, CommandResultInlineTest,
    ::testing::Values(
        InlineCase{"OneColumnValuesWithTabs", 1, "\tstart\nmid\tdle\nend\t\n\t\nplain\n",
                   {"\tstart", "mid\tdle", "end\t", "\t", "plain"}, nullptr},
        InlineCase{"OneColumnValuesWith0x01", 1, "a\x01" "b\n\x01\n\x01\tboth\x01\n",
                   {"a\x01" "b", "\x01", "\x01\tboth\x01"}, nullptr},
        InlineCase{"OneColumnTabWithoutLineFeed", 1, "x\nend\t", {"x", "end\t"}, nullptr},
        InlineCase{"TabsSeparateWhenNoValueHoldsOne", 3, "a\tb\tc\n\t\t\n", {"a=b=c", "=="}, nullptr},
        InlineCase{"TwoColumnsValuesWithTabs", 2, "\tstart\x01mid\tdle\nend\t\x01\t\n\x01plain\n",
                   {"\tstart=mid\tdle", "end\t=\t", "=plain"}, nullptr},
        InlineCase{"ThreeColumnsValuesWithTabs", 3,
                   "\tstart\x01mid\tdle\x01" "end\t\nmid\tdle\x01" "end\t\x01\tstart\nx\x01\x01\t\n",
                   {"\tstart=mid\tdle=end\t", "mid\tdle=end\t=\tstart", "x==\t"}, nullptr},
        // Once the text holds 0x01, its tabs are values' bytes.
        InlineCase{"TabRowInA0x01Text", 2, "a\x01" "b\nc\td\n", {}, ROW_SHAPE},
        InlineCase{"ExtraField", 2, "a\tb\nc\td\te\n", {}, ROW_SHAPE},
        InlineCase{"MissingField", 3, "a\x01" "b\x01\tc\nd\x01\te\n", {}, ROW_SHAPE}),
    [](const ::testing::TestParamInfo<InlineCase>& info) { return std::string(info.param.m_name); });

// Rows are handed over as a range's bytes arrive: a streaming result reads
// ranges of the whole chunk from the first one, as any other does (smaller
// first ranges would bring no row sooner, only more requests).
TEST_F(CommandResultTest, StreamingReadsRangesOfTheWholeChunk)
{
    for (const bool streaming : {false, true})
    {
        FaultyStore store;
        std::unique_ptr<CommandResult> result = MakeResult(100, &store);
        result->SetStreaming(streaming);
        std::vector<std::string> expected;
        for (const auto& file : Queue(store, 1, 50, expected))
        {
            result->AddFile(file.first, file.second);
        }
        result->SetFilesComplete();
        std::vector<std::string> lines;
        Drain(*result, lines);
        EXPECT_EQ(expected, lines);
        std::vector<long long> firsts;
        for (const MemoryStore::Range& range : store.Ranges())
        {
            firsts.push_back(range.m_first);
        }
        EXPECT_EQ((std::vector<long long>{0, 100, 200}), firsts) << "streaming " << streaming;
        result->SetListingDone();
        result->SetPollingDone();
    }
}

// The producer's step: each chunk goes whole into a row store of the reader's
// own, and the cursor's row store stays as it was.
TEST_F(CommandResultTest, ChunksGoWholeIntoAnotherRowStore)
{
    std::unique_ptr<CommandResult> result = MakeResult(8);
    const std::string first = std::string("aaa\x01") + "1\nbbbb\x01" + "2\nc\x01" + "3";
    result->AddFiles({m_store.Put("f0", first), m_store.Put("f1", std::string("d\x01") + "4\n")});
    zorbel::ResultSet spare;
    spare.AddColumn("c0", "string");
    spare.AddColumn("c1", "string");
    spare.SetDelimiter('\x01');
    std::vector<std::string> lines;
    while (result->ReadNextChunk(spare))
    {
        ASSERT_LT(0u, spare.GetRowCount()) << "a chunk handed over holds rows";
        for (const std::string& line : Lines(spare))
        {
            lines.push_back(line);
        }
        EXPECT_EQ(0u, result->GetRowStore()->GetRowCount());
    }
    EXPECT_EQ((std::vector<std::string>{"aaa=1", "bbbb=2", "c=3", "d=4"}), lines);
    EXPECT_EQ(0u, result->GetQueuedFileCount());
}

TEST_F(CommandResultTest, FinishingReleasesAListingBlockedOnAFullQueue)
{
    std::unique_ptr<CommandResult> result = MakeResult(100);
    result->SetStreaming(true);
    for (int i = 0; i < 10; ++i)
    {
        result->AddFile("f" + std::to_string(i), 1);
    }
    std::atomic<bool> added(false);
    std::thread lister([&] {
        result->AddFile("eleventh", 1);
        added = true;
        result->SetListingDone();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(added.load());
    result->SetPollingDone();
    result->FinishFetch();
    lister.join();
    EXPECT_TRUE(added.load());
    EXPECT_EQ(11u, result->GetQueuedFileCount());
}

TEST_F(CommandResultTest, FinishingWaitsForStuckThreadsOnlyUpToItsLimit)
{
    std::unique_ptr<CommandResult> result = MakeResult(100);
    result->SetStreaming(true);
    result->SetCloseWait(std::chrono::milliseconds(200));
    const auto before = std::chrono::steady_clock::now();
    result->FinishFetch();
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::seconds(60)) << "the threads never end: only the limit ends the wait";
    EXPECT_TRUE(result->IsFetchFinished());

    // Destruction waits until the threads have really ended.
    std::atomic<bool> ended(false);
    CommandResult* closing = result.get();
    std::thread late([&ended, closing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ended = true;
        closing->SetListingDone();
        closing->SetPollingDone();
    });
    result.reset();
    EXPECT_TRUE(ended.load());
    late.join();
}

// The chunks after the first are read ahead of the cursor: the next read
// starts before the cursor asks for it, and every row comes once, in order.
TEST_F(CommandResultTest, ChunksAreReadAheadOfTheCursor)
{
    std::unique_ptr<CommandResult> result = MakeResult(20);
    std::vector<std::string> expected;
    result->AddFiles(Queue(m_store, 3, 5, expected));
    ASSERT_TRUE(result->GetNextChunk());
    m_store.WaitForReads(2); // no second GetNextChunk yet
    std::vector<std::string> lines = Lines(*result->GetRowStore());
    Drain(*result, lines);
    EXPECT_EQ(expected, lines);
    EXPECT_FALSE(result->GetNextChunk()) << "the end stays the end";
}

// Closing, or dropping the result, while the read ahead stalls in the store
// or waits for files of a streaming command ends it: the close is bounded.
TEST_F(CommandResultTest, ClosingEndsAStalledReadAhead)
{
    for (const bool streaming : {false, true})
    {
        for (const bool destroy : {false, true})
        {
            SCOPED_TRACE(std::string(streaming ? "streaming, " : "") + (destroy ? "destroyed" : "finished"));
            FaultyStore store;
            store.m_stallFrom = streaming ? INT_MAX : 1;
            std::unique_ptr<CommandResult> result = MakeResult(20, &store);
            std::vector<std::string> expected;
            result->AddFiles(Queue(store, 2, 8, expected));
            std::thread lister;
            if (streaming)
            {
                // The files are read; the reader waits for more until the
                // fetch is finished, as the listing thread does.
                result->SetStreaming(true);
                result->SetPollingDone();
                CommandResult* listed = result.get();
                lister = std::thread([listed] {
                    while (!listed->WaitForFetchFinished(std::chrono::milliseconds(50)))
                    {
                    }
                    listed->SetListingDone();
                });
            }
            ASSERT_TRUE(result->GetNextChunk());
            store.WaitForReads(2);
            if (destroy)
            {
                result.reset();
            }
            else
            {
                result->FinishFetch();
                EXPECT_TRUE(result->IsFetchFinished());
            }
            if (lister.joinable())
            {
                lister.join();
            }
        }
    }
}

// A cancel ends the fetch that waits for a stalled read with HY008; the read
// goes on, and once the store answers the rows come, none lost or twice.
TEST_F(CommandResultTest, CancelEndsTheWaitNotTheRows)
{
    m_store.m_stallFrom = 1;
    std::unique_ptr<CommandResult> result = MakeResult(20);
    std::vector<std::string> expected;
    result->AddFiles(Queue(m_store, 2, 8, expected));
    ASSERT_TRUE(result->GetNextChunk());
    std::vector<std::string> lines = Lines(*result->GetRowStore());
    std::thread canceller([this] {
        m_store.WaitForReads(2);
        m_cancel = true;
    });
    const CaughtError error = CatchError([&] { result->GetNextChunk(); });
    canceller.join();
    EXPECT_TRUE(error.m_raised);
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED, error.m_state);
    m_cancel = false; // the next call begins
    m_store.Open();
    Drain(*result, lines);
    EXPECT_EQ(expected, lines);
}

// A read that fails is the fetch's error once the rows before it are taken,
// never the end of the rows; the fetch after it reads on from the first row
// not yet handed over, so that every row still comes once.
TEST_F(CommandResultTest, FailedReadIsAnErrorThenReadingResumes)
{
    for (const int failAt : {1, 2, 4})
    {
        SCOPED_TRACE("read " + std::to_string(failAt) + " fails");
        FaultyStore store;
        store.m_failAt = failAt;
        std::unique_ptr<CommandResult> result = MakeResult(20, &store);
        std::vector<std::string> expected;
        result->AddFiles(Queue(store, 3, 8, expected));
        std::vector<std::string> lines;
        const CaughtError error = CatchError([&] { Drain(*result, lines); });
        ASSERT_TRUE(error.m_raised) << "a failed read never ends the rows";
        EXPECT_EQ("ZCurlErr", error.m_key);
        EXPECT_EQ(static_cast<size_t>(4 * failAt), lines.size()) << "the chunks read before it";
        Drain(*result, lines);
        EXPECT_EQ(expected, lines);
    }
}

/// Rows of every length, one longer than any buffer below, `rows` of them.
static ZResultFileQueue QueueUneven(MemoryStore& store, int rows, std::vector<std::string>& expected)
{
    std::string text;
    for (int r = 0; r < rows; ++r)
    {
        const std::string key(static_cast<size_t>(r == rows / 2 ? 70 : 1 + r % 9), static_cast<char>('a' + r % 26));
        text += key + "\x01" + std::to_string(r) + "\n";
        expected.push_back(key + "=" + std::to_string(r));
    }
    return {store.Put("uneven", text)};
}

// The rows of a range come in pieces as its bytes arrive: a row cut by a
// buffer's end or a range's end is carried over, a row longer than the buffer
// grows it for that row, first pieces smaller than the buffer grow towards
// it, and every row comes once, in order, however the bytes are sliced.
TEST_F(CommandResultTest, RowsComeWholeWhereverBuffersAndRangesCutThem)
{
    // Buffer and first piece sizes; a first piece of the buffer's size is the
    // same size throughout.
    const std::vector<std::pair<uint64_t, uint64_t> > pieces{{4, 4}, {9, 9}, {32, 32}, {4096, 4096},
                                                             {9, 1}, {32, 3}, {4096, 8}};
    for (const size_t slice : {1, 7, 0})
    {
        for (const long long chunk : {20, 64, 100000})
        {
            for (const std::pair<uint64_t, uint64_t>& sizes : pieces)
            {
                const uint64_t buffer = sizes.first;
                SCOPED_TRACE("slices of " + std::to_string(slice) + ", chunks of " + std::to_string(chunk) +
                             ", buffers of " + std::to_string(buffer) + ", the first of " +
                             std::to_string(sizes.second));
                FaultyStore store;
                store.m_slice = slice;
                std::unique_ptr<CommandResult> result = MakeResult(chunk, &store);
                result->SetBufferBytes(buffer);
                result->SetFirstPieceBytes(sizes.second);
                std::vector<std::string> expected;
                result->AddFiles(QueueUneven(store, 40, expected));
                Queue(store, 2, 5, expected);
                result->AddFiles({{"f0", 25}, {"f1", 25}});
                std::vector<std::string> lines;
                Drain(*result, lines);
                EXPECT_EQ(expected, lines);
            }
        }
    }
}

// The cursor's first rows come once a buffer is full, or sooner, once the
// smaller first piece is, while the rest of the range is still on its way.
TEST_F(CommandResultTest, FirstRowsComeBeforeTheRangeEnds)
{
    for (const uint64_t buffer : {32, 4096})
    {
        SCOPED_TRACE("buffers of " + std::to_string(buffer) + ", the first of 32 bytes");
        FaultyStore store;
        store.m_slice = 8;
        store.m_stallMidAt = 0;
        store.m_stallAfter = 64;
        std::unique_ptr<CommandResult> result = MakeResult(100000, &store);
        result->SetBufferBytes(buffer);
        result->SetFirstPieceBytes(32);
        std::vector<std::string> expected;
        result->AddFiles(Queue(store, 1, 100, expected));
        ASSERT_TRUE(result->GetNextChunk());
        std::vector<std::string> lines = Lines(*result->GetRowStore());
        EXPECT_LT(0u, lines.size());
        EXPECT_EQ(1u, store.Ranges().size()) << "one range, still in flight";
        store.WaitForStall();
        store.Open();
        Drain(*result, lines);
        EXPECT_EQ(expected, lines);
        EXPECT_EQ(1u, store.Ranges().size());
    }
}

// A transfer failing mid-range is the fetch's error after the rows handed
// before it; the next fetch reads on from the first byte not handed over:
// every row once.
TEST_F(CommandResultTest, FailureMidRangeComesAfterTheRowsBeforeIt)
{
    for (const long long failAfter : {1, 13, 37, 64})
    {
        // Buffer and first piece sizes.
        for (const std::pair<uint64_t, uint64_t> sizes : {std::make_pair(8, 8), std::make_pair(64, 64),
                                                          std::make_pair(64, 4)})
        {
            SCOPED_TRACE("fails after " + std::to_string(failAfter) + " bytes, buffers of " +
                         std::to_string(sizes.first) + ", the first of " + std::to_string(sizes.second));
            FaultyStore store;
            store.m_slice = 3;
            store.m_failMidAt = 1;
            store.m_failAfter = failAfter;
            std::unique_ptr<CommandResult> result = MakeResult(80, &store);
            result->SetBufferBytes(sizes.first);
            result->SetFirstPieceBytes(sizes.second);
            std::vector<std::string> expected;
            result->AddFiles(Queue(store, 2, 30, expected));
            std::vector<std::string> lines;
            const CaughtError error = CatchError([&] { Drain(*result, lines); });
            ASSERT_TRUE(error.m_raised) << "a failed read never ends the rows";
            EXPECT_EQ("ZCurlErr", error.m_key);
            ASSERT_LE(16u, lines.size()) << "the rows of the first range";
            EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + lines.size()), lines);
            store.m_failMidAt = -1;
            Drain(*result, lines);
            EXPECT_EQ(expected, lines);
        }
    }
}

// A cursor slow to take a piece stops the transfer; the range goes on with a
// request from the next byte once it took it, every row once.
TEST_F(CommandResultTest, ASlowCursorStopsTheTransferWhichGoesOnFromTheNextByte)
{
    m_store.m_slice = 5;
    std::unique_ptr<CommandResult> result = MakeResult(100000);
    result->SetBufferBytes(16);
    result->SetHandStallLimit(std::chrono::milliseconds(0));
    std::vector<std::string> expected;
    result->AddFiles(Queue(m_store, 1, 60, expected));
    ASSERT_TRUE(result->GetNextChunk());
    std::vector<std::string> lines = Lines(*result->GetRowStore());
    // The piece after the cursor's is handed, the next one could not be: the
    // transfer stopped.
    m_store.WaitForStreamsEnded(1);
    Drain(*result, lines);
    EXPECT_EQ(expected, lines);
    const std::vector<MemoryStore::Range> ranges = m_store.Ranges();
    ASSERT_LT(1u, ranges.size()) << "the transfer stopped at least once";
    for (size_t r = 1; r < ranges.size(); ++r)
    {
        EXPECT_LT(ranges[r - 1].m_first, ranges[r].m_first) << "never a byte again";
        EXPECT_EQ(ranges[0].m_last, ranges[r].m_last) << "within the range";
    }
}

// Closing, or dropping the result, while a transfer waits for the cursor to
// take a piece (or stalls mid-range) ends the transfer: the close is bounded.
TEST_F(CommandResultTest, ClosingEndsATransferWaitingForTheCursor)
{
    for (const bool stalled : {false, true})
    {
        for (const bool destroy : {false, true})
        {
            SCOPED_TRACE(std::string(stalled ? "stalled, " : "paused, ") + (destroy ? "destroyed" : "finished"));
            FaultyStore store;
            store.m_slice = 4;
            store.m_stallMidAt = stalled ? 0 : -1;
            store.m_stallAfter = 40;
            std::unique_ptr<CommandResult> result = MakeResult(100000, &store);
            result->SetBufferBytes(16);
            std::vector<std::string> expected;
            result->AddFiles(Queue(store, 1, 200, expected));
            ASSERT_TRUE(result->GetNextChunk());
            if (stalled)
            {
                store.WaitForStall();
            }
            else
            {
                // The piece after the cursor's is handed, the next one full.
                store.WaitForHanded(40);
            }
            if (destroy)
            {
                result.reset();
            }
            else
            {
                result->FinishFetch();
                EXPECT_TRUE(result->IsFetchFinished());
            }
        }
    }
}

} // namespace
