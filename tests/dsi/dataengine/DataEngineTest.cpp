#include "dsi/dataengine/DSIDataEngine.h"
#include "dsi/dataengine/DSIDefaultMetadataFilterFactory.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "dsi/results/IResult.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/ScriptedMetadataSource.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <memory>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;
using Kelvra::Testing::ScriptedMetadataSource;
using Kelvra::Testing::ScriptedRow;

namespace {

// An engine over scripted catalog rows, with the statement's answers set by the test.
class ScriptedEngine : public DSIDataEngine
{
public:
    ScriptedEngine(bool isODBC3, uint32_t filteringProperty)
        : DSIDataEngine(nullptr, 0, isODBC3), m_filterFactory(nullptr), m_filtering(filteringProperty)
    {
    }

    IQueryExecutor* Prepare(const kelvra_wstring&) override { return nullptr; }

    DSIMetadataSource* MakeNewMetadataTable(DSIMetadataTableID, DSIMetadataRestrictions& restrictions,
                                            const kelvra_wstring&, const kelvra_wstring&, bool) override
    {
        ++sourcesMade;
        if (noSource)
        {
            return nullptr;
        }
        return new ScriptedMetadataSource(restrictions, rows, &sourceLog);
    }

    Kelvra::Testing::RecordingLogger logger;
    std::vector<ScriptedRow> rows;
    ScriptedMetadataSource::Log sourceLog;
    int sourcesMade = 0;
    bool noSource = false;
    bool failNameLimits = false;

protected:
    ILogger* GetLog() override { return &logger; }
    IMetadataFilterFactory& GetMetadataFilterFactory() override { return m_filterFactory; }
    uint32_t GetFilteringProperty() override { return m_filtering; }
    SqlTypeMetadataFactory& GetSqlTypeMetadataFactory() override { return SqlTypeMetadataFactory::GetProcessWide(); }
    uint16_t GetNameLimit(uint32_t) override
    {
        if (failNameLimits)
        {
            throw ErrorException(DIAG_GENERAL_ERROR, DSI_ERROR, kelvra_wstring("DSIConnPropNotFound"), -1, -1);
        }
        return 0;
    }

private:
    DSIDefaultMetadataFilterFactory m_filterFactory;
    uint32_t m_filtering;
};

std::vector<ScriptedRow> Tables()
{
    return {{{DSI_SCHEMA_NAME_COLUMN_TAG, "sales"}, {DSI_TABLE_NAME_COLUMN_TAG, "ORDERS"}, {DSI_TABLE_TYPE_COLUMN_TAG, "TABLE"}},
            {{DSI_SCHEMA_NAME_COLUMN_TAG, "sales"}, {DSI_TABLE_NAME_COLUMN_TAG, "ORDER_V"}, {DSI_TABLE_TYPE_COLUMN_TAG, "VIEW"}},
            {{DSI_SCHEMA_NAME_COLUMN_TAG, "hr"}, {DSI_TABLE_NAME_COLUMN_TAG, "PEOPLE"}, {DSI_TABLE_TYPE_COLUMN_TAG, "TABLE"}},
            {{DSI_TABLE_NAME_COLUMN_TAG, "ORDERS2"}, {DSI_TABLE_TYPE_COLUMN_TAG, "TABLE"}}};
}

std::vector<std::string> Column(IResult& result, uint16_t column)
{
    SqlDataFactory dataFactory;
    AutoPtr<SqlTypeMetadata> metadata(
        SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, TDW_BUFFER_OWNED));
    AutoPtr<SqlData> data(dataFactory.CreateNewSqlData(metadata.Get()));
    std::vector<std::string> values;
    while (result.Move(DSI_DIR_NEXT_ROW, 0))
    {
        result.RetrieveData(column, data.Get(), 0, -1);
        values.push_back(data->IsNull() ? "<null>"
                                        : kelvra_wstring(data->GetBuffer(), static_cast<int>(data->GetLength()),
                                                         metadata->GetEncoding())
                                              .GetAsAnsiString(ENC_UTF_8));
    }
    return values;
}

std::vector<Variant> Args(std::initializer_list<const char*> texts)
{
    std::vector<Variant> arguments;
    for (const char* text : texts)
    {
        arguments.push_back(text == nullptr ? Variant() : Variant(text));
    }
    return arguments;
}

std::string Restrictions(const DSIMetadataRestrictions& restrictions)
{
    std::string text;
    for (const auto& entry : restrictions)
    {
        text += (text.empty() ? "" : ",") + std::to_string(entry.first) + "=" +
                (entry.second.IsNull() ? std::string("<null>") : entry.second.GetAsAnsiString(ENC_UTF_8));
    }
    return text;
}

} // namespace

TEST(DSIDataEngineTest, FrameworkFilteringAppliesEveryPattern)
{
    struct Case
    {
        std::vector<Variant> arguments;
        const char* tables;
        const char* restrictions;
    };
    const Case cases[] = {
        {Args({nullptr, "%", "ORD%", nullptr}), "ORDERS,ORDER_V,ORDERS2", ""},
        {Args({nullptr, "sales", "ORD%", "TABLE"}), "ORDERS", "1=sales"},
        {Args({nullptr, "s_les", "%", "'VIEW', SYNONYM"}), "ORDER_V", ""},
        {Args({nullptr, nullptr, "ORDERS", nullptr}), "ORDERS", "2=ORDERS"},
        {Args({nullptr, nullptr, "ORDERS\\%", nullptr}), "", "2=ORDERS%"},
        {Args({nullptr, nullptr, nullptr, "  "}), "", ""},
    };
    for (const Case& c : cases)
    {
        ScriptedEngine engine(true, 1);
        engine.rows = Tables();
        std::unique_ptr<IResult> result(engine.MakeNewMetadataResult(DSI_TABLES_METADATA, c.arguments,
                                                                     kelvra_wstring("\\"), kelvra_wstring("\""),
                                                                     false));
        std::string tables;
        for (const std::string& name : Column(*result, 2))
        {
            tables += (tables.empty() ? "" : ",") + name;
        }
        EXPECT_EQ(c.tables, tables);
        EXPECT_EQ(c.restrictions, Restrictions(engine.sourceLog.restrictions));
    }
}

TEST(DSIDataEngineTest, WithoutFrameworkFilteringTheSourceGetsEveryArgument)
{
    ScriptedEngine engine(true, 0);
    engine.rows = Tables();
    std::unique_ptr<IResult> result(engine.MakeNewMetadataResult(
        DSI_TABLES_METADATA, Args({nullptr, "sales", "ORD%", "TABLE,VIEW"}), kelvra_wstring("\\"),
        kelvra_wstring("\""), false));
    EXPECT_EQ(4u, Column(*result, 2).size());
    EXPECT_EQ("1=sales,2=ORD%,3=TABLE,VIEW", Restrictions(engine.sourceLog.restrictions));
}

TEST(DSIDataEngineTest, ColumnNamesFollowTheODBCVersion)
{
    for (bool isODBC3 : {true, false})
    {
        ScriptedEngine engine(isODBC3, 1);
        std::unique_ptr<IResult> result(engine.MakeNewMetadataResult(DSI_COLUMNS_METADATA, Args({}),
                                                                     kelvra_wstring("\\"), kelvra_wstring("\""),
                                                                     false));
        IColumns* columns = result->GetSelectColumns();
        ASSERT_EQ(19, columns->GetColumnCount());
        kelvra_wstring name;
        columns->GetColumn(6)->GetName(name);
        EXPECT_EQ(kelvra_wstring(isODBC3 ? "COLUMN_SIZE" : "PRECISION"), name);
        columns->GetColumn(0)->GetName(name);
        EXPECT_EQ(kelvra_wstring(isODBC3 ? "TABLE_CAT" : "TABLE_QUALIFIER"), name);
        EXPECT_EQ(1024u, columns->GetColumn(0)->GetColumnSize());
    }
}

TEST(DSIDataEngineTest, TypeCodesAreMappedToTheApplicationsVersion)
{
    struct Case
    {
        bool isODBC3;
        int asked;
        const char* restriction;
    };
    const Case cases[] = {{true, SQL_DATE, "15=91"},      {true, SQL_TIMESTAMP, "15=93"}, {false, SQL_TYPE_DATE, "15=9"},
                          {false, SQL_TYPE_TIME, "15=10"}, {true, SQL_INTEGER, "15=4"},  {true, 0, ""},
                          {false, SQL_TYPE_TIMESTAMP + 1, "15=94"}};
    for (const Case& c : cases)
    {
        ScriptedEngine engine(c.isODBC3, 1);
        std::unique_ptr<IResult> result(engine.MakeNewMetadataResult(
            DSI_TYPE_INFO_METADATA, {Variant(static_cast<short>(c.asked))}, kelvra_wstring("\\"), kelvra_wstring(),
            false));
        EXPECT_EQ(c.restriction, Restrictions(engine.sourceLog.restrictions)) << c.asked;
        EXPECT_EQ(20, result->GetSelectColumns()->GetColumnCount());
    }
    ScriptedEngine engine(true, 1);
    EXPECT_EQ(92, engine.ProcessFilterValue(10));
    EXPECT_EQ(8, engine.ProcessFilterValue(8));
}

TEST(DSIDataEngineTest, AMissingSourceGivesTheFullColumnListAndNoRows)
{
    ScriptedEngine engine(true, 0);
    engine.noSource = true;
    std::unique_ptr<IResult> result(engine.MakeNewMetadataResult(
        DSI_TABLES_METADATA, Args({nullptr, nullptr, "T%", nullptr}), kelvra_wstring("\\"), kelvra_wstring(), false));
    EXPECT_EQ(5, result->GetSelectColumns()->GetColumnCount());
    EXPECT_FALSE(result->Move(DSI_DIR_NEXT_ROW, 0));
}

TEST(DSIDataEngineTest, FailuresAreLoggedAndLeaveNothingBehind)
{
    {
        ScriptedEngine engine(true, 1);
        try
        {
            engine.MakeNewMetadataResult(static_cast<DSIMetadataTableID>(18), Args({"a"}), kelvra_wstring("\\"),
                                         kelvra_wstring(), false);
            ADD_FAILURE();
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(kelvra_wstring("InvalidMetadataTableID"), e.GetMessageKeyOrText());
            EXPECT_EQ(kelvra_wstring("18"), e.GetMessageParams().at(0));
        }
        EXPECT_EQ(0, engine.sourcesMade);
        EXPECT_EQ(1u, engine.logger.m_lines.size());
    }
    {
        // The source exists when the output columns fail: it, the filters and the
        // columns built so far are all freed (LeakSanitizer checks the rest).
        ScriptedEngine engine(true, 1);
        engine.rows = Tables();
        engine.failNameLimits = true;
        EXPECT_THROW(engine.MakeNewMetadataResult(DSI_TABLES_METADATA, Args({"c", "s%", "t%", "TABLE"}),
                                                  kelvra_wstring("\\"), kelvra_wstring(), false),
                     ErrorException);
        EXPECT_EQ(1, engine.sourcesMade);
        EXPECT_EQ(1, engine.sourceLog.destroyed);
        ASSERT_EQ(1u, engine.logger.m_lines.size());
        EXPECT_NE(std::string::npos, engine.logger.m_lines[0].find("MakeNewMetadataResult"));
    }
    {
        ScriptedEngine engine(true, 1);
        EXPECT_THROW(engine.MakeNewMetadataResult(DSI_TABLES_METADATA, Args({"c", "s", nullptr, nullptr}),
                                                  kelvra_wstring("\\\\"), kelvra_wstring(), false),
                     ErrorException);
        EXPECT_EQ(0, engine.sourcesMade);
    }
}

TEST(DSIDataEngineTest, DirectExecuteFlag)
{
    ScriptedEngine engine(true, 1);
    EXPECT_FALSE(engine.IsDirectExecute());
    engine.SetDirectExecute();
    EXPECT_TRUE(engine.IsDirectExecute());
    EXPECT_FALSE(engine.IsOLEDB());
}
