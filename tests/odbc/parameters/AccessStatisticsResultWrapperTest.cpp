// The statistics result wrapper: the sort-order column reads NULL without the
// wrapped result being asked; every other call reaches the wrapped result.

#include "ParametersFixture.h"

#include "dsi/core/IConnection.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "odbc/parameters/AccessStatisticsResultWrapper.h"
#include "support/types/SqlDataFactory.h"
#include "testlib/dsi/ScriptedColumns.h"
#include "testlib/dsi/ScriptedResult.h"

#include <memory>

using namespace ParametersTest;
using Kelvra::Testing::ScriptedCell;
using Kelvra::Testing::ScriptedColumn;
using Kelvra::Testing::ScriptedColumns;

namespace {

class StatisticsWrapperTest : public ParametersFixture
{
};

TEST_F(StatisticsWrapperTest, SortOrderColumnIsNull)
{
    ScriptedColumns columns;
    std::vector<ScriptedCell> row;
    for (int column = 0; column < 11; ++column)
    {
        columns.Add(ScriptedColumn(SQL_VARCHAR, "c" + std::to_string(column)).Length(8));
        row.push_back(ScriptedCell::Text("v" + std::to_string(column)));
    }
    Testing::ScriptedResult* inner = new Testing::ScriptedResult(columns.Release(), {row});
    ODBC::AccessStatisticsResultWrapper wrapper{std::unique_ptr<DSI::IResult>(inner)};
    ASSERT_EQ(inner->GetSelectColumns(), wrapper.GetSelectColumns());
    ASSERT_TRUE(wrapper.Move(DSI::DSI_DIR_NEXT_ROW, 0));

    Support::SqlDataFactory& factory = *m_connection->GetDSIConnection()->GetSqlDataFactory();
    auto read = [&](uint16_t column) {
        std::unique_ptr<Support::SqlData> data(
            factory.CreateNewSqlData(wrapper.GetSelectColumns()->GetColumn(column)->GetMetadata()));
        EXPECT_FALSE(wrapper.RetrieveData(column, data.get(), 0, -1));
        return data->IsNull() ? std::string("NULL") : Bytes(*data);
    };
    const int asked = inner->m_retrieveCount;
    EXPECT_EQ("NULL", read(9));
    EXPECT_EQ(asked, inner->m_retrieveCount);
    EXPECT_EQ("v8", read(8));
    EXPECT_EQ("v10", read(10));
    EXPECT_FALSE(wrapper.Move(DSI::DSI_DIR_NEXT_ROW, 0));
    wrapper.CloseCursor();
    EXPECT_EQ(1, inner->m_closeCount);
}

} // namespace
