// The ODBC driver holds one use of the security layer while it has
// environments; integrated security is off, so the GSS-API library is never
// loaded.
#include "odbc/driver/Driver.h"
#include "support/security/GSSAPIWrapper.h"
#include "support/security/KelvraSecurity.h"
#include "support/threads/SingletonWrapperT.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace Kelvra;
using Support::KelvraSecurity;
using Support::SingletonWrapperT;

TEST(DriverSecurityTest, TheFirstEnvironmentAddsTheOneUse)
{
    // A build that links libcurl has the library in the process already.
    void* present = dlopen(Support::GSSAPIWrapper::DEFAULT_LIBRARY_NAME, RTLD_NOW | RTLD_NOLOAD);
    if (present != nullptr)
    {
        dlclose(present);
    }

    Testing::ODBCTestDriver test;
    void* first = test.AllocEnvironment();
    KelvraSecurity* security = SingletonWrapperT<KelvraSecurity>::s_instance;
    ASSERT_NE(nullptr, security);
    EXPECT_EQ(1, security->GetUseCount());
    void* second = test.AllocEnvironment();
    void* connection = test.AllocConnection(second);
    EXPECT_EQ(1, security->GetUseCount());
    EXPECT_FALSE(security->GetWrapper().IsLoaded());

    test.FreeConnection(connection);
    test.FreeEnvironment(first);
    test.FreeEnvironment(second);
    EXPECT_EQ(nullptr, ODBC::Driver::GetExistingDriver());
    EXPECT_EQ(nullptr, SingletonWrapperT<KelvraSecurity>::s_instance);
    void* after = dlopen(Support::GSSAPIWrapper::DEFAULT_LIBRARY_NAME, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(present == nullptr, after == nullptr) << "never loaded";
    if (after != nullptr)
    {
        dlclose(after);
    }
}
