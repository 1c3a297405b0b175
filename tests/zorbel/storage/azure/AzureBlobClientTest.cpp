/*
 * Checks the Azure blob client from its connection string up to transfers against a local azurite
 * server. The first two tests need no server: one parses connection strings, the other compares
 * the text to be signed and its date with fixed values. The others write blobs into the fixture's
 * own container, build a client through MakeClient and then read sizes, listings and ranges,
 * directly or through a proxy. Failures are told apart by the HTTP status that the error carries
 * as parameter 4.
 */
#include "zorbel/storage/azure/AzureBlobClient.h"

#include "AzureFixture.h"
#include "zorbel/http/ProxySettings.h"
#include "zorbel/storage/azure/AzureConnectionString.h"

#include "testlib/zorbel/StreamedRanges.h"

#include <gtest/gtest.h>

#include <utility>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using zorbel::AzureBlobClient;
using zorbel::AzureConnectionString;

namespace ZorbelAzureTest {

namespace {

TEST(AzureConnectionStringTest, PartsAndEndpoints)
{
    // Part names match in any case and unknown parts are ignored. Without a protocol or suffix the
    // endpoint falls back to https and core.windows.net. A BlobEndpoint replaces the built address
    // and loses its closing slash. The account and endpoint columns are compared for valid rows
    // only.
    const struct
    {
        const char* m_text;
        bool m_valid;
        const char* m_account;
        const char* m_endpoint;
    } cases[] = {
        {"DefaultEndpointsProtocol=https;AccountName=acct;AccountKey=a2V5;EndpointSuffix=core.windows.net", true,
         "acct", "https://acct.blob.core.windows.net"},
        {"AccountName=acct;AccountKey=a2V5", true, "acct", "https://acct.blob.core.windows.net"},
        {"accountname=acct;accountkey=a2V5;endpointsuffix=core.chinacloudapi.cn;", true, "acct",
         "https://acct.blob.core.chinacloudapi.cn"},
        {"AccountName=acct;AccountKey=a2V5;BlobEndpoint=https://127.0.0.1:10000/acct/", true, "acct",
         "https://127.0.0.1:10000/acct"},
        {"AccountName=acct;AccountKey=a2V5;Other=x", true, "acct", "https://acct.blob.core.windows.net"},
        {"AccountName=;AccountKey=a2V5", false, "", ""},
        {"AccountKey=a2V5", false, "", ""},
        {"AccountName=acct", false, "", ""},
        {"AccountName=acct;AccountKey=not base64!", false, "", ""},
        {"AccountName=acct;AccountKey=a2V5;BlobEndpoint=ftp://host/", false, "", ""},
        {"AccountName=acct;AccountKey=a2V5;DefaultEndpointsProtocol=gopher", false, "", ""},
        {"AccountName=acct;=x;AccountKey=a2V5", false, "", ""},
        {"AccountName=ac/ct;AccountKey=a2V5", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases)
    {
        AzureConnectionString parsed;
        std::string problem;
        // A wrong verdict ends the test, since the checks below depend on which way the parse
        // went.
        ASSERT_EQ(c.m_valid, parsed.Parse(c.m_text, problem)) << c.m_text;
        if (c.m_valid)
        {
            EXPECT_EQ(c.m_account, parsed.AccountName()) << c.m_text;
            // Each valid row carries the same key, a2V5, which is base64 for "key".
            EXPECT_EQ("key", parsed.DecodedKey()) << c.m_text;
            EXPECT_EQ(c.m_endpoint, parsed.BlobEndpoint()) << c.m_text;
        }
        else
        {
            EXPECT_FALSE(problem.empty()) << c.m_text;
            // The reason for a refusal must not quote the account key, which is a secret, even
            // when another part is at fault.
            EXPECT_EQ(std::string::npos, problem.find("a2V5")) << problem;
        }
    }
}

TEST(AzureBlobClientSigningTest, StringToSignAndDate)
{
    // The date is built from seconds since 1970 and is in GMT, whatever the local time zone.
    EXPECT_EQ("Sun, 06 Nov 1994 08:49:37 GMT", AzureBlobClient::HttpDate(784111777));
    // The empty lines stand for standard headers that are not sent. The x-ms- headers are passed
    // in reverse and come out sorted; "Comp" is lower-cased and sorted before "restype"; the path
    // keeps its %20 behind the account name. The store builds the same text for itself, so any
    // difference here would make it refuse the signature.
    EXPECT_EQ("GET\n\n\n\n\n\n\n\n\n\n\n\nx-ms-date:Sun, 06 Nov 1994 08:49:37 GMT\nx-ms-range:bytes=0-9\n"
              "x-ms-version:2021-08-06\n/acct/c/dir/blob%201\ncomp:list\nrestype:container",
              AzureBlobClient::StringToSign("GET",
                                            {"x-ms-version:2021-08-06", "x-ms-range:bytes=0-9",
                                             "x-ms-date:Sun, 06 Nov 1994 08:49:37 GMT"},
                                            "acct", "/c/dir/blob%201", {{"restype", "container"}, {"Comp", "list"}}));
}

class AzureBlobClientTest : public AzureFixture
{
protected:
    // The key is a parameter so that a test can sign with a wrong one. BlobEndpoint sends the
    // client to the local server instead of the public address derived from the account name.
    std::unique_ptr<AzureBlobClient> MakeClient(const std::string& key,
                                                const ZorbelODBC::ProxySettings* proxy = nullptr)
    {
        AzureConnectionString connection;
        std::string problem;
        // This is EXPECT because ASSERT returns without a value, which does not compile in a
        // function that returns a client.
        EXPECT_TRUE(connection.Parse("AccountName=" + ServiceEmulator::Instance().AzuriteAccount() +
                                         ";AccountKey=" + key +
                                         ";BlobEndpoint=" + ServiceEmulator::Instance().AzuriteBlobUrl(),
                                     problem))
            << problem;
        zorbel::HttpSettings http;
        // The local server's certificate is checked against the emulator's own CA file.
        http.m_caFile = ServiceEmulator::Instance().CaFile();
        std::unique_ptr<AzureBlobClient> client(new AzureBlobClient(connection, proxy, http));
        // A pause of one millisecond keeps retries from slowing the tests down.
        client->SetRetryPause(std::chrono::milliseconds(1));
        return client;
    }
};

TEST_F(AzureBlobClientTest, SharedKeyIsAcceptedAndAWrongKeyRefused)
{
    // The space in the name makes the signed path and the requested path agree on their encoding,
    // or the store would answer 403.
    PutBlobs("[{\"key\": \"d/blob 1\", \"body\": \"0123456789\"}]");
    EXPECT_EQ(10, MakeClient(ServiceEmulator::Instance().AzuriteKey())->GetBlobSize(m_container, "d/blob 1"));
    // This key is valid base64, so the connection string is accepted and the refusal comes from
    // the store.
    const CaughtError error =
        CatchError([&] { MakeClient("d3Jvbmcga2V5")->GetBlobSize(m_container, "d/blob 1"); });
    EXPECT_EQ("ZStoreError", error.m_key);
    EXPECT_EQ("403", error.Parameter(4));
    const CaughtError missing = CatchError(
        [&] { MakeClient(ServiceEmulator::Instance().AzuriteKey())->GetBlobSize(m_container, "d/none"); });
    EXPECT_EQ("404", missing.Parameter(4));
}

TEST_F(AzureBlobClientTest, ListingOverThreePagesAndRanges)
{
    std::string thousand;
    for (int i = 0; i < 100; ++i)
    {
        thousand += "0123456789";
    }
    // Besides the two named blobs under p/ this writes p/f00000 to p/f00003 of 3 bytes each. The
    // blob q/other must stay out of the listing.
    PutBlobs("[{\"key\": \"p/zero\", \"body\": \"\"}, {\"key\": \"q/other\", \"body\": \"x\"},"
             " {\"key\": \"p/thousand\", \"body\": \"" + thousand + "\"}]",
             "p/f", 4, 3);
    std::unique_ptr<AzureBlobClient> client = MakeClient(ServiceEmulator::Instance().AzuriteKey());
    // Six blobs under p/ at two a page take three pages, so the client has to follow the
    // continuation marker twice.
    client->SetPageSize(2);
    ZResultFileQueue blobs;
    client->ListBlobs(m_container, "p/", blobs);
    ASSERT_EQ(6u, blobs.size());
    // The blobs are expected in name order across the pages, and the empty one is listed too, with
    // size 0.
    const ZResultFileQueue expected{{"p/f00000", 3}, {"p/f00001", 3}, {"p/f00002", 3},
                                    {"p/f00003", 3}, {"p/thousand", 1000}, {"p/zero", 0}};
    EXPECT_EQ(expected, blobs);

    std::string text;
    // GetRange returns the number of bytes read, and both ends are inclusive: 100 to 199 gives
    // 100.
    EXPECT_EQ(100, client->GetRange(m_container, "p/thousand", 100, 199, text));
    EXPECT_EQ(thousand.substr(100, 100), text);
    // Byte 999 is the last one, and a "9" because the ten digits repeat. The text is replaced, not
    // appended to, or the 100 bytes of the read before would still be there.
    EXPECT_EQ(1, client->GetRange(m_container, "p/thousand", 999, 999, text));
    EXPECT_EQ("9", text);
    // An end beyond the blob is no error: from 990 only 10 of the 1000 bytes are left.
    EXPECT_EQ(10, client->GetRange(m_container, "p/thousand", 990, 1500, text));
}

// A range read as it arrives, signed for the bytes it asks: whole, cut by the
// blob's end, stopped by the sink and read on from the next byte; a refused
// read hands over nothing.
TEST_F(AzureBlobClientTest, StreamedRangesAndASinkThatStops)
{
    PutBlobs("[{\"key\": \"s/thousand\", \"body\": \"" + Kelvra::Testing::ThousandDigits() + "\"}]");
    std::unique_ptr<AzureBlobClient> client = MakeClient(ServiceEmulator::Instance().AzuriteKey());
    Kelvra::Testing::ExpectStreamedRangeTable(
        [&](long long offset, long long end, const zorbel::ResultFileSource::RangeSink& sink) {
            return client->StreamRange(m_container, "s/thousand", offset, end, sink);
        });

    std::string text;
    // Returning true asks for more data. The sink appends, so that a single byte handed over by
    // either refused read would show in the final check.
    const zorbel::ResultFileSource::RangeSink collect = [&text](const char* data, size_t size) {
        text.append(data, size);
        return true;
    };
    const CaughtError missing = CatchError([&] { client->StreamRange(m_container, "s/none", 0, 9, collect); });
    EXPECT_EQ("ZStoreError", missing.m_key);
    EXPECT_EQ("404", missing.Parameter(4));
    const CaughtError refused = CatchError(
        [&] { MakeClient("d3Jvbmcga2V5")->StreamRange(m_container, "s/thousand", 0, 9, collect); });
    EXPECT_EQ("403", refused.Parameter(4));
    // The body of a 404 or 403 reply describes the error and must not reach the sink as if it were
    // blob data.
    EXPECT_EQ("", text);
}

TEST_F(AzureBlobClientTest, ProxyCredentialsOnlyWithAUserName)
{
    PutBlobs("[{\"key\": \"x\", \"body\": \"abc\"}]");
    const std::string port = std::to_string(ServiceEmulator::Instance().ProxyPort());
    // The proxy's log is shared by the whole emulator, so a unique user name is what finds this
    // test's own entries.
    const std::string user = Kelvra::Testing::UniqueTestName("proxyuser");
    ZorbelODBC::ProxySettings withUser("127.0.0.1", port, user, "proxy-secret", "HTTP");
    EXPECT_EQ(3, MakeClient(ServiceEmulator::Instance().AzuriteKey(), &withUser)->GetBlobSize(m_container, "x"));
    rapidjson::Document seen = EmulatorAccount::ProxyRequestsOfUser(user);
    // The proxy sees one request only, the CONNECT that opens the tunnel; the request for the
    // blob's size travels inside it.
    ASSERT_EQ(1u, seen.Size());
    EXPECT_STREQ("CONNECT", seen[0]["method"].GetString());

    // Without a user name no credentials go to the proxy.
    ZorbelODBC::ProxySettings anonymous("127.0.0.1", port, "", "proxy-secret", "HTTP");
    // The password is still set here, but without a user name it must not be sent.
    EXPECT_EQ(3, MakeClient(ServiceEmulator::Instance().AzuriteKey(), &anonymous)->GetBlobSize(m_container, "x"));
    rapidjson::Document all = ServiceEmulator::Instance().ControlJson("GET", "proxy/requests");
    // An anonymous CONNECT is an entry whose proxy_authorization is present and null. Its presence
    // is tested first, because RapidJSON does not allow reading a member that is missing.
    int anonymousConnects = 0;
    for (const rapidjson::Value& entry : all.GetArray())
    {
        // The log is the whole emulator's: SOCKS entries of other tests carry
        // no HTTP header.
        if (entry["method"] == "CONNECT" && entry.HasMember("proxy_authorization") &&
            entry["proxy_authorization"].IsNull() &&
            std::string(entry["target"].GetString()).find("127.0.0.1:") == 0)
        {
            ++anonymousConnects;
        }
    }
    // Other tests may have left anonymous entries in the same log, so only a lower bound can be
    // checked.
    EXPECT_GE(anonymousConnects, 1);
}

} // namespace

} // namespace ZorbelAzureTest
