#include "zorbel/results/ResultListing.h"

#include "testlib/zorbel/CaughtError.h"
#include "zorbel/results/CommandProgress.h"
#include "zorbel/results/CommandResult.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using Kelvra::Testing::CatchError;
using zorbel::ResultListing;

namespace {

/// The command's state as a test sets it.
class Progress : public zorbel::CommandProgress
{
public:
    int GetState() const override { return m_state.load(); }
    void SetState(int state) { m_state = state; }

private:
    std::atomic<int> m_state{STATE_IDLE};
};

/// A result that only collects files, without threads to wait for.
std::unique_ptr<zorbel::CommandResult> MakeResult(bool streaming)
{
    std::unique_ptr<zorbel::CommandResult> result(new zorbel::CommandResult(new zorbel::ResultSet(), nullptr, nullptr));
    result->SetStreaming(streaming);
    result->SetListingDone();
    result->SetPollingDone();
    return result;
}

TEST(ResultListingTest, StreamingPassesQueueEachFileOnceAndTellWhatIsQueued)
{
    const std::vector<ZResultFileQueue> listings = {
        {{"a", 1}}, {{"a", 1}, {"b", 2}}, {{"a", 1}, {"b", 2}, {"c", 3}}, {{"x", 9}}};
    for (const bool streaming : {true, false})
    {
        std::unique_ptr<zorbel::CommandResult> result = MakeResult(streaming);
        Progress command;
        command.SetState(zorbel::CommandProgress::STATE_RUNNING);
        size_t passes = 0;
        std::vector<std::string> queuedSeen;
        ResultListing::RunPasses(
            [&](const zorbel::ResultFileSource::IsQueued& isQueued, ZResultFileQueue& files) {
                const ZResultFileQueue& listing = listings[passes++];
                for (const auto& file : listing)
                {
                    if (isQueued(file.first))
                    {
                        queuedSeen.push_back(std::to_string(passes) + ":" + file.first);
                    }
                }
                files = listing;
                // The second pass sees the command done; one more pass follows.
                if (passes == 2)
                {
                    command.SetState(zorbel::CommandProgress::STATE_DONE);
                }
            },
            result.get(), &command, nullptr, "Test", zorbel::ListingPace(std::chrono::milliseconds(1)));
        if (streaming)
        {
            EXPECT_EQ(3u, passes);
            EXPECT_EQ((std::vector<std::string>{"2:a", "3:a", "3:b"}), queuedSeen);
            EXPECT_EQ(3u, result->GetQueuedFileCount());
        }
        else
        {
            EXPECT_EQ(1u, passes);
            EXPECT_TRUE(queuedSeen.empty());
            EXPECT_EQ(1u, result->GetQueuedFileCount());
        }
    }
}

// A streaming listing in its pause lists again as soon as the command has
// ended (its polling is done), not a pause later: the files written as the
// command finished are queued at once. The pause here is an hour.
TEST(ResultListingTest, TheCommandsEndCutsTheListingPauseShort)
{
    std::unique_ptr<zorbel::CommandResult> result(new zorbel::CommandResult(new zorbel::ResultSet(), nullptr, nullptr));
    result->SetStreaming(true);
    Progress command;
    command.SetState(zorbel::CommandProgress::STATE_RUNNING);
    std::thread poller;
    size_t passes = 0;
    ResultListing::RunPasses(
        [&](const zorbel::ResultFileSource::IsQueued&, ZResultFileQueue& files) {
            if (++passes == 1)
            {
                // The polling thread's end, as it comes while the listing waits.
                poller = std::thread([&] {
                    command.SetState(zorbel::CommandProgress::STATE_DONE);
                    result->SetPollingDone();
                });
                return;
            }
            files = {{"last", 5}};
        },
        result.get(), &command, nullptr, "Test", zorbel::ListingPace(std::chrono::hours(1), std::chrono::hours(1)));
    poller.join();
    EXPECT_EQ(1u, result->GetQueuedFileCount());
    EXPECT_LE(passes, 3u);
    result->SetListingDone();
}

// The service says done once its files are written: a pass begun after that
// lists every file and ends the listing; a pass that began before it is
// followed by one more, at once. The pause here is an hour.
TEST(ResultListingTest, APassBegunOnceTheCommandIsDoneIsTheLast)
{
    for (const size_t doneDuringPass : {0u, 1u})
    {
        std::unique_ptr<zorbel::CommandResult> result = MakeResult(true);
        Progress command;
        command.SetState(doneDuringPass == 0 ? zorbel::CommandProgress::STATE_DONE
                                             : zorbel::CommandProgress::STATE_RUNNING);
        size_t passes = 0;
        ResultListing::RunPasses(
            [&](const zorbel::ResultFileSource::IsQueued&, ZResultFileQueue& files) {
                if (++passes == doneDuringPass)
                {
                    command.SetState(zorbel::CommandProgress::STATE_DONE);
                }
                files = {{"f" + std::to_string(passes), 5}};
            },
            result.get(), &command, nullptr, "Test", zorbel::ListingPace(std::chrono::hours(1), std::chrono::hours(1)));
        EXPECT_EQ(doneDuringPass + 1, passes);
        EXPECT_EQ(passes, result->GetQueuedFileCount());
    }
}

// While a running command keeps writing files, the listing lists again soon
// after each pass that found one, never its longest pause (an hour here), and
// after passes that found nothing it lists again too, only later.
TEST(ResultListingTest, WhileFilesComeTheListingKeepsPaceWithThem)
{
    std::unique_ptr<zorbel::CommandResult> result = MakeResult(true);
    Progress command;
    command.SetState(zorbel::CommandProgress::STATE_RUNNING);
    // Files in passes 1, 2, 5 and 6; the command ends after pass 6.
    const std::vector<ZResultFileQueue> listings = {
        {{"a", 1}}, {{"a", 1}, {"b", 1}}, {{"a", 1}, {"b", 1}}, {{"a", 1}, {"b", 1}},
        {{"a", 1}, {"b", 1}, {"c", 1}}, {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}}};
    size_t passes = 0;
    const auto started = std::chrono::steady_clock::now();
    ResultListing::RunPasses(
        [&](const zorbel::ResultFileSource::IsQueued&, ZResultFileQueue& files) {
            files = listings[std::min(passes, listings.size() - 1)];
            if (++passes == listings.size())
            {
                command.SetState(zorbel::CommandProgress::STATE_DONE);
            }
        },
        result.get(), &command, nullptr, "Test",
        zorbel::ListingPace(std::chrono::milliseconds(1), std::chrono::hours(1)));
    // Loose: the pauses are milliseconds; one of the longest would be an hour.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::minutes(5));
    EXPECT_EQ(listings.size() + 1, passes);
    EXPECT_EQ(4u, result->GetQueuedFileCount());
}

TEST(ResultListingTest, OneOrTwoLocations)
{
    ResultListing::RequireOneOrTwo({"s3://b/f"});
    ResultListing::RequireOneOrTwo({"s3://b/f", "s3://b/f.dir/"});
    for (const std::vector<std::string>& locations :
         {std::vector<std::string>{}, std::vector<std::string>{"s3://b/1", "s3://b/2", "s3://b/3"}})
    {
        const Kelvra::Testing::CaughtError error = CatchError([&] { ResultListing::RequireOneOrTwo(locations); });
        EXPECT_EQ("ZUnexpectedLocationCount", error.m_key);
        EXPECT_EQ(std::to_string(locations.size()), error.Parameter(0));
    }

    // A listing starts only for a command that neither failed nor was
    // cancelled; for one that did, the listing is complete at once, whatever
    // the locations.
    Progress command;
    for (const int state : {zorbel::CommandProgress::STATE_ERROR, zorbel::CommandProgress::STATE_CANCELLED})
    {
        std::unique_ptr<zorbel::CommandResult> result = MakeResult(false);
        command.SetState(state);
        EXPECT_FALSE(ResultListing::StartListing({}, result.get(), &command)) << state;
        EXPECT_TRUE(result->IsFilesComplete()) << state;
    }
    std::unique_ptr<zorbel::CommandResult> result = MakeResult(false);
    command.SetState(zorbel::CommandProgress::STATE_RUNNING);
    EXPECT_TRUE(ResultListing::StartListing({"s3://b/f"}, result.get(), &command));
    EXPECT_FALSE(result->IsFilesComplete());
    EXPECT_EQ("ZUnexpectedLocationCount",
              CatchError([&] { ResultListing::StartListing({}, result.get(), &command); }).m_key);
}

} // namespace
