#include "dsi/properties/DSIStmtPropertyKey.h"
#include "dsi/properties/PropertyMap.h"
#include "testlib/dsi/ExpectDSIError.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace Kelvra;
using namespace Kelvra::DSI;
using Support::AttributeData;

namespace {

class PropertyMapTest : public ::testing::Test
{
protected:
    PropertyMapTest() : m_map("DSIStmtPropNotFound", "Owner::SetProperty") {}

    uint64_t Value(DSIStmtPropertyKey key) const { return m_map.Get(key)->GetUIntNativeValue(); }

    PropertyMap<DSIStmtPropertyKey> m_map;
};

// Every value the map deletes or hands out is checked by the sanitizer runs:
// a value deleted twice or never is a failure there.
TEST_F(PropertyMapTest, SetOwnsAndReplaces)
{
    m_map.Set(DSI_STMT_MAX_ROWS, AttributeData::MakeNewUIntNativeAttributeData(5));
    m_map.Set(DSI_STMT_MAX_ROWS, AttributeData::MakeNewUIntNativeAttributeData(7));
    EXPECT_EQ(7u, Value(DSI_STMT_MAX_ROWS));

    // Storing the stored object again keeps it (and does not delete it).
    AttributeData* stored = m_map.Get(DSI_STMT_MAX_ROWS);
    m_map.Set(DSI_STMT_MAX_ROWS, stored);
    EXPECT_EQ(stored, m_map.Find(DSI_STMT_MAX_ROWS));
    EXPECT_EQ(7u, Value(DSI_STMT_MAX_ROWS));
    EXPECT_EQ(1u, m_map.Size());
}

TEST_F(PropertyMapTest, MissingKeyAndMissingValueRaise)
{
    EXPECT_EQ(nullptr, m_map.Find(DSI_STMT_NOSCAN));
    EXPECT_FALSE(m_map.Contains(DSI_STMT_NOSCAN));
    EXPECT_DSI_ERROR(m_map.Get(DSI_STMT_NOSCAN), "DSIStmtPropNotFound", Support::DIAG_GENERAL_ERROR, "108");

    EXPECT_DSI_ERROR(m_map.Set(DSI_STMT_NOSCAN, nullptr), "GenErr1", Support::DIAG_GENERAL_ERROR,
                     "Owner::SetProperty: no value given");
    EXPECT_FALSE(m_map.Contains(DSI_STMT_NOSCAN));
}

TEST_F(PropertyMapTest, TakeHandsTheValueOverAndForgetsTheKey)
{
    m_map.Set(DSI_STMT_QUERY_TIMEOUT, AttributeData::MakeNewUIntNativeAttributeData(30));
    std::unique_ptr<AttributeData> taken = m_map.Take(DSI_STMT_QUERY_TIMEOUT);
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(30u, taken->GetUIntNativeValue());
    EXPECT_FALSE(m_map.Contains(DSI_STMT_QUERY_TIMEOUT));
    EXPECT_EQ(nullptr, m_map.Take(DSI_STMT_QUERY_TIMEOUT));
}

TEST_F(PropertyMapTest, CloneReplacesTheCallersMapWithCopies)
{
    m_map.Set(DSI_STMT_MAX_LENGTH, AttributeData::MakeNewUIntNativeAttributeData(1));
    m_map.Set(DSI_STMT_MAX_ROWS, AttributeData::MakeNewUIntNativeAttributeData(2));

    // The caller's old values are deleted, the copies are the caller's own.
    std::map<DSIStmtPropertyKey, AttributeData*> out;
    out[DSI_STMT_NOSCAN] = AttributeData::MakeNewUIntNativeAttributeData(9);
    m_map.Clone(out);
    ASSERT_EQ(2u, out.size());
    EXPECT_NE(m_map.Get(DSI_STMT_MAX_ROWS), out[DSI_STMT_MAX_ROWS]);
    EXPECT_EQ(2u, out[DSI_STMT_MAX_ROWS]->GetUIntNativeValue());
    for (auto& entry : out)
    {
        delete entry.second;
    }
}

TEST_F(PropertyMapTest, ForEachKeyInOrderAndClear)
{
    m_map.Set(DSI_STMT_NOSCAN, AttributeData::MakeNewUIntNativeAttributeData(0));
    m_map.Set(DSI_STMT_MAX_LENGTH, AttributeData::MakeNewUIntNativeAttributeData(0));
    std::vector<DSIStmtPropertyKey> keys;
    m_map.ForEachKey([&keys](DSIStmtPropertyKey key) { keys.push_back(key); });
    EXPECT_EQ((std::vector<DSIStmtPropertyKey>{ DSI_STMT_MAX_LENGTH, DSI_STMT_NOSCAN }), keys);

    m_map.Clear();
    EXPECT_EQ(0u, m_map.Size());
    EXPECT_FALSE(m_map.Contains(DSI_STMT_NOSCAN));
}

} // namespace
