/*
 * Finds the path of the loaded image that contains this code and keeps it, split into directory
 * and file name, in three static strings. A getter that finds its string null starts the search:
 * dladdr supplies a path, a relative one is made absolute, and the split stores all three parts. A
 * failed search stores nothing.
 */
#include "support/files/DirectoryUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace Kelvra {
namespace Support {

kelvra_wstring DirectoryUtil::s_driverBinaryPath;
kelvra_wstring DirectoryUtil::s_driverDirectoryPath;
kelvra_wstring DirectoryUtil::s_driverLibFileName;
ForkHeldCriticalSection DirectoryUtil::DRIVER_PATH_CRITICAL_SECTION(FORK_RANK_OUTER_CACHES);

namespace
{

// The argument must be a reference to one of the static strings: the search fills that string, and
// the return below then sees the new value.
const kelvra_wstring& FindOnce(const kelvra_wstring& value)
{
    CriticalSectionLock lock(DirectoryUtil::DRIVER_PATH_CRITICAL_SECTION);
    if (value.IsNull())
    {
        DirectoryUtil::ReadDriverLibDirPathAndLibFileName();
    }
    return value;
}

} // namespace

const kelvra_wstring& DirectoryUtil::GetBinaryPath()
{
    return FindOnce(s_driverBinaryPath);
}

const kelvra_wstring& DirectoryUtil::GetDirectoryPath()
{
    return FindOnce(s_driverDirectoryPath);
}

const kelvra_wstring& DirectoryUtil::GetDriverLibFileName()
{
    return FindOnce(s_driverLibFileName);
}

void DirectoryUtil::ReadDriverLibDirPathAndLibFileName()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&DirectoryUtil::ReadDriverLibDirPathAndLibFileName), &info) == 0 ||
        info.dli_fname == nullptr)
    {
        return;
    }
    std::string path(info.dli_fname);
    if (!path.empty() && path[0] != '/')
    {
        // dladdr reports the main program by its argv[0] and a library by the
        // name it was opened with; either may be relative. A relative driver
        // directory would make the configuration search depend on the current
        // directory, so only an absolute path is taken.
        char resolved[PATH_MAX];
        if (path == program_invocation_name)
        {
            // The program's argv[0] may be a bare name found through PATH, which realpath could
            // not resolve. readlink adds no terminator, hence the explicit length.
            const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
            path = length > 0 ? std::string(resolved, static_cast<size_t>(length)) : std::string();
        }
        else
        {
            path = realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
        }
        if (path.empty() || path[0] != '/')
        {
            return;
        }
    }
    ExtractDriverLibDirPathAndLibFileName(kelvra_wstring(path));
}

void DirectoryUtil::ExtractDriverLibDirPathAndLibFileName(const kelvra_wstring& path)
{
    // FindOnce already holds this lock on its way here, so the same thread must be able to take it
    // twice.
    CriticalSectionLock lock(DRIVER_PATH_CRITICAL_SECTION);
    const int slash = path.FindLast(kelvra_wstring("/"));
    if (slash < 0)
    {
        return;
    }
    s_driverBinaryPath = path;
    // In "/usr/lib/x/libzorbelodbc.so" the last slash is at index 10: the first 11 characters form
    // the directory and the name starts at 11.
    s_driverDirectoryPath = path.Substr(0, slash + 1);
    s_driverLibFileName = path.Substr(slash + 1);
}

bool DirectoryUtil::IsPathRelative(const std::string& path)
{
    return !path.empty() && path[0] != '/';
}

bool DirectoryUtil::IsPathRelative(const kelvra_wstring& path)
{
    return !path.IsEmpty() && path.CodeUnitAt(0) != u'/';
}

} // namespace Support
} // namespace Kelvra
