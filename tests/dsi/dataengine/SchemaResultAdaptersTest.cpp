// The OLE DB forms of the catalog results: the catalog pipeline of the test DSI
// driver over scripted rows, in an environment of API kind 3 (which no ODBC
// environment has), and the adapters fed directly with the pipeline's results.
#include "dsi/core/IEnvironment.h"
#include "dsi/dataengine/adapters/ColumnsSchemaResultAdapter.h"
#include "dsi/dataengine/adapters/ProviderTypesResultAdapter.h"
#include "dsi/dataengine/adapters/SchemaResultAdapter.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "dsi/results/IResult.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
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
#include <string>
#include <vector>

using namespace Kelvra;
using namespace Kelvra::DSI;
using namespace Kelvra::Support;
using Testing::ScriptedRow;

namespace
{

typedef std::vector<std::string> Strings;

// A cell as text: "<null>", the number of an integer or bit cell, the text of a
// character cell.
std::string Show(SqlData& data)
{
    if (data.IsNull())
    {
        return "<null>";
    }
    SqlTypeMetadata* type = data.GetMetadata();
    switch (type->GetSqlType())
    {
    case SQL_BIT:
        return std::to_string(data.GetBuffer()[0]);
    case SQL_SMALLINT:
    {
        uint16_t value = 0;
        std::memcpy(&value, data.GetBuffer(), sizeof(value));
        return type->IsUnsigned() ? std::to_string(value) : std::to_string(static_cast<int16_t>(value));
    }
    case SQL_INTEGER:
    {
        uint32_t value = 0;
        std::memcpy(&value, data.GetBuffer(), sizeof(value));
        return type->IsUnsigned() ? std::to_string(value) : std::to_string(static_cast<int32_t>(value));
    }
    default:
        return kelvra_wstring(data.GetBuffer(), static_cast<int>(data.GetLength()), type->GetEncoding())
            .GetAsAnsiString(ENC_UTF_8);
    }
}

// A holder of a column's own type.
struct Holder
{
    explicit Holder(IColumn* column) : type(column->GetMetadata()->Clone()), data(SqlDataFactory().CreateNewSqlData(type.Get()))
    {
    }
    AutoPtr<SqlTypeMetadata> type;
    AutoPtr<SqlData> data;
};

// The cells of one column, row by row, from the start.
Strings Fetch(IResult& result, uint16_t column)
{
    Holder holder(result.GetSelectColumns()->GetColumn(column));
    result.SetCursorType(0);
    Strings values;
    while (result.Move(DSI_DIR_NEXT_ROW, 0))
    {
        result.RetrieveData(column, holder.data.Get(), 0, -1);
        values.push_back(Show(*holder.data));
    }
    result.CloseCursor();
    return values;
}

std::string Describe(IResult& result, uint16_t column)
{
    IColumn* described = result.GetSelectColumns()->GetColumn(column);
    kelvra_wstring name;
    described->GetName(name);
    SqlTypeMetadata* type = described->GetMetadata();
    const bool isInteger = type->GetSqlType() == SQL_SMALLINT || type->GetSqlType() == SQL_INTEGER;
    return name.GetAsAnsiString(ENC_UTF_8) + " " + std::to_string(type->GetSqlType()) +
           (isInteger && type->IsUnsigned() ? " unsigned" : "") + " nullable=" + std::to_string(described->IsNullable());
}

class SchemaResultAdaptersTest : public ::testing::Test
{
protected:
    SchemaResultAdaptersTest()
        : m_environment(m_driver.CreateEnvironment()),
          m_connection(new Testing::TestConnection(m_environment.get())),
          m_statement(new Testing::TestStatement(m_connection.get()))
    {
        // The OLE DB front end's environments; ODBC ones have 0.
        m_environment->SetProperty(DSI_ENV_API_KIND, AttributeData::MakeNewInt32AttributeData(3));
        m_environment->SetProperty(DSI_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(SQL_OV_ODBC3));
    }

    // A catalog result through the engine; with metadataId false the
    // result keeps its ODBC form (over the OLE DB column list).
    std::unique_ptr<IResult> Run(DSIMetadataTableID tableId, std::vector<Variant> arguments,
                                 std::vector<ScriptedRow> rows, bool metadataId = true)
    {
        std::map<DSIMetadataTableID, std::vector<ScriptedRow>> scripts;
        scripts[tableId] = std::move(rows);
        Testing::ScriptedDataEngine engine(m_statement.get(), scripts, &m_log);
        return std::unique_ptr<IResult>(engine.MakeNewMetadataResult(tableId, arguments, kelvra_wstring("\\"),
                                                                     kelvra_wstring("\""), metadataId));
    }

    static std::vector<Variant> Nulls(size_t count) { return std::vector<Variant>(count); }

    Testing::TestDriver m_driver;
    std::unique_ptr<IEnvironment> m_environment;
    std::unique_ptr<Testing::TestConnection> m_connection;
    std::unique_ptr<Testing::TestStatement> m_statement;
    Testing::ScriptedMetadataSource::Log m_log;
};

// A type row: name, SQL type, best-match mark (-1 for NULL) and more cells.
ScriptedRow TypeRow(const char* name, int sqlType, int best, ScriptedRow more = {})
{
    ScriptedRow row = {{DSI_TYPE_NAME_COLUMN_TAG, name}, {DSI_DATA_TYPE_COLUMN_TAG, sqlType}};
    if (best >= 0)
    {
        row[DSI_BEST_MATCH_COLUMN_TAG] = best;
    }
    for (const auto& cell : more)
    {
        row[cell.first] = cell.second;
    }
    return row;
}

} // namespace

TEST_F(SchemaResultAdaptersTest, OnlyAnOLEDBFrontEndGetsAdapters)
{
    std::unique_ptr<IResult> adapted = Run(DSI_COLUMNS_METADATA, Nulls(4), {});
    EXPECT_NE(nullptr, dynamic_cast<ColumnsSchemaResultAdapter*>(adapted.get()));
    // Without identifier arguments, or for a kind OLE DB takes as it is, or in
    // an ODBC environment: the pipeline's own result.
    EXPECT_EQ(nullptr, dynamic_cast<SchemaResultAdapter*>(Run(DSI_COLUMNS_METADATA, Nulls(4), {}, false).get()));
    EXPECT_EQ(nullptr, dynamic_cast<SchemaResultAdapter*>(Run(DSI_TABLES_METADATA, Nulls(4), {}).get()));
    m_environment->SetProperty(DSI_ENV_API_KIND, AttributeData::MakeNewInt32AttributeData(0));
    EXPECT_EQ(nullptr, dynamic_cast<SchemaResultAdapter*>(Run(DSI_COLUMNS_METADATA, Nulls(4), {}).get()));
}

TEST_F(SchemaResultAdaptersTest, ColumnsTakeOLEDBTypesAndFlags)
{
    const std::vector<ScriptedRow> rows = {
        {{DSI_COLUMN_NAME_COLUMN_TAG, "A"}, {DSI_IS_NULLABLE_COLUMN_TAG, "NO"}, {DSI_DATA_TYPE_COLUMN_TAG, SQL_INTEGER},
         {DSI_ORDINAL_POSITION_COLUMN_TAG, 1}, {DSI_NUMERIC_PRECISION_COLUMN_TAG, 10}},
        {{DSI_COLUMN_NAME_COLUMN_TAG, "B"}, {DSI_IS_NULLABLE_COLUMN_TAG, "yes"}, {DSI_DATA_TYPE_COLUMN_TAG, SQL_INTEGER},
         {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, 1}, {DSI_ORDINAL_POSITION_COLUMN_TAG, 2}},
        {{DSI_COLUMN_NAME_COLUMN_TAG, "C"}, {DSI_IS_NULLABLE_COLUMN_TAG, ""}, {DSI_DATA_TYPE_COLUMN_TAG, SQL_WVARCHAR},
         {DSI_ORDINAL_POSITION_COLUMN_TAG, 3}, {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, 200}},
        {{DSI_COLUMN_NAME_COLUMN_TAG, "D"}, {DSI_IS_NULLABLE_COLUMN_TAG, "YES"}, {DSI_DATA_TYPE_COLUMN_TAG, SQL_SMALLINT},
         {DSI_ORDINAL_POSITION_COLUMN_TAG, 4}},
        {{DSI_COLUMN_NAME_COLUMN_TAG, "E"}, {DSI_ORDINAL_POSITION_COLUMN_TAG, 5}},
    };
    std::unique_ptr<IResult> result = Run(DSI_COLUMNS_METADATA, Nulls(4), rows);
    EXPECT_EQ("IS_NULLABLE -7 nullable=0", Describe(*result, 10));
    EXPECT_EQ("DATA_TYPE 5 unsigned nullable=0", Describe(*result, 11));
    EXPECT_EQ("ORDINAL_POSITION 4 unsigned nullable=1", Describe(*result, 6));
    EXPECT_EQ("CHARACTER_OCTET_LENGTH 4 unsigned nullable=1", Describe(*result, 14));
    EXPECT_EQ("NUMERIC_PRECISION 5 unsigned nullable=1", Describe(*result, 15));

    EXPECT_EQ(Strings({"0", "0", "0", "1", "<null>"}), Fetch(*result, 10));
    EXPECT_EQ(Strings({"3", "19", "130", "2", "<null>"}), Fetch(*result, 11));
    EXPECT_EQ(Strings({"1", "2", "3", "4", "5"}), Fetch(*result, 6));
    // The OLE DB list has no source for the precision: always NULL.
    EXPECT_EQ(Strings({"<null>", "<null>", "<null>", "<null>", "<null>"}), Fetch(*result, 15));
    EXPECT_EQ(Strings({"<null>", "<null>", "200", "<null>", "<null>"}), Fetch(*result, 14));
    EXPECT_EQ(Strings({"A", "B", "C", "D", "E"}), Fetch(*result, 3)) << "other columns pass through";

    // The type code needs the unsigned attribute.
    result->SetDataNeeded(11, true);
    EXPECT_TRUE(result->GetDataNeeded(28));
    EXPECT_FALSE(result->IsBulkFetchSupported({11}));
    EXPECT_THROW(result->BulkFetch(1, {}), ErrorException);
}

TEST_F(SchemaResultAdaptersTest, PrivilegesTakeBits)
{
    const std::vector<ScriptedRow> rows = {{{DSI_IS_GRANTABLE_COLUMN_TAG, "YES"}},
                                           {{DSI_IS_GRANTABLE_COLUMN_TAG, "NO"}},
                                           {}};
    std::unique_ptr<IResult> tables = Run(DSI_TABLE_PRIVILEGES_METADATA, Nulls(3), rows);
    EXPECT_EQ("IS_GRANTABLE -7 nullable=0", Describe(*tables, 6));
    EXPECT_EQ(Strings({"1", "0", "<null>"}), Fetch(*tables, 6));
    std::unique_ptr<IResult> columns = Run(DSI_COLUMN_PRIVILEGES_METADATA, Nulls(4), rows);
    EXPECT_EQ("IS_GRANTABLE -7 nullable=0", Describe(*columns, 9));
    EXPECT_EQ(Strings({"1", "0", "<null>"}), Fetch(*columns, 9));
}

TEST_F(SchemaResultAdaptersTest, KeysTakeRuleNamesAndUnsignedOrdinals)
{
    std::vector<ScriptedRow> rows;
    for (int rule = 0; rule <= 5; ++rule)
    {
        rows.push_back({{DSI_UPDATE_RULE_COLUMN_TAG, rule}, {DSI_DELETE_RULE_COLUMN_TAG, 4 - rule},
                        {DSI_KEY_SEQ_COLUMN_TAG, rule + 1}});
    }
    std::unique_ptr<IResult> foreign = Run(DSI_FOREIGN_KEYS_METADATA, Nulls(6), rows);
    EXPECT_EQ("UPDATE_RULE -9 nullable=1", Describe(*foreign, 13));
    EXPECT_EQ("ORDINAL 4 unsigned nullable=0", Describe(*foreign, 12));
    EXPECT_EQ(Strings({"CASCADE", "<null>", "SET NULL", "NO ACTION", "SET DEFAULT", "<null>"}), Fetch(*foreign, 13));
    EXPECT_EQ(Strings({"SET DEFAULT", "NO ACTION", "SET NULL", "<null>", "CASCADE", "<null>"}), Fetch(*foreign, 14));
    EXPECT_EQ(Strings({"1", "2", "3", "4", "5", "6"}), Fetch(*foreign, 12));

    std::unique_ptr<IResult> primary = Run(DSI_PRIMARY_KEYS_METADATA, Nulls(3), rows);
    EXPECT_EQ("ORDINAL 4 unsigned nullable=0", Describe(*primary, 6));
    EXPECT_EQ(Strings({"1", "2", "3", "4", "5", "6"}), Fetch(*primary, 6));
}

TEST_F(SchemaResultAdaptersTest, ProceduresCountTheirTypeFromOne)
{
    std::unique_ptr<IResult> result =
        Run(DSI_PROCEDURES_METADATA, Nulls(3),
            {{{DSI_PROCEDURE_TYPE_COLUMN_TAG, 0}}, {{DSI_PROCEDURE_TYPE_COLUMN_TAG, 1}},
             {{DSI_PROCEDURE_TYPE_COLUMN_TAG, 2}}, {}});
    EXPECT_EQ("PROCEDURE_TYPE 5 nullable=1", Describe(*result, 3)) << "the inner column list";
    EXPECT_EQ(Strings({"1", "2", "3", "<null>"}), Fetch(*result, 3));
}

TEST_F(SchemaResultAdaptersTest, ProcedureColumnsTakeOLEDBTypesAndFlags)
{
    const std::vector<ScriptedRow> rows = {
        {{DSI_DATA_TYPE_COLUMN_TAG, SQL_SMALLINT}, {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, 1},
         {DSI_PARAMETER_IS_NULLABLE_COLUMN_TAG, 1}, {DSI_ORDINAL_POSITION_COLUMN_TAG, 1}},
        {{DSI_DATA_TYPE_COLUMN_TAG, SQL_SMALLINT}, {DSI_PARAMETER_IS_NULLABLE_COLUMN_TAG, 0},
         {DSI_ORDINAL_POSITION_COLUMN_TAG, 2}, {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, 5}},
    };
    std::unique_ptr<IResult> result = Run(DSI_PROCEDURE_COLUMNS_METADATA, Nulls(4), rows);
    EXPECT_EQ("DATA_TYPE 5 unsigned nullable=0", Describe(*result, 9));
    EXPECT_EQ("IS_NULLABLE -7 nullable=0", Describe(*result, 8));
    EXPECT_EQ("CHARACTER_OCTET_LENGTH 4 unsigned nullable=0", Describe(*result, 12));
    EXPECT_EQ(Strings({"18", "2"}), Fetch(*result, 9));
    EXPECT_EQ(Strings({"1", "0"}), Fetch(*result, 8));
    EXPECT_EQ(Strings({"1", "2"}), Fetch(*result, 7));
    EXPECT_EQ(Strings({"<null>", "5"}), Fetch(*result, 12));
    result->SetDataNeeded(9, true);
    EXPECT_TRUE(result->GetDataNeeded(16));
}

TEST_F(SchemaResultAdaptersTest, OneBestMatchPerTypeCode)
{
    const std::vector<ScriptedRow> rows = {
        TypeRow("CHAR", SQL_CHAR, 1),
        TypeRow("LONGVARCHAR", SQL_LONGVARCHAR, 1),
        TypeRow("VARCHAR", SQL_VARCHAR, 1),
        TypeRow("WVARCHAR", SQL_WVARCHAR, 1),
        TypeRow("WCHAR", SQL_WCHAR, 1),
        TypeRow("INTERVAL", SQL_INTERVAL_DAY_TO_SECOND, 1),
        TypeRow("INTEGER", SQL_INTEGER, -1),
        TypeRow("INT4", SQL_INTEGER, 1),
        TypeRow("SMALLINT", SQL_SMALLINT, 0),
    };
    std::unique_ptr<IResult> result = Run(DSI_TYPE_INFO_METADATA, Nulls(2), rows);
    // Ordered by type code, the best first: I2 2, I4 3, STR 129, WSTR 130, and
    // the interval (a text in OLE DB) never best.
    EXPECT_EQ(Strings({"SMALLINT", "INTEGER", "INT4", "VARCHAR", "LONGVARCHAR", "CHAR", "INTERVAL", "WVARCHAR",
                       "WCHAR"}),
              Fetch(*result, 0));
    EXPECT_EQ(Strings({"0", "1", "0", "1", "0", "0", "0", "1", "0"}), Fetch(*result, 19));
    EXPECT_EQ(Strings({"2", "3", "3", "129", "129", "129", "129", "130", "130"}), Fetch(*result, 1));
    uint64_t count = 0;
    EXPECT_TRUE(result->GetRowCount(count));
    EXPECT_EQ(9u, count);
    EXPECT_EQ("DATA_TYPE 5 unsigned nullable=0", Describe(*result, 1));
    EXPECT_EQ("SEARCHABLE 4 unsigned nullable=0", Describe(*result, 8));
    EXPECT_EQ(m_log.closes, 1) << "the inner cursor is closed once the rows are read";

    // Listed first, the variable type stays best.
    result = Run(DSI_TYPE_INFO_METADATA, Nulls(2), {TypeRow("VARCHAR", SQL_VARCHAR, 1), TypeRow("CHAR", SQL_CHAR, 1)});
    EXPECT_EQ(Strings({"VARCHAR", "CHAR"}), Fetch(*result, 0));
    EXPECT_EQ(Strings({"1", "0"}), Fetch(*result, 19));
}

TEST_F(SchemaResultAdaptersTest, TypeRowCells)
{
    const std::vector<ScriptedRow> rows = {
        TypeRow("A", SQL_INTEGER, 1,
                {{DSI_SEARCHABLE_COLUMN_TAG, 3}, {DSI_NULLABLE_COLUMN_TAG, 2}, {DSI_CASE_SENSITIVE_COLUMN_TAG, 1},
                 {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, 1}, {DSI_FIXED_PREC_SCALE_COLUMN_TAG, 7},
                 {DSI_AUTO_UNIQUE_VALUE_COLUMN_TAG, 1}}),
        TypeRow("B", SQL_SMALLINT, 1,
                {{DSI_SEARCHABLE_COLUMN_TAG, 7}, {DSI_NULLABLE_COLUMN_TAG, 1}, {DSI_CASE_SENSITIVE_COLUMN_TAG, 0}}),
        TypeRow("C", SQL_BIT, 1, {{DSI_SEARCHABLE_COLUMN_TAG, 0}, {DSI_NULLABLE_COLUMN_TAG, 0}}),
    };
    std::unique_ptr<IResult> result = Run(DSI_TYPE_INFO_METADATA, Nulls(2), rows);
    EXPECT_EQ(Strings({"B", "C", "A"}), Fetch(*result, 0)) << "I2 2, BOOL 11, UI4 19";
    EXPECT_EQ(Strings({"2", "11", "19"}), Fetch(*result, 1));
    EXPECT_EQ(Strings({"<null>", "1", "4"}), Fetch(*result, 8)) << "searchable";
    EXPECT_EQ(Strings({"1", "0", "<null>"}), Fetch(*result, 6)) << "nullable";
    EXPECT_EQ(Strings({"0", "<null>", "1"}), Fetch(*result, 7)) << "case sensitive";
    EXPECT_EQ(Strings({"<null>", "<null>", "1"}), Fetch(*result, 9)) << "unsigned";
    EXPECT_EQ(Strings({"<null>", "<null>", "0"}), Fetch(*result, 10)) << "only 1 counts";
    EXPECT_EQ(Strings({"<null>", "<null>", "1"}), Fetch(*result, 11));
}

TEST_F(SchemaResultAdaptersTest, TheCallersRestrictionsChooseTheRows)
{
    const std::vector<ScriptedRow> rows = {
        TypeRow("CHAR", SQL_CHAR, 1), TypeRow("VARCHAR", SQL_VARCHAR, 1), TypeRow("INTEGER", SQL_INTEGER, 1),
        TypeRow("LONGVARCHAR", SQL_LONGVARCHAR, 1)};
    struct Case
    {
        std::vector<Variant> arguments;
        Strings names;
        uint64_t count;
    };
    const std::vector<Case> cases = {
        {{Variant(static_cast<unsigned short>(129)), Variant()}, {"VARCHAR", "CHAR", "LONGVARCHAR"}, 3},
        {{Variant(static_cast<unsigned short>(129)), Variant(true)}, {"VARCHAR"}, 1},
        {{Variant(static_cast<unsigned short>(129)), Variant(false)}, {"CHAR", "LONGVARCHAR"}, 2},
        {{Variant(), Variant(true)}, {"INTEGER", "VARCHAR"}, 4},
        {{Variant(static_cast<unsigned short>(7)), Variant()}, {}, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<IResult> result = Run(DSI_TYPE_INFO_METADATA, c.arguments, rows);
        EXPECT_EQ(c.names, Fetch(*result, 0));
        uint64_t count = 99;
        EXPECT_TRUE(result->GetRowCount(count));
        EXPECT_EQ(c.count, count);
    }
}

TEST_F(SchemaResultAdaptersTest, TypeCellsComeInPieces)
{
    std::unique_ptr<IResult> result = Run(DSI_TYPE_INFO_METADATA, Nulls(2), {TypeRow("ABCDEFGHIJ", SQL_INTEGER, 1)});
    Holder holder(result->GetSelectColumns()->GetColumn(0));
    SqlData& data = *holder.data;
    ASSERT_TRUE(result->Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_FALSE(result->RetrieveData(0, &data, 0, -1));
    const std::string whole(reinterpret_cast<const char*>(data.GetBuffer()), data.GetLength());
    ASSERT_GE(whole.size(), 10u);

    EXPECT_TRUE(result->RetrieveData(0, &data, 4, 4));
    EXPECT_EQ(whole.substr(4, 4), std::string(reinterpret_cast<const char*>(data.GetBuffer()), data.GetLength()));
    EXPECT_FALSE(result->RetrieveData(0, &data, static_cast<int64_t>(whole.size()) - 2, 4)) << "the last piece";
    EXPECT_EQ(2u, data.GetLength());
    EXPECT_FALSE(result->RetrieveData(0, &data, static_cast<int64_t>(whole.size()) + 2, 4)) << "beyond the cell";
    EXPECT_EQ(0u, data.GetLength());
    EXPECT_FALSE(data.IsNull());

    result->SetDataNeeded(3, true);
    EXPECT_TRUE(result->GetDataNeeded(3));
    EXPECT_FALSE(result->GetDataNeeded(2));
    EXPECT_THROW(result->SetDataNeeded(21, true), ErrorException);
    EXPECT_FALSE(result->Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ(DSI_RESULT_SET, result->GetResultType());
}

namespace
{

// An inner result that fails after a number of rows and counts its closes.
class FailingResult : public IResult
{
public:
    FailingResult(IResult* inner, int rowsBeforeFailure) : m_inner(inner), m_left(rowsBeforeFailure) {}
    uint64_t BulkFetch(uint64_t rows, const std::vector<IBulkProcessor*>& processors) override
    {
        return m_inner->BulkFetch(rows, processors);
    }
    void CloseCursor() override
    {
        ++closes;
        m_inner->CloseCursor();
    }
    void SetDataNeeded(uint16_t column, bool needed) override { m_inner->SetDataNeeded(column, needed); }
    bool GetDataNeeded(uint16_t column) override { return m_inner->GetDataNeeded(column); }
    bool RetrieveData(uint16_t column, SqlData* data, int64_t offset, int64_t maxSize) override
    {
        return m_inner->RetrieveData(column, data, offset, maxSize);
    }
    void MarkCell(uint16_t column) override { m_inner->MarkCell(column); }
    DSIResultType GetResultType() override { return m_inner->GetResultType(); }
    bool HasRowCount() override { return false; }
    IColumns* GetSelectColumns() override { return m_inner->GetSelectColumns(); }
    bool IsBulkFetchSupported(const std::set<uint32_t>&) override { return false; }
    void SetCursorType(int32_t type) override { m_inner->SetCursorType(type); }
    void SetFetchRowsetSize(uint64_t rows) override { m_inner->SetFetchRowsetSize(rows); }
    bool Move(DSIDirection direction, int64_t offset) override
    {
        if (m_left-- == 0)
        {
            throw ErrorException(DIAG_GENERAL_ERROR, DSI_ERROR, kelvra_wstring("ScriptedFailure"), -1, -1);
        }
        return m_inner->Move(direction, offset);
    }

    int closes = 0;

private:
    std::unique_ptr<IResult> m_inner;
    int m_left;
};

} // namespace

TEST_F(SchemaResultAdaptersTest, AFailureWhileLoadingTypesClosesTheInnerCursor)
{
    // The ODBC form over the OLE DB list, handed to the adapter directly.
    IResult* inner = Run(DSI_TYPE_INFO_METADATA, Nulls(2), {TypeRow("A", SQL_INTEGER, 1), TypeRow("B", SQL_CHAR, 1)},
                         false)
                         .release();
    FailingResult* failing = new FailingResult(inner, 1);
    ProviderTypesResultAdapter adapter(false, 0, false, false);
    EXPECT_THROW(adapter.TakeResult(AutoPtr<IResult>(failing)), ErrorException);
    EXPECT_EQ(1, failing->closes);
}
