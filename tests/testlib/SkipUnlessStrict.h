#ifndef KELVRA_TESTLIB_SKIPUNLESSSTRICT_H
#define KELVRA_TESTLIB_SKIPUNLESSSTRICT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace KelvraTest {

/// True when the test command asks that no check be skipped (KELVRA_TESTS_STRICT=1,
/// as scripts/test.sh and so CI set it).
inline bool TestsAreStrict()
{
    const char* value = std::getenv("KELVRA_TESTS_STRICT");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

} // namespace KelvraTest

/// Ends the test when the machine lacks what it needs: a skip on a developer's
/// machine, a failure where every check must run. Test bodies only (it returns).
#define KELVRA_SKIP_UNLESS_STRICT(reason)                                                                  \
    do                                                                                                     \
    {                                                                                                      \
        if (::KelvraTest::TestsAreStrict())                                                                \
        {                                                                                                  \
            FAIL() << (reason) << " (KELVRA_TESTS_STRICT=1: a check that cannot run fails)";               \
        }                                                                                                  \
        GTEST_SKIP() << (reason);                                                                          \
    } while (0)

#endif
