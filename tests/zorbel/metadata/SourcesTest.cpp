#include "zorbel/metadata/ZCatalogOnlyMetadataSource.h"
#include "zorbel/metadata/ZColumnsMetadataSource.h"
#include "zorbel/metadata/ZSchemaOnlyMetadataSource.h"
#include "zorbel/metadata/ZTablesMetadataSource.h"
#include "zorbel/metadata/ZTypeInfoMetadataSource.h"

#include "dsi/exceptions/BadColumnException.h"
#include "testlib/zorbel/CaughtError.h"
#include "zorbel/rest/Interface.h"

#include "MetadataTestBase.h"
#include "SourceReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Kelvra::DSI;
using Kelvra::Support::kelvra_wstring;
using ZorbelTest::OutputColumn;
using ZorbelTest::ReadSource;

namespace {

typedef std::vector<std::vector<std::string> > Rows;

const std::vector<OutputColumn> TABLE_COLUMNS = {{DSI_CATALOG_NAME_COLUMN_TAG, SQL_WVARCHAR},
                                                 {DSI_SCHEMA_NAME_COLUMN_TAG, SQL_WVARCHAR},
                                                 {DSI_TABLE_NAME_COLUMN_TAG, SQL_WVARCHAR},
                                                 {DSI_TABLE_TYPE_COLUMN_TAG, SQL_WVARCHAR},
                                                 {DSI_REMARKS_COLUMN_TAG, SQL_WVARCHAR}};

const std::vector<OutputColumn> COLUMN_COLUMNS = {
    {DSI_COLUMN_NAME_COLUMN_TAG, SQL_WVARCHAR},     {DSI_DATA_TYPE_COLUMN_TAG, SQL_SMALLINT},
    {DSI_TYPE_NAME_COLUMN_TAG, SQL_WVARCHAR},       {DSI_COLUMN_SIZE_COLUMN_TAG, SQL_INTEGER},
    {DSI_BUFFER_LENGTH_COLUMN_TAG, SQL_INTEGER},    {DSI_DECIMAL_DIGITS_COLUMN_TAG, SQL_SMALLINT},
    {DSI_NUM_PREC_RADIX_COLUMN_TAG, SQL_SMALLINT},  {DSI_SQL_DATETIME_SUB_COLUMN_TAG, SQL_SMALLINT},
    {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, SQL_INTEGER}, {DSI_ORDINAL_POSITION_COLUMN_TAG, SQL_INTEGER},
    {DSI_IS_NULLABLE_COLUMN_TAG, SQL_WVARCHAR}};

DSIMetadataRestrictions Restrict(const std::vector<std::pair<DSIOutputMetadataColumnTag, std::string> >& pairs)
{
    DSIMetadataRestrictions restrictions;
    for (const auto& pair : pairs)
    {
        restrictions[pair.first] = kelvra_wstring(pair.second);
    }
    return restrictions;
}

void ExpectBadTag(DSIMetadataSource& source, DSIOutputMetadataColumnTag tag)
{
    const Kelvra::Testing::CaughtError error =
        Kelvra::Testing::CatchError([&] { ZorbelTest::CellOf(source, {tag, SQL_WVARCHAR}); });
    EXPECT_EQ("InvalidColumnNum", error.m_key);
    EXPECT_EQ(std::to_string(static_cast<int>(tag)), error.Parameter(0));
}

class SourcesTest : public ZorbelTest::MetadataTestBase
{
protected:
    SourcesTest()
        : MetadataTestBase("\"schemas\": [\"my_db\", \"myXdb\"], \"seed\": \"CREATE TABLE my_db.prices "
                           "(id int, price decimal(10,2), bare decimal, at timestamp, note varchar(20), ratio double, "
                           "day date, clock time); "
                           "CREATE TABLE myXdb.other (id int);\"")
    {
    }
};

TEST_F(SourcesTest, TablesOfEverySchemaOrOfTheOneNamed)
{
    zorbel::CatalogMetadata& hive = Hive();
    ZorbelODBC::ZTablesMetadataSource all(Restrict({{DSI_CATALOG_NAME_COLUMN_TAG, "%"}}), &hive);
    EXPECT_EQ((Rows{{"", "default", "customers", "TABLE", "NULL"},
                    {"", "default", "orders", "TABLE", "NULL"},
                    {"", "demo", "events", "TABLE", "NULL"},
                    {"", "myXdb", "other", "TABLE", "NULL"},
                    {"", "my_db", "prices", "TABLE", "NULL"}}),
              ReadSource(all, TABLE_COLUMNS));
    all.CloseCursor();
    EXPECT_EQ(5u, ReadSource(all, TABLE_COLUMNS).size()) << "closing rewinds";
    ExpectBadTag(all, DSI_COLUMN_NAME_COLUMN_TAG);

    // A named schema (the framework passes a pattern whose wildcards are all
    // escaped as its one name): only its table list is asked for.
    const size_t before = MetadataPaths().size();
    hive.GetTableCache().remove(zorbel::Schema("my_db", ""));
    ZorbelODBC::ZTablesMetadataSource one(Restrict({{DSI_SCHEMA_NAME_COLUMN_TAG, "my_db"}}), &hive);
    EXPECT_EQ((Rows{{"", "my_db", "prices", "TABLE", "NULL"}}), ReadSource(one, TABLE_COLUMNS));
    const std::vector<std::string> paths = MetadataPaths();
    EXPECT_EQ((std::vector<std::string>{"/api/v1.2/hive/my_db"}),
              std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(before), paths.end()));
}

TEST_F(SourcesTest, CatalogsAndSchemas)
{
    zorbel::CatalogMetadata& hive = Hive();
    ZorbelODBC::ZCatalogOnlyMetadataSource none(Restrict({}), &hive);
    EXPECT_FALSE(none.Move(DSI_DIR_NEXT_ROW, 0)) << "Hive has no catalogs";
    ZorbelODBC::ZSchemaOnlyMetadataSource schemas(Restrict({}), &hive);
    EXPECT_EQ((Rows{{"default"}, {"demo"}, {"myXdb"}, {"my_db"}}),
              ReadSource(schemas, {{DSI_SCHEMA_NAME_COLUMN_TAG, SQL_WVARCHAR}}));

    zorbel::CatalogMetadata& presto = Presto();
    ZorbelODBC::ZCatalogOnlyMetadataSource catalogs(Restrict({}), &presto);
    EXPECT_EQ((Rows{{"hive"}, {"system"}}), ReadSource(catalogs, {{DSI_CATALOG_NAME_COLUMN_TAG, SQL_WVARCHAR}}));
    ZorbelODBC::ZSchemaOnlyMetadataSource ofSystem(Restrict({{DSI_CATALOG_NAME_COLUMN_TAG, "system"}}), &presto);
    EXPECT_EQ((Rows{{"jdbc"}}), ReadSource(ofSystem, {{DSI_SCHEMA_NAME_COLUMN_TAG, SQL_WVARCHAR}}));
}

struct ColumnsCase
{
    const char* m_name;
    bool m_odbc3;
    Rows m_rows;
};

class ColumnsSourceTest : public SourcesTest, public ::testing::WithParamInterface<ColumnsCase>
{
};

TEST_P(ColumnsSourceTest, ColumnRowsFollowTheTypeText)
{
    zorbel::CatalogMetadata& hive = Hive();
    ZorbelODBC::ZColumnsMetadataSource source(
        Restrict({{DSI_SCHEMA_NAME_COLUMN_TAG, "my_db"}, {DSI_TABLE_NAME_COLUMN_TAG, "prices"}}), &hive,
        GetParam().m_odbc3);
    EXPECT_EQ(GetParam().m_rows, ReadSource(source, COLUMN_COLUMNS));
    ExpectBadTag(source, DSI_TABLE_TYPE_COLUMN_TAG);
}

// COLUMN_NAME, DATA_TYPE, TYPE_NAME, COLUMN_SIZE, BUFFER_LENGTH, DECIMAL_DIGITS,
// NUM_PREC_RADIX, SQL_DATETIME_SUB, CHAR_OCTET_LENGTH, ORDINAL_POSITION, IS_NULLABLE
INSTANTIATE_TEST_SUITE_P(
    Versions, ColumnsSourceTest,
    ::testing::Values(
        ColumnsCase{"Odbc3", true,
                    {{"id", "4", "int", "10", "4", "0", "10", "NULL", "NULL", "1", "YES"},
                     {"price", "3", "decimal", "10", "38", "2", "10", "NULL", "NULL", "2", "YES"},
                     {"bare", "3", "decimal", "10", "38", "0", "10", "NULL", "NULL", "3", "YES"},
                     {"at", "93", "timestamp", "29", "16", "9", "NULL", "3", "NULL", "4", "YES"},
                     {"note", "12", "string", "300", "300", "NULL", "NULL", "NULL", "300", "5", "YES"},
                     {"ratio", "8", "double", "53", "8", "NULL", "2", "NULL", "NULL", "6", "YES"},
                     {"day", "91", "date", "10", "6", "NULL", "NULL", "1", "NULL", "7", "YES"},
                     {"clock", "92", "time", "8", "6", "0", "NULL", "2", "NULL", "8", "YES"}}},
        ColumnsCase{"Odbc2", false,
                    {{"id", "4", "int", "10", "4", "0", "10", "NULL", "NULL", "1", "YES"},
                     {"price", "3", "decimal", "10", "38", "2", "10", "NULL", "NULL", "2", "YES"},
                     {"bare", "3", "decimal", "10", "38", "0", "10", "NULL", "NULL", "3", "YES"},
                     {"at", "11", "timestamp", "29", "16", "9", "NULL", "3", "NULL", "4", "YES"},
                     {"note", "12", "string", "300", "300", "NULL", "NULL", "NULL", "300", "5", "YES"},
                     {"ratio", "8", "double", "53", "8", "NULL", "2", "NULL", "NULL", "6", "YES"},
                     {"day", "9", "date", "10", "6", "NULL", "NULL", "1", "NULL", "7", "YES"},
                     {"clock", "10", "time", "8", "6", "0", "NULL", "2", "NULL", "8", "YES"}}}),
    [](const ::testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.m_name); });

TEST_F(SourcesTest, ColumnsOfEveryTableSkipTablesWithoutColumns)
{
    zorbel::CatalogMetadata& hive = Hive();
    ZorbelODBC::ZColumnsMetadataSource source(Restrict({}), &hive, true);
    const Rows rows = ReadSource(source, {{DSI_TABLE_NAME_COLUMN_TAG, SQL_WVARCHAR}});
    EXPECT_EQ(5u + 7u + 4u + 1u + 8u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"customers"}), rows.front());
    EXPECT_EQ((std::vector<std::string>{"prices"}), rows.back()) << "keys in byte order: myXdb before my_db";
}

TEST_F(SourcesTest, ATableWithoutItsSchemaIsLookedForInEverySchema)
{
    // SQLColumns with a schema pattern: the framework keeps the pattern to
    // filter the rows and hands over only the table's name.
    zorbel::CatalogMetadata& hive = Hive();
    ZorbelODBC::ZColumnsMetadataSource source(Restrict({{DSI_TABLE_NAME_COLUMN_TAG, "prices"}}), &hive, true);
    const Rows rows =
        ReadSource(source, {{DSI_SCHEMA_NAME_COLUMN_TAG, SQL_WVARCHAR}, {DSI_TABLE_NAME_COLUMN_TAG, SQL_WVARCHAR}});
    EXPECT_EQ(5u + 7u + 4u + 1u + 8u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"my_db", "prices"}), rows.back());
}

struct TypeInfoCase
{
    const char* m_name;
    ZorbelODBC::InterfaceType m_engine;
    bool m_odbc3;
    Rows m_rows; // TYPE_NAME, DATA_TYPE, COLUMN_SIZE, SQL_DATA_TYPE, SQL_DATETIME_SUB, MINIMUM_SCALE, MAXIMUM_SCALE
};

class TypeInfoTest : public ::testing::TestWithParam<TypeInfoCase>
{
};

TEST_P(TypeInfoTest, FixedRowsPerEngineAndVersion)
{
    ZorbelODBC::ZTypeInfoMetadataSource source(Restrict({}), GetParam().m_engine, GetParam().m_odbc3, 65535);
    const std::vector<OutputColumn> columns = {
        {DSI_TYPE_NAME_COLUMN_TAG, SQL_WVARCHAR},      {DSI_DATA_TYPE_COLUMN_TAG, SQL_SMALLINT},
        {DSI_COLUMN_SIZE_COLUMN_TAG, SQL_INTEGER},     {DSI_SQL_DATA_TYPE_COLUMN_TAG, SQL_SMALLINT},
        {DSI_SQL_DATETIME_SUB_COLUMN_TAG, SQL_SMALLINT}, {DSI_MINIMUM_SCALE_COLUMN_TAG, SQL_SMALLINT},
        {DSI_MAXIMUM_SCALE_COLUMN_TAG, SQL_SMALLINT}};
    EXPECT_EQ(GetParam().m_rows, ReadSource(source, columns));
    source.CloseCursor();
    ASSERT_TRUE(source.Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ("'", ZorbelTest::CellOf(source, {DSI_LITERAL_PREFIX_COLUMN_TAG, SQL_WVARCHAR}));
    EXPECT_EQ("max length", ZorbelTest::CellOf(source, {DSI_CREATE_PARAMS_COLUMN_TAG, SQL_WVARCHAR}));
    EXPECT_EQ("NULL", ZorbelTest::CellOf(source, {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, SQL_SMALLINT}));
    ExpectBadTag(source, DSI_COLUMN_NAME_COLUMN_TAG);
}

// In DATA_TYPE order, as ODBC lists types.
const Rows NARROW_ODBC3 = {{"string", "-9", "65535", "-9", "NULL", "NULL", "NULL"},
                           {"boolean", "-7", "1", "-7", "NULL", "NULL", "NULL"},
                           {"binary", "-3", "65535", "-3", "NULL", "NULL", "NULL"},
                           {"decimal", "3", "38", "3", "NULL", "0", "10"},
                           {"int", "4", "10", "4", "NULL", "0", "0"},
                           {"float", "7", "24", "7", "NULL", "NULL", "NULL"},
                           {"double", "8", "53", "8", "NULL", "NULL", "NULL"},
                           {"string", "12", "65535", "12", "NULL", "NULL", "NULL"},
                           {"date", "91", "10", "9", "1", "NULL", "NULL"},
                           {"timestamp", "93", "29", "9", "3", "9", "9"}};

const Rows WIDE_ODBC3 = {{"varchar", "-9", "65535", "-9", "NULL", "NULL", "NULL"},
                         {"boolean", "-7", "1", "-7", "NULL", "NULL", "NULL"},
                         {"bigint", "-5", "19", "-5", "NULL", "0", "0"},
                         {"varbinary", "-3", "65535", "-3", "NULL", "NULL", "NULL"},
                         {"decimal", "3", "38", "3", "NULL", "0", "10"},
                         {"int", "4", "10", "4", "NULL", "0", "0"},
                         {"float", "7", "24", "7", "NULL", "NULL", "NULL"},
                         {"double", "8", "53", "8", "NULL", "NULL", "NULL"},
                         {"varchar", "12", "65535", "12", "NULL", "NULL", "NULL"},
                         {"date", "91", "10", "9", "1", "NULL", "NULL"},
                         {"time", "92", "8", "9", "2", "0", "0"},
                         {"timestamp", "93", "29", "9", "3", "9", "9"},
                         {"interval year to month", "107", "5", "10", "7", "NULL", "NULL"},
                         {"interval day to second", "110", "18", "10", "10", "NULL", "NULL"}};

// An ODBC 2 application: the date-time rows carry the ODBC 2 codes 9, 10 and
// 11, which puts them between double (8) and varchar (12).
Rows Odbc2(const Rows& rows)
{
    Rows dateTimes;
    Rows others;
    for (std::vector<std::string> row : rows)
    {
        const int code = std::stoi(row[1]);
        if (code >= 91 && code <= 93)
        {
            row[1] = std::to_string(code - 82);
            dateTimes.push_back(row);
        }
        else
        {
            others.push_back(row);
        }
    }
    const auto varchar = std::find_if(others.begin(), others.end(),
                                      [](const std::vector<std::string>& row) { return row[1] == "12"; });
    others.insert(varchar, dateTimes.begin(), dateTimes.end());
    return others;
}

INSTANTIATE_TEST_SUITE_P(
    Engines, TypeInfoTest,
    ::testing::Values(TypeInfoCase{"HiveOdbc3", ZorbelODBC::INTERFACE_HIVE, true, NARROW_ODBC3},
                      TypeInfoCase{"SparkOdbc2", ZorbelODBC::INTERFACE_SPARK, false, Odbc2(NARROW_ODBC3)},
                      TypeInfoCase{"PrestoOdbc3", ZorbelODBC::INTERFACE_PRESTO, true, WIDE_ODBC3},
                      TypeInfoCase{"SqlCommandOdbc2", ZorbelODBC::INTERFACE_SQL_COMMAND, false,
                                   Odbc2(WIDE_ODBC3)}),
    [](const ::testing::TestParamInfo<TypeInfoCase>& info) { return std::string(info.param.m_name); });

} // namespace
