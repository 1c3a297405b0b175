#include <dlfcn.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/platform/DMCharacteristics.h"
#include "support/platform/DMCharacteristicsConstants.h"

using namespace Kelvra::Support;

namespace {

// Runs one helper program of this test and returns the first line it prints.
std::string RunProbe(const std::string& probe, const std::string& arguments)
{
    std::string command = std::string(KELVRA_DMPROBE_DIR) + "/" + probe + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (nullptr == pipe)
    {
        return "popen failed";
    }
    std::string out;
    char buffer[512];
    while (nullptr != fgets(buffer, sizeof(buffer), pipe))
    {
        out += buffer;
    }
    int status = pclose(pipe);
    if (!out.empty() && ('\n' == out.back()))
    {
        out.pop_back();
    }
    return (0 == status) ? out : out + " (exit status " + std::to_string(status) + ")";
}

struct ProbeCase
{
    const char* m_label;
    const char* m_probe;
    const char* m_arguments;
    const char* m_expected;  // a regular expression over the probe's line
};

const std::string FAKE_DM = std::string(KELVRA_DMPROBE_DIR) + "/libkelvrafake_odbc.so";

const ProbeCase PROBE_CASES[] = {
    // Nothing of any manager in the process: treated like iODBC, named Unknown.
    {"none", "kelvra_dmprobe_plain", "", "Unknown\\|Unknown\\|3\\|libiodbcinst\\.so\\.2"},
    // The real driver managers of this machine, loaded the way an application
    // linked with them has them: in the global scope.
    {"unixODBC", "kelvra_dmprobe_plain", "libodbc.so.2",
     "unixODBC\\|2\\.2\\.14 or 2\\.3\\.x branch\\|1\\|libodbcinst\\.so\\.2"},
    {"iODBC", "kelvra_dmprobe_plain", "libiodbc.so.2", "iODBC\\|[0-9]+\\.[0-9]+\\.[0-9]+\\|3\\|libiodbcinst\\.so\\.2"},
    // Both present: iODBC's marker is tested first.
    {"both", "kelvra_dmprobe_plain", "libodbc.so.2 libiodbc.so.2",
     "iODBC\\|[0-9]+\\.[0-9]+\\.[0-9]+\\|3\\|libiodbcinst\\.so\\.2"},
    // Managers not installed here, through the marker symbols that the program exports.
    {"KelvraDM", "kelvra_dmprobe_kelvradm", "", "KelvraDM\\|Unknown\\|0\\|libodbcinst\\.so\\.2"},
    {"DataDirect", "kelvra_dmprobe_dddm", "",
     "DataDirect Driver Manager\\|07\\.16\\.0389 \\(B0562, U0408\\)\\|0\\|libodbcinst\\.so\\.2"},
    {"old unixODBC", "kelvra_dmprobe_uodbcold", "", "unixODBC\\|2\\.2\\.12 or earlier\\|1\\|libodbcinst\\.so\\.2"},
    {"iODBC symbol table", "kelvra_dmprobe_symtab", "", "iODBC\\|Unknown\\|3\\|libiodbcinst\\.so\\.2"},
    // Loaded with RTLD_LOCAL and found only through the call stack.
    {"stack walk", "kelvra_dmprobe_plain", "--stack FAKE_DM",
     "unixODBC\\|2\\.2\\.14 or 2\\.3\\.x branch\\|1\\|libodbcinst\\.so\\.2"},
    // The same library loaded locally but not on the stack is not seen.
    {"local, off the stack", "kelvra_dmprobe_plain", "--local FAKE_DM",
     "Unknown\\|Unknown\\|3\\|libiodbcinst\\.so\\.2"},
};

}  // namespace

TEST(DMCharacteristicsTest, DetectsTheManagerOfTheProcess)
{
    for (const ProbeCase& c : PROBE_CASES)
    {
        std::string arguments = c.m_arguments;
        size_t at = arguments.find("FAKE_DM");
        if (std::string::npos != at)
        {
            arguments.replace(at, 7, FAKE_DM);
        }
        std::string line = RunProbe(c.m_probe, arguments);
        EXPECT_TRUE(std::regex_match(line, std::regex(c.m_expected))) << c.m_label << ": " << line;
    }
}

TEST(DMCharacteristicsTest, CheckLibraryTestsOneLibrary)
{
    AutoPtr<DMCharacteristics::DMInfo> info(DMCharacteristics::CheckLibrary(FAKE_DM.c_str(), RTLD_LAZY | RTLD_LOCAL));
    ASSERT_FALSE(info.IsNull());
    EXPECT_EQ(UNIXODBC_NAME, info->m_name);
    EXPECT_EQ(UNIXODBC_VERSION_NEW, info->m_version);

    EXPECT_TRUE(DMCharacteristics::CheckLibrary("/nonexistent/libodbc.so.2", RTLD_LAZY).IsNull());
    // A library without markers, and this program's own scope.
    EXPECT_TRUE(DMCharacteristics::CheckLibrary("libm.so.6", RTLD_LAZY | RTLD_LOCAL).IsNull());
    EXPECT_TRUE(DMCharacteristics::CheckHandle(dlopen(nullptr, RTLD_LAZY)).IsNull());
}

TEST(DMCharacteristicsTest, StackWalkTestsConsecutiveFramesOfOneLibraryOnce)
{
    // The first frame in the library tests it; the next frame in the same
    // library is not tested again (it would find the markers once more).
    void* call = nullptr;
    {
        void* lib = dlopen(FAKE_DM.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, lib);
        call = dlsym(lib, "kelvra_fake_dm_call");
        ASSERT_NE(nullptr, call);
        DMCharacteristics::StackWalkState state;
        EXPECT_TRUE(DMCharacteristics::CheckAddress(call, 0, &state));
        EXPECT_EQ(FAKE_DM, state.m_lastPath);
        state.m_info = AutoPtr<DMCharacteristics::DMInfo>();
        EXPECT_FALSE(DMCharacteristics::CheckAddress(call, 0, &state));
        // An address in no image, and one in an image that is no manager.
        EXPECT_FALSE(DMCharacteristics::CheckAddress(nullptr, 0, &state));
        EXPECT_FALSE(DMCharacteristics::CheckAddress(reinterpret_cast<void*>(&RunProbe), 0, &state));
        EXPECT_EQ(FAKE_DM, state.m_lastPath);
        dlclose(lib);
    }
}
