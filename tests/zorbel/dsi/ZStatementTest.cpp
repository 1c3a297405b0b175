#include "ZorbelDsiFixture.h"

#include "dsi/properties/DSIStmtPropertyKey.h"
#include "support/settings/AttributeData.h"
#include "zorbel/dsi/ZStatement.h"

#include <memory>

using Kelvra::Support::AttributeData;
using namespace Kelvra::DSI;

namespace {

using ZStatementTest = ZorbelTest::ZorbelDsiFixture;

// The service sends values whole: a maximum length is never taken, and 0 is
// what the statement offers instead; the other limits are the framework's.
TEST_F(ZStatementTest, KeepsMaxLengthAtZeroAndOffersZero)
{
    ZorbelODBC::ZStatement statement(m_connection.get(), nullptr, nullptr);
    const std::unique_ptr<AttributeData> zero(AttributeData::MakeNewUIntNativeAttributeData(0));
    EXPECT_TRUE(statement.IsValueSupported(DSI_STMT_MAX_LENGTH, zero.get()));
    EXPECT_EQ(nullptr, statement.GetNewSimilarValue(DSI_STMT_MAX_LENGTH, zero.get()));
    for (const uint64_t length : {uint64_t{1}, uint64_t{4}, uint64_t{4294967296}})
    {
        const std::unique_ptr<AttributeData> asked(AttributeData::MakeNewUIntNativeAttributeData(length));
        EXPECT_FALSE(statement.IsValueSupported(DSI_STMT_MAX_LENGTH, asked.get())) << length;
        const std::unique_ptr<AttributeData> offered(statement.GetNewSimilarValue(DSI_STMT_MAX_LENGTH, asked.get()));
        ASSERT_NE(nullptr, offered) << length;
        EXPECT_EQ(0u, offered->GetUIntNativeValue());
    }
    EXPECT_EQ(0u, statement.GetProperty(DSI_STMT_MAX_LENGTH)->GetUIntNativeValue());
    const std::unique_ptr<AttributeData> off(AttributeData::MakeNewUIntNativeAttributeData(0));
    const std::unique_ptr<AttributeData> two(AttributeData::MakeNewUIntNativeAttributeData(2));
    EXPECT_TRUE(statement.IsValueSupported(DSI_STMT_RETRIEVE_DATA, off.get()));
    EXPECT_FALSE(statement.IsValueSupported(DSI_STMT_RETRIEVE_DATA, two.get()));
    const std::unique_ptr<AttributeData> rows(AttributeData::MakeNewUIntNativeAttributeData(5));
    EXPECT_TRUE(statement.IsValueSupported(DSI_STMT_MAX_ROWS, rows.get()));
}

} // namespace
