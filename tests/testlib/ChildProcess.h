#ifndef KELVRA_TESTLIB_CHILDPROCESS_H
#define KELVRA_TESTLIB_CHILDPROCESS_H

#include <string>
#include <utility>
#include <vector>

namespace KelvraTest {

/// What a child run of the test binary left behind.
struct ChildResult
{
    int exitCode = -1;      ///< exit status, or -1 when it did not exit normally
    int pid = 0;            ///< the child's process id
    std::string out;        ///< everything it wrote to standard output
    std::string err;        ///< everything it wrote to standard error
};

/// Runs this test binary again in a fresh process with "--gtest_filter=<filter>"
/// and "--gtest_also_run_disabled_tests", for state that a process reads only once
/// (environment variables read at first use). Each (name, value) pair is set in the
/// child's environment; a pair with a null-like value "\x01unset" removes the name.
/// A wrapper (a program found on PATH, and its arguments) runs the binary in
/// its turn, e.g. {"unshare", "-r", "-n"} for a network of the child's own;
/// without it on PATH, nothing runs and `err` says so.
ChildResult RunTestInChild(const std::string& filter,
                           const std::vector<std::pair<std::string, std::string> >& environment,
                           const std::vector<std::string>& wrapper = {});

/// The value that removes a variable from the child's environment.
extern const char* const kUnsetVariable;

} // namespace KelvraTest

#endif
