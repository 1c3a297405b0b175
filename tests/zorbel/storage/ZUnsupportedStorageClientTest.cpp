/*
 * Checks which storage client the factory picks for a provider name, and how the client for
 * unsupported providers behaves: it has no result locations, reads nothing and refuses results
 * kept in cloud storage. It can still ask the cluster API whether a label exists, through the
 * service account set on it. The fixture sets the account before it initialises the client, and
 * the tests then count the requests that the emulator recorded for that account.
 */
#include "zorbel/storage/ZUnsupportedStorageClient.h"

#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/http/CurlGlobal.h"
#include "zorbel/rest/ServiceAccount.h"
#include "zorbel/results/ResultListing.h"
#include "zorbel/storage/StorageClientFactory.h"
#include "zorbel/storage/azure/ZAzureStorageClient.h"
#include "zorbel/storage/oracle/ZBMCStorageClient.h"
#include "zorbel/storage/oracle/ZOPCStorageClient.h"
#include "zorbel/storage/s3/ZAWSStorageClient.h"

#include <gtest/gtest.h>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ServiceEmulator;

namespace {

// GoogleTest builds a new fixture for each test, and with it a new emulator account, so the exact
// request counts below start from zero.
class ZUnsupportedStorageClientTest : public ::testing::Test
{
protected:
    ZUnsupportedStorageClientTest() : m_account("\"clusters\": {\"default\": 1, \"with space\": 2}")
    {
        zorbel::ServiceEndpoint service;
        service.m_baseUrl = ServiceEmulator::Instance().HttpUrl();
        service.m_apiToken = m_account.Token();
        m_service.reset(new zorbel::ServiceAccount(service, &m_log));
        m_client.SetAccount(m_service.get());
        m_client.InitClient(service, &m_log);
    }

    // The order of the members matters, as they are destroyed in reverse: the client goes before
    // the service account it points to, both go before the logger they were given, and libcurl's
    // global state goes last.
    zorbel::CurlGlobal m_curl;
    EmulatorAccount m_account;
    RecordingLogger m_log;
    std::unique_ptr<zorbel::ServiceAccount> m_service;
    zorbel::ZUnsupportedStorageClient m_client;
};

TEST_F(ZUnsupportedStorageClientTest, ProvidersAreMatchedExactly)
{
    // Names are matched with regard to case, so "AWS" is as unknown as "gcs". An unknown or empty
    // name still yields an object, the unsupported client, and not null.
    enum Kind { S3, AZURE, BMC, OPC, INLINE_ONLY };
    const struct
    {
        const char* m_provider;
        Kind m_kind;
    } cases[] = {{"aws", S3},         {"azure", AZURE},       {"oracle_bmc", BMC},        {"oracle_opc", OPC},
                 {"AWS", INLINE_ONLY}, {"Azure", INLINE_ONLY}, {"Oracle_BMC", INLINE_ONLY}, {"", INLINE_ONLY},
                 {"gcs", INLINE_ONLY}};
    for (const auto& c : cases)
    {
        // Every cast is tried for every name, so a client that also passed as another provider's
        // class would fail here.
        std::unique_ptr<ZCloudStorageClient> client = zorbel::StorageClientFactory::Create(c.m_provider, "", &m_log);
        EXPECT_EQ(c.m_kind == S3, dynamic_cast<zorbel::ZAWSStorageClient*>(client.get()) != nullptr) << c.m_provider;
        EXPECT_EQ(c.m_kind == AZURE, dynamic_cast<zorbel::ZAzureStorageClient*>(client.get()) != nullptr)
            << c.m_provider;
        EXPECT_EQ(c.m_kind == BMC, dynamic_cast<zorbel::ZBMCStorageClient*>(client.get()) != nullptr) << c.m_provider;
        EXPECT_EQ(c.m_kind == OPC, dynamic_cast<zorbel::ZOPCStorageClient*>(client.get()) != nullptr) << c.m_provider;
        EXPECT_EQ(c.m_kind == INLINE_ONLY, dynamic_cast<zorbel::ZUnsupportedStorageClient*>(client.get()) != nullptr)
            << c.m_provider;
    }
}

TEST_F(ZUnsupportedStorageClientTest, InlineOnly)
{
    EXPECT_EQ(0u, m_account.Requests().Size()); // InitClient sends nothing
    EXPECT_TRUE(m_client.getResultLocations().empty());
    // The text starts filled to show that ReadRange empties it, and does not merely leave it
    // alone.
    std::string text = "left over";
    m_client.ReadRange("some/file", 0, 99, text, &m_log);
    EXPECT_EQ("", text); // reads nothing

    // One location is a file and the other, with its closing slash, a directory. The error has to
    // come from the client's refusal, with the warning as the last line logged before it.
    const CaughtError error = CatchError([&] {
        zorbel::ResultListing::ProcessResultsHelper(m_client, {"s3://bucket/result", "s3://bucket/result.dir/"},
                                                    nullptr, &m_log, nullptr);
    });
    EXPECT_EQ("UnsupportedCloudStorageType", error.m_key);
    EXPECT_EQ(Kelvra::Support::DIAG_GENERAL_ERROR, error.m_state);
    EXPECT_EQ("Cloud storage is unsupported for > 20MB results", error.Parameter(0));
    ASSERT_FALSE(m_log.m_lines.empty());
    EXPECT_EQ("WARN ZorbelODBC::ZQueryExecutor::ProcessResults: Unsupported Cloud Storage : Only inline results "
              "supported",
              m_log.m_lines.back());
}

TEST_F(ZUnsupportedStorageClientTest, LabelCheckAsksTheClusterApi)
{
    // A label exists when the reply is a JSON object with an "id"; a 404 is a plain no.
    EXPECT_TRUE(m_client.DoesLabelExist("default", &m_log));
    EXPECT_TRUE(m_client.DoesLabelExist("with space", &m_log));
    EXPECT_FALSE(m_client.DoesLabelExist("missing", &m_log)); // 404
    m_account.AddFault("{\"path\": \"clusters/default$\", \"action\": \"reply\", \"body\": \"{\\\"label\\\": 1}\"}");
    EXPECT_FALSE(m_client.DoesLabelExist("default", &m_log)); // no "id"
    // An array has no members to look up, so it must count as a missing label and not break the
    // check.
    m_account.AddFault("{\"path\": \"clusters/default$\", \"action\": \"reply\", \"body\": \"[]\"}");
    EXPECT_FALSE(m_client.DoesLabelExist("default", &m_log));
    m_account.AddFault("{\"path\": \"clusters/default$\", \"action\": \"non_json_500\"}");
    // A server error throws instead of returning false, so that a failing service is not mistaken
    // for a missing label.
    EXPECT_EQ("ZServerError", CatchError([&] { m_client.DoesLabelExist("default", &m_log); }).m_key);

    rapidjson::Document requests = m_account.Requests();
    // Six calls make six requests: the answer for "default" is not cached between calls, and the
    // 500 is not retried. The second request shows the label's space encoded for the URL.
    ASSERT_EQ(6u, requests.Size());
    EXPECT_STREQ("/api/v2/clusters/with%20space", requests[1]["path"].GetString());
}

TEST_F(ZUnsupportedStorageClientTest, CommandPathIsKeptUnderItsLock)
{
    // The command path is empty until it is set, and setting it leaves the storage location empty.
    EXPECT_EQ("", m_client.GetCommandPath());
    m_client.SetCommandPath("tmp/1/2");
    EXPECT_EQ("tmp/1/2", m_client.GetCommandPath());
    EXPECT_EQ("", m_client.GetStorageLocation());
}

} // namespace
