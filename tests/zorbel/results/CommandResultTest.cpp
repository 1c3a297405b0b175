#include "zorbel/results/CommandResult.h"

#include "zorbel/dsi/MemoryStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using zorbel::CommandResult;
using ZorbelTest::MemoryStore;

namespace {

/// A result over a store in memory, read in chunks of the given size.
class CommandResultTest : public ::testing::Test
{
protected:
    std::unique_ptr<CommandResult> MakeResult(long long chunkSize)
    {
        zorbel::ResultSet* rows = new zorbel::ResultSet();
        rows->AddColumn("c0", "string");
        rows->AddColumn("c1", "string");
        std::unique_ptr<CommandResult> result(new CommandResult(rows, nullptr, &m_store, chunkSize));
        result->SetDelimiter('\x01');
        return result;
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

    MemoryStore m_store;
};

TEST_F(CommandResultTest, ChunkSizesGrowWhileStreaming)
{
    std::unique_ptr<CommandResult> result = MakeResult(100);
    EXPECT_EQ(100u, result->getCurrentChunkSize());
    EXPECT_EQ(100u, result->getCurrentChunkSize());
    result->SetStreaming(true);
    std::vector<uint32_t> sizes;
    for (int i = 0; i < 6; ++i)
    {
        sizes.push_back(result->getCurrentChunkSize());
    }
    EXPECT_EQ((std::vector<uint32_t>{5, 10, 15, 20, 100, 100}), sizes);
    result->SetStreaming(false);
    result->SetListingDone();
    result->SetPollingDone();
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
    EXPECT_LT(waited, std::chrono::seconds(5));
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

} // namespace
