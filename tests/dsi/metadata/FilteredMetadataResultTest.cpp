/*
 * Drives FilteredMetadataResult, and two small metadata sources, with scripted rows and no
 * database. A ScriptedMetadataSource supplies the cells, OneOfFilter rejects rows, and WideHolder
 * receives cell text for both the tests and the filters. The result takes over the source, the
 * columns and the filters at construction and leaves the vectors empty, so the tests count
 * deletions after the result is gone to check who frees what. Its columns are addressed by
 * zero-based index, while the sources are asked by column tag.
 */
#include "dsi/metadata/DSIEmptyMetadataSource.h"
#include "dsi/metadata/DSIOutputMetadataColumnFactory.h"
#include "dsi/metadata/DSITableTypeOnlyMetadataSource.h"
#include "dsi/metadata/FilteredMetadataResult.h"
#include "dsi/results/IColumns.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/dsi/ScriptedMetadataSource.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <functional>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;
using Kelvra::Testing::ScriptedMetadataSource;
using Kelvra::Testing::ScriptedRow;

namespace {

SqlDataFactory g_dataFactory;

// A wide text holder, with the metadata it needs kept alive beside it.
struct WideHolder
{
    WideHolder()
        : metadata(SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(SQL_WVARCHAR, false,
                                                                                     TDW_BUFFER_OWNED)),
          data(g_dataFactory.CreateNewSqlData(metadata.Get()))
    {
    }
    kelvra_wstring Text() const
    {
        // A NULL cell reads as empty text, so tests that must tell the two apart look at
        // data->IsNull() themselves.
        if (data->IsNull())
        {
            return kelvra_wstring();
        }
        return kelvra_wstring(data->GetBuffer(), static_cast<int>(data->GetLength()), metadata->GetEncoding());
    }
    // The metadata must stay declared first: data is created from it, and members are initialized
    // in declaration order and destroyed in reverse.
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> data;
};

// Passes the rows whose cell of its tag is one of its values; counts deletions.
class OneOfFilter : public DSIMetadataFilter
{
public:
    OneOfFilter(DSIOutputMetadataColumnTag tag, std::vector<std::string> values, int* deletions)
        : DSIMetadataFilter(tag), m_values(values), m_deletions(deletions)
    {
    }
    ~OneOfFilter() override { ++*m_deletions; }
    // Looks at whatever was last written to the holder that GetSqlData() hands out, so the caller
    // has to put the row's cell there first. A NULL cell compares as empty text.
    bool Filter() override
    {
        const std::string cell = m_holder.Text().GetAsAnsiString(ENC_UTF_8);
        for (const std::string& value : m_values)
        {
            if (value == cell)
            {
                return true;
            }
        }
        return false;
    }
    SqlData* GetSqlData() override { return m_holder.data.Get(); }
    void LogFilter(ILogger*) override {}
    void Accept(DSIMetadataRestrictionGenerator*) const override {}

private:
    WideHolder m_holder;
    std::vector<std::string> m_values;
    int* m_deletions;
};

// The caller owns the five columns until a FilteredMetadataResult takes them over.
std::vector<DSIOutputMetadataColumn*> TablesColumns()
{
    std::vector<DSIOutputMetadataColumn*> columns;
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
        SqlTypeMetadataFactory::GetProcessWide(), [](uint32_t) -> uint16_t { return 0; }, DSI_TABLES_METADATA,
        false, true, columns, nullptr);
    return columns;
}

std::vector<ScriptedRow> Tables()
{
    return {{{DSI_CATALOG_NAME_COLUMN_TAG, "c"}, {DSI_TABLE_NAME_COLUMN_TAG, "ORDERS"}, {DSI_TABLE_TYPE_COLUMN_TAG, "TABLE"}},
            {{DSI_CATALOG_NAME_COLUMN_TAG, "c"}, {DSI_TABLE_NAME_COLUMN_TAG, "ITEMS"}, {DSI_TABLE_TYPE_COLUMN_TAG, "VIEW"}},
            {{DSI_CATALOG_NAME_COLUMN_TAG, "d"}, {DSI_TABLE_NAME_COLUMN_TAG, "USERS"}, {DSI_TABLE_TYPE_COLUMN_TAG, "TABLE"}}};
}

std::vector<std::string> FetchTableNames(IResult& result)
{
    std::vector<std::string> names;
    WideHolder holder;
    while (result.Move(DSI_DIR_NEXT_ROW, 0))
    {
        // Column 2 is the table name. Offset 0 with length -1 asks for the whole cell.
        result.RetrieveData(2, holder.data.Get(), 0, -1);
        names.push_back(holder.Text().GetAsAnsiString(ENC_UTF_8));
    }
    return names;
}

// Passes only if the action throws an ErrorException with this key. With a param the error must
// carry exactly that one parameter; null leaves the parameters unchecked. The return type must be
// void, as ASSERT_EQ returns without a value.
void ExpectDSIError(const std::function<void()>& action, const char* key, const char* param)
{
    try
    {
        action();
        ADD_FAILURE() << "no error, expected " << key;
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(kelvra_wstring(key), e.GetMessageKeyOrText());
        if (param != nullptr)
        {
            ASSERT_EQ(1u, e.GetMessageParams().size());
            EXPECT_EQ(kelvra_wstring(param), e.GetMessageParams()[0]);
        }
    }
}

} // namespace

TEST(FilteredMetadataResultTest, FiltersRowsOnlyWhenFiltering)
{
    for (bool filtering : {true, false})
    {
        int deletions = 0;
        ScriptedMetadataSource::Log log;
        std::vector<DSIOutputMetadataColumn*> columns = TablesColumns();
        // A row must pass both filters: ORDERS does, ITEMS has type VIEW and USERS has catalog d.
        // With filtering off the same filters are taken over and freed but not applied.
        std::vector<DSIMetadataFilter*> filters = {
            new OneOfFilter(DSI_CATALOG_NAME_COLUMN_TAG, {"c"}, &deletions),
            new OneOfFilter(DSI_TABLE_TYPE_COLUMN_TAG, {"TABLE"}, &deletions)};
        ScriptedMetadataSource* source = new ScriptedMetadataSource(DSIMetadataRestrictions(), Tables(), &log);
        source->reportRowCount = true;
        {
            // The enclosing block ends the result's life, so the counters below are read after its
            // destructor. log and deletions live outside it because the source and the filters
            // write to them.
            FilteredMetadataResult result(source, columns, filters, nullptr, filtering);
            EXPECT_TRUE(columns.empty());
            EXPECT_TRUE(filters.empty());
            if (filtering)
            {
                EXPECT_EQ(std::vector<std::string>({"ORDERS"}), FetchTableNames(result));
                // The source would report 3 rows, which no longer fits the one row left, so no
                // count is offered.
                EXPECT_FALSE(result.HasRowCount());
            }
            else
            {
                EXPECT_EQ(std::vector<std::string>({"ORDERS", "ITEMS", "USERS"}), FetchTableNames(result));
                uint64_t count = 0;
                EXPECT_TRUE(result.GetRowCount(count));
                EXPECT_EQ(3u, count);
            }
            result.CloseCursor();
            EXPECT_EQ(1, log.closes);
        }
        EXPECT_EQ(2, deletions);
        EXPECT_EQ(1, log.destroyed);
    }
}

TEST(FilteredMetadataResultTest, NoFiltersOrAllTakenByTheSource)
{
    int deletions = 0;
    std::vector<DSIOutputMetadataColumn*> columns = TablesColumns();
    std::vector<DSIMetadataFilter*> filters = {new OneOfFilter(DSI_CATALOG_NAME_COLUMN_TAG, {"none"}, &deletions)};
    ScriptedMetadataSource* source = new ScriptedMetadataSource(DSIMetadataRestrictions(), Tables());
    // Once the source has taken the filters, the result applies none itself. No row has the
    // catalog "none", so three fetched names prove that, and the source's row count can be passed
    // on. The filter is still freed exactly once.
    source->takeAllFilters = true;
    source->reportRowCount = true;
    {
        FilteredMetadataResult result(source, columns, filters, nullptr, true);
        EXPECT_TRUE(result.HasRowCount());
        EXPECT_EQ(3u, FetchTableNames(result).size());
    }
    EXPECT_EQ(1, deletions);
}

TEST(FilteredMetadataResultTest, AllRowsRejectedGivesAnEmptyResult)
{
    int deletions = 0;
    std::vector<DSIOutputMetadataColumn*> columns = TablesColumns();
    std::vector<DSIMetadataFilter*> filters = {new OneOfFilter(DSI_TABLE_TYPE_COLUMN_TAG, {"SYNONYM"}, &deletions)};
    FilteredMetadataResult result(new ScriptedMetadataSource(DSIMetadataRestrictions(), Tables()), columns, filters,
                                  nullptr, true);
    // One Move skips the three rejected rows and finds the end.
    EXPECT_FALSE(result.Move(DSI_DIR_NEXT_ROW, 0));
}

TEST(FilteredMetadataResultTest, ColumnsDerivedNullsCustomColumnsAndRefusals)
{
    ScriptedMetadataSource::Log log;
    std::vector<DSIOutputMetadataColumn*> columns;
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
        SqlTypeMetadataFactory::GetProcessWide(), [](uint32_t) -> uint16_t { return 0; }, DSI_CATALOGONLY_METADATA,
        false, true, columns, nullptr);
    std::vector<DSIMetadataFilter*> filters;
    ScriptedMetadataSource* source = new ScriptedMetadataSource(DSIMetadataRestrictions(), Tables(), &log);
    // Must be set before the result is built, since the constructor asks the source for its custom
    // columns.
    source->customTag = 9;
    FilteredMetadataResult result(source, columns, filters, nullptr, true);
    IColumns* selectColumns = result.GetSelectColumns();
    ASSERT_NE(nullptr, selectColumns);
    // Five standard columns plus the custom one, which comes last at index 5; 6 is therefore the
    // first invalid index.
    EXPECT_EQ(6, selectColumns->GetColumnCount());
    kelvra_wstring name;
    selectColumns->GetColumn(5)->GetName(name);
    EXPECT_EQ(kelvra_wstring("CUSTOM"), name);
    ExpectDSIError([&] { selectColumns->GetColumn(6); }, "InvalidColumnNum", "6");

    ASSERT_TRUE(result.Move(DSI_DIR_NEXT_ROW, 0));
    WideHolder holder;
    // TABLE_SCHEM is filled with NULL by the result itself, so the source's read counter must not
    // move.
    const int readsBefore = log.cellReads;
    result.RetrieveData(1, holder.data.Get(), 0, -1);  // TABLE_SCHEM: derived NULL
    EXPECT_TRUE(holder.data->IsNull());
    EXPECT_EQ(readsBefore, log.cellReads);
    result.RetrieveData(0, holder.data.Get(), 0, -1);
    EXPECT_EQ(kelvra_wstring("c"), holder.Text());
    result.RetrieveData(5, holder.data.Get(), 0, -1);
    EXPECT_EQ(kelvra_wstring("custom0"), holder.Text());
    ExpectDSIError([&] { result.RetrieveData(6, holder.data.Get(), 0, -1); }, "InvalidColumnNum", "6");
    ExpectDSIError([&] { result.GetDerivedMetadata(DSI_DERIVED_NONE, holder.data.Get(), 0, -1); },
                   "InvalidDerivedColumnID", nullptr);
    ExpectDSIError([&] { result.SetCursorType(1); }, "CursorTypeNotSupported", "1");
    ExpectDSIError([&] { result.MarkCell(0); }, "CellmarkingNotSupported", nullptr);
    ExpectDSIError([&] { result.BulkFetch(1, {}); }, "FuncNotSupported", nullptr);
    result.SetCursorType(0);
    result.SetDataNeeded(4, true);
    EXPECT_TRUE(result.GetDataNeeded(4));
    EXPECT_FALSE(result.GetDataNeeded(3));
    // An index past the last column answers false and doesn't throw.
    EXPECT_FALSE(result.GetDataNeeded(100));
}

TEST(FilteredMetadataResultTest, OwnershipOnFailures)
{
    int deletions = 0;
    std::vector<DSIOutputMetadataColumn*> columns = TablesColumns();
    std::vector<DSIMetadataFilter*> filters = {new OneOfFilter(DSI_TABLE_TYPE_COLUMN_TAG, {"TABLE"}, &deletions)};
    // A missing source is refused before anything is taken over, so the caller still owns both
    // vectors and they can be used again below.
    ExpectDSIError([&] { FilteredMetadataResult(nullptr, columns, filters, nullptr, true); }, "MetadataSourceNotFound",
                   nullptr);
    EXPECT_EQ(5u, columns.size());  // the caller keeps its vectors
    EXPECT_EQ(1u, filters.size());

    ScriptedMetadataSource::Log log;
    ScriptedMetadataSource* failing = new ScriptedMetadataSource(DSIMetadataRestrictions(), Tables(), &log);
    failing->customTag = 3;
    // This failure comes in the constructor after the take-over. The destructor of a half-built
    // object doesn't run, yet source, filter and columns must be freed; the vectors come back
    // empty, so the caller has nothing left to free.
    failing->failOnCustomColumns = true;
    ExpectDSIError([&] { FilteredMetadataResult(failing, columns, filters, nullptr, true); }, "ScriptedFailure",
                   nullptr);
    // Everything was taken over and freed (LeakSanitizer checks the columns).
    EXPECT_EQ(1, log.destroyed);
    // The total is 1, so the refused construction above deleted nothing.
    EXPECT_EQ(1, deletions);
    EXPECT_TRUE(columns.empty());
    EXPECT_TRUE(filters.empty());
}

TEST(FilteredMetadataResultTest, StatisticsAscOrDescIsAlwaysNull)
{
    std::vector<DSIOutputMetadataColumn*> columns;
    DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
        SqlTypeMetadataFactory::GetProcessWide(), [](uint32_t) -> uint16_t { return 0; }, DSI_STATISTICS_METADATA,
        false, true, columns, nullptr);
    std::vector<DSIMetadataFilter*> filters;
    FilteredMetadataResult result(
        new ScriptedMetadataSource(DSIMetadataRestrictions(), {{{DSI_ASC_OR_DESC_COLUMN_TAG, "A"}}}), columns,
        filters, nullptr, true);
    ASSERT_TRUE(result.Move(DSI_DIR_NEXT_ROW, 0));
    WideHolder holder;
    result.RetrieveData(9, holder.data.Get(), 0, -1);
    EXPECT_EQ(kelvra_wstring("A"), holder.Text());
    // The row stays the same; it is the flag that turns the stored "A" into NULL.
    result.SetIsSqlStatistics(true);
    result.RetrieveData(9, holder.data.Get(), 0, -1);
    EXPECT_TRUE(holder.data->IsNull());
}

TEST(MetadataSourcesTest, TableTypesAndEmptySource)
{
    // The extra parentheses keep this from being parsed as a function declaration.
    DSITableTypeOnlyMetadataSource types((DSIMetadataRestrictions()));
    WideHolder holder;
    // The second pass shows that CloseCursor rewinds: until it is called, a further Move after the
    // last row still answers false.
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<std::string> seen;
        while (types.Move(DSI_DIR_NEXT_ROW, 0))
        {
            types.GetMetadata(DSI_TABLE_TYPE_COLUMN_TAG, holder.data.Get(), 0, -1);
            seen.push_back(holder.Text().GetAsAnsiString(ENC_UTF_8));
        }
        EXPECT_EQ(std::vector<std::string>({"TABLE", "SYSTEM TABLE", "VIEW"}), seen);
        EXPECT_FALSE(types.Move(DSI_DIR_NEXT_ROW, 0));
        types.CloseCursor();
    }
    ASSERT_TRUE(types.Move(DSI_DIR_NEXT_ROW, 0));
    // Piecewise: a short piece leaves more to read; the whole cell reads at once.
    EXPECT_TRUE(types.GetMetadata(DSI_TABLE_TYPE_COLUMN_TAG, holder.data.Get(), 0, 2));
    EXPECT_FALSE(types.GetMetadata(DSI_TABLE_TYPE_COLUMN_TAG, holder.data.Get(), 0, -1));
    EXPECT_EQ(kelvra_wstring("TABLE"), holder.Text());
    ExpectDSIError([&] { types.GetMetadata(DSI_TABLE_NAME_COLUMN_TAG, holder.data.Get(), 0, -1); },
                   "InvalidColumnNum", "2");
    ExpectDSIError([&] { types.Move(static_cast<DSIDirection>(1), 0); }, "ResultSetTraverseDirNotSupported", "1");
    ExpectDSIError([&] { types.GetCustomMetadata(1, holder.data.Get(), 0, -1); }, "FuncNotSupported", nullptr);

    DSIEmptyMetadataSource empty((DSIMetadataRestrictions()));
    EXPECT_FALSE(empty.Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_FALSE(empty.GetMetadata(DSI_TABLE_NAME_COLUMN_TAG, holder.data.Get(), 0, -1));
    // The holder had text from the reads above, so this NULL was set by the empty source, although
    // it has no row to read from.
    EXPECT_TRUE(holder.data->IsNull());
    // There are no rows, yet the count is the largest 64-bit value and not 0, so it can't be taken
    // as a number of rows.
    EXPECT_EQ(~0ull, empty.GetRowCount());
}
