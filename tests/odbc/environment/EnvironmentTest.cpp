#include "dsi/core/IEnvironment.h"
#include "odbc/attributes/IAttributeChangedListener.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/environment/EnvironmentAttributes.h"
#include "support/settings/AttributeData.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

using namespace Kelvra;
using Kelvra::ODBC::Environment;
using Kelvra::ODBC::EnvironmentAttributes;
using Kelvra::Testing::ODBCTestDriver;

namespace {

void* Value(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

class CountingListener : public ODBC::IAttributeChangedListener
{
public:
    void AttributeChanged(int32_t, void*, int32_t) override { ++m_calls; }
    int m_calls = 0;
};

class EnvironmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_handle = m_test.AllocEnvironment(0);
        m_env = ODBCTestDriver::Env(m_handle);
        ASSERT_NE(nullptr, m_env);
    }

    std::string State() { return ODBCTestDriver::FirstState(m_env->GetDiagManager()); }

    SQLRETURN SetVersion(uintptr_t version)
    {
        return m_env->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, Value(version), 0);
    }

    SQLINTEGER Read(SQLINTEGER attribute, SQLRETURN expected = SQL_SUCCESS)
    {
        SQLINTEGER value = -1;
        SQLINTEGER length = 0;
        EXPECT_EQ(expected, m_env->SQLGetEnvAttr(attribute, &value, 0, &length)) << attribute;
        return value;
    }

    ODBCTestDriver m_test;
    void* m_handle = nullptr;
    Environment* m_env = nullptr;
};

} // namespace

TEST_F(EnvironmentTest, AsksForTheVersionBeforeAnyOtherAttribute)
{
    // Only the version may be read or set before the version is set.
    EXPECT_EQ(SQL_OV_ODBC3, Read(SQL_ATTR_ODBC_VERSION));
    Read(SQL_ATTR_CONNECTION_POOLING, SQL_ERROR);
    const std::vector<Testing::DiagRecordText> records = ODBCTestDriver::Records(m_env->GetDiagManager());
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ("HY010", records[0].sqlState);
    EXPECT_EQ(10120, records[0].nativeError);
    EXPECT_NE(std::string::npos, records[0].message.find("Function sequence error.")) << records[0].message;
    EXPECT_EQ(SQL_ERROR, m_env->SQLSetEnvAttr(SQL_ATTR_CONNECTION_POOLING, Value(SQL_CP_ONE_PER_DRIVER), 0));
    EXPECT_EQ("HY010", State());

    ASSERT_EQ(SQL_SUCCESS, SetVersion(SQL_OV_ODBC3_80));
    EXPECT_EQ(SQL_OV_ODBC3_80, Read(SQL_ATTR_ODBC_VERSION));
    EXPECT_EQ(0, Read(SQL_ATTR_CONNECTION_POOLING));
    EXPECT_EQ(SQL_SUCCESS, m_env->SQLSetEnvAttr(SQL_ATTR_CONNECTION_POOLING, Value(SQL_CP_ONE_PER_DRIVER), 0));
    EXPECT_EQ(SQL_CP_ONE_PER_DRIVER, Read(SQL_ATTR_CONNECTION_POOLING));
}

TEST_F(EnvironmentTest, RefusesABadVersionWithoutHandingItOn)
{
    ASSERT_EQ(SQL_SUCCESS, SetVersion(SQL_OV_ODBC2));
    EXPECT_EQ(SQL_ERROR, SetVersion(4));
    EXPECT_EQ("S1000", State());
    EXPECT_EQ(SQL_OV_ODBC2, m_env->GetDSIEnvironment()->GetProperty(DSI::DSI_ENV_ODBC_VERSION)->GetInt32Value());
    EXPECT_EQ(static_cast<uint32_t>(SQL_OV_ODBC2), m_env->GetODBCVersion());

    // A refused first version leaves the environment waiting for one.
    void* fresh = m_test.AllocEnvironment(0);
    Environment* other = ODBCTestDriver::Env(fresh);
    EXPECT_EQ(SQL_ERROR, other->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, Value(100), 0));
    EXPECT_EQ("HY024", ODBCTestDriver::FirstState(other->GetDiagManager()));
    EXPECT_EQ(SQL_OV_ODBC3, other->GetDSIEnvironment()->GetProperty(DSI::DSI_ENV_ODBC_VERSION)->GetInt32Value());
    EXPECT_EQ(SQL_ERROR, other->SQLSetEnvAttr(SQL_ATTR_CP_MATCH, Value(0), 0));
    EXPECT_EQ("HY010", ODBCTestDriver::FirstState(other->GetDiagManager()));
}

TEST_F(EnvironmentTest, KeepsEachAttributeWhereItBelongs)
{
    ASSERT_EQ(SQL_SUCCESS, SetVersion(SQL_OV_ODBC3));
    // Output NTS lives in the DSI environment, which refuses to turn it off.
    EXPECT_EQ(SQL_TRUE, Read(SQL_ATTR_OUTPUT_NTS));
    EXPECT_EQ(SQL_ERROR, m_env->SQLSetEnvAttr(SQL_ATTR_OUTPUT_NTS, Value(SQL_FALSE), 0));
    EXPECT_EQ("HYC00", State());
    EXPECT_EQ(SQL_SUCCESS, m_env->SQLSetEnvAttr(SQL_ATTR_OUTPUT_NTS, Value(SQL_TRUE), 0));

    // Attributes without a kind cannot be set; unknown ones have no value.
    EXPECT_EQ(SQL_ERROR,
              m_env->SQLSetEnvAttr(EnvironmentAttributes::ATTR_DRIVER_UNICODE_TYPE, Value(1), 0));
    EXPECT_EQ("HY000", State());
    EXPECT_EQ(SQL_ERROR, m_env->SQLSetEnvAttr(12345, Value(1), 0));
    Read(12345, SQL_NO_DATA);
    EXPECT_EQ(0, m_env->GetDiagManager().GetNumberOfRecords());

    // The Unicode type follows the driver manager's wide encoding.
    EXPECT_EQ(static_cast<SQLINTEGER>(EnvironmentAttributes::GetUnicodeTypeForEncoding(
                  Support::kelvra_wstring::s_driverManagerEncoding)),
              Read(EnvironmentAttributes::ATTR_DRIVER_UNICODE_TYPE));
    EXPECT_EQ(2u, EnvironmentAttributes::GetUnicodeTypeForEncoding(Support::ENC_UTF_8));
    EXPECT_EQ(1u, EnvironmentAttributes::GetUnicodeTypeForEncoding(Support::ENC_UTF_16LE));
    EXPECT_EQ(3u, EnvironmentAttributes::GetUnicodeTypeForEncoding(Support::ENC_UTF_32LE));
    EXPECT_EQ(0u, EnvironmentAttributes::GetUnicodeTypeForEncoding(Support::ENC_LATIN1));

    // A listener registered twice hears each change once; the length may be omitted.
    CountingListener listener;
    m_env->GetAttributes()->RegisterListener(&listener);
    m_env->GetAttributes()->RegisterListener(&listener);
    EXPECT_EQ(SQL_SUCCESS, m_env->SQLSetEnvAttr(SQL_ATTR_CP_MATCH, Value(SQL_CP_RELAXED_MATCH), 0));
    EXPECT_EQ(1, listener.m_calls);
    m_env->GetAttributes()->UnregisterListener(&listener);
    SQLUINTEGER match = 9;
    EXPECT_EQ(SQL_SUCCESS, m_env->SQLGetEnvAttr(SQL_ATTR_CP_MATCH, &match, 0, nullptr));
    EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_CP_RELAXED_MATCH), match);
}

TEST_F(EnvironmentTest, MovesBetweenE1AndE2WithItsConnections)
{
    ASSERT_EQ(SQL_SUCCESS, SetVersion(SQL_OV_ODBC3));
    void* statement = nullptr;
    EXPECT_EQ(SQL_ERROR, m_env->SQLAllocHandle(SQL_HANDLE_STMT, m_handle, &statement));
    EXPECT_EQ("HY000", State());
    EXPECT_EQ(nullptr, statement);
    EXPECT_EQ(SQL_ERROR, m_env->SQLFreeHandle(SQL_HANDLE_DBC, Value(77)));

    void* first = m_test.AllocConnection(m_handle);
    void* second = m_test.AllocConnection(m_handle);
    EXPECT_EQ(2u, m_env->NumAssociatedConnections());
    // E2 refuses every attribute, the version too.
    EXPECT_EQ(SQL_ERROR, SetVersion(SQL_OV_ODBC3));
    EXPECT_EQ("HY010", State());
    EXPECT_EQ(SQL_OV_ODBC3, Read(SQL_ATTR_ODBC_VERSION));
    // A handle that is no connection of this environment is refused.
    EXPECT_EQ(SQL_ERROR, m_env->SQLFreeHandle(SQL_HANDLE_DBC, m_handle));
    EXPECT_EQ("HY000", State());

    m_test.FreeConnection(first);
    EXPECT_EQ(SQL_ERROR, SetVersion(SQL_OV_ODBC3));
    m_test.FreeConnection(second);
    EXPECT_EQ(0u, m_env->NumAssociatedConnections());
    // Back in E1 the version can be set again, and a free finds nothing.
    EXPECT_EQ(SQL_SUCCESS, SetVersion(SQL_OV_ODBC2));
    EXPECT_EQ(SQL_ERROR, m_env->SQLFreeHandle(SQL_HANDLE_DBC, second));
    EXPECT_EQ("S1000", State());
}

TEST_F(EnvironmentTest, EndsTransactionsOnlyWithAValidCompletionType)
{
    ASSERT_EQ(SQL_SUCCESS, SetVersion(SQL_OV_ODBC3));
    // Nothing to end is a success, in E1 and E2 alike.
    EXPECT_EQ(SQL_SUCCESS, m_env->SQLEndTran(SQL_COMMIT));
    EXPECT_EQ(SQL_ERROR, m_env->SQLEndTran(2));
    EXPECT_EQ("HY012", State());
    void* connection = m_test.AllocConnection(m_handle);
    EXPECT_EQ(SQL_SUCCESS, m_env->SQLEndTran(SQL_ROLLBACK));
    EXPECT_EQ(0, m_env->GetDiagManager().GetNumberOfRecords());
    EXPECT_EQ(SQL_ERROR, m_env->SQLEndTran(2));
    EXPECT_EQ("HY012", State());
    m_test.FreeConnection(connection);
}
