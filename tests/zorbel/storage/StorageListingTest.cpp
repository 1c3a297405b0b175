#include "zorbel/storage/StorageListing.h"

#include "testlib/zorbel/CaughtError.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/StoreCrypto.h"
#include "zorbel/storage/StoreXml.h"

#include <gtest/gtest.h>

#include <memory>

using Kelvra::Testing::CatchError;
using zorbel::StorageListing;

namespace {

/// A result that only collects files, without threads to wait for.
std::unique_ptr<ZorbelODBC::ZResult> MakeResult(bool streaming)
{
    std::unique_ptr<ZorbelODBC::ZResult> result(
        new ZorbelODBC::ZResult(new zorbel::ResultSet(), nullptr, true, nullptr, true));
    result->SetStreaming(streaming);
    result->SetListingDone();
    result->SetPollingDone();
    return result;
}

TEST(StorageListingTest, ARangeMustBeTheRangeAskedFor)
{
    const struct
    {
        long long m_offset;
        long long m_end;
        long m_status;
        const char* m_contentRange;
        size_t m_bodySize;
        bool m_accepted;
    } cases[] = {
        {0, 99, 206, "bytes 0-99/1000", 100, true},
        {100, 199, 206, "bytes 100-199/1000", 100, true},
        {990, 1500, 206, "bytes 990-999/1000", 10, true},  // the object ends first
        {0, 99, 200, "", 1000, true},                       // the whole object holds the range
        {100, 199, 200, "", 1000, false},                   // Range ignored: the rows would repeat
        {100, 199, 206, "bytes 0-99/1000", 100, false},     // another range
        {100, 199, 206, "bytes 100-199/1000", 60, false},   // cut short
        {100, 199, 206, "", 60, false},
        {0, 99, 200, "", 50, true},                         // the whole object: the listing judges it
        {0, 99, 416, "", 0, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_accepted,
                  StorageListing::CheckRange(c.m_offset, c.m_end, c.m_status, c.m_contentRange, c.m_bodySize).empty())
            << c.m_offset << "-" << c.m_end << " " << c.m_status << " " << c.m_contentRange << " " << c.m_bodySize;
    }
}

TEST(StorageListingTest, RequireRangeNamesWhatIsWrongAndKeepsOnlyTheRange)
{
    std::string whole = "0123456789";
    StorageListing::RequireRange(0, 3, 200, "", whole, "d/f");
    EXPECT_EQ("0123", whole);
    std::string part = "3456";
    StorageListing::RequireRange(3, 6, 206, "bytes 3-6/10", part, "d/f");
    EXPECT_EQ("3456", part);

    std::string ignored = "0123456789";
    const Kelvra::Testing::CaughtError error =
        CatchError([&] { StorageListing::RequireRange(3, 6, 200, "", ignored, "d/f"); });
    EXPECT_EQ("ZStoreRangeIgnored", error.m_key);
    EXPECT_EQ("d/f", error.Parameter(0));
    EXPECT_EQ(StorageListing::CheckRange(3, 6, 200, "", 10), error.Parameter(1));
}

// The passes over one directory, the command's state moved on by the passes
// themselves: each pass is told which files earlier passes queued.
TEST(StorageListingTest, StreamingPassesQueueEachFileOnceAndTellWhatIsQueued)
{
    const std::vector<ZResultFileQueue> listings = {
        {{"a", 1}}, {{"a", 1}, {"b", 2}}, {{"a", 1}, {"b", 2}, {"c", 3}}, {{"x", 9}}};
    for (const bool streaming : {true, false})
    {
        std::unique_ptr<ZorbelODBC::ZResult> result = MakeResult(streaming);
        zorbel::ZQuery query(nullptr, nullptr);
        query.SetState(zorbel::ZQuery::STATE_RUNNING);
        size_t passes = 0;
        std::vector<std::string> queuedSeen;
        StorageListing::RunPasses(
            [&](const StorageListing::IsQueued& isQueued, ZResultFileQueue& files) {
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
                    query.SetState(zorbel::ZQuery::STATE_DONE);
                }
            },
            result.get(), &query, nullptr, "Test", std::chrono::milliseconds(1));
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

TEST(StorageListingTest, OneOrTwoLocations)
{
    StorageListing::RequireOneOrTwo({"s3://b/f"});
    StorageListing::RequireOneOrTwo({"s3://b/f", "s3://b/f.dir/"});
    for (const std::vector<std::string>& locations :
         {std::vector<std::string>{}, std::vector<std::string>{"s3://b/1", "s3://b/2", "s3://b/3"}})
    {
        const Kelvra::Testing::CaughtError error = CatchError([&] { StorageListing::RequireOneOrTwo(locations); });
        EXPECT_EQ("ZUnexpectedLocationCount", error.m_key);
        EXPECT_EQ(std::to_string(locations.size()), error.Parameter(0));
    }

    // A listing starts only for a command that neither failed nor was
    // cancelled; for one that did, the listing is complete at once, whatever
    // the locations.
    zorbel::ZQuery query(nullptr, nullptr);
    for (const int state : {zorbel::ZQuery::STATE_ERROR, zorbel::ZQuery::STATE_CANCELLED})
    {
        std::unique_ptr<ZorbelODBC::ZResult> result = MakeResult(false);
        query.SetState(state);
        EXPECT_FALSE(StorageListing::StartListing({}, result.get(), &query)) << state;
        EXPECT_TRUE(result->IsFilesComplete()) << state;
    }
    std::unique_ptr<ZorbelODBC::ZResult> result = MakeResult(false);
    query.SetState(zorbel::ZQuery::STATE_RUNNING);
    EXPECT_TRUE(StorageListing::StartListing({"s3://b/f"}, result.get(), &query));
    EXPECT_FALSE(result->IsFilesComplete());
    EXPECT_EQ("ZUnexpectedLocationCount",
              CatchError([&] { StorageListing::StartListing({}, result.get(), &query); }).m_key);
}

TEST(StoreXmlTest, PathsTextsAndBadDocuments)
{
    std::vector<std::string> seen;
    std::string problem;
    EXPECT_TRUE(zorbel::StoreXml::Parse(
        "<?xml version=\"1.0\"?><R><C><K>a&amp;b</K><S>1</S></C><T>true</T></R>",
        [&](const std::string& path, const std::string& text) { seen.push_back(path + "=" + text); }, problem));
    EXPECT_EQ((std::vector<std::string>{"R/C/K=a&b", "R/C/S=1", "R/C=", "R/T=true", "R="}), seen);
    EXPECT_EQ("NoSuchKey", zorbel::StoreXml::FirstText("<Error><Code>NoSuchKey</Code></Error>", "Error/Code"));

    for (const char* bad : {"<R><C></R>", "", "not xml",
                            "<!DOCTYPE R [<!ENTITY e \"x\">]><R>&e;</R>"})
    {
        EXPECT_FALSE(zorbel::StoreXml::Parse(bad, [](const std::string&, const std::string&) {}, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }

    // A listing must be one: its root element, and no nesting beyond reason.
    const auto nested = [](size_t depth) {
        std::string open;
        std::string close;
        for (size_t i = 0; i < depth; ++i)
        {
            open += "<R>";
            close += "</R>";
        }
        return open + close;
    };
    const auto parse = [&](const std::string& document) {
        problem.clear();
        return zorbel::StoreXml::Parse(document, [](const std::string&, const std::string&) {}, problem, "R");
    };
    EXPECT_TRUE(parse(nested(32))) << problem;
    EXPECT_FALSE(parse(nested(33)));
    EXPECT_EQ("elements nested deeper than 32 levels", problem);
    EXPECT_FALSE(parse("<html><body>Sign in</body></html>"));
    EXPECT_EQ("the reply is no R (its root element is html)", problem);
}

TEST(StoreCryptoTest, Base64RoundTripsAndRefusesOtherText)
{
    for (const std::string& bytes : {std::string(""), std::string("f"), std::string("fo"), std::string("foo"),
                                    std::string("\x00\xff\x10 binary", 10)})
    {
        std::string decoded;
        EXPECT_TRUE(zorbel::StoreCrypto::Base64Decode(zorbel::StoreCrypto::Base64Encode(bytes), decoded));
        EXPECT_EQ(bytes, decoded);
    }
    std::string decoded;
    EXPECT_EQ("Zm9vYg==", zorbel::StoreCrypto::Base64Encode("foob"));
    for (const char* bad : {"Zm9v!", "Z", "Zm9v YmFy", "Zm9vY==="})
    {
        EXPECT_FALSE(zorbel::StoreCrypto::Base64Decode(bad, decoded)) << bad;
    }
}

} // namespace
