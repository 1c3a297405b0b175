// The registration of the bulk converter factory and each connection's one factory.
#include "dsi/core/ISqlToCBulkConverterFactory.h"
#include "dsi/core/SqlToCBulkConverterFactoryRegistry.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/RecordingWarningListener.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"
#include "dsi/core/IEnvironment.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

using namespace Kelvra;

namespace {

std::atomic<int> g_made{0};

/// A factory that only counts how many were made.
class CountedFactory : public DSI::ISqlToCBulkConverterFactory
{
public:
    Support::AutoPtr<Support::ISqlToCBulkConverter> Create(const Support::SqlTypeMetadata&,
                                                           const Support::SqlCTypeMetadata&,
                                                           Support::IWarningListener&) const override
    {
        return Support::AutoPtr<Support::ISqlToCBulkConverter>();
    }
};

DSI::ISqlToCBulkConverterFactory* MakeCounted(DSI::IConnection&)
{
    ++g_made;
    return new CountedFactory();
}

class BulkFactoryRegistryTest : public ::testing::Test
{
protected:
    BulkFactoryRegistryTest() : m_environment(m_driver.CreateEnvironment()) { g_made = 0; }
    ~BulkFactoryRegistryTest() override { DSI::SqlToCBulkConverterFactoryRegistry::Register(nullptr); }

    std::unique_ptr<Testing::TestConnection> MakeConnection()
    {
        return std::unique_ptr<Testing::TestConnection>(new Testing::TestConnection(m_environment.get()));
    }

    Testing::TestDriver m_driver;
    std::unique_ptr<DSI::IEnvironment> m_environment;
};

TEST_F(BulkFactoryRegistryTest, WithoutARegistrationConnectionsOfferNoConverter)
{
    std::unique_ptr<Testing::TestConnection> connection = MakeConnection();
    DSI::ISqlToCBulkConverterFactory* factory = connection->GetSqlToCBulkConverterFactory();
    ASSERT_NE(nullptr, factory);
    Support::AutoPtr<Support::SqlTypeMetadata> sql(
        Support::SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(SQL_VARCHAR, false, Support::TDW_BUFFER_OWNED));
    Support::AutoPtr<Support::SqlCTypeMetadata> c(Support::SqlCTypeMetadataFactory().CreateNewSqlCTypeMetadata(SQL_C_CHAR));
    Testing::RecordingWarningListener warnings;
    EXPECT_TRUE(factory->Create(*sql, *c, warnings).IsNull());
    EXPECT_EQ(nullptr, DSI::SqlToCBulkConverterFactoryRegistry::GetMaker());
}

TEST_F(BulkFactoryRegistryTest, ThreadsAskingFirstGetOneFactory)
{
    DSI::SqlToCBulkConverterFactoryRegistry::Register(&MakeCounted);
    std::unique_ptr<Testing::TestConnection> connection = MakeConnection();
    std::vector<DSI::ISqlToCBulkConverterFactory*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        threads.emplace_back([&connection, &seen, i] { seen[i] = connection->GetSqlToCBulkConverterFactory(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(1, g_made.load());
    EXPECT_EQ(1u, std::set<DSI::ISqlToCBulkConverterFactory*>(seen.begin(), seen.end()).size());
    EXPECT_NE(nullptr, dynamic_cast<CountedFactory*>(seen[0]));
    EXPECT_EQ(seen[0], connection->GetSqlToCBulkConverterFactory());

    // Another connection makes its own; withdrawing the maker leaves made factories alone.
    std::unique_ptr<Testing::TestConnection> other = MakeConnection();
    EXPECT_NE(seen[0], other->GetSqlToCBulkConverterFactory());
    EXPECT_EQ(2, g_made.load());
    DSI::SqlToCBulkConverterFactoryRegistry::Register(nullptr);
    EXPECT_EQ(seen[0], connection->GetSqlToCBulkConverterFactory());
    EXPECT_EQ(DSI::SqlToCBulkConverterFactoryRegistry::GetFactoryWithoutConverters(),
              MakeConnection()->GetSqlToCBulkConverterFactory());
}

} // namespace
