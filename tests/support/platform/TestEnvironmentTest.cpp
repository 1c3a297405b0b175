#include "testlib/SkipUnlessStrict.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string("<unset>") : std::string(value);
}

// CTest gives every test the same clean environment, whatever the caller's
// (tests/CMakeLists.txt). A lost or mangled setting there (a list split at its
// ';', say) would let the caller's locale, trace switch or home folder reach the
// platform code under test.
TEST(TestEnvironment, IsCleanAndPrivateUnderCTest)
{
    if (Variable("KELVRA_UNDER_CTEST") != "1")
    {
        KELVRA_SKIP_UNLESS_STRICT("not started by CTest: the caller's environment applies");
    }
    EXPECT_EQ("C.UTF-8", Variable("LANG"));
    EXPECT_EQ("C.UTF-8", Variable("LC_ALL"));
    for (const char* name : { "TR4CE", "KELVRAINI", "KELVRA_APP_ANSI_ENCODING", "ODBCINI", "ODBCSYSINI",
                              "ODBCINSTINI", "SYSODBCINI", "SYSODBCINSTINI" })
    {
        EXPECT_EQ("<unset>", Variable(name)) << name;
    }
    const std::string home = Variable("HOME");
    EXPECT_NE(std::string::npos, home.find("/tests/home")) << home;
}

} // namespace
