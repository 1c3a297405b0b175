#include "OracleStores.h"

#include "dsi/dataengine/IDataEngine.h"
#include "dsi/dataengine/IQueryExecutor.h"
#include "dsi/results/IResults.h"
#include "support/settings/AttributeData.h"
#include "zorbel/dsi/FakeParameters.h"
#include "zorbel/dsi/ResultReading.h"
#include "zorbel/dsi/ZStatement.h"
#include "zorbel/dsi/ZorbelDsiFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::UniqueTestName;
using OracleTest::Json;

namespace {

typedef std::vector<std::vector<std::string> > Rows;

/// A connection through the service driver's DSI classes, its configuration
/// file naming the emulator's CA and BMC store host: a query whose result the
/// service wrote to an Oracle store is fetched from there.
class OracleStoreEndToEndTest : public ZorbelTest::ZorbelDsiFixture
{
protected:
    static void SetUpTestSuite()
    {
        static Kelvra::Testing::TempDirectory directory;
        const std::string ini = directory.Write(
            "zorbel.odbc.ini", "[Driver]\nCAFile=" + OracleTest::Emulator().CaFile() +
                                   "\nConnectTimeout=5\nLowSpeedTimeout=5\nOracleBMCHost=" + OracleTest::BmcHost() +
                                   "\n");
        setenv("KELVRAINI", ini.c_str(), 1);
        Kelvra::Support::KelvraSettingReader::InitializeInstance(Kelvra::Support::kelvra_wstring("kelvra.ini"),
                                                                 Kelvra::Support::kelvra_wstring("KELVRAINI"),
                                                                 Kelvra::Support::kelvra_wstring("Driver"));
    }

    /// Runs the query on an account of the provider whose result is the file
    /// text at the two locations, and reads every row.
    Rows Fetch(const std::string& accountSpec, const std::string& file, const std::string& directory)
    {
        EmulatorAccount account(accountSpec);
        account.AddScenario("{\"match\": \"select\", \"script\": {\"columns\": [[\"name\", \"string\"], [\"n\", "
                            "\"int\"]], \"result_location\": [" +
                            Json(file) + ", " + Json(directory) + "]}}");
        m_environment->SetProperty(Kelvra::DSI::DSI_ENV_ODBC_VERSION,
                                   Kelvra::Support::AttributeData::MakeNewInt32AttributeData(380));
        m_environment->SetProperty(Kelvra::DSI::DSI_ENV_API_KIND,
                                   Kelvra::Support::AttributeData::MakeNewInt32AttributeData(0));
        m_connection->Connect(Settings({{"DSI", "Presto"},
                                        {"APITOKEN", account.Token()},
                                        {"CLUSTER_LABEL", "default"},
                                        {"ENDPOINT", OracleTest::Emulator().HttpUrl()}}));
        ZorbelODBC::ZStatement statement(m_connection.get(), m_connection->GetInterface(),
                                         m_connection->GetCatalogMetadata());
        std::unique_ptr<Kelvra::DSI::IDataEngine> engine(statement.CreateDataEngine());
        engine->SetDirectExecute();
        std::unique_ptr<Kelvra::DSI::IQueryExecutor> query(
            engine->Prepare(Kelvra::Support::kelvra_wstring("select name, n from people")));
        ZorbelTest::FakeParameterSets sets({});
        query->Execute(nullptr, &sets, nullptr, &sets);
        return ZorbelTest::ReadRows(*query->GetResults()->GetCurrentResult());
    }
};

const char* const FILE_TEXT = "alice\x01" "1\nbob\x01" "2\n";

TEST_F(OracleStoreEndToEndTest, AResultInTheBmcStore)
{
    const std::string namespaceName = UniqueTestName("ns");
    const std::string bucket = UniqueTestName("bkt");
    const std::string fingerprint =
        OracleTest::PutBmcObjects(namespaceName, bucket, {{"r/q.dir/000000_0", FILE_TEXT}, {"r/q.dir/000001_0", "carol\x01" "3\n"}});
    const std::string config = "\"tenant_id\": \"t\", \"user_id\": \"u\", \"key_finger_print\": " + Json(fingerprint) +
                               ", \"api_private_rsa_key\": " + Json(OracleTest::TrustedKey());
    const std::string location = "oraclebmc://" + bucket + "@" + namespaceName + "/r/q";
    EXPECT_EQ((Rows{{"alice", "1"}, {"bob", "2"}, {"carol", "3"}}),
              Fetch("\"provider\": \"oracle_bmc\", \"replies\": {\"api/v1.2/accounts/creds\": {\"storage_config\": {" +
                        config + "}}}",
                    location, location + ".dir"));
}

TEST_F(OracleStoreEndToEndTest, AResultInTheOpcStore)
{
    const std::string storeAccount = UniqueTestName("Storage");
    const std::string container = UniqueTestName("c");
    OracleTest::Emulator().Control("POST", "oracle/opc/users",
                                   "{\"user\": " + Json(storeAccount + ":joe") + ", \"password\": \"pw\"}");
    OracleTest::PutOpcObjects(storeAccount, container, {{"r/q.dir/000000_0", FILE_TEXT}});
    const std::string location = "swift://" + container + ".oracle/r/q";
    EXPECT_EQ((Rows{{"alice", "1"}, {"bob", "2"}}),
              Fetch("\"provider\": \"oracle_opc\", \"replies\": {\"api/v1.2/accounts/creds\": {\"storage_config\": "
                    "{\"username\": " + Json("/" + storeAccount + "/joe") + ", \"password\": \"pw\", "
                    "\"rest_api_endpoint\": " + Json(OracleTest::OpcHost()) + "}}}",
                    location, location + ".dir"));
}

} // namespace
