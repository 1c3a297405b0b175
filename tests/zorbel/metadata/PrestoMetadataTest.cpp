#include "zorbel/metadata/PrestoMetadata.h"

#include "testlib/zorbel/CaughtError.h"
#include "zorbel/rest/Interface.h"

#include "MetadataTestBase.h"

#include <gtest/gtest.h>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using zorbel::PrestoMetadata;
using zorbel::Schema;
using zorbel::Table;

namespace {

typedef std::vector<std::string> Texts;

class PrestoMetadataTest : public ZorbelTest::MetadataTestBase
{
protected:
    PrestoMetadataTest() : MetadataTestBase("\"schemas\": [\"my_db\", \"myXdb\"], \"seed\": "
                                            "\"CREATE TABLE my_db.t1 (id int); CREATE TABLE myXdb.t2 (id int);\"")
    {
    }
};

TEST_F(PrestoMetadataTest, StatementsQuoteEveryValueAsALiteral)
{
    zorbel::CatalogMetadata& presto = Presto("hi've", "s'1");
    EXPECT_EQ("SHOW CATALOGS", PrestoMetadata::CatalogsStatement());
    EXPECT_EQ("SELECT TABLE_CATALOG,TABLE_SCHEM FROM system.jdbc.schemas WHERE TABLE_CATALOG = 'hi''ve' "
              "ORDER BY TABLE_CATALOG,TABLE_SCHEM",
              PrestoMetadata::AllSchemasStatement(presto));
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME FROM system.jdbc.tables WHERE TABLE_CAT = 'hi''ve' and "
              "TABLE_SCHEM = 's''1' order by TABLE_CAT, TABLE_SCHEM, TABLE_NAME",
              PrestoMetadata::AllTablesStatement(presto));
    // The settings stand in for the missing names; names and settings match exactly.
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME FROM system.jdbc.tables WHERE TABLE_CAT = 'hi''ve' "
              "AND TABLE_SCHEM = 's''1'",
              PrestoMetadata::TablesStatement(presto, Schema("", "")));
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME FROM system.jdbc.tables WHERE TABLE_CAT = 'c''1' "
              "AND TABLE_SCHEM = 'my_s%'",
              PrestoMetadata::TablesStatement(presto, Schema("my_s%", "c'1")));
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME,TYPE_NAME FROM system.jdbc.columns WHERE "
              "TABLE_CAT = 'c' AND TABLE_SCHEM = 'x''; drop table t; --' AND TABLE_NAME = 'o''k' "
              "ORDER BY TABLE_CAT, ORDINAL_POSITION",
              PrestoMetadata::ColumnsStatement(presto, Table("o'k", "x'; drop table t; --", "c")));
    // Without the table's catalog: the configured one, else any.
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME,TYPE_NAME FROM system.jdbc.columns WHERE "
              "TABLE_CAT = 'hi''ve' AND TABLE_SCHEM = 's' AND TABLE_NAME = 't' ORDER BY TABLE_CAT, ORDINAL_POSITION",
              PrestoMetadata::ColumnsStatement(presto, Table("t", "s", "")));
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME,TYPE_NAME FROM system.jdbc.columns WHERE "
              "TABLE_SCHEM = 's' AND TABLE_NAME = 't' ORDER BY TABLE_CAT, ORDINAL_POSITION",
              PrestoMetadata::ColumnsStatement(Presto(), Table("t", "s", "")));
    EXPECT_EQ("SELECT TABLE_CATALOG,TABLE_SCHEM FROM system.jdbc.schemas",
              PrestoMetadata::SchemasStatement(Presto(), ""));
    // Without the settings: a catalog alone lists all its schemas, a schema
    // alone is looked for in every catalog.
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME FROM system.jdbc.tables WHERE TABLE_CAT = 'c'",
              PrestoMetadata::TablesStatement(Presto(), Schema("", "c")));
    EXPECT_EQ("SELECT TABLE_CAT, TABLE_SCHEM, TABLE_NAME FROM system.jdbc.tables WHERE TABLE_SCHEM = 's'",
              PrestoMetadata::TablesStatement(Presto(), Schema("s", "")));
}

TEST_F(PrestoMetadataTest, CatalogsLoadOnceUntilTheCachesDrop)
{
    zorbel::CatalogMetadata& presto = Presto("hive");
    presto.GetAllCatalogs();
    presto.GetAllCatalogs();
    EXPECT_EQ((std::set<std::string>{"hive"}), presto.GetCatalogNames());
    EXPECT_EQ((Texts{"SHOW CATALOGS"}), CommandTexts());
    presto.DropCaches();
    EXPECT_TRUE(presto.GetCatalogNames().empty());
    presto.GetAllCatalogs();
    EXPECT_EQ((std::set<std::string>{"hive"}), presto.GetCatalogNames());
    EXPECT_EQ(2u, CommandTexts().size());
}

TEST_F(PrestoMetadataTest, RowsGroupIntoEntriesPerCatalogSchemaAndTable)
{
    zorbel::CatalogMetadata& presto = Presto();
    presto.GetAllSchemas();
    EXPECT_EQ((std::set<std::string>{"hive", "system"}), presto.GetSchemaCache().getAllKeys());
    EXPECT_EQ((std::set<Schema>{Schema("default", "hive"), Schema("demo", "hive"), Schema("my_db", "hive"),
                                Schema("myXdb", "hive")}),
              *presto.GetSchemaCache().get("hive"));

    presto.GetAllColumns();
    std::shared_ptr<zorbel::TableData> orders = presto.GetColumnCache().get(Table("orders", "default", "hive"));
    EXPECT_EQ((Texts{"order_id", "customer_id", "amount", "price", "ratio", "ordered_at", "note"}),
              orders->m_columnNames)
        << "in the table's order";
    EXPECT_EQ("decimal(12,2)", orders->m_columnTypes[2]);
    EXPECT_EQ("decimal(12,2)", orders->m_columnTypeNames[2]) << "Presto's own type text is shown";

    presto.GetAllTables();
    EXPECT_EQ((std::set<Table>{Table("t1", "my_db", "hive")}), *presto.GetTableCache().get(Schema("my_db", "hive")));
    const size_t commands = CommandTexts().size();
    presto.GetAllSchemas();
    presto.GetAllTables();
    presto.GetAllColumns();
    EXPECT_EQ(commands, CommandTexts().size()) << "loaded lists run no statement for ten minutes";
}

TEST_F(PrestoMetadataTest, TableListUsesTheSettingsAndExactNames)
{
    zorbel::CatalogMetadata& presto = Presto("hive", "demo");
    std::set<Table> tables;
    presto.GetTablesForSchema(Schema("", ""), tables);
    EXPECT_EQ((std::set<Table>{Table("events", "demo", "hive")}), tables);
    tables.clear();
    presto.GetTablesForSchema(Schema("my_db", "hive"), tables);
    EXPECT_EQ((std::set<Table>{Table("t1", "my_db", "hive")}), tables) << "not the tables of myXdb";
}

// (settings, key): the whole lists answer for a key that names its catalog
// and schema within the settings; any other key asks Presto.
struct AbsentKeyCase
{
    const char* m_name;
    const char* m_catalogSetting;
    const char* m_schemaSetting;
    Schema m_schema;
    bool m_answeredByTheWholeLists;
};

class AbsentKeyTest : public PrestoMetadataTest, public ::testing::WithParamInterface<AbsentKeyCase>
{
};

TEST_P(AbsentKeyTest, AKeyTheWholeListsLackIsEmptyWithoutAStatementWhereTheyAnswerForIt)
{
    const AbsentKeyCase& c = GetParam();
    zorbel::CatalogMetadata& presto = Presto(c.m_catalogSetting, c.m_schemaSetting);
    presto.GetAllTables();
    presto.GetAllColumns();
    const size_t commands = CommandTexts().size();
    const bool my_db = c.m_schema.m_name == "my_db";
    EXPECT_EQ(my_db ? 1u : 0u, presto.GetTableCache().get(c.m_schema)->size());
    EXPECT_EQ(my_db ? 1u : 0u,
              presto.GetColumnCache().get(Table(my_db ? "t1" : "nosuch", c.m_schema.m_name, c.m_schema.m_catalog))
                  ->m_columnNames.size());
    EXPECT_EQ(commands + (c.m_answeredByTheWholeLists ? 0 : 2), CommandTexts().size());
    presto.DropCaches();
    presto.GetTableCache().get(c.m_schema);
    EXPECT_EQ(commands + (c.m_answeredByTheWholeLists ? 1 : 3), CommandTexts().size())
        << "no whole list once the caches dropped";
}

INSTANTIATE_TEST_SUITE_P(Keys, AbsentKeyTest,
                         ::testing::Values(AbsentKeyCase{"NoSuchSchema", "", "", Schema("nosuch", "hive"), true},
                                           AbsentKeyCase{"NoSuchCatalog", "", "", Schema("demo", "nosuch"), true},
                                           AbsentKeyCase{"NoSuchSchemaOfTheCatalogSetting", "hive", "",
                                                         Schema("nosuch", "hive"), true},
                                           AbsentKeyCase{"OtherCatalogOfTheSchemaSetting", "", "demo",
                                                         Schema("demo", "nosuch"), true},
                                           AbsentKeyCase{"WithoutItsCatalog", "", "", Schema("nosuch", ""), false},
                                           AbsentKeyCase{"OutsideTheSchemaSetting", "hive", "demo",
                                                         Schema("my_db", "hive"), false},
                                           AbsentKeyCase{"OutsideTheCatalogSetting", "hive", "",
                                                         Schema("demo", "other"), false}),
                         [](const ::testing::TestParamInfo<AbsentKeyCase>& info) { return info.param.m_name; });

TEST_F(PrestoMetadataTest, FailedStatementFailsTheCallAndCachesNothing)
{
    zorbel::CatalogMetadata& presto = Presto("hive");
    m_account.AddScenario(R"({"match": "system\\.jdbc\\.tables", "script": {"final": "error",
                              "error_log": "metastore down"}})");
    const CaughtError error = CatchError([&] { presto.GetTableCache().get(Schema("demo", "hive")); });
    EXPECT_TRUE(error.m_raised);
    EXPECT_EQ(0u, presto.GetTableCache().PurgeAndCount());
}

} // namespace
