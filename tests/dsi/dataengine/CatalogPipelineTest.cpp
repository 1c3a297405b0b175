// The catalog pipeline as a driver runs it: test DSI driver, environment,
// connection and statement, a data engine over scripted catalog rows.
#include "dsi/core/IEnvironment.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "dsi/results/IResult.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/dsi/ScriptedDataEngine.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"
#include "testlib/dsi/TestEnvironment.h"
#include "testlib/dsi/TestStatement.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <memory>

using namespace Kelvra;
using namespace Kelvra::DSI;
using namespace Kelvra::Support;
using Testing::ScriptedMetadataSource;
using Testing::ScriptedRow;

namespace {

class CatalogPipelineTest : public ::testing::Test
{
protected:
    CatalogPipelineTest()
        : m_environment(m_driver.CreateEnvironment()),
          m_connection(new Testing::TestConnection(m_environment.get())),
          m_statement(new Testing::TestStatement(m_connection.get()))
    {
        // What the ODBC layer stores in every environment it makes.
        m_environment->SetProperty(DSI_ENV_API_KIND, AttributeData::MakeNewInt32AttributeData(0));
        SetODBCVersion(SQL_OV_ODBC3);
        m_rows[DSI_TABLES_METADATA] = {
            {{DSI_SCHEMA_NAME_COLUMN_TAG, "sales"}, {DSI_TABLE_NAME_COLUMN_TAG, "ORDERS"}, {DSI_TABLE_TYPE_COLUMN_TAG, "TABLE"}},
            {{DSI_SCHEMA_NAME_COLUMN_TAG, "sales"}, {DSI_TABLE_NAME_COLUMN_TAG, "ORDER_V"}, {DSI_TABLE_TYPE_COLUMN_TAG, "VIEW"}},
            {{DSI_SCHEMA_NAME_COLUMN_TAG, "hr"}, {DSI_TABLE_NAME_COLUMN_TAG, "PEOPLE"}, {DSI_TABLE_TYPE_COLUMN_TAG, "TABLE"}}};
        m_rows[DSI_COLUMNS_METADATA] = {
            {{DSI_TABLE_NAME_COLUMN_TAG, "ORDERS"}, {DSI_COLUMN_NAME_COLUMN_TAG, "ID"}, {DSI_DATA_TYPE_COLUMN_TAG, 4}},
            {{DSI_TABLE_NAME_COLUMN_TAG, "ORDERS"}, {DSI_COLUMN_NAME_COLUMN_TAG, "ITEM_ID"}, {DSI_DATA_TYPE_COLUMN_TAG, 4}},
            {{DSI_TABLE_NAME_COLUMN_TAG, "PEOPLE"}, {DSI_COLUMN_NAME_COLUMN_TAG, "ID"}, {DSI_DATA_TYPE_COLUMN_TAG, 4}}};
        m_rows[DSI_TYPE_INFO_METADATA] = {{{DSI_TYPE_NAME_COLUMN_TAG, "INTEGER"}, {DSI_DATA_TYPE_COLUMN_TAG, 4}},
                                          {{DSI_TYPE_NAME_COLUMN_TAG, "DATE"}, {DSI_DATA_TYPE_COLUMN_TAG, 91}}};
    }

    void SetFiltering(uint32_t value)
    {
        m_driver.SetProperty(DSI_DRIVER_FILTER_CATALOG_ROWS, AttributeData::MakeNewUInt32AttributeData(value));
    }

    void SetODBCVersion(int32_t version)
    {
        m_environment->SetProperty(DSI_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(version));
    }

    std::unique_ptr<IResult> Run(DSIMetadataTableID tableId, const std::vector<Variant>& arguments,
                                 bool metadataId = false, const char* escape = "\\")
    {
        Testing::ScriptedDataEngine engine(m_statement.get(), m_rows, &m_log);
        return std::unique_ptr<IResult>(engine.MakeNewMetadataResult(tableId, arguments, kelvra_wstring(escape),
                                                                     kelvra_wstring("\""), metadataId));
    }

    // The text (or small integer) cells of one column, row by row.
    std::vector<std::string> Fetch(IResult& result, uint16_t column)
    {
        SqlDataFactory dataFactory;
        SqlTypeMetadata* type = result.GetSelectColumns()->GetColumn(column)->GetMetadata();
        AutoPtr<SqlTypeMetadata> metadata(type->Clone());
        AutoPtr<SqlData> data(dataFactory.CreateNewSqlData(metadata.Get()));
        std::vector<std::string> values;
        while (result.Move(DSI_DIR_NEXT_ROW, 0))
        {
            result.RetrieveData(column, data.Get(), 0, -1);
            if (data->IsNull())
            {
                values.push_back("<null>");
            }
            else if (metadata->GetSqlType() == SQL_SMALLINT)
            {
                int16_t value = 0;
                std::memcpy(&value, data->GetBuffer(), sizeof(value));
                values.push_back(std::to_string(value));
            }
            else
            {
                values.push_back(kelvra_wstring(data->GetBuffer(), static_cast<int>(data->GetLength()),
                                                metadata->GetEncoding())
                                     .GetAsAnsiString(ENC_UTF_8));
            }
        }
        return values;
    }

    Testing::TestDriver m_driver;
    std::unique_ptr<IEnvironment> m_environment;
    std::unique_ptr<Testing::TestConnection> m_connection;
    std::unique_ptr<Testing::TestStatement> m_statement;
    std::map<DSIMetadataTableID, std::vector<ScriptedRow>> m_rows;
    ScriptedMetadataSource::Log m_log;
};

typedef std::vector<std::string> Strings;

} // namespace

TEST_F(CatalogPipelineTest, APatternAlwaysFiltersWithTheDefaultProperty)
{
    Testing::ScriptedDataEngine engine(m_statement.get(), m_rows);
    EXPECT_EQ(1u, engine.GetFilteringProperty());
    std::unique_ptr<IResult> tables = Run(DSI_TABLES_METADATA, {Variant(), Variant("sa%"), Variant("ORD%"), Variant("TABLE")});
    EXPECT_EQ(Strings({"ORDERS"}), Fetch(*tables, 2));
    std::unique_ptr<IResult> columns = Run(DSI_COLUMNS_METADATA, {Variant(), Variant(), Variant("ORDERS"), Variant("%ID")});
    EXPECT_EQ(Strings({"ID", "ITEM_ID"}), Fetch(*columns, 3));
}

TEST_F(CatalogPipelineTest, FiltersComeFromTheConnectionsFactory)
{
    // The connection makes its filter factory once and every catalog call of
    // its statements filters through that one.
    std::unique_ptr<IResult> tables = Run(DSI_TABLES_METADATA, {Variant(), Variant("hr"), Variant("%"), Variant()});
    EXPECT_EQ(Strings({"PEOPLE"}), Fetch(*tables, 2));
    IMetadataFilterFactory* factory = m_connection->GetMetadataFilterFactory();
    tables = Run(DSI_TABLES_METADATA, {Variant(), Variant("sales"), Variant("ORDER_V"), Variant()});
    EXPECT_EQ(Strings({"ORDER_V"}), Fetch(*tables, 2));
    EXPECT_EQ(factory, m_connection->GetMetadataFilterFactory());

    // A connection whose driver offers no factory cannot filter: the catalog
    // call fails instead of returning unfiltered rows.
    Testing::TestConnection bare(m_environment.get());
    bare.m_withoutMetadataFilterFactory = true;
    Testing::TestStatement statement(&bare);
    Testing::ScriptedDataEngine engine(&statement, m_rows);
    EXPECT_THROW(engine.MakeNewMetadataResult(DSI_TABLES_METADATA, {Variant(), Variant("hr"), Variant("%"), Variant()},
                                              kelvra_wstring("\\"), kelvra_wstring("\""), false),
                 ErrorException);
}

TEST_F(CatalogPipelineTest, PropertyZeroLeavesTheArgumentsToTheSource)
{
    SetFiltering(0);
    std::unique_ptr<IResult> tables = Run(DSI_TABLES_METADATA, {Variant(), Variant("sa%"), Variant("ORD%"), Variant("TABLE")});
    EXPECT_EQ(3u, Fetch(*tables, 2).size());
    EXPECT_EQ(kelvra_wstring("ORD%"), m_log.restrictions.at(DSI_TABLE_NAME_COLUMN_TAG));
    EXPECT_EQ(kelvra_wstring("TABLE"), m_log.restrictions.at(DSI_TABLE_TYPE_COLUMN_TAG));
}

TEST_F(CatalogPipelineTest, IdentifierArgumentsWithMetadataId)
{
    std::unique_ptr<IResult> tables =
        Run(DSI_TABLES_METADATA, {Variant(), Variant(" \"sales\" "), Variant("orders  "), Variant()}, true);
    EXPECT_EQ(Strings({"ORDERS"}), Fetch(*tables, 2));
    std::unique_ptr<IResult> literal = Run(DSI_TABLES_METADATA, {Variant(), Variant(), Variant("ORD%"), Variant()}, true);
    EXPECT_TRUE(Fetch(*literal, 2).empty());
    // The connection's identifier cases decide: quoted identifiers are
    // case-sensitive by default, unquoted ones are not.
    std::unique_ptr<IResult> quoted = Run(DSI_TABLES_METADATA, {Variant(), Variant("\"SALES\""), Variant(), Variant()}, true);
    EXPECT_TRUE(Fetch(*quoted, 2).empty());
    std::unique_ptr<IResult> unquoted = Run(DSI_TABLES_METADATA, {Variant(), Variant("SALES"), Variant(), Variant()}, true);
    EXPECT_EQ(Strings({"ORDERS", "ORDER_V"}), Fetch(*unquoted, 2));
    m_connection->SetProperty(DSI_CONN_QUOTED_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(SQL_IC_UPPER));
    m_connection->SetProperty(DSI_CONN_IDENTIFIER_CASE, AttributeData::MakeNewUInt16AttributeData(SQL_IC_SENSITIVE));
    std::unique_ptr<IResult> folded = Run(DSI_TABLES_METADATA, {Variant(), Variant("\"SALES\""), Variant(), Variant()}, true);
    EXPECT_EQ(Strings({"ORDERS", "ORDER_V"}), Fetch(*folded, 2));
    std::unique_ptr<IResult> exact = Run(DSI_TABLES_METADATA, {Variant(), Variant("SALES"), Variant(), Variant()}, true);
    EXPECT_TRUE(Fetch(*exact, 2).empty());
}

TEST_F(CatalogPipelineTest, ODBC2NamesAndTypeCodes)
{
    SetODBCVersion(2);
    std::unique_ptr<IResult> types = Run(DSI_TYPE_INFO_METADATA, {Variant(static_cast<short>(SQL_TYPE_DATE))});
    kelvra_wstring name;
    types->GetSelectColumns()->GetColumn(2)->GetName(name);
    EXPECT_EQ(kelvra_wstring("PRECISION"), name);
    // 91 asked by an ODBC 2 application becomes 9: the scripted row says 91.
    EXPECT_TRUE(Fetch(*types, 0).empty());
    EXPECT_EQ(kelvra_wstring("9"), m_log.restrictions.at(DSI_DATA_TYPE_COLUMN_TAG));

    SetODBCVersion(SQL_OV_ODBC3);
    std::unique_ptr<IResult> odbc3 = Run(DSI_TYPE_INFO_METADATA, {Variant(static_cast<short>(SQL_DATE))});
    EXPECT_EQ(Strings({"DATE"}), Fetch(*odbc3, 0));
}

TEST_F(CatalogPipelineTest, NameColumnsAreSizedByTheConnectionsLimits)
{
    m_connection->SetProperty(DSI_CONN_MAX_TABLE_NAME_LEN, AttributeData::MakeNewUInt16AttributeData(128));
    std::unique_ptr<IResult> tables = Run(DSI_TABLES_METADATA, {});
    IColumns* columns = tables->GetSelectColumns();
    EXPECT_EQ(128u, columns->GetColumn(2)->GetColumnSize());
    EXPECT_EQ(SQL_WVARCHAR, columns->GetColumn(2)->GetMetadata()->GetSqlType());
}

TEST_F(CatalogPipelineTest, AKindWithoutASourceAndFailures)
{
    std::unique_ptr<IResult> keys = Run(DSI_PRIMARY_KEYS_METADATA, {Variant(), Variant(), Variant("T")});
    EXPECT_EQ(6, keys->GetSelectColumns()->GetColumnCount());
    EXPECT_FALSE(keys->Move(DSI_DIR_NEXT_ROW, 0));

    EXPECT_THROW(Run(static_cast<DSIMetadataTableID>(18), {}), ErrorException);
    EXPECT_THROW(Run(DSI_TABLES_METADATA, {Variant(), Variant("s")}, false, "\\\\"), ErrorException);
    EXPECT_EQ(0, m_log.destroyed);  // no source was made for either
}
