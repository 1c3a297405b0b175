#include "S3Fixture.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/rest/InterfaceSettings.h"
#include "zorbel/rest/PrestoInterface.h"
#include "zorbel/storage/s3/AwsKeyCache.h"

#include <gtest/gtest.h>

using Kelvra::Testing::EmulatorAccount;
using ZorbelODBC::ZResult;

namespace ZorbelS3Test {

namespace {

class S3CommandResultTest : public S3Fixture, public ::testing::WithParamInterface<bool>
{
};

// A command whose result the service wrote to S3 (two files and a directory
// marker) is read whole, with and without streaming.
TEST_P(S3CommandResultTest, RowsOfEveryResultFile)
{
    const bool streaming = GetParam();
    zorbel::AwsKeyCache::Clear();
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"unrelated\", \"body\": \"x\"}]"); // the account's bucket exists before any command
    account->AddScenario("{\"match\": \"customers\", \"script\": {\"files\": 2, \"dir_marker\": true, \"polls\": 2}}");
    zorbel::InterfaceSettings settings;
    settings.endpoint = ServiceEmulator::Instance().HttpUrl();
    settings.apiToken = account->Token();
    settings.http = Service(*account).m_http;
    settings.useS3 = true;
    settings.streamResults = streaming;
    settings.downloadChunkSize = 40; // several ranges per file
    zorbel::PrestoInterface engine(settings, &m_log);
    engine.Open();
    zorbel::ZQuery query(&engine, &m_log);
    query.SetDirectExecution(true);

    zorbel::ResultSet* rows = new zorbel::ResultSet();
    std::unique_ptr<ZResult> result(new ZResult(rows, &m_log, true, &engine, true));
    query.ExecuteQuery("select id, name from customers order by id", result.get());
    std::vector<std::string> names;
    const auto collect = [&] {
        for (size_t row = 0; row < rows->GetRowCount(); ++row)
        {
            names.emplace_back(rows->GetFieldData(row, 1), rows->GetField(row, 1).m_length);
        }
    };
    if (!streaming)
    {
        collect(); // the execution read the first range already
    }
    const Kelvra::Testing::CaughtError error = Kelvra::Testing::CatchError([&] {
        while (result->GetNextChunk())
        {
            collect();
        }
    });
    EXPECT_FALSE(error.m_raised) << error;
    EXPECT_EQ((std::vector<std::string>{"Ada Lovelace", "Brian O'Neil", "Chlo\xC3\xA9 Dupont"}), names);
    EXPECT_GT(CountS3Requests(*account, "GET"), 2);
    result.reset();
    query.JoinThreads();
}

INSTANTIATE_TEST_SUITE_P(Streaming, S3CommandResultTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Streaming") : std::string("AfterTheCommand");
                         });

} // namespace

} // namespace ZorbelS3Test
