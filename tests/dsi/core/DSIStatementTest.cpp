/*
 * Checks a statement's properties: their defaults, the limits that decide whether a requested
 * value is supported, the substitute offered when it is not, and the copying of the whole property
 * map. The fixture builds a chain of driver, environment, connection and statement for every test.
 * Most limit checks go through Ask, which puts the same request to IsValueSupported and
 * GetNewSimilarValue and returns both answers as a pair. Limits are themselves properties, so a
 * test changes the rules by setting them first.
 */
#include "dsi/properties/DSIStmtProperties.h"
#include "testlib/dsi/ExpectDSIError.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"
#include "testlib/dsi/TestEnvironment.h"
#include "testlib/dsi/TestStatement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Kelvra;
using DSI::DSIStmtPropertyKey;
using Support::AttributeData;

namespace {

// Supplies a fresh object chain to every test, so limits set in one test do not carry over to
// another.
class DSIStatementTest : public ::testing::Test
{
protected:
    DSIStatementTest() :
        m_environment(m_driver.CreateEnvironment()),
        m_connection(new Testing::TestConnection(m_environment.get())),
        m_statement(new Testing::TestStatement(m_connection.get()))
    {
    }

    // The answer of IsValueSupported and the value GetNewSimilarValue offers
    // (-1 for none).
    std::pair<bool, long long> Ask(DSIStmtPropertyKey key, unsigned long long requested)
    {
        // Neither query takes over the requested value, so it stays owned here and serves both
        // calls.
        std::unique_ptr<AttributeData> value(AttributeData::MakeNewUIntNativeAttributeData(requested));
        const bool supported = m_statement->IsValueSupported(key, value.get());
        std::unique_ptr<AttributeData> similar(m_statement->GetNewSimilarValue(key, value.get()));
        // A null answer becomes -1, which cannot be mistaken for the offers expected in these
        // tests, the largest being 4294967295.
        return std::make_pair(supported, similar ? static_cast<long long>(similar->GetUIntNativeValue()) : -1);
    }

    // Stores a number in the native unsigned kind; the statement takes over the new object.
    void SetLimit(DSIStmtPropertyKey key, unsigned long long value)
    {
        m_statement->SetProperty(key, AttributeData::MakeNewUIntNativeAttributeData(value));
    }

    // The order of these members matters. They are constructed from top to bottom, each from the
    // one before, and destroyed in reverse, so no child outlives its parent.
    Testing::TestDriver m_driver;
    std::unique_ptr<DSI::IEnvironment> m_environment;
    std::unique_ptr<Testing::TestConnection> m_connection;
    std::unique_ptr<Testing::TestStatement> m_statement;
};

} // namespace

TEST_F(DSIStatementTest, DefaultsAndKinds)
{
    const std::pair<int, unsigned long long> expected[] = {
        { 1, 0 },   { 2, 0 },   { 3, 0 },   { 5, 1 },   { 6, 1 },          { 100, 0xFFFFFFFFull },
        { 101, 0 }, { 102, 0 }, { 103, 0 }, { 104, 0 }, { 105, 0 },        { 108, 0 },
    };
    for (const auto& entry : expected)
    {
        AttributeData* value = m_statement->GetProperty(static_cast<DSIStmtPropertyKey>(entry.first));
        ASSERT_EQ(Support::ATTR_UINT_NATIVE, value->GetType()) << entry.first;
        EXPECT_EQ(entry.second, value->GetUIntNativeValue()) << entry.first;
    }
    EXPECT_EQ(Support::ATTR_UINT16, m_statement->GetProperty(DSI::DSI_STMT_RESERVED_4)->GetType());
    // These two keys start without a value, and reading them is an error that carries the key's
    // number.
    for (int unset : { 106, 107 })
    {
        EXPECT_DSI_ERROR(m_statement->GetProperty(static_cast<DSIStmtPropertyKey>(unset)), "DSIStmtPropNotFound",
                         Support::DIAG_GENERAL_ERROR, std::to_string(unset));
    }
    // With false as its second argument the statement starts without defaults, so even key 2,
    // which reads 0 above, is missing.
    Testing::TestStatement bare(m_connection.get(), false);
    EXPECT_DSI_ERROR(bare.GetProperty(DSI::DSI_STMT_MAX_ROWS), "DSIStmtPropNotFound", Support::DIAG_GENERAL_ERROR, "2");
}

TEST_F(DSIStatementTest, SimilarValueRules)
{
    struct Case
    {
        DSIStmtPropertyKey m_key;
        unsigned long long m_requested;
        bool m_supported;
        long long m_offered;
    };
    // With default limits, MAX_LENGTH stops at 4294967295: one more is refused and that maximum is
    // offered. MAX_ROWS takes even 2^64-1. NOSCAN accepts 0 and 1 only, and a refused 2 gets no
    // substitute, just as for RETRIEVE_DATA. ROWSET_SIZE has no bound yet, so 500 passes.
    const Case defaults[] = {
        { DSI::DSI_STMT_MAX_LENGTH, 4294967296ull, false, 4294967295ll },
        { DSI::DSI_STMT_MAX_LENGTH, 4294967295ull, true, -1 },
        { DSI::DSI_STMT_MAX_ROWS, 18446744073709551615ull, true, -1 },
        { DSI::DSI_STMT_QUERY_TIMEOUT, 86400, true, -1 },
        { DSI::DSI_STMT_NOSCAN, 0, true, -1 },
        { DSI::DSI_STMT_NOSCAN, 1, true, -1 },
        { DSI::DSI_STMT_NOSCAN, 2, false, -1 },
        { DSI::DSI_STMT_RETRIEVE_DATA, 2, false, -1 },
        { DSI::DSI_STMT_ROWSET_SIZE, 500, true, -1 },
    };
    for (const Case& c : defaults)
    {
        SCOPED_TRACE("key " + std::to_string(c.m_key) + " value " + std::to_string(c.m_requested));
        EXPECT_EQ(std::make_pair(c.m_supported, c.m_offered), Ask(c.m_key, c.m_requested));
    }

    // A fixed row-set size: only that size, and nothing offered instead.
    SetLimit(DSI::DSI_STMT_ROWSET_SIZE_MAX, 1);
    SetLimit(DSI::DSI_STMT_ROWSET_SIZE_MIN, 1);
    // With minimum and maximum both 1, a request for 10 is refused without an offer, unlike a true
    // range, where the nearest bound is suggested.
    EXPECT_EQ(std::make_pair(false, -1ll), Ask(DSI::DSI_STMT_ROWSET_SIZE, 10));
    EXPECT_EQ(std::make_pair(true, -1ll), Ask(DSI::DSI_STMT_ROWSET_SIZE, 1));

    // Only a maximum.
    Testing::TestStatement capped(m_connection.get());
    // A separate statement is needed because m_statement now carries both row-set limits.
    capped.SetProperty(DSI::DSI_STMT_ROWSET_SIZE_MAX, AttributeData::MakeNewUIntNativeAttributeData(100));
    std::unique_ptr<AttributeData> twoHundred(AttributeData::MakeNewUIntNativeAttributeData(200));
    EXPECT_FALSE(capped.IsValueSupported(DSI::DSI_STMT_ROWSET_SIZE, twoHundred.get()));
    // The offer is a new object that belongs to the caller, hence the unique_ptr. For 200 against
    // a maximum of 100 it holds 100.
    std::unique_ptr<AttributeData> offered(capped.GetNewSimilarValue(DSI::DSI_STMT_ROWSET_SIZE, twoHundred.get()));
    ASSERT_NE(nullptr, offered);
    EXPECT_EQ(100u, offered->GetUIntNativeValue());

    // A minimum: below it the minimum is offered.
    SetLimit(DSI::DSI_STMT_QUERY_TIMEOUT_MIN, 5);
    SetLimit(DSI::DSI_STMT_QUERY_TIMEOUT_MAX, 60);
    // In the range 5 to 60 a refused request moves to the nearer bound: 1 becomes 5 and 61 becomes
    // 60, while 30 passes unchanged.
    EXPECT_EQ(std::make_pair(false, 5ll), Ask(DSI::DSI_STMT_QUERY_TIMEOUT, 1));
    EXPECT_EQ(std::make_pair(false, 60ll), Ask(DSI::DSI_STMT_QUERY_TIMEOUT, 61));
    EXPECT_EQ(std::make_pair(true, -1ll), Ask(DSI::DSI_STMT_QUERY_TIMEOUT, 30));
}

TEST_F(DSIStatementTest, ValuesOfOtherKindsAndUnlimitedKeys)
{
    // The property exists, but no limit rule covers it, so the error differs from the one for a
    // property that is not set.
    EXPECT_DSI_ERROR(Ask(DSI::DSI_STMT_RESERVED_4, 1), "DSIStmtPropLimitNotFound", Support::DIAG_GENERAL_ERROR, "4");
    // A limit stored as a 32-bit number is read all the same.
    m_statement->SetProperty(DSI::DSI_STMT_MAX_ROWS_MAX, AttributeData::MakeNewUInt32AttributeData(10));
    // Against a limit of 10, a request for 11 is refused and 10 is offered, in the native kind
    // that Ask reads.
    EXPECT_EQ(std::make_pair(false, 10ll), Ask(DSI::DSI_STMT_MAX_ROWS, 11));
    // Text or a negative number is never a row count.
    std::unique_ptr<AttributeData> text(AttributeData::MakeNewWStringAttributeData(Support::kelvra_wstring("5")));
    // Text is not converted, even when it spells a usable number such as "5".
    EXPECT_FALSE(m_statement->IsValueSupported(DSI::DSI_STMT_MAX_ROWS, text.get()));
    EXPECT_EQ(nullptr, m_statement->GetNewSimilarValue(DSI::DSI_STMT_MAX_ROWS, text.get()));
    // Reinterpreted as unsigned, -1 would become a very large number, so the sign has to be
    // checked before any widening.
    std::unique_ptr<AttributeData> negative(AttributeData::MakeNewInt32AttributeData(-1));
    EXPECT_FALSE(m_statement->IsValueSupported(DSI::DSI_STMT_NOSCAN, negative.get()));
    // A null value is answered with false and does not raise an error.
    EXPECT_FALSE(m_statement->IsValueSupported(DSI::DSI_STMT_MAX_ROWS, nullptr));
}

TEST_F(DSIStatementTest, PropertyMapAndRefusals)
{
    m_statement->SetProperty(DSI::DSI_STMT_MAX_ROWS, AttributeData::MakeNewUIntNativeAttributeData(7));
    std::map<DSIStmtPropertyKey, AttributeData*> copy;
    // An entry placed in the target beforehand shows what cloning does with old contents. Its only
    // pointer is in the map, so the clone call has to dispose of it.
    copy[DSI::DSI_STMT_ROWSET_SIZE_MAX] = AttributeData::MakeNewUIntNativeAttributeData(1);
    m_statement->ClonePropertyMap(copy);
    // The count is the twelve native defaults plus key 4. Setting MAX_ROWS replaced an existing
    // entry, and the one placed in the map beforehand adds nothing.
    EXPECT_EQ(13u, copy.size());
    EXPECT_EQ(7u, copy[DSI::DSI_STMT_MAX_ROWS]->GetUIntNativeValue());
    // The copies belong to the caller. They must be separate objects, since the statement still
    // deletes its own values later.
    for (auto& entry : copy)
    {
        delete entry.second;
    }
    EXPECT_FALSE(m_statement->IsCustomProperty(3));
    EXPECT_DSI_ERROR(m_statement->GetCustomProperty(3), "CustomPropNotFound", Support::DIAG_GENERAL_ERROR, "3");
    // Setting does not create an unknown custom property; it fails with the same error as reading
    // one.
    EXPECT_DSI_ERROR(m_statement->SetCustomProperty(3, AttributeData::MakeNewUInt32AttributeData(1)),
                     "CustomPropNotFound", Support::DIAG_GENERAL_ERROR, "3");
    EXPECT_EQ(m_connection->GetLog(), m_statement->GetLog());
    // The test statement supplies no data engine and says so with null rather than an exception.
    EXPECT_EQ(nullptr, m_statement->CreateDataEngine());
}
