#include "zorbel/storage/azure/ZAzureStorageClient.h"

#include "AzureFixture.h"
#include "testlib/zorbel/RangeDownload.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/rest/InterfaceSettings.h"
#include "zorbel/rest/PrestoInterface.h"
#include "zorbel/rest/SornaInterface.h"
#include "zorbel/rest/SparkInterface.h"
#include "zorbel/results/ResultListing.h"
#include "zorbel/storage/azure/AzureBlobClient.h"

#include <gtest/gtest.h>

#include <thread>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using ZorbelODBC::ZResult;
using zorbel::ZAzureStorageClient;
using zorbel::ZQuery;

namespace ZorbelAzureTest {

namespace {

TEST(ZAzureLocationTest, ContainerAndPath)
{
    const struct
    {
        const char* m_location;
        bool m_matches;
        const char* m_container;
        const char* m_path;
    } cases[] = {
        {"wasb://results@acct.blob.core.windows.net/dir/cmd.dir", true, "results", "dir/cmd.dir"},
        {"wasb://results@acct.blob.core.windows.net", true, "results", ""},
        {"wasb://res@ults@acct.blob.core.windows.net/x", true, "res@ults", "x"},
        {"wasb://results@acct.blob.core.windows.net/", false, "", ""},
        {"wasbs://results@acct.blob.core.windows.net/x", false, "", ""},
        {"wasb://@acct.blob.core.windows.net/x", false, "", ""},
        {"wasb://results@acct.blob.example.org/x", false, "", ""},
        {"s3://bucket/key", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases)
    {
        std::string container;
        std::string path;
        ASSERT_EQ(c.m_matches, ZAzureStorageClient::ParseLocation(c.m_location, container, path)) << c.m_location;
        if (c.m_matches)
        {
            EXPECT_EQ(c.m_container, container) << c.m_location;
            EXPECT_EQ(c.m_path, path) << c.m_location;
        }
    }
}

class ZAzureStorageClientTest : public AzureFixture
{
protected:
    std::unique_ptr<ZAzureStorageClient> MakeClient(const EmulatorAccount& account)
    {
        std::unique_ptr<ZAzureStorageClient> client(new ZAzureStorageClient());
        const zorbel::ServiceEndpoint service = Service(account);
        client->SetAccount(m_accounts.For(service, &m_log));
        client->InitClient(service, &m_log);
        client->SetListingPause(std::chrono::milliseconds(20));
        if (client->GetBlobClient() != nullptr)
        {
            client->GetBlobClient()->SetRetryPause(std::chrono::milliseconds(1));
        }
        return client;
    }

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
};

TEST_F(ZAzureStorageClientTest, WithoutAStoreConfigurationConnectsButCannotList)
{
    for (const char* config : {"null", "{\"account_name\": \"devstoreaccount1\", \"access_key\": \"not base64!\"}"})
    {
        std::unique_ptr<EmulatorAccount> account = MakeAccount(config);
        std::unique_ptr<ZAzureStorageClient> client = MakeClient(*account);
        EXPECT_EQ(nullptr, client->GetBlobClient()) << config;
        std::unique_ptr<ZResult> result = MakeResult(&m_log, false);
        const CaughtError error = CatchError([&] {
            zorbel::ResultListing::ProcessResultsHelper(*client, {Location("r"), Location("r.dir")}, result.get(),
                                                        &m_log, nullptr);
        });
        EXPECT_EQ("ZStoreNoClient", error.m_key) << config;
        ZResultFileQueue files{{m_container + "/r", 10}};
        EXPECT_EQ("ZStoreNoClient", CatchError([&] {
                                        Kelvra::Testing::DownloadRange(*client, 9, ZorbelODBC::DELETE_ROW_KEEP_TRAILING,
                                                                       files, 0, nullptr, &m_log);
                                    }).m_key);
    }
    for (const std::string& line : m_log.m_lines)
    {
        EXPECT_EQ(std::string::npos, line.find("not base64!")) << line;
    }
}

TEST_F(ZAzureStorageClientTest, DirectoriesSingleFilesAndLocations)
{
    PutBlobs("[{\"key\": \"q/1.dir/000000_0\", \"body\": \"a\\u0001b\\n\"},"
             " {\"key\": \"q/1.dir/000001_0\", \"body\": \"\"},"
             " {\"key\": \"q/1.dir/000002_0\", \"body\": \"c\\u0001d\\n\"},"
             " {\"key\": \"q/1.dir2/000000_0\", \"body\": \"other\\n\"},"
             " {\"key\": \"q/ten\", \"body\": \"0123456789\"}, {\"key\": \"q/empty\", \"body\": \"\"}]");
    std::unique_ptr<EmulatorAccount> account = MakeAccount();
    std::unique_ptr<ZAzureStorageClient> client = MakeClient(*account);
    ASSERT_NE(nullptr, client->GetBlobClient());

    std::unique_ptr<ZResult> directory = MakeResult(&m_log, false);
    zorbel::ResultListing::ProcessResultsHelper(*client, {Location("q/1"), Location("q/1.dir")}, directory.get(),
                                                &m_log, nullptr);
    EXPECT_EQ(3u, directory->GetQueuedFileCount()); // the empty blob too; the result skips it
    EXPECT_EQ('\x01', directory->GetRowStore()->GetDelimiter());
    EXPECT_TRUE(directory->IsFilesComplete());

    const struct
    {
        const char* m_path;
        size_t m_queued;
    } singles[] = {{"q/ten", 1}, {"q/empty", 0}};
    for (const auto& single : singles)
    {
        std::unique_ptr<ZResult> result = MakeResult(&m_log, false);
        result->SetDelimiter('\t');
        zorbel::ResultListing::ProcessResultsHelper(*client, {Location(single.m_path)}, result.get(), &m_log, nullptr);
        EXPECT_EQ(single.m_queued, result->GetQueuedFileCount()) << single.m_path;
        EXPECT_EQ('\t', result->GetRowStore()->GetDelimiter()) << single.m_path;
        EXPECT_TRUE(result->IsFilesComplete()) << single.m_path;
    }

    // A location that does not match is an error naming it, never an empty result.
    for (const std::vector<std::string>& locations :
         {std::vector<std::string>{"wasb://results@acct.blob.example.org/x"},
          std::vector<std::string>{Location("q/1"), "s3://bucket/q/1.dir/"}})
    {
        std::unique_ptr<ZResult> result = MakeResult(&m_log, false);
        const CaughtError error = CatchError(
            [&] { zorbel::ResultListing::ProcessResultsHelper(*client, locations, result.get(), &m_log, nullptr); });
        EXPECT_EQ("ZInvalidStorageLocation", error.m_key);
        EXPECT_EQ(locations.back(), error.Parameter(0));
    }

    // Ranges into the row store.
    zorbel::ResultSet rows;
    rows.AddColumn("x", "string");
    rows.SetDelimiter('\x01');
    ZResultFileQueue files{{m_container + "/q/ten", 10}};
    EXPECT_EQ(
        0, Kelvra::Testing::DownloadRange(*client, 9, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 3, &rows, &m_log));
    EXPECT_EQ(7,
              Kelvra::Testing::DownloadRange(*client, 9, ZorbelODBC::DELETE_ROW_LAST_RANGE, files, 3, &rows, &m_log));
    EXPECT_EQ(1u, rows.GetRowCount());
}

TEST_F(ZAzureStorageClientTest, StreamingListsUntilOnePassAfterDone)
{
    PutBlobs("[{\"key\": \"s/1.dir/000000_0\", \"body\": \"a\\n\"}]");
    std::unique_ptr<EmulatorAccount> account = MakeAccount();
    std::unique_ptr<ZAzureStorageClient> client = MakeClient(*account);
    zorbel::ZQuery query(nullptr, &m_log);
    query.SetState(ZQuery::STATE_RUNNING);
    std::unique_ptr<ZResult> result = MakeResult(&m_log, true);
    std::thread listing([&] {
        zorbel::ResultListing::ProcessResultsHelper(*client, {Location("s/1"), Location("s/1.dir")}, result.get(),
                                                    &m_log, &query);
    });
    // The second blob comes once a pass has queued the first.
    while (result->GetQueuedFileCount() == 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    PutBlobs("[{\"key\": \"s/1.dir/000001_0\", \"body\": \"b\\n\"}]");
    query.SetState(ZQuery::STATE_DONE);
    listing.join();
    EXPECT_EQ(2u, result->GetQueuedFileCount()); // each blob once, the late one too
    EXPECT_TRUE(result->IsFilesComplete());
}

// The whole road for each engine: the service writes the command's result
// blobs, the engine's storage client lists them and the result reads their rows.
TEST_F(ZAzureStorageClientTest, CommandResultsFromAzuriteForEveryEngine)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount("", "\"apps\": [{\"id\": 42}]");
    account->AddScenario("{\"match\": \"customers\", \"script\": {\"files\": 2}}");
    zorbel::InterfaceSettings settings;
    settings.endpoint = ServiceEmulator::Instance().HttpUrl();
    settings.apiToken = account->Token();
    settings.http = Service(*account).m_http;
    settings.useS3 = true;
    settings.downloadChunkSize = 30;
    std::vector<std::unique_ptr<zorbel::Interface> > engines;
    engines.emplace_back(new zorbel::PrestoInterface(settings, &m_log));
    engines.emplace_back(new zorbel::SparkInterface(settings, "42", &m_log));
    engines.emplace_back(new zorbel::SornaInterface(settings, &m_log));
    for (const std::unique_ptr<zorbel::Interface>& engine : engines)
    {
        engine->Open();
        ASSERT_NE(nullptr, dynamic_cast<ZAzureStorageClient*>(engine->GetStorageClient()));
        zorbel::ZQuery query(engine.get(), &m_log);
        query.SetDirectExecution(true);
        zorbel::ResultSet* rows = new zorbel::ResultSet();
        std::unique_ptr<ZResult> result(new ZResult(rows, &m_log, true, engine.get(), true));
        query.ExecuteQuery("select name from customers order by id", result.get());
        std::vector<std::string> names;
        do
        {
            for (size_t row = 0; row < rows->GetRowCount(); ++row)
            {
                names.emplace_back(rows->GetFieldData(row, 0), rows->GetField(row, 0).m_length);
            }
        } while (result->GetNextChunk());
        EXPECT_EQ((std::vector<std::string>{"Ada Lovelace", "Brian O'Neil", "Chlo\xC3\xA9 Dupont"}), names)
            << engine->GetCommandUrl();
    }
    rapidjson::Document commands = account->Commands();
    ASSERT_EQ(3u, commands.Size());
    EXPECT_STREQ("SparkCommand", commands[1]["command_type"].GetString());
    EXPECT_STREQ("42", commands[1]["app_id"].GetString());
    EXPECT_STREQ("SqlCommand", commands[2]["command_type"].GetString());

    for (const std::string& line : m_log.m_lines)
    {
        EXPECT_EQ(std::string::npos, line.find(ServiceEmulator::Instance().AzuriteKey())) << line;
    }
}

} // namespace

} // namespace ZorbelAzureTest
