/*
 * Supplies the common base for the descriptor tests: it opens a connection through the test
 * driver, builds descriptors on it and turns field calls into values that are easy to compare.
 * SetUp must have stored the connection before any Make method runs, because each takes the
 * message source and log from it. Tests then write through Set or SetPointer, which give "" or a
 * SQLSTATE, and read through Get, which checks the return code itself. Descriptors refer to the
 * connection, so they have to be destroyed before TearDown frees it.
 */
#ifndef KELVRA_TESTS_ODBC_DESCRIPTORS_DESCRIPTORFIXTURE_H
#define KELVRA_TESTS_ODBC_DESCRIPTORS_DESCRIPTORFIXTURE_H

// Descriptors over a real connection of the test DSI driver, and small
// helpers to write and read their fields as an application does.

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/descriptors/ExplicitAppDescriptor.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "support/exceptions/ErrorException.h"
#include "support/threads/CriticalSection.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace DescriptorTest {

using namespace Kelvra;
using Kelvra::ODBC::Descriptor;
using Kelvra::Testing::ODBCTestDriver;

// ODBC passes integer attributes in the pointer argument itself, so the number is cast and never
// dereferenced.
inline void* Arg(intptr_t value)
{
    return reinterpret_cast<void*>(value);
}

class DescriptorFixture : public ::testing::Test
{
protected:
    // A derived fixture can pass another version to run its tests as an application of that
    // version; the value reaches the environment in SetUp.
    explicit DescriptorFixture(uint32_t odbcVersion = SQL_OV_ODBC3_80) : m_odbcVersion(odbcVersion) {}

    void SetUp() override
    {
        m_environment = m_test.AllocEnvironment(m_odbcVersion);
        m_connectionHandle = m_test.AllocConnection(m_environment);
        m_connection = ODBCTestDriver::Conn(m_connectionHandle);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use
        // m_connection without a check.
        ASSERT_NE(nullptr, m_connection);
    }
    /// Subclasses free their descriptors first.
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, so the connection may still be null.
        if (m_connection != nullptr)
        {
            m_test.FreeConnection(m_connectionHandle);
        }
    }

    Support::SharedPtr<Support::IMessageSource> Source()
    {
        return m_connection->GetDSIConnection()->GetMessageSource();
    }
    // Makes up distinct, non-null handle values: 0x1001, then 0x1002 and so on. They point to no
    // object and must not be dereferenced.
    void* NextHandle() { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x1000 + ++m_handles)); }

    std::unique_ptr<ODBC::ImplicitAppDescriptor> MakeArd()
    {
        // The flag is the only difference from MakeApd: true makes the row descriptor, false the
        // parameter descriptor.
        return std::unique_ptr<ODBC::ImplicitAppDescriptor>(
            new ODBC::ImplicitAppDescriptor(NextHandle(), Source(), m_connection->GetLog(), true, *m_connection));
    }
    std::unique_ptr<ODBC::ImplicitAppDescriptor> MakeApd()
    {
        return std::unique_ptr<ODBC::ImplicitAppDescriptor>(
            new ODBC::ImplicitAppDescriptor(NextHandle(), Source(), m_connection->GetLog(), false, *m_connection));
    }
    std::unique_ptr<ODBC::ExplicitAppDescriptor> MakeExplicit()
    {
        return std::unique_ptr<ODBC::ExplicitAppDescriptor>(
            new ODBC::ExplicitAppDescriptor(NextHandle(), Source(), m_connection->GetLog(), *m_connection));
    }
    std::unique_ptr<ODBC::ImplParamDescriptor> MakeIpd()
    {
        return std::unique_ptr<ODBC::ImplParamDescriptor>(
            new ODBC::ImplParamDescriptor(NextHandle(), Source(), m_connection->GetLog(), *m_connection));
    }
    std::unique_ptr<ODBC::ImplRowDescriptor> MakeIrd()
    {
        // Row descriptors also take a statement lock. No statement exists here, so the fixture's
        // own lock stands in, shared by all row descriptors of a test.
        return std::unique_ptr<ODBC::ImplRowDescriptor>(new ODBC::ImplRowDescriptor(
            NextHandle(), Source(), m_connection->GetLog(), *m_connection, m_statementLock));
    }

    /// The SQLSTATE of the descriptor's first record, "" when there is none.
    static std::string State(Descriptor& descriptor)
    {
        return ODBCTestDriver::FirstState(descriptor.GetDiagManager());
    }
    /// The first record's message, "" when there is none.
    static std::string Message(Descriptor& descriptor)
    {
        const std::vector<Testing::DiagRecordText> records = ODBCTestDriver::Records(descriptor.GetDiagManager());
        return records.empty() ? std::string() : records.front().message;
    }

    /// SQLSetDescField with an integer or pointer argument; the SQLSTATE ("" for success).
    static std::string Set(Descriptor& descriptor, SQLSMALLINT record, SQLSMALLINT field, intptr_t value)
    {
        const SQLRETURN result = descriptor.SQLSetDescFieldW(record, field, Arg(value), 0);
        // A success with a warning also gives "", so a test that cares about the warning has to
        // call State afterwards.
        return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO ? std::string() : State(descriptor);
    }
    static std::string SetPointer(Descriptor& descriptor, SQLSMALLINT record, SQLSMALLINT field, void* value)
    {
        // SQL_IS_POINTER tells the driver that the value is an address to store, not a string or
        // an integer.
        const SQLRETURN result = descriptor.SQLSetDescFieldW(record, field, value, SQL_IS_POINTER);
        return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO ? std::string() : State(descriptor);
    }
    /// SQLGetDescField of an integer or pointer field, widened to 64 bits by its reported width.
    static int64_t Get(Descriptor& descriptor, SQLSMALLINT record, SQLSMALLINT field,
                       SQLRETURN expected = SQL_SUCCESS)
    {
        union
        {
            int16_t i16;
            int32_t i32;
            int64_t i64;
        } value;
        // Clears all eight bytes, so a call that writes nothing yields 0 instead of leftover
        // memory.
        value.i64 = 0;
        // Stays -1 if the call reports no length, in which case the full 64 bits are returned.
        SQLINTEGER length = -1;
        const SQLRETURN result = descriptor.SQLGetDescFieldW(record, field, &value, sizeof value, &length);
        EXPECT_EQ(expected, result) << "field " << field << ": " << State(descriptor);
        if (length == 2)
        {
            // Reading through the signed member keeps negative values: SQL_C_SLONG is -16, stored
            // as 0xFFF0, and comes back as -16, not 65520.
            return value.i16;
        }
        if (length == 4)
        {
            return value.i32;
        }
        return value.i64;
    }

    uint32_t m_odbcVersion;
    ODBCTestDriver m_test;
    void* m_environment = nullptr;
    void* m_connectionHandle = nullptr;
    // Looked up from the handle and not owned; it must not be used after FreeConnection.
    ODBC::Connection* m_connection = nullptr;
    Support::CriticalSection m_statementLock;
    int m_handles = 0;
};

} // namespace DescriptorTest

#endif
