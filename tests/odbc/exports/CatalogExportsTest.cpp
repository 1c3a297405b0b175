#include "ExportGroupsFixture.h"

#include "dsi/properties/DSIConnPropertyKey.h"
#include "odbc/exports/SQLForeignKeysTask.h"
#include "odbc/exports/SQLGetTypeInfoTask.h"
#include "odbc/exports/SQLSpecialColumnsTask.h"
#include "odbc/exports/SQLStatisticsTask.h"
#include "odbc/exports/SQLTablesTask.h"

#include <cstring>

using namespace ExportGroupsTest;
using namespace Kelvra;
using namespace Kelvra::ODBC;
using Kelvra::Support::Variant;

namespace
{

std::vector<std::string> Texts(const std::vector<Variant>& values)
{
    std::vector<std::string> texts;
    for (const Variant& value : values)
    {
        texts.push_back(value.GetWStringValue().IsNull() ? std::string("<null>") : value.GetStringValue());
    }
    return texts;
}

class CatalogExportsTest : public ExportGroupsFixture
{
protected:
    void SetUp() override
    {
        ExportGroupsFixture::SetUp();
        SetConnectionText(DSI::DSI_CONN_CATALOG_NAME, "Y");
        SetConnectionText(DSI::DSI_CONN_CURRENT_CATALOG, "db_1");
        SetConnectionText(DSI::DSI_CONN_SEARCH_PATTERN_ESCAPE, "\\");
    }
};

} // namespace

TEST_F(CatalogExportsTest, HandsEachFunctionItsValuesInOrder)
{
    SQLCHAR table[] = "t%";
    SQLTablesTask<false>::TaskParameters tables = {nullptr, 0, nullptr, 0, table, SQL_NTS, nullptr, 0};
    std::vector<Variant> values =
        SQLTablesTask<false>::Arguments(*m_statement, SQLTablesTask<false>(*m_statement, tables).GetCachedParameters());
    EXPECT_EQ((std::vector<std::string>{"db\\_1", "<null>", "t%", "<null>"}), Texts(values));

    SQLSpecialColumnsTask<false>::TaskParameters special = {SQL_BEST_ROWID,    nullptr,     0, nullptr, 0, table, 1,
                                                            SQL_SCOPE_SESSION, SQL_NULLABLE};
    values = SQLSpecialColumnsTask<false>::Arguments(
        *m_statement, special, SQLSpecialColumnsTask<false>(*m_statement, special).GetCachedParameters());
    EXPECT_EQ((std::vector<std::string>{"1", "db_1", "<null>", "t", "2", "1"}), Texts(values));
    EXPECT_EQ(Support::VARIANT_UINT16, values[0].GetValueType());

    SQLStatisticsTask<false>::TaskParameters statistics = {nullptr, 0,       nullptr,       0,
                                                           table,   SQL_NTS, SQL_INDEX_ALL, SQL_QUICK};
    values = SQLStatisticsTask<false>::Arguments(
        *m_statement, statistics, SQLStatisticsTask<false>(*m_statement, statistics).GetCachedParameters());
    EXPECT_EQ(5u, values.size());

    // Foreign keys never take the current catalog.
    SQLForeignKeysTask<false>::TaskParameters keys = {nullptr, 0, nullptr, 0, table,   SQL_NTS,
                                                      nullptr, 0, nullptr, 0, nullptr, 0};
    values = SQLForeignKeysTask<false>::Arguments(*m_statement,
                                                  SQLForeignKeysTask<false>(*m_statement, keys).GetCachedParameters());
    EXPECT_EQ((std::vector<std::string>{"<null>", "<null>", "t%", "<null>", "<null>", "<null>"}), Texts(values));

    // The data type keeps its sign.
    values = SQLGetTypeInfoTask::Arguments(SQLGetTypeInfoTask::TaskParameters{SQL_BIT});
    ASSERT_EQ(1u, values.size());
    EXPECT_EQ(Support::VARIANT_INT16, values[0].GetValueType());
    EXPECT_EQ("-7", values[0].GetStringValue());
}

TEST_F(CatalogExportsTest, ATaskKeepsItsNamesWhenTheApplicationReusesItsBuffers)
{
    SQLCHAR table[] = "first";
    std::vector<unsigned char> wideTable = WideText("first");
    SQLTablesTask<false>::TaskParameters ansi = {nullptr, 0, nullptr, 0, table, SQL_NTS, nullptr, 0};
    SQLTablesTask<true>::TaskParameters wide = {nullptr, 0, nullptr, 0, wideTable.data(), SQL_NTS, nullptr, 0};
    SQLTablesTask<false> ansiTask(*m_statement, ansi);
    SQLTablesTask<true> wideTask(*m_statement, wide);
    std::memcpy(table, "later", 5);
    wideTable = WideText("later");
    EXPECT_EQ("first", ansiTask.GetCachedParameters().table.GetAsAnsiString(Support::ENC_UTF_8));
    EXPECT_EQ("first", wideTask.GetCachedParameters().table.GetAsAnsiString(Support::ENC_UTF_8));
}

TEST_F(CatalogExportsTest, RefusesNegativeNameLengths)
{
    SQLCHAR table[] = "t";
    EXPECT_EQ(SQL_ERROR, SQLTables(m_stmt, nullptr, 0, nullptr, 0, table, -5, nullptr, 0));
    EXPECT_EQ("HY090", State(SQL_HANDLE_STMT, m_stmt));
    EXPECT_EQ(SQL_ERROR,
              SQLColumnsW(m_stmt, nullptr, 0, nullptr, 0, nullptr, 0, reinterpret_cast<SQLWCHAR*>(table), -2));
    EXPECT_EQ("HY090", State(SQL_HANDLE_STMT, m_stmt));
    EXPECT_EQ(SQL_INVALID_HANDLE, SQLGetTypeInfo(reinterpret_cast<SQLHSTMT>(0x7777), SQL_ALL_TYPES));
}
