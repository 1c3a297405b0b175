#include "zorbel/metadata/HiveMetadata.h"

#include "testlib/zorbel/CaughtError.h"
#include "zorbel/rest/Interface.h"

#include "MetadataTestBase.h"

#include <gtest/gtest.h>

#include <cstdio>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using zorbel::HiveMetadata;
using zorbel::Schema;
using zorbel::Table;

namespace {

typedef std::vector<std::pair<size_t, size_t> > Ranges;
typedef std::vector<std::string> Paths;

struct SplitCase
{
    size_t m_schemas;
    Ranges m_ranges;
};

class WorkerSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(WorkerSplitTest, AtMostTenWorkersTheLastTakesTheRest)
{
    EXPECT_EQ(GetParam().m_ranges, HiveMetadata::SplitAmongWorkers(GetParam().m_schemas));
}

Ranges Evenly(size_t workers, size_t share, size_t total)
{
    Ranges ranges;
    for (size_t i = 0; i < workers; ++i)
    {
        ranges.push_back({i * share, i + 1 == workers ? total : (i + 1) * share});
    }
    return ranges;
}

INSTANTIATE_TEST_SUITE_P(Counts, WorkerSplitTest,
                         ::testing::Values(SplitCase{0, {}}, SplitCase{3, {{0, 1}, {1, 2}, {2, 3}}},
                                           SplitCase{10, Evenly(10, 1, 10)}, SplitCase{19, Evenly(10, 1, 19)},
                                           SplitCase{25, Evenly(10, 2, 25)}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) {
                             return "Schemas" + std::to_string(info.param.m_schemas);
                         });

// 25 schemas (more than the store behind the emulator can attach), served
// as canned replies of the metadata paths: s07 holds table t, the others none.
std::string ManySchemas()
{
    std::string names;
    std::string replies;
    for (int i = 0; i < 25; ++i)
    {
        char name[8];
        std::snprintf(name, sizeof name, "s%02d", i);
        names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
        replies += std::string(", \"api/v1.2/hive/") + name + "\": " + (i == 7 ? "[\"t\"]" : "[]");
    }
    return "\"replies\": {\"api/v1.2/hive\": [" + names + "]" + replies + "}";
}

class HiveMetadataTest : public ZorbelTest::MetadataTestBase
{
};

class ManySchemasTest : public ZorbelTest::MetadataTestBase
{
protected:
    ManySchemasTest() : MetadataTestBase(ManySchemas()) {}
};

class OddNamesTest : public ZorbelTest::MetadataTestBase
{
protected:
    OddNamesTest()
        : MetadataTestBase("\"seed\": \"CREATE TABLE demo.\\\"a/b?c'd\\\" (id int, price decimal(10,2));\"")
    {
    }
};

TEST_F(HiveMetadataTest, RepeatWithinTenMinutesSendsNothing)
{
    zorbel::CatalogMetadata& hive = Hive();
    hive.GetAllColumns();
    const Paths first = MetadataPaths();
    EXPECT_EQ((std::multiset<std::string>{"/api/v1.2/hive", "/api/v1.2/hive/default", "/api/v1.2/hive/demo",
                                          "/api/v1.2/hive/default/customers", "/api/v1.2/hive/default/orders",
                                          "/api/v1.2/hive/demo/events"}),
              std::multiset<std::string>(first.begin(), first.end()))
        << "tables load in parallel, so only the set of paths is fixed";
    m_clock.Advance(599999);
    hive.GetAllColumns();
    EXPECT_EQ(first.size(), MetadataPaths().size());
    m_clock.Advance(1);
    hive.GetAllColumns();
    EXPECT_EQ(2 * first.size(), MetadataPaths().size());
}

TEST_F(HiveMetadataTest, SchemaNameSettingNarrowsToOneSchema)
{
    zorbel::CatalogMetadata& hive = Hive("demo");
    hive.GetAllTables();
    EXPECT_EQ((Paths{"/api/v1.2/hive", "/api/v1.2/hive/demo"}), MetadataPaths());
    EXPECT_EQ((std::set<Schema>{Schema("demo", "")}), *hive.GetSchemaCache().get(""));
    EXPECT_EQ((std::set<Table>{Table("events", "demo", "")}), *hive.GetTableCache().get(Schema("demo", "")));
}

TEST_F(HiveMetadataTest, SchemasNoLongerListedAreDropped)
{
    zorbel::CatalogMetadata& hive = Hive();
    hive.GetAllColumns();
    EXPECT_EQ(3u, hive.GetColumnCache().PurgeAndCount());
    // The service now lists only "default".
    hive.GetSchemaCache().remove("");
    m_account.AddFault(R"({"path": "^/api/v1\\.2/hive$", "action": "reply", "body": "[\"default\"]"})");
    hive.GetAllColumns();
    EXPECT_EQ((std::set<Schema>{Schema("default", "")}), hive.GetTableCache().getAllKeys());
    EXPECT_EQ((std::set<Table>{Table("customers", "default", ""), Table("orders", "default", "")}),
              hive.GetColumnCache().getAllKeys());
}

TEST_F(HiveMetadataTest, ServiceErrorIsRaisedAndNothingCached)
{
    zorbel::CatalogMetadata& hive = Hive();
    m_account.AddFault(R"({"path": "^/api/v1\\.2/hive/demo$", "action": "error",
                           "error": {"error_code": 422, "error_message": "Too many files to process"}})");
    const CaughtError error = CatchError([&] { hive.GetTableCache().get(Schema("demo", "")); });
    EXPECT_EQ("ZServerError", error.m_key) << error;
    EXPECT_EQ(0u, hive.GetTableCache().PurgeAndCount());
    EXPECT_EQ(1u, hive.GetTableCache().get(Schema("demo", ""))->size()) << "the next call asks again";
}

TEST_F(HiveMetadataTest, ReplyThatIsNoListGivesNoTables)
{
    zorbel::CatalogMetadata& hive = Hive();
    m_account.AddFault(R"({"path": "^/api/v1\\.2/hive/demo$", "action": "reply", "body": "{}"})");
    EXPECT_TRUE(hive.GetTableCache().get(Schema("demo", ""))->empty());
    bool logged = false;
    for (const std::string& line : m_log.m_lines)
    {
        logged = logged || line.find("No matching tables for schema: demo") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(ManySchemasTest, ParallelLoadAsksForEverySchemaOnce)
{
    zorbel::CatalogMetadata& hive = Hive();
    hive.GetAllTables();
    const Paths paths = MetadataPaths();
    EXPECT_EQ(1u + 25u, paths.size());
    EXPECT_EQ(26u, std::set<std::string>(paths.begin(), paths.end()).size()) << "each schema once";
    EXPECT_EQ(25u, hive.GetTableCache().PurgeAndCount());
    EXPECT_EQ((std::set<Table>{Table("t", "s07", "")}), *hive.GetTableCache().get(Schema("s07", "")));
}

TEST_F(ManySchemasTest, WorkerErrorIsRaisedAfterEveryWorkerEnded)
{
    zorbel::CatalogMetadata& hive = Hive();
    m_account.AddFault(R"({"path": "^/api/v1\\.2/hive/s07$", "action": "error",
                           "error": {"error_code": 500, "error_message": "metastore down"}})");
    const CaughtError error = CatchError([&] { hive.GetAllTables(); });
    EXPECT_EQ("ZServerError", error.m_key) << error;
    const std::set<Schema> loaded = hive.GetTableCache().getAllKeys();
    EXPECT_EQ(24u, loaded.size()) << "every other worker finished its schemas";
    EXPECT_EQ(0u, loaded.count(Schema("s07", "")));
}

TEST_F(OddNamesTest, NamesAreOnePathSegmentAndTypesStayWhole)
{
    zorbel::CatalogMetadata& hive = Hive();
    std::shared_ptr<zorbel::TableData> data = hive.GetColumnCache().get(Table("a/b?c'd", "demo", ""));
    EXPECT_EQ((std::vector<std::string>{"id", "price"}), data->m_columnNames);
    EXPECT_EQ((std::vector<std::string>{"int", "decimal(10,2)"}), data->m_columnTypes);
    EXPECT_EQ((std::vector<std::string>{"int", "decimal"}), data->m_columnTypeNames);
    EXPECT_EQ((Paths{"/api/v1.2/hive/demo/a%2Fb%3Fc%27d"}), MetadataPaths());
    EXPECT_EQ((std::set<Table>{Table("a/b?c'd", "demo", ""), Table("events", "demo", "")}),
              *hive.GetTableCache().get(Schema("demo", "")));
}

} // namespace
