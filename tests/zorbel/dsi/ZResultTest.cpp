#include "zorbel/dsi/ZResult.h"

#include "testlib/RecordingLogger.h"
#include "testlib/RecordingWarningListener.h"
#include "testlib/zorbel/CaughtError.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Kelvra::Testing::CatchError;
using ZorbelODBC::ZResult;

namespace {

// A store that hands out a fixed text for any range.
class FixedTextStorage : public ZCloudStorageClient
{
public:
    explicit FixedTextStorage(const std::string& text) : m_text(text) {}
    bool DoesLabelExist(const std::string&, Kelvra::Support::ILogger*) const override { return true; }
    long long Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue&, long long offset,
                       zorbel::ResultSet* rows, Kelvra::Support::ILogger* log) override
    {
        std::string range = m_text.substr(offset, end - offset + 1);
        return static_cast<long long>(rows->AddRows(range, deleteRow, log));
    }
    void InitClient(const zorbel::ServiceEndpoint&, Kelvra::Support::ILogger*) override {}
    void ProcessResultsHelper(std::vector<std::string>, ZResult*, Kelvra::Support::ILogger*, zorbel::ZQuery*) override {}
    void RefreshCredentials(Kelvra::Support::ILogger*) override {}
    std::vector<std::string> getResultLocations() override { return {}; }

private:
    std::string m_text;
};

TEST(ZResultTest, InlineTextSwitchesToTheControlDelimiter)
{
    Kelvra::Testing::RecordingLogger log;
    ZResult result(nullptr, &log);
    result.GetRowStore()->AddColumn("a", "string");
    result.GetRowStore()->AddColumn("b", "string");
    std::string tabbed = "1\t2\n";
    result.AddRows(tabbed, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    EXPECT_EQ('\t', result.GetRowStore()->GetDelimiter());
    std::string controlled = "x\ty\x01z\n";
    result.AddRows(controlled, ZorbelODBC::DELETE_ROW_CONSUME_ALL);
    EXPECT_EQ('\x01', result.GetRowStore()->GetDelimiter());
    ASSERT_EQ(1u, result.GetRowStore()->GetRowCount()); // the rows of the previous text are gone
    EXPECT_EQ(3u, result.GetRowStore()->GetField(0, 0).m_length);
}

TEST(ZResultTest, ChunksComeFromTheQueuedFiles)
{
    Kelvra::Testing::RecordingLogger log;
    FixedTextStorage storage("a\x01" "1\nb\x01" "2\n");
    ZResult result(&storage, &log);
    result.SetDelimiter('\x01');
    result.GetRowStore()->AddColumn("k", "string");
    result.GetRowStore()->AddColumn("v", "int");
    EXPECT_FALSE(result.GetNextChunk()); // nothing queued
    result.AddFiles({{"empty", 0}, {"data", 8}});
    ASSERT_TRUE(result.GetNextChunk());
    EXPECT_EQ(2u, result.GetRowStore()->GetRowCount());
    EXPECT_EQ(0u, result.GetQueuedFileCount());
    EXPECT_FALSE(result.GetNextChunk());

    result.SetFailed();
    EXPECT_EQ("QueryFailedOrCancelled", CatchError([&] { result.GetNextChunk(); }).m_key);
}

TEST(ZResultTest, TruncationIsAWarning)
{
    Kelvra::Testing::RecordingWarningListener listener;
    ZResult result(nullptr, nullptr);
    result.SetWarningListener(&listener);
    result.ReportInlineTruncation();
    EXPECT_TRUE(result.IsInlineTruncated());
    ASSERT_EQ(1u, listener.m_records.size());
    EXPECT_EQ("01000", listener.m_records[0].sqlState);
    EXPECT_EQ("ZInlineResultsTruncated", listener.m_records[0].keyOrText);
    EXPECT_EQ(101, listener.m_records[0].componentId);
}

TEST(ZResultTest, StreamingQueueWaitsUntilTheFetchFinishes)
{
    ZResult result(nullptr, nullptr, true);
    for (int i = 0; i < 10; ++i)
    {
        result.AddFile("f" + std::to_string(i), 1);
    }
    std::atomic<bool> added(false);
    std::thread lister([&] {
        result.AddFile("eleventh", 1); // waits: ten files queued
        added = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(added.load());
    result.SetFetchFinished();
    lister.join();
    EXPECT_TRUE(added.load());
    EXPECT_EQ(11u, result.GetQueuedFileCount());
}

TEST(ZResultTest, FlagsAreSharedAcrossThreads)
{
    ZResult result(nullptr, nullptr, true);
    std::thread poller([&] {
        result.SetFailed();
        result.SetPollingDone();
    });
    std::thread listerThread([&] {
        result.SetFilesComplete();
        result.SetListingDone();
    });
    while (!(result.IsFailed() && result.IsPollingDone() && result.IsFilesComplete() && result.IsListingDone()))
    {
        std::this_thread::yield();
    }
    poller.join();
    listerThread.join();
    EXPECT_FALSE(result.IsFetchFinished());
}

} // namespace
