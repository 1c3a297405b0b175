#include "zorbel/dsi/ZDataEngine.h"

#include "dsi/results/IColumns.h"
#include "support/settings/AttributeData.h"
#include "dsi/results/IResults.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/dsi/FakeParameters.h"
#include "zorbel/dsi/ResultReading.h"
#include "zorbel/dsi/ZQueryExecutor.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/dsi/ZStatement.h"
#include "zorbel/metadata/ZCatalogOnlyMetadataSource.h"
#include "zorbel/metadata/ZColumnsMetadataSource.h"
#include "zorbel/metadata/ZSchemaOnlyMetadataSource.h"
#include "zorbel/metadata/ZTablesMetadataSource.h"
#include "zorbel/metadata/ZTypeInfoMetadataSource.h"
#include "dsi/metadata/DSIEmptyMetadataSource.h"
#include "dsi/metadata/DSITableTypeOnlyMetadataSource.h"
#include "ZorbelDsiFixture.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cmath>
#include <limits>
#include <memory>
#include <thread>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using ZorbelTest::FakeParameterSets;
using ZorbelTest::FakeParameterSource;

namespace {

typedef std::vector<std::vector<std::string> > Rows;

class ZDataEngineTest : public ZorbelTest::ZorbelDsiFixture
{
protected:
    void Connect(const std::string& engine, const std::vector<std::pair<std::string, std::string> >& more = {})
    {
        std::vector<std::pair<std::string, std::string> > settings = {
            {"DSI", engine}, {"APITOKEN", m_account.Token()}, {"CLUSTER_LABEL", ""}, {"USE_S3", "false"},
            {"ENDPOINT", Kelvra::Testing::ServiceEmulator::Instance().HttpUrl()}};
        settings.insert(settings.end(), more.begin(), more.end());
        // What the ODBC layer sets: an ODBC 3.80 application.
        m_environment->SetProperty(Kelvra::DSI::DSI_ENV_ODBC_VERSION,
                                   Kelvra::Support::AttributeData::MakeNewInt32AttributeData(380));
        m_environment->SetProperty(Kelvra::DSI::DSI_ENV_API_KIND,
                                   Kelvra::Support::AttributeData::MakeNewInt32AttributeData(0));
        m_connection->Connect(Settings(settings));
        m_statement.reset(new ZorbelODBC::ZStatement(m_connection.get(), m_connection->GetInterface(),
                                                     m_connection->GetCatalogMetadata()));
    }

    std::unique_ptr<Kelvra::DSI::IQueryExecutor> Prepare(const std::string& sql, bool direct = false)
    {
        std::unique_ptr<Kelvra::DSI::IDataEngine> engine(m_statement->CreateDataEngine());
        if (direct)
        {
            engine->SetDirectExecute();
        }
        return std::unique_ptr<Kelvra::DSI::IQueryExecutor>(engine->Prepare(Kelvra::Support::kelvra_wstring(sql)));
    }

    Rows Execute(Kelvra::DSI::IQueryExecutor& executor, FakeParameterSets sets = FakeParameterSets({}))
    {
        executor.Execute(nullptr, &sets, nullptr, &sets);
        return ZorbelTest::ReadRows(*executor.GetResults()->GetCurrentResult());
    }

    /// The SQL texts of the commands submitted, in order.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> texts;
        rapidjson::Document commands = m_account.Commands();
        for (const rapidjson::Value& command : commands.GetArray())
        {
            texts.push_back(command["text"].GetString());
        }
        return texts;
    }

    static bool EndsWith(const std::string& text, const std::string& tail)
    {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    EmulatorAccount m_account;
    std::unique_ptr<ZorbelODBC::ZStatement> m_statement;
};

const char* const ORDERS = "select name from customers order by id";

TEST_F(ZDataEngineTest, CatalogCallsGetTheirSources)
{
    using namespace Kelvra::DSI;
    Connect("Presto");
    std::unique_ptr<IDataEngine> owned(m_statement->CreateDataEngine());
    ZorbelODBC::ZDataEngine* engine = static_cast<ZorbelODBC::ZDataEngine*>(owned.get());
    DSIMetadataRestrictions none;
    auto make = [&](DSIMetadataTableID id, DSIMetadataRestrictions& restrictions) {
        return std::unique_ptr<DSIMetadataSource>(engine->MakeNewMetadataTable(
            id, restrictions, Kelvra::Support::kelvra_wstring(), Kelvra::Support::kelvra_wstring(), false));
    };
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZTablesMetadataSource*>(make(DSI_TABLES_METADATA, none).get()))
        << "Presto without a catalog argument or setting lists every catalog's tables";
    DSIMetadataRestrictions hive;
    hive[DSI_CATALOG_NAME_COLUMN_TAG] = Kelvra::Support::kelvra_wstring("hive");
    hive[DSI_SCHEMA_NAME_COLUMN_TAG] = Kelvra::Support::kelvra_wstring("demo");
    hive[DSI_TABLE_NAME_COLUMN_TAG] = Kelvra::Support::kelvra_wstring("events");
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZTablesMetadataSource*>(make(DSI_TABLES_METADATA, hive).get()));
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZCatalogOnlyMetadataSource*>(make(DSI_CATALOGONLY_METADATA, none).get()));
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZSchemaOnlyMetadataSource*>(make(DSI_SCHEMAONLY_METADATA, hive).get()));
    EXPECT_NE(nullptr, dynamic_cast<DSITableTypeOnlyMetadataSource*>(make(DSI_TABLETYPEONLY_METADATA, none).get()));
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZColumnsMetadataSource*>(make(DSI_COLUMNS_METADATA, hive).get()));
    EXPECT_NE(nullptr, dynamic_cast<ZorbelODBC::ZTypeInfoMetadataSource*>(make(DSI_TYPE_INFO_METADATA, none).get()));
    EXPECT_NE(nullptr, dynamic_cast<DSIEmptyMetadataSource*>(make(DSI_PRIMARY_KEYS_METADATA, none).get()));
}

TEST_F(ZDataEngineTest, PrepareSubmitsOnlyQueriesAndExecutionReusesTheCommand)
{
    Connect("Presto");
    std::unique_ptr<Kelvra::DSI::IQueryExecutor> query = Prepare(ORDERS);
    ASSERT_EQ(1u, Sent().size());
    EXPECT_EQ(1u, query->GetResults()->GetCurrentResult()->GetSelectColumns()->GetColumnCount());
    const Rows rows = Execute(*query);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(1u, Sent().size());
    EXPECT_EQ(rows, Execute(*query)); // a re-execution submits again, into a fresh result
    EXPECT_EQ(2u, Sent().size());

    std::unique_ptr<Kelvra::DSI::IQueryExecutor> create = Prepare("/* note */ create table t7 (a int)");
    EXPECT_EQ(2u, Sent().size()) << "statements other than queries do not run at prepare";
    Execute(*create);
    EXPECT_EQ(3u, Sent().size());
    EXPECT_EQ(0u, create->GetResults()->GetCurrentResult()->GetSelectColumns()->GetColumnCount());

    std::unique_ptr<Kelvra::DSI::IQueryExecutor> direct = Prepare(ORDERS, true);
    EXPECT_EQ(3u, Sent().size());
    EXPECT_EQ(rows, Execute(*direct));
    EXPECT_EQ(4u, Sent().size());
}

TEST_F(ZDataEngineTest, UsePrefixAndSchemaListingQuoteTheNames)
{
    Connect("Presto", {{"CATALOG", "hive"}, {"SCHEMA_NAME", "de\"mo"}});
    ZorbelODBC::ZDataEngine engine(m_statement.get(), m_connection->GetInterface(), m_connection->GetCatalogMetadata());
    EXPECT_EQ("USE \"hive\".\"de\"\"mo\";\nselect 1", engine.PrefixStatement("select 1"));
    EXPECT_EQ("USE \"hive\".\"de\"\"mo\";\nshow SCHEMAS FROM \"hive\";", engine.PrefixStatement("show SCHEMAS;;"));
    m_connection->Disconnect();
    Connect("Hive", {{"SCHEMA_NAME", "default"}});
    ZorbelODBC::ZDataEngine hive(m_statement.get(), m_connection->GetInterface(), m_connection->GetCatalogMetadata());
    EXPECT_EQ("USE `default`;\nselect 1", hive.PrefixStatement("select 1"));
    m_connection->Disconnect();
    Connect("Presto", {{"CATALOG", "hive"}});
    ZorbelODBC::ZDataEngine catalogOnly(m_statement.get(), m_connection->GetInterface(),
                                        m_connection->GetCatalogMetadata());
    EXPECT_EQ("select 1", catalogOnly.PrefixStatement("select 1"));
}

TEST_F(ZDataEngineTest, AppendLimitProbesWithNoRows)
{
    Connect("Presto", {{"APPEND_LIMIT", "true"}});
    const struct
    {
        const char* m_sql;
        const char* m_probe;
    } cases[] = {{"SELECT * FROM customers;", "SELECT * FROM customers LIMIT 0"},
                 {"SELECT * FROM customers LIMIT 10", "SELECT * FROM customers LIMIT 0"},
                 {"select * from customers where id = ?", "select * from customers where id = NULL LIMIT 0"},
                 {"Select * FROM customers", "Select * FROM customers"},
                 {"SELECT * FROM customers -- all", "SELECT * FROM customers -- all"}};
    for (const auto& c : cases)
    {
        const size_t before = Sent().size();
        std::unique_ptr<Kelvra::DSI::IQueryExecutor> executor = Prepare(c.m_sql);
        ASSERT_EQ(before + 1, Sent().size()) << c.m_sql;
        EXPECT_TRUE(EndsWith(Sent().back(), c.m_probe)) << Sent().back();
    }
    std::unique_ptr<Kelvra::DSI::IQueryExecutor> limited = Prepare("SELECT name FROM customers");
    const Rows rows = Execute(*limited);
    EXPECT_FALSE(rows.empty()) << "the execution submits the real statement";
    EXPECT_TRUE(EndsWith(Sent().back(), "SELECT name FROM customers"));
}

struct LiteralCase
{
    const char* m_name;
    const char* m_engine;
    std::function<FakeParameterSource()> m_source;
    std::string m_literal; // or "!" and the SQLSTATE index
};

void PrintTo(const LiteralCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class ZLiteralTest : public ZDataEngineTest, public ::testing::WithParamInterface<LiteralCase>
{
};

TEST_P(ZLiteralTest, ValueBecomesOneLiteralOfTheEngine)
{
    const LiteralCase& c = GetParam();
    Connect(c.m_engine);
    std::unique_ptr<Kelvra::DSI::IQueryExecutor> executor = Prepare("select ?", true);
    FakeParameterSource source = c.m_source();
    std::string literal;
    const CaughtError error = CatchError(
        [&] { literal = static_cast<ZorbelODBC::ZQueryExecutor&>(*executor).MakeLiteral(&source, nullptr); });
    EXPECT_EQ(c.m_literal, error.m_raised ? "!" + std::to_string(static_cast<int>(error.m_state)) : literal);
}

const unsigned char BYTES[] = {0x0A, 0xFF};
const SQL_DATE_STRUCT DATE{2020, 1, 31};
const std::string OUT_OF_RANGE = "!" + std::to_string(Kelvra::Support::DIAG_NUMERIC_VAL_OUT_OF_RANGE);

INSTANTIATE_TEST_SUITE_P(
    Values, ZLiteralTest,
    ::testing::Values(
        LiteralCase{"PrestoQuote", "Presto", [] { return FakeParameterSource::Text(1, "O'Brien"); }, "'O''Brien'"},
        LiteralCase{"HiveQuote", "Hive", [] { return FakeParameterSource::Text(1, "O'Brien"); }, "'O\\'Brien'"},
        LiteralCase{"HiveBackslash", "Hive", [] { return FakeParameterSource::Text(1, "a\\"); }, "'a\\\\'"},
        LiteralCase{"PrestoBackslash", "Presto", [] { return FakeParameterSource::Text(1, "a\\"); }, "'a\\'"},
        LiteralCase{"QuestionMarkAndQuotes", "Hive", [] { return FakeParameterSource::Text(1, "?'\"?"); },
                    "'?\\'\"?'"},
        LiteralCase{"Null", "Presto", [] { return FakeParameterSource(1, SQL_INTEGER, nullptr, 0); }, "NULL"},
        LiteralCase{"BitTrue", "Hive", [] { return FakeParameterSource::Value<unsigned char>(1, SQL_BIT, 1); },
                    "true"},
        LiteralCase{"BitFalse", "Presto", [] { return FakeParameterSource::Value<unsigned char>(1, SQL_BIT, 0); },
                    "false"},
        LiteralCase{"PrestoDate", "Presto", [] { return FakeParameterSource::Value(1, SQL_TYPE_DATE, DATE); },
                    "date '2020-01-31'"},
        LiteralCase{"HiveDate", "Hive", [] { return FakeParameterSource::Value(1, SQL_TYPE_DATE, DATE); },
                    "'2020-01-31'"},
        LiteralCase{"PrestoBinary", "Presto", [] { return FakeParameterSource(1, SQL_VARBINARY, BYTES, 2); },
                    "X'0AFF'"},
        LiteralCase{"HiveBinary", "Hive", [] { return FakeParameterSource(1, SQL_BINARY, BYTES, 2); },
                    "unhex('0AFF')"},
        LiteralCase{"DoubleRoundTrips", "Presto", [] { return FakeParameterSource::Value(1, SQL_DOUBLE, 0.1); },
                    "0.10000000000000001E0"},
        LiteralCase{"NotANumber", "Presto",
                    [] {
                        return FakeParameterSource::Value(1, SQL_DOUBLE, std::numeric_limits<double>::quiet_NaN());
                    },
                    OUT_OF_RANGE},
        LiteralCase{"Infinity", "Hive",
                    [] { return FakeParameterSource::Value(1, SQL_REAL, std::numeric_limits<float>::infinity()); },
                    OUT_OF_RANGE},
        LiteralCase{"Integer", "Hive", [] { return FakeParameterSource::Value<int>(1, SQL_INTEGER, -5); }, "(-5)"}),
    [](const ::testing::TestParamInfo<LiteralCase>& info) { return std::string(info.param.m_name); });

TEST_F(ZDataEngineTest, InjectionAttemptsRunForRealFindNothingExtra)
{
    for (const char* engine : {"Hive", "Presto"})
    {
        Connect(engine);
        std::unique_ptr<Kelvra::DSI::IQueryExecutor> query =
            Prepare("select name from customers where name = ? and '?' = '?'", true);
        EXPECT_EQ(1, query->GetNumParams());
        const char* attempts[] = {"x' or '1'='1", "x\\' or 1=1 --", "x'; drop table customers; --", "?"};
        for (const char* attempt : attempts)
        {
            EXPECT_TRUE(Execute(*query, FakeParameterSets({{FakeParameterSource::Text(1, attempt)}})).empty())
                << engine << ": " << attempt;
        }
        EXPECT_EQ((Rows{{"Brian O'Neil"}}),
                  Execute(*query, FakeParameterSets({{FakeParameterSource::Text(1, "Brian O'Neil")}})));
        m_connection->Disconnect();
    }
}

// A pattern bound to the whole of a LIKE keeps its ODBC meaning on Hive and
// Spark, whose LIKE reads a backslash as an escape: one holding a backslash
// goes as the RLIKE that the generator writes for the same constant pattern
// (LIKE 'C:\dir\%' in the translation corpus). Presto's LIKE means what
// ODBC's does.
TEST_F(ZDataEngineTest, PatternsBoundToALikeKeepTheirOdbcMeaning)
{
    const struct
    {
        const char* m_engine;
        const char* m_sql;
        const char* m_pattern;
        const char* m_sent;
    } cases[] = {
        {"Hive", "select name from customers where name like ?", R"(C:\dir\%)",
         R"(select name from customers where name RLIKE '(?s)^C\\:\\\\dir\\\\.*\\z')"},
        {"Hive", "select name from customers where name NOT LIKE /* p */ ? order by 1", R"(a\_%)",
         R"(select name from customers where name NOT RLIKE /* p */ '(?s)^a\\\\..*\\z' order by 1)"},
        {"Hive", "select name from customers where name like ?", "Ada%",
         "select name from customers where name like 'Ada%'"},
        {"Hive", "select name from customers where name like concat(?, '%')", R"(C:\)",
         R"(select name from customers where name like concat('C:\\', '%'))"},
        {"Presto", "select name from customers where name like ?", R"(C:\dir\%)",
         R"(select name from customers where name like 'C:\dir\%')"},
    };
    for (const auto& c : cases)
    {
        Connect(c.m_engine);
        std::unique_ptr<Kelvra::DSI::IQueryExecutor> query = Prepare(c.m_sql, true);
        const CaughtError error = CatchError(
            [&] { Execute(*query, FakeParameterSets({{FakeParameterSource::Text(1, c.m_pattern)}})); });
        EXPECT_FALSE(error.m_raised) << c.m_engine << ": " << error.m_key << " " << error.Parameter(0);
        EXPECT_TRUE(EndsWith(Sent().back(), c.m_sent)) << c.m_engine << ": " << Sent().back();
        m_connection->Disconnect();
    }
}

TEST_F(ZDataEngineTest, EachParameterSetHasItsOwnResult)
{
    Connect("Presto");
    std::unique_ptr<Kelvra::DSI::IQueryExecutor> query = Prepare("select ? as n, '?' as q");
    FakeParameterSets sets({{FakeParameterSource::Value<int>(1, SQL_INTEGER, 5)},
                            {FakeParameterSource::Value<int>(1, SQL_INTEGER, 6)},
                            {FakeParameterSource(1, SQL_INTEGER, nullptr, 0)}});
    query->Execute(nullptr, &sets, nullptr, &sets);
    Kelvra::DSI::IResults* results = query->GetResults();
    EXPECT_TRUE(EndsWith(Sent().back(), "select NULL as n, '?' as q"));
    EXPECT_EQ((Rows{{"5", "?"}}), ZorbelTest::ReadRows(*results->GetCurrentResult()));
    ASSERT_TRUE(results->Next());
    EXPECT_EQ((Rows{{"6", "?"}}), ZorbelTest::ReadRows(*results->GetCurrentResult()));
    ASSERT_TRUE(results->Next());
    EXPECT_EQ((Rows{{"NULL", "?"}}), ZorbelTest::ReadRows(*results->GetCurrentResult()));
    EXPECT_FALSE(results->Next());
    for (uint64_t i = 1; i <= 3; ++i)
    {
        EXPECT_EQ(Kelvra::DSI::PARAM_SET_SUCCESS, sets.GetStatus(i));
    }
}

TEST_F(ZDataEngineTest, ParametersDescribedAndPushedInPieces)
{
    Connect("Hive");
    std::unique_ptr<Kelvra::DSI::IQueryExecutor> query = Prepare("select ?, ?, ?", true);
    ZorbelTest::FakeParameterManager manager;
    query->PopulateParameters(&manager);
    ASSERT_EQ(3u, manager.m_sources.size());
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i + 1, manager.m_sources[i]->GetParameterNumber());
        EXPECT_EQ(SQL_VARCHAR, manager.m_sources[i]->m_describedType);
        // As wide as the character columns (MAX_CHAR_SIZE's default).
        EXPECT_EQ(100000u, manager.m_sources[i]->m_describedLength);
        EXPECT_EQ(Kelvra::DSI::PARAM_INPUT, manager.m_sources[i]->m_describedDirection);
        EXPECT_EQ(Kelvra::DSI::NULLABLE_UNKNOWN, manager.m_sources[i]->m_describedNullable);
    }
    FakeParameterSource ab = FakeParameterSource::Text(2, "a'b");
    FakeParameterSource cd = FakeParameterSource::Text(2, "cd");
    query->PushParamData(1, &ab);
    query->PushParamData(1, &cd);
    FakeParameterSource pushed = FakeParameterSource::Text(2, "");
    pushed.m_isPushed = true;
    EXPECT_EQ((Rows{{"1", "a'bcd", "3"}}),
              Execute(*query, FakeParameterSets({{FakeParameterSource::Value<int>(1, SQL_INTEGER, 1), pushed,
                                                  FakeParameterSource::Value<int>(3, SQL_INTEGER, 3)}})));
    EXPECT_TRUE(EndsWith(Sent().back(), "select 1, 'a\\'bcd', 3")) << Sent().back();

    FakeParameterSource byDefault = FakeParameterSource::Text(1, "");
    byDefault.m_isDefault = true;
    EXPECT_EQ("DefaultParamNotAllowed", CatchError([&] { query->PushParamData(1, &byDefault); }).m_key);
}

TEST_F(ZDataEngineTest, ValuesSentAtExecutionServeOnlyTheirExecution)
{
    Connect("Presto");
    std::unique_ptr<Kelvra::DSI::IQueryExecutor> query = Prepare("select cast(? as integer)", true);
    FakeParameterSource pushed = FakeParameterSource::Text(1, "");
    pushed.m_isPushed = true;
    // The service fails the first execution's command: its value must not
    // stay behind for the next one.
    FakeParameterSource notANumber = FakeParameterSource::Text(1, "x");
    query->PushParamData(1, &notANumber);
    EXPECT_EQ("ZUnknownError", CatchError([&] { Execute(*query, FakeParameterSets({{pushed}})); }).m_key);
    FakeParameterSource seven = FakeParameterSource::Text(1, "7");
    query->PushParamData(1, &seven);
    EXPECT_EQ((Rows{{"7"}}), Execute(*query, FakeParameterSets({{pushed}})));
}

TEST_F(ZDataEngineTest, CancelStopsARunningExecution)
{
    Connect("Presto");
    m_account.AddScenario("{\"match\": \"select 42\", \"script\": {\"polls\": 100000}}");
    std::unique_ptr<Kelvra::DSI::IQueryExecutor> query = Prepare("select 42", true);
    query->CancelExecute(); // nothing runs yet: nothing happens
    std::thread canceller([&] {
        while (Sent().empty())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        query->CancelExecute();
    });
    const CaughtError error = CatchError([&] { Execute(*query); });
    canceller.join();
    EXPECT_EQ("ZExecuteOperationCancelled", error.m_key);
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED, error.m_state);
}

} // namespace
