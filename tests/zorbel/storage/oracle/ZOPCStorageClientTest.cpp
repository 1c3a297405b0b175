/*
 * Drives the OPC storage client against the emulator, with emphasis on the token it obtains for a
 * user and password and presents to the store. The fixture's constructor registers the user,
 * Connect supplies matching or wrong credentials through the account's reply and borrows the
 * client from the interface, and tests list into a ZResult before they read or download. Expire
 * and AddUser change the store's side between those steps, so that renewal and failed exchanges
 * can be seen. Results are judged by rows, recorded paths, error keys and what the log lacks.
 */
#include "OracleStores.h"

#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/RangeDownload.h"
#include "zorbel/dsi/ResultReading.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/results/ResultListing.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/StorageClientFactory.h"
#include "zorbel/storage/oracle/ZBMCStorageClient.h"
#include "zorbel/storage/oracle/ZOPCStorageClient.h"

#include <gtest/gtest.h>

#include <memory>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::UniqueTestName;
using OracleTest::Json;
using ZorbelODBC::ZResult;

namespace {

typedef std::vector<std::vector<std::string> > Rows;

/// A connection's engine interface whose account keeps its results in the
/// OPC store of the emulator, under a store account, user and container of
/// this test. The password is a planted secret.
class ZOPCStorageClientTest : public ::testing::Test
{
protected:
    ZOPCStorageClientTest() :
        m_storeAccount(UniqueTestName("Storage")),
        m_container(UniqueTestName("c")),
        m_password("planted-" + UniqueTestName("pw"))
    {
        // Runs in the body because it needs the account name and password set by the initializers
        // above.
        AddUser(m_password, "");
    }

    // Registers joe under the store account as account:joe. The fault member is left out when the
    // argument is empty; calling this again with a fault changes how the exchange for the same
    // user is answered.
    void AddUser(const std::string& password, const std::string& fault)
    {
        OracleTest::Emulator().Control("POST", "oracle/opc/users",
                                       "{\"user\": " + Json(m_storeAccount + ":joe") + ", \"password\": " +
                                           Json(password) + (fault.empty() ? "" : ", \"fault\": " + Json(fault)) +
                                           "}");
    }

    // The configuration writes the user as /account/joe, while the store registers the same two
    // parts as account:joe. The password is a parameter so that a test can connect with a wrong
    // one.
    void Connect(const std::string& password)
    {
        m_account.reset(new EmulatorAccount(
            "\"provider\": \"oracle_opc\", \"replies\": {\"api/v1.2/accounts/creds\": {\"storage_config\": "
            "{\"username\": " +
            Json("/" + m_storeAccount + "/joe") + ", \"password\": " + Json(password) +
            ", \"rest_api_endpoint\": " + Json(OracleTest::OpcHost()) + "}}}"));
        zorbel::InterfaceSettings settings;
        settings.endpoint = OracleTest::Emulator().HttpUrl();
        settings.apiToken = m_account->Token();
        settings.http.m_caFile = OracleTest::Emulator().CaFile();
        settings.http.m_connectTimeoutSeconds = 5;
        settings.http.m_lowSpeedTimeoutSeconds = 5;
        m_interface.reset(new zorbel::HiveInterface(settings, &m_log));
        m_interface->Open();
        m_client = dynamic_cast<zorbel::ZOPCStorageClient*>(m_interface->GetStorageClient());
        ASSERT_NE(nullptr, m_client);
    }

    // Needs a prior Connect, since the result is given the interface pointer.
    std::unique_ptr<ZResult> MakeResult()
    {
        zorbel::ResultSet* store = new zorbel::ResultSet();
        store->AddColumn("c0", "string");
        return std::unique_ptr<ZResult>(new ZResult(store, &m_log, true, m_interface.get(), false));
    }

    std::string Location(const std::string& prefix) const { return "swift://" + m_container + ".oracle/" + prefix; }

    /// The store requests of the container: method and path.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        // Token exchanges are not among these requests, so the counts and positions the tests
        // check cover listings and downloads alone.
        const rapidjson::Document requests = OracleTest::StoreRequests("opc", m_storeAccount, m_container);
        for (const rapidjson::Value& request : requests.GetArray())
        {
            paths.push_back(request["path"].GetString());
        }
        return paths;
    }

    // Makes the store refuse the token the client holds. The client is not told and finds out from
    // the refusal of its next request.
    void Expire() const
    {
        OracleTest::Emulator().Control("POST", "oracle/opc/expire", "{\"user\": " + Json(m_storeAccount + ":joe") + "}");
    }

    std::string m_storeAccount;
    std::string m_container;
    std::string m_password;
    // Has to stay ahead of the interface, which logs through a pointer to it, so that it is
    // destroyed later.
    Kelvra::Testing::RecordingLogger m_log{Kelvra::Support::LOG_TRACE};
    std::unique_ptr<EmulatorAccount> m_account;
    std::unique_ptr<zorbel::HiveInterface> m_interface;
    zorbel::ZOPCStorageClient* m_client = nullptr; // owned by the interface
};

TEST(OracleStorageFactoryTest, TheOracleProvidersGetTheirClients)
{
    // The temporary owner returned by Create lives until the end of the full expression, so the
    // cast looks at a live object.
    EXPECT_NE(nullptr, dynamic_cast<zorbel::ZOPCStorageClient*>(
                           zorbel::StorageClientFactory::Create("oracle_opc", "", nullptr).get()));
    EXPECT_NE(nullptr, dynamic_cast<zorbel::ZBMCStorageClient*>(
                           zorbel::StorageClientFactory::Create("oracle_bmc", "", nullptr).get()));
}

// The container may be followed by .oracle or -oracle, and neither becomes part of its name. The
// prefix may be empty, but a location without that suffix, or with another scheme, does not match.
TEST(ZOPCLocationTest, LocationsSplitIntoContainerAndPrefix)
{
    const struct
    {
        const char* location;
        bool matches;
        const char* container;
        const char* prefix;
    } rows[] = {{"swift://c1.oracle/tmp/1", true, "c1", "tmp/1"},
                {"swift://c1-oracle/tmp/1", true, "c1", "tmp/1"},
                {"swift://c1.oracle/", true, "c1", ""},
                {"swift://c1/tmp/1", false, "", ""},
                {"oraclebmc://c1.oracle/tmp", false, "", ""}};
    for (const auto& row : rows)
    {
        std::string container, prefix;
        EXPECT_EQ(row.matches, zorbel::ZOPCStorageClient::ParseLocation(row.location, container, prefix))
            << row.location;
        if (row.matches)
        {
            EXPECT_EQ(row.container, container) << row.location;
            EXPECT_EQ(row.prefix, prefix) << row.location;
        }
    }
}

TEST_F(ZOPCStorageClientTest, PagesAreReadUntilOneComesBackEmpty)
{
    std::map<std::string, std::string> objects{{"r/q.dir/empty", ""}, {"r/other", "x\n"}};
    for (int i = 1; i <= 6; ++i)
    {
        objects["r/q.dir/f" + std::to_string(i)] = std::to_string(i) + "\n";
    }
    // With three names to a page, the seven under r/q.dir come as empty, f1, f2, then f3, f4, f5,
    // then f6 alone. Each page's last name is the marker of the next request.
    OracleTest::PutOpcObjects(m_storeAccount, m_container, objects, 3);
    Connect(m_password);
    std::unique_ptr<ZResult> result = MakeResult();
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("r/q"), Location("r/q.dir")}, result.get(), &m_log,
                                                nullptr);
    EXPECT_TRUE(result->IsFilesComplete());
    EXPECT_EQ(6u, result->GetQueuedFileCount()) << "the empty object is not queued";
    EXPECT_EQ((Rows{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}}), ZorbelTest::ReadRows(*result));

    const std::string list = "/v1/" + m_storeAccount + "/" + m_container + "?format=json&marker=";
    const std::vector<std::string> paths = Paths();
    // Four listings and six downloads. No request is spent on sizing the files, and the third
    // page, though short with one name of three, does not end the listing; the empty fourth one
    // does.
    ASSERT_EQ(10u, paths.size());
    EXPECT_EQ(list + "&prefix=r%2Fq.dir", paths[0]);
    EXPECT_EQ(list + "r%2Fq.dir%2Ff2&prefix=r%2Fq.dir", paths[1]);
    EXPECT_EQ(list + "r%2Fq.dir%2Ff5&prefix=r%2Fq.dir", paths[2]);
    EXPECT_EQ(list + "r%2Fq.dir%2Ff6&prefix=r%2Fq.dir", paths[3]) << "the page after the last is empty";
    EXPECT_EQ("/v1/" + m_storeAccount + "/" + m_container + "/r/q.dir/f1", paths[4]);

    // Neither the planted password nor a token reaches the log.
    ASSERT_FALSE(m_log.m_lines.empty());
    EXPECT_TRUE(OracleTest::LogLacks(m_log, m_password));
    EXPECT_TRUE(OracleTest::LogLacks(m_log, "AUTH_tk"));
}

// A raw question mark would start a query and a raw # a fragment, so both have to be encoded, as
// does the blank. The slashes stay as they are in the path.
TEST_F(ZOPCStorageClientTest, NamesWithBlanksAndMarksTravelEncoded)
{
    OracleTest::PutOpcObjects(m_storeAccount, m_container, {{"r/d/a b?c#d.txt", "odd\n"}});
    Connect(m_password);
    std::unique_ptr<ZResult> result = MakeResult();
    // A lone location is listed as a prefix by this client: r/d finds the object below it.
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("r/d")}, result.get(), &m_log, nullptr);
    EXPECT_EQ((Rows{{"odd"}}), ZorbelTest::ReadRows(*result));
    // Reading the rows sent the last request, so the final path is the download.
    EXPECT_EQ("/v1/" + m_storeAccount + "/" + m_container + "/r/d/a%20b%3Fc%23d.txt", Paths().back());
}

TEST_F(ZOPCStorageClientTest, AnExpiredTokenIsRenewedOnceAndASecondRefusalFails)
{
    OracleTest::PutOpcObjects(m_storeAccount, m_container, {{"r/d/f", "0123456789\nabc\n"}});
    Connect(m_password);
    std::unique_ptr<ZResult> result = MakeResult();
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("r"), Location("r/d")}, result.get(), &m_log,
                                                nullptr);
    // The size is that of the object: ten digits and a newline make 11 bytes, abc and a newline 4
    // more.
    ZResultFileQueue files{{"r/d/f", 15}};
    zorbel::ResultSet rows;
    rows.AddColumn("c", "string");

    Expire();
    // The range ends inside the second row, so 11 is returned despite the refusal on the way, and
    // the rows lose or repeat nothing.
    EXPECT_EQ(11, Kelvra::Testing::DownloadRange(*m_client, 12, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 0, &rows,
                                                 &m_log));
    std::vector<std::string> paths = Paths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[paths.size() - 1], paths[paths.size() - 2]) << "the refused download is sent once more";

    // Two refusals are needed: the first uses up the one renewal, the second hits the repeated
    // request and surfaces as the error with the store's body.
    OracleTest::StoreFault("opc", m_storeAccount, m_container,
                           "\"name\": \"f$\", \"status\": 401, \"times\": 2, \"body\": \"Unauthorized\"");
    CaughtError error = CatchError([&] {
        Kelvra::Testing::DownloadRange(*m_client, 14, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 11, &rows, &m_log);
    });
    EXPECT_EQ("OPCInvalidResponse", error.m_key);
    EXPECT_EQ("Unauthorized", error.Parameter(0));

    OracleTest::StoreFault("opc", m_storeAccount, m_container, "\"name\": \"f$\", \"ignore_range\": true");
    error = CatchError([&] {
        Kelvra::Testing::DownloadRange(*m_client, 14, ZorbelODBC::DELETE_ROW_KEEP_TRAILING, files, 11, &rows, &m_log);
    });
    EXPECT_EQ("ZStoreRangeIgnored", error.m_key);

    // The listing is renewed the same way.
    Expire();
    // A fresh result makes the count below cover this listing alone.
    std::unique_ptr<ZResult> again = MakeResult();
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("r"), Location("r/d")}, again.get(), &m_log,
                                                nullptr);
    EXPECT_EQ(1u, again->GetQueuedFileCount());
}

TEST_F(ZOPCStorageClientTest, RangesArriveAsTheyAreReadAndGoOnFromTheNextByte)
{
    OracleTest::PutOpcObjects(m_storeAccount, m_container, {{"r/t/thousand", OracleTest::Thousand()}});
    Connect(m_password);
    std::unique_ptr<ZResult> result = MakeResult();
    zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("r"), Location("r/t")}, result.get(), &m_log,
                                                nullptr);
    // The first range renews an expired token on the way.
    Expire();
    // Both callbacks aim at this test's container, and the shared helper decides when each fault
    // is planted.
    OracleTest::ExpectStreamedRanges(*m_client, "r/t/thousand", [this] {
        OracleTest::StoreFault("opc", m_storeAccount, m_container, "\"name\": \"thousand$\", \"ignore_range\": true");
    }, [this] { OracleTest::StoreFault("opc", m_storeAccount, m_container, "\"name\": \"thousand$\", \"cut\": true"); });
}

TEST_F(ZOPCStorageClientTest, TokenExchangeFailures)
{
    OracleTest::PutOpcObjects(m_storeAccount, m_container, {{"r/d/f", "1\n"}});
    // The wrong password contains the right one, so a search for m_password in the error or the
    // log finds either.
    Connect("wrong-" + m_password);
    std::unique_ptr<ZResult> result = MakeResult();
    CaughtError error = CatchError([&] {
        zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("r/d")}, result.get(), &m_log, nullptr);
    });
    EXPECT_EQ("ZCurlErr", error.m_key);
    EXPECT_NE(std::string::npos, error.Parameter(0).find("Unauthorized")) << error.Parameter(0);
    EXPECT_EQ(std::string::npos, error.Parameter(0).find(m_password));

    // The password is right this time, but the exchange succeeds without handing out a token. The
    // error therefore carries the status 200, which alone does not count as success.
    AddUser(m_password, "no_token");
    Connect(m_password);
    result = MakeResult();
    error = CatchError([&] {
        zorbel::ResultListing::ProcessResultsHelper(*m_client, {Location("r/d")}, result.get(), &m_log, nullptr);
    });
    EXPECT_EQ("OPCAuthTokenMissing", error.m_key);
    EXPECT_EQ("200", error.Parameter(0));

    // This location lacks the .oracle part, so no container can be taken from it.
    EXPECT_EQ("ZInvalidStorageLocation", CatchError([&] {
                                             zorbel::ResultListing::ProcessResultsHelper(
                                                 *m_client, {"swift://nothing-here"}, result.get(), &m_log, nullptr);
                                         }).m_key);
    EXPECT_TRUE(OracleTest::LogLacks(m_log, m_password));
}

} // namespace
