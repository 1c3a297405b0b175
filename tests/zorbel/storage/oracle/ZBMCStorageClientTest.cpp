/*
 * Drives the BMC storage client against the emulator: objects are put into a bucket, a listing
 * queues them in a ZResult, and reading that result downloads them by range. The fixture's
 * constructor creates the bucket and obtains the key fingerprint, Connect puts it into the
 * account's credentials reply and borrows the client from the new interface, and MakeResult builds
 * on that interface, so this order has to be kept. The tests then compare rows, the requests the
 * store recorded, or the key and parameters of a caught error. Unique names keep one test's
 * requests and faults apart from another's.
 */
#include "OracleStores.h"

#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/RangeDownload.h"
#include "zorbel/dsi/ResultReading.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/results/ResultListing.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/oracle/BMCObjectStorageClient.h"
#include "zorbel/storage/oracle/ZBMCStorageClient.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <thread>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::UniqueTestName;
using OracleTest::Json;
using ZorbelODBC::ZResult;

namespace {

typedef std::vector<std::vector<std::string> > Rows;

/// A connection's engine interface whose account keeps its results in the
/// BMC store of the emulator, with one bucket of this test.
class ZBMCStorageClientTest : public ::testing::Test
{
protected:
    ZBMCStorageClientTest() : m_namespace(UniqueTestName("ns")), m_bucket(UniqueTestName("bkt"))
    {
        // The empty object list still sets up the bucket, and the fingerprint it returns is the
        // one Connect sends by default.
        m_fingerprint = OracleTest::PutBmcObjects(m_namespace, m_bucket, {});
    }

    /// Connects with the storage configuration given as JSON members (the
    /// trusted key and its fingerprint by default).
    void Connect(const std::string& config = "")
    {
        // A config that is not empty replaces the default members as a whole; nothing is merged,
        // so such a caller has to supply the tenant, user, fingerprint and key itself.
        const std::string members =
            config.empty() ? "\"tenant_id\": \"ocid1.tenancy.oc1..t\", \"user_id\": \"ocid1.user.oc1..u\", "
                             "\"key_finger_print\": " + Json(m_fingerprint) +
                                 ", \"api_private_rsa_key\": " + Json(OracleTest::TrustedKey())
                           : config;
        // The members are spliced in between the braces of storage_config, so config must be a
        // comma-separated member list without braces of its own.
        m_account.reset(new EmulatorAccount("\"provider\": \"oracle_bmc\", \"replies\": "
                                            "{\"api/v1.2/accounts/creds\": {\"storage_config\": {" +
                                            members + "}}}"));
        zorbel::InterfaceSettings settings;
        settings.endpoint = OracleTest::Emulator().HttpUrl();
        settings.apiToken = m_account->Token();
        settings.http.m_caFile = OracleTest::Emulator().CaFile();
        settings.http.m_connectTimeoutSeconds = 5;
        settings.http.m_lowSpeedTimeoutSeconds = 5;
        settings.http.m_oracleBmcHost = OracleTest::BmcHost();
        // Well above the few bytes of the small files, so each of those is fetched with a single
        // ranged GET, which the exact request list of the paging test relies on.
        settings.downloadChunkSize = 1024;
        // Replacing the interface also ends the client it owned, so m_client is stale from here
        // until it is assigned again below.
        m_interface.reset(new zorbel::HiveInterface(settings, &m_log));
        m_interface->Open();
        // The cast gives null for a client of another type, so the assertion also proves that the
        // oracle_bmc provider led to this class.
        m_client = dynamic_cast<zorbel::ZBMCStorageClient*>(m_interface->GetStorageClient());
        ASSERT_NE(nullptr, m_client);
    }

    // Builds an empty result with string columns named c0, c1 and so on. Connect has to run first,
    // because the result is given the bare interface pointer, and the result should be gone before
    // that interface is replaced.
    std::unique_ptr<ZResult> MakeResult(size_t columns = 2)
    {
        zorbel::ResultSet* store = new zorbel::ResultSet();
        for (size_t i = 0; i < columns; ++i)
        {
            store->AddColumn("c" + std::to_string(i), "string");
        }
        return std::unique_ptr<ZResult>(new ZResult(store, &m_log, true, m_interface.get(), false));
    }

    std::string Location(const std::string& prefix) const
    {
        return "oraclebmc://" + m_bucket + "@" + m_namespace + "/" + prefix;
    }

    // Yields an array in the order of arrival, whose entries carry the method, the path with its
    // query, and the headers as name and value pairs.
    rapidjson::Document Requests() const { return OracleTest::StoreRequests("bmc", m_namespace, m_bucket); }

    std::string m_namespace;
    std::string m_bucket;
    std::string m_fingerprint;
    // Declared ahead of the interface, which keeps a pointer to it: members are destroyed in
    // reverse order, so the log outlives its user.
    Kelvra::Testing::RecordingLogger m_log{Kelvra::Support::LOG_TRACE};
    std::unique_ptr<EmulatorAccount> m_account;
    std::unique_ptr<zorbel::HiveInterface> m_interface;
    zorbel::ZBMCStorageClient* m_client = nullptr; // owned by the interface
};

// The bucket ends at the last @ before the namespace, so a@b1@ns1 gives bucket a@b1. A location
// without a slash after the namespace still matches, with an empty prefix, while a missing @ or
// another scheme does not.
TEST(ZBMCLocationTest, LocationsSplitIntoBucketNamespaceAndPrefix)
{
    const struct
    {
        const char* location;
        bool matches;
        const char* bucket;
        const char* namespaceName;
        const char* prefix;
    } rows[] = {{"oraclebmc://b1@ns1/tmp/q/", true, "b1", "ns1", "tmp/q/"},
                {"oraclebmc://b1@ns1", true, "b1", "ns1", ""},
                {"oraclebmc://a@b1@ns1/p", true, "a@b1", "ns1", "p"},
                {"oraclebmc://b1/ns1/p", false, "", "", ""},
                {"s3://b1@ns1/p", false, "", "", ""}};
    for (const auto& row : rows)
    {
        std::string bucket, namespaceName, prefix;
        EXPECT_EQ(row.matches, zorbel::ZBMCStorageClient::ParseLocation(row.location, bucket, namespaceName, prefix))
            << row.location;
        // The output strings are compared for matching rows only; the test sets no rule for what a
        // failed parse leaves in them.
        if (row.matches)
        {
            EXPECT_EQ(row.bucket, bucket) << row.location;
            EXPECT_EQ(row.namespaceName, namespaceName) << row.location;
            EXPECT_EQ(row.prefix, prefix) << row.location;
        }
    }
}

TEST_F(ZBMCStorageClientTest, EveryPageIsListedEachObjectSizedAndTheRowsRead)
{
    // Fields are separated by the byte 0x01. The literals are split after it because a hex escape
    // takes every hex digit that follows, so an unsplit \x011 would be the single byte 0x11. The
    // final 2 is the page size, which spreads the three names under res/q1.dir over two pages.
    OracleTest::PutBmcObjects(m_namespace, m_bucket,
                              {{"res/q1.dir/000000_0", "a\x01" "1\nb\x01" "2\n"},
                               {"res/q1.dir/000001_0", "c\x01" "3\n"},
                               {"res/q1.dir/000002_0", ""},
                               {"res/other", "x\x01" "9\n"}},
                              2);
    Connect();
    std::unique_ptr<ZResult> result = MakeResult();
    // Of two locations the second is the one listed: the requests checked below carry the prefix
    // res/q1.dir, and none asks for res/q1 alone.
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("res/q1"), Location("res/q1.dir")}, result.get(),
                                                &m_log, nullptr);
    EXPECT_TRUE(result->IsFilesComplete());
    // The empty object 000002_0 counts as queued, although reading the rows sends no GET for it.
    EXPECT_EQ(3u, result->GetQueuedFileCount());
    EXPECT_EQ((Rows{{"a", "1"}, {"b", "2"}, {"c", "3"}}), ZorbelTest::ReadRows(*result));

    // Two listing pages (the second from the first's next name), three HEADs,
    // then ranged GETs of the two files that hold bytes; every one signed and
    // accepted by the store.
    const rapidjson::Document requests = Requests();
    std::vector<std::string> seen;
    for (const rapidjson::Value& request : requests.GetArray())
    {
        seen.push_back(std::string(request["method"].GetString()) + " " + request["path"].GetString());
    }
    const std::string bucketPath = "/n/" + m_namespace + "/b/" + m_bucket + "/o";
    // The order matters too: the objects of a page are sized before the next page is asked for, so
    // two HEADs stand between the listings. Slashes in object names travel as %2F in the query as
    // well as in the path.
    EXPECT_EQ((std::vector<std::string>{"GET " + bucketPath + "?prefix=res%2Fq1.dir",
                                        "HEAD " + bucketPath + "/res%2Fq1.dir%2F000000_0",
                                        "HEAD " + bucketPath + "/res%2Fq1.dir%2F000001_0",
                                        "GET " + bucketPath + "?prefix=res%2Fq1.dir&start=res%2Fq1.dir%2F000002_0",
                                        "HEAD " + bucketPath + "/res%2Fq1.dir%2F000002_0",
                                        "GET " + bucketPath + "/res%2Fq1.dir%2F000000_0",
                                        "GET " + bucketPath + "/res%2Fq1.dir%2F000001_0"}),
              seen);

    // The download carried its range, and only it did.
    for (const rapidjson::Value& request : requests.GetArray())
    {
        // HTTP header names are case-insensitive, so they are lowered before the lookups below.
        std::map<std::string, std::string> headers;
        for (const rapidjson::Value& header : request["headers"].GetArray())
        {
            std::string name = header[0].GetString();
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            headers[name] = header[1].GetString();
        }
        // Listings are GETs as well, but carry a query; a GET without a question mark is therefore
        // a download.
        const bool download = std::string(request["method"].GetString()) == "GET" &&
                              std::string(request["path"].GetString()).find("?") == std::string::npos;
        // Uses count because operator[] would insert an empty entry. For the headers compared next
        // that is harmless: one that was not sent reads as empty and fails the comparison.
        EXPECT_EQ(download ? 1u : 0u, headers.count("range")) << request["path"].GetString();
        EXPECT_EQ("Oracle BMC ZorbelODBC", headers["user-agent"]);
        EXPECT_EQ("Oracle BMC ZorbelODBC", headers["opc-client-info"]);
        EXPECT_EQ(OracleTest::BmcHost(), headers["host"]);
        if (download && std::string(request["path"].GetString()).find("000001_0") != std::string::npos)
        {
            // A 4-byte file: its last range asks one byte past the listed end.
            EXPECT_EQ("bytes=0-4", headers["range"]);
        }
    }
}

// A lone location names the object itself. The fields here are separated by a tab instead of 0x01
// and still split into two columns.
TEST_F(ZBMCStorageClientTest, ASingleFileIsSizedAndQueued)
{
    OracleTest::PutBmcObjects(m_namespace, m_bucket, {{"res/one", "x\ty\n"}});
    Connect();
    std::unique_ptr<ZResult> result = MakeResult();
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("res/one")}, result.get(), &m_log, nullptr);
    EXPECT_EQ((Rows{{"x", "y"}}), ZorbelTest::ReadRows(*result));
}

TEST_F(ZBMCStorageClientTest, RefusalsAndBadLocationsAreErrors)
{
    OracleTest::PutBmcObjects(m_namespace, m_bucket, {{"res/d/f1", "a\n"}, {"res/d/f2", "bbbbbbbbbb\ncc\n"}});
    Connect();
    // Each call lists into a fresh result, so files queued by one failing case cannot leak into
    // the next.
    const auto failure = [&](const std::vector<std::string>& locations) {
        std::unique_ptr<ZResult> result = MakeResult(1);
        return CatchError(
            [&] { zorbel::ResultListing::ProcessResultsHelper(*m_client, locations, result.get(), &m_log, nullptr); });
    };
    // The first location is valid and the second lacks the @, so the error has to name the second
    // one in full.
    CaughtError error = failure({Location("res/d"), "oraclebmc://no-namespace/res/d.dir"});
    EXPECT_EQ("ZInvalidStorageLocation", error.m_key);
    EXPECT_EQ("oraclebmc://no-namespace/res/d.dir", error.Parameter(0));
    // A single file must name an object.
    EXPECT_EQ("ZInvalidStorageLocation", failure({"oraclebmc://" + m_bucket + "@" + m_namespace}).m_key);
    // The three strings are not valid locations either, so getting the count error shows that the
    // count is checked before any location is parsed.
    EXPECT_EQ("ZUnexpectedLocationCount", failure({"a", "b", "c"}).m_key);
    EXPECT_EQ("ZUnexpectedLocationCount", failure({}).m_key);

    // A HEAD refused: the status's body (none for HEAD) is the parameter.
    OracleTest::StoreFault("bmc", m_namespace, m_bucket, "\"method\": \"HEAD\", \"name\": \"f2$\", \"status\": 404");
    error = failure({Location("res/d"), Location("res/d")});
    EXPECT_EQ("BMCInvalidResponse", error.m_key);
    EXPECT_EQ("", error.Parameter(0));

    // A listing refused with a body.
    OracleTest::StoreFault("bmc", m_namespace, m_bucket,
                           "\"method\": \"GET\", \"name\": \"^$\", \"status\": 503, "
                           "\"body\": \"{\\\"code\\\": \\\"ServiceUnavailable\\\"}\"");
    error = failure({Location("res/d"), Location("res/d")});
    EXPECT_EQ("BMCInvalidResponse", error.m_key);
    EXPECT_EQ("{\"code\": \"ServiceUnavailable\"}", error.Parameter(0));
    EXPECT_EQ(Kelvra::Support::DIAG_GENERAL_ERROR, error.m_state);
}

// Covers a download that ends inside a row, one whose range the store ignores, and one that is
// refused with a body.
TEST_F(ZBMCStorageClientTest, DownloadsNeedTheRangeTheyAskedFor)
{
    OracleTest::PutBmcObjects(m_namespace, m_bucket, {{"res/d/f", "0123456789\nabcdef\n"}});
    Connect();
    std::unique_ptr<ZResult> result = MakeResult(1);
    // Listing comes first because the queue below names the object without its bucket or
    // namespace; the client learns those from the locations given here.
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("res/d"), Location("res/d")}, result.get(), &m_log,
                                                nullptr);
    ZResultFileQueue files{{"res/d/f", 18}};
    zorbel::ResultSet rows;
    rows.AddColumn("c", "string");
    // The first row with its newline fills bytes 0 to 10, and the range ends inside abcdef. The
    // result is 11, the offset after the last complete row, and the later calls start there.
    EXPECT_EQ(11, Kelvra::Testing::DownloadRange(*m_client, 12, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 0, &rows,
                                                 &m_log));

    // A whole object sent in answer to a range starting at 11 would begin with byte 0, so taking
    // it as the range would repeat the first row. The client has to report an error instead.
    OracleTest::StoreFault("bmc", m_namespace, m_bucket, "\"name\": \"f$\", \"ignore_range\": true");
    CaughtError error = CatchError([&] {
        Kelvra::Testing::DownloadRange(*m_client, 17, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 11, &rows, &m_log);
    });
    EXPECT_EQ("ZStoreRangeIgnored", error.m_key);
    EXPECT_EQ("res/d/f", error.Parameter(0));
    EXPECT_EQ("the store ignored the range and sent the whole object", error.Parameter(1));

    OracleTest::StoreFault("bmc", m_namespace, m_bucket,
                           "\"method\": \"GET\", \"name\": \"f$\", \"status\": 404, \"body\": \"gone\"");
    error = CatchError([&] {
        Kelvra::Testing::DownloadRange(*m_client, 17, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 11, &rows, &m_log);
    });
    EXPECT_EQ("BMCInvalidResponse", error.m_key);
    EXPECT_EQ("gone", error.Parameter(0));
}

TEST_F(ZBMCStorageClientTest, RangesArriveAsTheyAreReadAndGoOnFromTheNextByte)
{
    OracleTest::PutBmcObjects(m_namespace, m_bucket, {{"res/t/thousand", OracleTest::Thousand()}});
    Connect();
    std::unique_ptr<ZResult> result = MakeResult(1);
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("res/t"), Location("res/t")}, result.get(),
                                                &m_log, nullptr);
    // The checks are shared with the other Oracle store. The callbacks let the helper plant an
    // ignored range or a cut in this test's bucket at the moment it needs one, without knowing
    // which store it talks to.
    OracleTest::ExpectStreamedRanges(*m_client, "res/t/thousand", [this] {
        OracleTest::StoreFault("bmc", m_namespace, m_bucket, "\"name\": \"thousand$\", \"ignore_range\": true");
    }, [this] { OracleTest::StoreFault("bmc", m_namespace, m_bucket, "\"name\": \"thousand$\", \"cut\": true"); });
}

TEST_F(ZBMCStorageClientTest, AnotherKeyIsRefusedAndNoSecretIsLogged)
{
    OracleTest::PutBmcObjects(m_namespace, m_bucket, {{"res/d/f", "a\n"}});
    // A freshly generated key is well formed but is not the one the store has registered.
    EVP_PKEY* other = EVP_RSA_gen(2048);
    ASSERT_NE(nullptr, other);
    BIO* bio = BIO_new(BIO_s_mem());
    // Without a cipher the key is written as unencrypted PEM text.
    PEM_write_bio_PrivateKey(bio, other, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const std::string otherKey(data, static_cast<size_t>(BIO_get_mem_data(bio, &data)));
    BIO_free(bio);
    EVP_PKEY_free(other);
    // The fingerprint remains the registered one, so the configuration names a known key while
    // signing with another.
    Connect("\"tenant_id\": \"t\", \"user_id\": \"u\", \"key_finger_print\": " + Json(m_fingerprint) +
            ", \"api_private_rsa_key\": " + Json(otherKey));
    std::unique_ptr<ZResult> result = MakeResult(1);
    const CaughtError error = CatchError([&] {
        zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("res/d"), Location("res/d")}, result.get(),
                                                    &m_log, nullptr);
    });
    EXPECT_EQ("BMCInvalidResponse", error.m_key);
    EXPECT_NE(std::string::npos, error.Parameter(0).find("NotAuthenticated")) << error.Parameter(0);

    // The planted key (and the signatures made with it) reach neither the log
    // nor the error; the log is at its most detailed level.
    const std::string keyLine = otherKey.substr(otherKey.find('\n') + 1, 40);
    // An empty log would lack any secret, and the checks below would then prove nothing.
    ASSERT_FALSE(m_log.m_lines.empty());
    for (const std::string& secret : {keyLine, std::string("PRIVATE KEY"), std::string("signature=")})
    {
        EXPECT_TRUE(OracleTest::LogLacks(m_log, secret)) << secret;
        EXPECT_EQ(std::string::npos, error.Parameter(0).find(secret));
    }
}

TEST_F(ZBMCStorageClientTest, NoStorageConfigurationMeansNoStoreAccess)
{
    // Connect cannot produce this case, since it sends storage_config as an object; here it is
    // null. The client is created all the same, but refuses to work.
    m_account.reset(new EmulatorAccount("\"provider\": \"oracle_bmc\", \"replies\": "
                                        "{\"api/v1.2/accounts/creds\": {\"storage_config\": null}}"));
    zorbel::InterfaceSettings settings;
    settings.endpoint = OracleTest::Emulator().HttpUrl();
    settings.apiToken = m_account->Token();
    m_interface.reset(new zorbel::HiveInterface(settings, &m_log));
    m_interface->Open();
    ZCloudStorageClient* client = m_interface->GetStorageClient();
    ASSERT_NE(nullptr, dynamic_cast<zorbel::ZBMCStorageClient*>(client));
    m_client = static_cast<zorbel::ZBMCStorageClient*>(client);
    std::unique_ptr<ZResult> result = MakeResult(1);
    EXPECT_EQ("ZStorageClientNotReady", CatchError([&] {
                                            zorbel::ResultListing::ProcessResultsHelper(
                                                *client, {Location("r"), Location("r")}, result.get(), &m_log, nullptr);
                                        }).m_key);
    ZResultFileQueue files{{"f", 10}};
    // No row store is passed, as the refusal has to come before there is anything to store.
    EXPECT_EQ("ZStorageClientNotReady", CatchError([&] {
                                            Kelvra::Testing::DownloadRange(*client, 9,
                                                                           ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files,
                                                                           0, nullptr, &m_log);
                                        }).m_key);
}

TEST_F(ZBMCStorageClientTest, AStreamingListingQueuesNewFilesUntilTheCommandIsDone)
{
    OracleTest::PutBmcObjects(m_namespace, m_bucket, {{"s/d/f1", "1\n"}});
    Connect();
    // A short pause between listing passes keeps the test quick.
    m_client->SetListingPause(std::chrono::milliseconds(20));
    std::unique_ptr<ZResult> result = MakeResult(1);
    result->SetStreaming(true);
    zorbel::ZQuery query(m_interface.get(), &m_log);
    query.SetState(zorbel::ZQuery::STATE_RUNNING);
    // With a running query the listing goes on pass after pass and does not return, so it needs
    // its own thread while this one adds files and ends the command.
    std::thread listing([&] {
        zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("s/d"), Location("s/d")}, result.get(), &m_log,
                                                    &query);
        result->SetListingDone();
    });
    // The first file arrives while the command runs; two more before it ends.
    while (result->GetQueuedFileCount() == 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Adds to the bucket: f1 stays in place and is still read at the end.
    OracleTest::PutBmcObjects(m_namespace, m_bucket, {{"s/d/f2", "2\n"}, {"s/d/f3", "3\n"}});
    // The command may end only after all three files are queued; ending it earlier would leave
    // open whether the last pass saw them.
    while (result->GetQueuedFileCount() < 3)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    query.SetState(zorbel::ZQuery::STATE_DONE);
    // The thread uses the result and the query by reference, so it has to finish before the result
    // is read and before either goes out of scope.
    listing.join();
    result->SetPollingDone();
    EXPECT_TRUE(result->IsFilesComplete());
    EXPECT_EQ((Rows{{"1"}, {"2"}, {"3"}}), ZorbelTest::ReadRows(*result));
    // Each file was sized once, however many passes saw it.
    int heads = 0;
    const rapidjson::Document requests = Requests();
    for (const rapidjson::Value& request : requests.GetArray())
    {
        heads += std::string(request["method"].GetString()) == "HEAD" ? 1 : 0;
    }
    EXPECT_EQ(3, heads);
}

} // namespace
