#include "dsi/properties/DSIExceptionUtilities.h"
#include "dsi/properties/DSIPropertyUtilities.h"
#include "testlib/RecordingLogger.h"
#include "testlib/dsi/ExpectDSIError.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"
#include "testlib/dsi/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kelvra;
using DSI::DSIPropertyUtilities;
using Support::AttributeData;
using Support::kelvra_wstring;

namespace {

class DSIPropertyUtilitiesTest : public ::testing::Test
{
protected:
    DSIPropertyUtilitiesTest() : m_logger(new Testing::RecordingLogger(Support::LOG_ERROR))
    {
        m_driver.SetDriverLog(m_logger);
        m_environment.reset(m_driver.CreateEnvironment());
        m_connection.reset(new Testing::TestConnection(m_environment.get()));
    }

    void SetText(DSI::DSIConnPropertyKey key, const char* text)
    {
        m_connection->SetProperty(key, AttributeData::MakeNewWStringAttributeData(kelvra_wstring(text)));
    }

    Testing::TestDriver m_driver;
    Testing::RecordingLogger* m_logger;
    std::unique_ptr<DSI::IEnvironment> m_environment;
    std::unique_ptr<Testing::TestConnection> m_connection;
};

} // namespace

TEST_F(DSIPropertyUtilitiesTest, DefaultsOfAConnection)
{
    DSI::IConnection* connection = m_connection.get();
    EXPECT_TRUE(DSIPropertyUtilities::HasCatalogSupport(connection));
    EXPECT_TRUE(DSIPropertyUtilities::HasSchemaSupport(connection));
    EXPECT_FALSE(DSIPropertyUtilities::HasStoredProcedureSupport(connection));
    EXPECT_FALSE(DSIPropertyUtilities::HasTransactionSupport(connection));
    EXPECT_TRUE(DSIPropertyUtilities::IsReadOnly(connection));
}

TEST_F(DSIPropertyUtilitiesTest, SettersAndTests)
{
    DSI::IConnection* connection = m_connection.get();
    DSIPropertyUtilities::SetCatalogSupport(connection, false);
    EXPECT_FALSE(DSIPropertyUtilities::HasCatalogSupport(connection));
    EXPECT_EQ(kelvra_wstring("N"), *connection->GetProperty(DSI::DSI_CONN_CATALOG_NAME)->GetWStringValue());
    EXPECT_EQ(0u, connection->GetProperty(DSI::DSI_CONN_CATALOG_USAGE)->GetUInt32Value());

    DSIPropertyUtilities::SetSchemaSupport(connection, false);
    EXPECT_FALSE(DSIPropertyUtilities::HasSchemaSupport(connection));
    EXPECT_EQ(0, connection->GetProperty(DSI::DSI_CONN_MAX_SCHEMA_NAME_LEN)->GetUInt16Value());
    DSIPropertyUtilities::SetSchemaSupport(connection, true);
    EXPECT_EQ(256, connection->GetProperty(DSI::DSI_CONN_MAX_SCHEMA_NAME_LEN)->GetUInt16Value());

    DSIPropertyUtilities::SetStoredProcedureSupport(connection, true);
    EXPECT_TRUE(DSIPropertyUtilities::HasStoredProcedureSupport(connection));
    SetText(DSI::DSI_CONN_PROCEDURES, "y");
    EXPECT_FALSE(DSIPropertyUtilities::HasStoredProcedureSupport(connection));

    DSIPropertyUtilities::SetTransactionSupport(connection, 2);
    EXPECT_TRUE(DSIPropertyUtilities::HasTransactionSupport(connection));
    EXPECT_EQ(2, connection->GetProperty(DSI::DSI_CONN_TXN_CAPABLE)->GetUInt16Value());

    connection->SetProperty(DSI::DSI_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32AttributeData(1));
    DSIPropertyUtilities::SetReadOnly(connection, false);
    EXPECT_FALSE(DSIPropertyUtilities::IsReadOnly(connection));
    EXPECT_EQ(0u, connection->GetProperty(DSI::DSI_CONN_ACCESS_MODE)->GetUInt32Value());
    connection->SetProperty(DSI::DSI_CONN_ACCESS_MODE, AttributeData::MakeNewUInt32AttributeData(1));
    EXPECT_TRUE(DSIPropertyUtilities::IsReadOnly(connection));
    EXPECT_TRUE(m_logger->m_lines.empty());
}

TEST_F(DSIPropertyUtilitiesTest, PropertiesOfTheWrongKindGiveTheSafeAnswerAndAreLogged)
{
    DSI::IConnection* connection = m_connection.get();
    connection->SetProperty(DSI::DSI_CONN_DATA_SOURCE_READ_ONLY, AttributeData::MakeNewUInt32AttributeData(0));
    EXPECT_TRUE(DSIPropertyUtilities::IsReadOnly(connection));
    connection->SetProperty(DSI::DSI_CONN_TXN_CAPABLE, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("2")));
    EXPECT_FALSE(DSIPropertyUtilities::HasTransactionSupport(connection));
    ASSERT_EQ(2u, m_logger->m_lines.size());
    EXPECT_NE(std::string::npos, m_logger->m_lines[0].find("Kelvra::DSI::DSIPropertyUtilities::IsReadOnly"));
    EXPECT_NE(std::string::npos, m_logger->m_lines[1].find("DSIPropertyUtilities::HasTransactionSupport"));

    // A connection without properties at all.
    Testing::TestConnection bare(m_environment.get(), false);
    EXPECT_FALSE(DSIPropertyUtilities::HasCatalogSupport(&bare));
    EXPECT_FALSE(DSIPropertyUtilities::HasSchemaSupport(&bare));
    EXPECT_FALSE(DSIPropertyUtilities::HasStoredProcedureSupport(&bare));
    EXPECT_TRUE(DSIPropertyUtilities::IsReadOnly(&bare));
}

TEST(DSIExceptionUtilities, StatesAndParameters)
{
    EXPECT_DSI_ERROR(DSI::DSIExceptionUtilities::DSIThrowFunctionNotSupportedException(), "FuncNotSupported",
                     Support::DIAG_OPTL_FEAT_NOT_IMPLD, "");
    EXPECT_DSI_ERROR(DSI::DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(kelvra_wstring("APITOKEN")),
                     "DSIReqSettingNotFound", Support::DIAG_INVALID_AUTH_SPEC, "APITOKEN");
    try
    {
        DSI::DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(kelvra_wstring("APITOKEN"));
    }
    catch (const Support::ErrorException& error)
    {
        EXPECT_EQ(Support::DSI_ERROR, error.GetComponentId());
        EXPECT_EQ(-1, error.GetRowNumber());
        EXPECT_EQ(-1, error.GetColumnNumber());
    }
}
