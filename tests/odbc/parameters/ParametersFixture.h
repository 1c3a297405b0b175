/*
 * Builds an environment, a connection and a statement for each test through the driver's own entry
 * points, so that descriptors are filled as they would be for an application. Bind and the
 * attribute setters write through m_statement, and Apd, Ipd and ParamsetSize read the result back
 * from it; all of them need a SetUp that succeeded. Capture turns a raised error into plain values
 * to compare, and the other free functions bring sources, SQL values and wide text into a form
 * that tests can check.
 */
#ifndef KELVRA_TESTS_ODBC_PARAMETERS_PARAMETERSFIXTURE_H
#define KELVRA_TESTS_ODBC_PARAMETERS_PARAMETERSFIXTURE_H

// A connected statement of the test DSI driver whose parameters a test binds
// as an application does, and small readers of what the parameter layer made
// of them.

#include "dsi/parameters/IParameterSet.h"
#include "dsi/parameters/IParameterSource.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ExecuteParamSource.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/driver/Driver.h"
#include "odbc/statement/Statement.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/SQLState.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlData.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ParametersTest {

using namespace Kelvra;

// Statement attributes travel in one pointer argument, even those that are integers.
inline void* Arg(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}

/// What a call raised: its SQLSTATE, key, row and column; state "" when nothing.
struct Raised
{
    std::string state;
    std::string key;
    // Row and column stay at -1 when nothing is raised, so they cannot be mistaken for a real
    // position.
    int64_t row = -1;
    int32_t column = -1;
};

// Only ErrorException is caught; any other exception leaves this function and fails the test.
inline Raised Capture(const std::function<void()>& action)
{
    Raised raised;
    try
    {
        action();
    }
    catch (Support::ErrorException& error)
    {
        // A custom state takes precedence over the one derived from the state key. The assignment
        // copies the text before the temporary SQLState is destroyed.
        raised.state = error.HasCustomState() ? error.GetCustomState().c_str()
                                              : Support::SQLState(error.GetStateKey()).c_str();
        raised.key = error.GetMessageKeyOrText().GetAsAnsiString(Support::ENC_UTF_8);
        raised.row = error.GetRowNumber();
        raised.column = error.GetColumnNumber();
    }
    return raised;
}

/// The bytes of an SQL value.
inline std::string Bytes(Support::SqlData& value)
{
    // Takes the length from the value and does not stop at a zero byte, which wide text and binary
    // data may contain.
    return std::string(reinterpret_cast<const char*>(value.GetBuffer()), value.GetLength());
}

/// The source of parameter `number` in a parameter set.
inline DSI::IParameterSource& FindSource(DSI::IParameterSet& set, uint16_t number)
{
    std::vector<DSI::IParameterSource*> sources;
    set.GetParamSources(sources);
    for (DSI::IParameterSource* source : sources)
    {
        if (source->GetParameterNumber() == number)
        {
            return *source;
        }
    }
    // There is no reference to return for a missing parameter, so the test is ended by an
    // exception that Capture does not catch.
    throw std::runtime_error("no source for parameter " + std::to_string(number));
}

/// Text as SQLWCHAR bytes of the encoding's width (no terminator).
inline std::string WideBytes(const std::u32string& text, Support::EncodingType encoding)
{
    const std::vector<unsigned char> bytes = SqlwcharTest::Encode(text, encoding);
    return std::string(bytes.begin(), bytes.end());
}

class ParametersFixture : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so tests can use m_statement without
    // checking it.
    void SetUp() override
    {
        m_environment = m_test.AllocEnvironment(SQL_OV_ODBC3_80);
        m_connectionHandle = m_test.AllocConnection(m_environment);
        m_connection = Testing::ODBCTestDriver::Conn(m_connectionHandle);
        ASSERT_NE(nullptr, m_connection);
        // The zero character is added because the string is passed with SQL_NTS, and it has to be
        // as wide as the driver manager's encoding.
        std::vector<unsigned char> in =
            SqlwcharTest::Encode(U"DRIVER={Test}" + std::u32string(1, U'\0'), Support::kelvra_wstring::s_driverManagerEncoding);
        unsigned char out[512];
        SQLSMALLINT length = 0;
        ASSERT_EQ(SQL_SUCCESS, m_connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, out, 256, &length,
                                                               SQL_DRIVER_NOPROMPT));
        void* handle = nullptr;
        m_connection->AllocateStatement(&handle);
        // Allocation yields only an opaque handle; the driver's map gives the object behind it,
        // which the helpers call directly.
        m_statement = ODBC::Driver::GetExistingDriver()->MapStatementHandle(handle);
        ASSERT_NE(nullptr, m_statement);
    }
    void TearDown() override
    {
        // Also runs after a failed SetUp, when there may be no connection to close.
        if (m_connection == nullptr)
        {
            return;
        }
        // Statements go first, then the session, then the handle, since each depends on the next.
        // m_statement is dangling from here on.
        m_connection->DeleteAllStatements();
        m_connection->SQLDisconnect();
        m_test.FreeConnection(m_connectionHandle);
    }

    // The buffer and the indicator are kept by address and read later, so they must outlive the
    // conversion or execution, not just this call. A failed ASSERT returns from this helper only;
    // the calling test carries on.
    void Bind(SQLUSMALLINT number, SQLSMALLINT ioType, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize,
              void* buffer, SQLLEN bufferLength, SQLLEN* indicator, SQLSMALLINT digits = 0)
    {
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLBindParameter(number, ioType, cType, sqlType, columnSize, digits, buffer,
                                                             bufferLength, indicator))
            << Testing::ODBCTestDriver::FirstState(m_statement->GetDiagManager());
    }
    void SetAttr(SQLINTEGER attribute, intptr_t value)
    {
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(attribute, Arg(value), 0))
            << Testing::ODBCTestDriver::FirstState(m_statement->GetDiagManager());
    }
    void SetAttrPointer(SQLINTEGER attribute, void* value)
    {
        // SQL_IS_POINTER marks the value as an address to be kept, unlike the integers set above.
        // The array behind it has to live as long as the statement may use it.
        ASSERT_EQ(SQL_SUCCESS, m_statement->SQLSetStmtAttrW(attribute, value, SQL_IS_POINTER))
            << Testing::ODBCTestDriver::FirstState(m_statement->GetDiagManager());
    }

    // Asked for on each call and not stored, because a statement's current application descriptor
    // can be exchanged.
    ODBC::AppDescriptor& Apd() { return m_statement->GetCurrentAPD(); }
    ODBC::ImplParamDescriptor& Ipd() { return m_statement->GetIPD(); }
    ODBC::DiagManager& Diagnostics() { return m_statement->GetDiagManager(); }
    uint64_t ParamsetSize()
    {
        SQLULEN size = 0;
        // The set size is a header field of the application descriptor, which is where
        // SQL_ATTR_PARAMSET_SIZE ends up.
        Apd().GetHeaderField(SQL_DESC_ARRAY_SIZE, &size, nullptr);
        return size;
    }

    Testing::ODBCTestDriver m_test;
    void* m_environment = nullptr;
    void* m_connectionHandle = nullptr;
    ODBC::Connection* m_connection = nullptr;
    ODBC::Statement* m_statement = nullptr;
};

} // namespace ParametersTest

#endif
