#ifndef KELVRA_TESTLIB_SQLENGINE_SQLENGINETESTSUPPORT_H
#define KELVRA_TESTLIB_SQLENGINE_SQLENGINETESTSUPPORT_H

#include "dsi/core/IEnvironment.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Kelvra {
namespace Testing {

/// A DSI connection with the framework's default limits, for the SQL engine's
/// parses and limit checks; properties can be changed per test.
class SqlEngineConnection
{
public:
    SqlEngineConnection();
    ~SqlEngineConnection();

    TestConnection& Get() { return *m_connection; }
    void SetUInt16(DSI::DSIConnPropertyKey key, uint16_t value);
    void SetUInt32(DSI::DSIConnPropertyKey key, uint32_t value);
    void SetText(DSI::DSIConnPropertyKey key, const char* value);

private:
    TestDriver m_driver;
    std::unique_ptr<DSI::IEnvironment> m_environment;
    std::unique_ptr<TestConnection> m_connection;
};

/// Runs the body on a new thread with a stack of the given size and waits for it;
/// an exception of the body is raised again on the caller's thread. Proves that
/// code walks deep trees without recursing per level.
void RunOnStack(size_t stackBytes, const std::function<void()>& body);

/// UTF-8 text of a wide string (empty for the null string).
std::string Utf8(const Support::kelvra_wstring& text);

/// What an ErrorException carries, in one line for test messages and comparisons:
/// "<SQLSTATE> <component> <key>[(param|param...)]".
std::string Describe(const Support::ErrorException& error);

} // namespace Testing
} // namespace Kelvra

#endif
