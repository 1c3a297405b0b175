#include "zorbel/storage/s3/ZAWSStorageClient.h"

#include "S3Fixture.h"
#include "testlib/zorbel/RangeDownload.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/rest/InterfaceSettings.h"
#include "zorbel/results/ResultListing.h"
#include "zorbel/storage/s3/AWS.h"
#include "zorbel/storage/s3/AwsKeyCache.h"

#include <gtest/gtest.h>

#include <thread>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using ZorbelODBC::ZResult;
using zorbel::ZAWSStorageClient;
using zorbel::ZQuery;

namespace ZorbelS3Test {

namespace {

class ZAWSStorageClientTest : public S3Fixture
{
protected:
    std::unique_ptr<ZAWSStorageClient> MakeClient(const EmulatorAccount& account, const std::string& baseUrl = "")
    {
        std::unique_ptr<ZAWSStorageClient> client(new ZAWSStorageClient(""));
        zorbel::ServiceEndpoint service = Service(account);
        if (!baseUrl.empty())
        {
            service.m_baseUrl = baseUrl;
        }
        client->SetAccount(m_accounts.For(service, &m_log));
        client->InitClient(service, &m_log);
        client->SetListingPause(std::chrono::milliseconds(20));
        if (client->GetAws() != nullptr)
        {
            client->GetAws()->SetRetryPause(std::chrono::milliseconds(1));
        }
        return client;
    }

    /// A result that only collects files (no engine behind it). A streaming
    /// one has no query threads of its own to wait for.
    static std::unique_ptr<ZResult> MakeResult(Kelvra::Support::ILogger* log, bool streaming)
    {
        std::unique_ptr<ZResult> result(new ZResult(new zorbel::ResultSet(), log, true, nullptr, true));
        result->SetStreaming(streaming);
        if (streaming)
        {
            result->SetListingDone();
            result->SetPollingDone();
        }
        return result;
    }

    std::vector<std::string> Locations(const std::string& path) const
    {
        const std::string file = "s3://" + m_bucket + "/" + path;
        return {file, file + ".dir/"};
    }
};

TEST_F(ZAWSStorageClientTest, KeysFromTheAccountOrTemporaryKeysOrNone)
{
    const struct
    {
        const char* m_name;
        bool m_fixed;
        bool m_temporary;
        bool m_client;
        bool m_sessionToken;
        int m_credentialRequests;
    } cases[] = {{"fixed keys", true, true, true, false, 0},
                 {"temporary keys", false, true, true, true, 1},
                 {"no keys at all", false, false, false, false, 1}};
    for (const auto& c : cases)
    {
        zorbel::AwsKeyCache::Clear();
        std::unique_ptr<EmulatorAccount> account = MakeAccount(c.m_fixed, c.m_temporary);
        std::unique_ptr<ZAWSStorageClient> client = MakeClient(*account);
        EXPECT_EQ(1, CountRequests(*account, "/api/v1.2/account")) << c.m_name;
        EXPECT_EQ(c.m_credentialRequests, CountRequests(*account, "/api/v1.2/accounts/get_creds")) << c.m_name;
        ASSERT_EQ(c.m_client, client->GetAws() != nullptr) << c.m_name;
        if (c.m_client)
        {
            EXPECT_EQ(c.m_sessionToken ? SessionToken() : "", client->GetAws()->CurrentKeys().m_sessionToken);
            EXPECT_EQ(c.m_fixed ? m_bucket + "/defloc/" : "", client->GetStorageLocation()) << c.m_name;
        }
        else
        {
            std::unique_ptr<ZResult> result = MakeResult(&m_log, false);
            const CaughtError error = CatchError([&] {
                zorbel::ResultListing::ProcessResultsHelper(*client, Locations("r"), result.get(), &m_log, nullptr);
            });
            EXPECT_EQ("ZStoreNoClient", error.m_key);
            ZResultFileQueue files{{m_bucket + "/r", 10}};
            EXPECT_EQ("ZStoreNoClient", CatchError([&] {
                                            Kelvra::Testing::DownloadRange(*client, 9,
                                                                           ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files,
                                                                           0, nullptr, &m_log);
                                        }).m_key);
        }
    }
}

TEST_F(ZAWSStorageClientTest, FixedKeysAreCachedPerEndpointAndToken)
{
    zorbel::AwsKeyCache::Clear();
    std::unique_ptr<EmulatorAccount> first = MakeAccount(true, false);
    std::unique_ptr<EmulatorAccount> other = MakeAccount(true, false);
    MakeClient(*first);
    std::unique_ptr<ZAWSStorageClient> again = MakeClient(*first);
    EXPECT_EQ(1, CountRequests(*first, "/api/v1.2/account")); // the second connection asked nothing
    EXPECT_EQ(m_bucket + "/defloc/", again->GetStorageLocation());
    ASSERT_NE(nullptr, again->GetAws());
    EXPECT_EQ(FixedKeyId(), again->GetAws()->CurrentKeys().m_accessKey);

    MakeClient(*other);
    EXPECT_EQ(1, CountRequests(*other, "/api/v1.2/account")); // another token asks for itself
    // The same token on another endpoint (another name of the same emulator) asks too.
    std::string otherName = Kelvra::Testing::ServiceEmulator::Instance().HttpUrl();
    otherName.replace(otherName.find("127.0.0.1"), 9, "localhost");
    MakeClient(*first, otherName);
    EXPECT_EQ(2, CountRequests(*first, "/api/v1.2/account"));
}

TEST_F(ZAWSStorageClientTest, LabelCheckReadsTheClusterList)
{
    std::unique_ptr<EmulatorAccount> account =
        MakeAccount(true, false, "\"clusters\": {\"first\": 1, \"second\": 2, \"Third\": 3}");
    std::unique_ptr<ZAWSStorageClient> client = MakeClient(*account);
    EXPECT_TRUE(client->DoesLabelExist("Third", &m_log));
    EXPECT_TRUE(client->DoesLabelExist("first", &m_log));
    EXPECT_FALSE(client->DoesLabelExist("third", &m_log));
    EXPECT_FALSE(client->DoesLabelExist("fourth", &m_log));
}

TEST_F(ZAWSStorageClientTest, DirectoryAndSingleFile)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"q/1.dir/\", \"body\": \"\"}, {\"key\": \"q/1.dir/000000_0\", \"body\": \"a\\u0001b\\n\"},"
               " {\"key\": \"q/1.dir/000001_0\", \"body\": \"c\\u0001d\\ne\\u0001f\\n\"},"
               " {\"key\": \"q/empty\", \"body\": \"\"}, {\"key\": \"q/ten\", \"body\": \"0123456789\"}]");
    std::unique_ptr<ZAWSStorageClient> client = MakeClient(*account);

    std::unique_ptr<ZResult> directory = MakeResult(&m_log, false);
    zorbel::ResultListing::ProcessResultsHelper(*client, Locations("q/1"), directory.get(), &m_log, nullptr);
    EXPECT_EQ(2u, directory->GetQueuedFileCount()); // the 0-byte marker is no file
    EXPECT_EQ('\x01', directory->GetRowStore()->GetDelimiter());
    EXPECT_TRUE(directory->IsFilesComplete());

    std::unique_ptr<ZResult> single = MakeResult(&m_log, false);
    single->SetDelimiter('\t');
    zorbel::ResultListing::ProcessResultsHelper(*client, {"s3://" + m_bucket + "/q/ten"}, single.get(), &m_log,
                                                nullptr);
    EXPECT_EQ(1u, single->GetQueuedFileCount());
    EXPECT_EQ('\t', single->GetRowStore()->GetDelimiter());
    EXPECT_TRUE(single->IsFilesComplete());

    std::unique_ptr<ZResult> empty = MakeResult(&m_log, false);
    zorbel::ResultListing::ProcessResultsHelper(*client, {"s3://" + m_bucket + "/q/empty"}, empty.get(), &m_log,
                                                nullptr);
    EXPECT_EQ(0u, empty->GetQueuedFileCount());
    EXPECT_TRUE(empty->IsFilesComplete());

    // Three locations name no result this client can read: an error, not an empty result.
    std::unique_ptr<ZResult> three = MakeResult(&m_log, false);
    const CaughtError error = CatchError([&] {
        zorbel::ResultListing::ProcessResultsHelper(*client, {"s3://a/b", "s3://a/c", "s3://a/d"}, three.get(), &m_log,
                                                    nullptr);
    });
    EXPECT_EQ("ZUnexpectedLocationCount", error.m_key);
    EXPECT_EQ("3", error.Parameter(0));

    // A command that already failed lists nothing and ends the listing.
    zorbel::ZQuery query(nullptr, &m_log);
    query.SetState(ZQuery::STATE_ERROR);
    std::unique_ptr<ZResult> failed = MakeResult(&m_log, false);
    zorbel::ResultListing::ProcessResultsHelper(*client, Locations("q/1"), failed.get(), &m_log, &query);
    EXPECT_EQ(0u, failed->GetQueuedFileCount());
    EXPECT_TRUE(failed->IsFilesComplete());
}

TEST_F(ZAWSStorageClientTest, DownloadHandsCompleteRowsToTheRowStore)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"d/rows\", \"body\": \"a\\u0001b\\ncc\\u0001dd\\neee\"}]");
    std::unique_ptr<ZAWSStorageClient> client = MakeClient(*account);
    zorbel::ResultSet rows;
    rows.AddColumn("x", "string");
    rows.AddColumn("y", "string");
    rows.SetDelimiter('\x01');
    ZResultFileQueue files{{m_bucket + "/d/rows", 15}};
    // Bytes 4..14: "cc\x01dd\neee": the row after the last line feed waits for the next range.
    EXPECT_EQ(
        6, Kelvra::Testing::DownloadRange(*client, 14, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 4, &rows, &m_log));
    ASSERT_EQ(1u, rows.GetRowCount());
    EXPECT_EQ("dd", std::string(rows.GetFieldData(0, 1), rows.GetField(0, 1).m_length));
}

TEST_F(ZAWSStorageClientTest, StreamingQueuesEachFileOnceAndEndsWithAPassBegunAfterDone)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"s/1.dir/000000_0\", \"body\": \"a\\n\"}]");
    std::unique_ptr<ZAWSStorageClient> client = MakeClient(*account);
    zorbel::ZQuery query(nullptr, &m_log);
    query.SetState(ZQuery::STATE_RUNNING);
    std::unique_ptr<ZResult> result = MakeResult(&m_log, true);

    std::thread listing(
        [&] { zorbel::ResultListing::ProcessResultsHelper(*client, Locations("s/1"), result.get(), &m_log, &query); });
    // Let several passes see the first file, then add another and finish.
    while (CountS3Requests(*account) < 3)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    PutObjects("[{\"key\": \"s/1.dir/000001_0\", \"body\": \"b\\n\"}]");
    query.SetState(ZQuery::STATE_DONE);
    listing.join();
    EXPECT_EQ(2u, result->GetQueuedFileCount());
    EXPECT_TRUE(result->IsFilesComplete());

    // The passes end with one begun once the command was done: it is the
    // first to see "done" when "done" came between two passes, the second
    // when it came during one.
    int passesAfterDone = 0;
    for (const std::string& line : m_log.m_lines)
    {
        passesAfterDone += line.find("QueryStatus is 0") != std::string::npos ? 1 : 0;
    }
    EXPECT_TRUE(passesAfterDone == 1 || passesAfterDone == 2) << passesAfterDone;

    // A closed cursor stops the passes of a command that still runs.
    query.SetState(ZQuery::STATE_RUNNING);
    std::unique_ptr<ZResult> closed = MakeResult(&m_log, true);
    const int before = CountS3Requests(*account);
    std::thread stopped(
        [&] { zorbel::ResultListing::ProcessResultsHelper(*client, Locations("s/1"), closed.get(), &m_log, &query); });
    // Closed once the passes have begun.
    while (CountS3Requests(*account) == before)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    closed->CloseCursor();
    stopped.join();
    EXPECT_TRUE(closed->IsFilesComplete());
}

TEST_F(ZAWSStorageClientTest, AListingThatKeepsFailingRaisesAndQueuesNothing)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"e/1.dir/000000_0\", \"body\": \"a\\n\"}]");
    std::unique_ptr<ZAWSStorageClient> client = MakeClient(*account);
    account->AddFault("{\"path\": \"^/__s3/[^/]+/?\\\\?\", \"action\": \"reset\", \"times\": null}");
    std::unique_ptr<ZResult> result = MakeResult(&m_log, false);
    const CaughtError error = CatchError(
        [&] { zorbel::ResultListing::ProcessResultsHelper(*client, Locations("e/1"), result.get(), &m_log, nullptr); });
    EXPECT_EQ("ZStoreError", error.m_key);
    EXPECT_EQ(0u, result->GetQueuedFileCount());
}

// Files the service wrote for a command, read through the engine interface's
// result: the whole road from the listing to the rows.
TEST_F(ZAWSStorageClientTest, ResultFilesReadThroughTheResult)
{
    zorbel::AwsKeyCache::Clear();
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"defloc/cmd/7.dir/\", \"body\": \"\"},"
               " {\"key\": \"defloc/cmd/7.dir/000000_0\", \"body\": \"1\\u0001one\\n2\\u0001two\\n\"},"
               " {\"key\": \"defloc/cmd/7.dir/000001_0\", \"body\": \"3\\u0001three\\n\"}]");
    zorbel::InterfaceSettings settings;
    settings.endpoint = Kelvra::Testing::ServiceEmulator::Instance().HttpUrl();
    settings.apiToken = account->Token();
    settings.http = Service(*account).m_http;
    settings.clusterLabel = "";
    zorbel::HiveInterface engine(settings, &m_log);
    engine.Open();
    ZCloudStorageClient* storage = engine.GetStorageClient();
    ASSERT_NE(nullptr, dynamic_cast<ZAWSStorageClient*>(storage));
    storage->SetCommandPath("cmd/7");
    const std::vector<std::string> locations = storage->getResultLocations();
    ASSERT_EQ(2u, locations.size());
    EXPECT_EQ("s3://" + m_bucket + "/defloc/cmd/7", locations[0]);
    EXPECT_EQ("s3://" + m_bucket + "/defloc/cmd/7.dir/", locations[1]);

    zorbel::ResultSet* rows = new zorbel::ResultSet();
    rows->AddColumn("n", "int");
    rows->AddColumn("s", "string");
    ZResult result(rows, &m_log, true, &engine, false);
    zorbel::ResultListing::ProcessResultsHelper(*storage, locations, &result, &m_log, nullptr);
    std::vector<std::string> seen;
    while (result.GetNextChunk())
    {
        for (size_t row = 0; row < rows->GetRowCount(); ++row)
        {
            seen.emplace_back(rows->GetFieldData(row, 1), rows->GetField(row, 1).m_length);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), seen);
}

TEST_F(ZAWSStorageClientTest, KeysAndTokensNeverReachTheLogOrAnError)
{
    zorbel::AwsKeyCache::Clear();
    std::unique_ptr<EmulatorAccount> account = MakeAccount(false, true);
    PutObjects("[{\"key\": \"p/1.dir/000000_0\", \"body\": \"a\\n\"}]");
    m_log.SetLogLevel(Kelvra::Support::LOG_TRACE);
    std::unique_ptr<ZAWSStorageClient> client = MakeClient(*account);
    std::unique_ptr<ZResult> result = MakeResult(&m_log, false);
    zorbel::ResultListing::ProcessResultsHelper(*client, Locations("p/1"), result.get(), &m_log, nullptr);
    ZResultFileQueue files{{m_bucket + "/p/1.dir/000000_0", 2}};
    zorbel::ResultSet rows;
    rows.AddColumn("x", "string");
    Kelvra::Testing::DownloadRange(*client, 1, ZorbelODBC::DELETE_ROW_LAST_RANGE, files, 0, &rows, &m_log);
    // Failures log and raise too.
    account->AddFault("{\"path\": \"^/__s3/\", \"action\": \"slowdown\", \"times\": null}");
    const CaughtError error = CatchError([&] {
        Kelvra::Testing::DownloadRange(*client, 1, ZorbelODBC::DELETE_ROW_LAST_RANGE, files, 0, &rows, &m_log);
    });
    EXPECT_EQ("ZStoreError", error.m_key);

    ASSERT_FALSE(m_log.m_lines.empty());
    for (const std::string& secret : {TemporaryKeyId(), TemporarySecret(), SessionToken(), account->Token()})
    {
        for (const std::string& line : m_log.m_lines)
        {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
        for (const std::string& parameter : error.m_parameters)
        {
            EXPECT_EQ(std::string::npos, parameter.find(secret)) << parameter;
        }
    }
}

} // namespace

} // namespace ZorbelS3Test
