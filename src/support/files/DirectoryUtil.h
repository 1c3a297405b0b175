#ifndef KELVRA_SUPPORT_FILES_DIRECTORYUTIL_H
#define KELVRA_SUPPORT_FILES_DIRECTORYUTIL_H

#include "support/text/kelvra_wstring.h"
#include "support/threads/ForkHeldCriticalSection.h"

#include <string>

namespace Kelvra {
namespace Support {

/// Where the driver library itself lies: the image that holds this code, found
/// once through dladdr. Relative paths and the configuration file are resolved
/// against it.
class DirectoryUtil
{
public:
    /// The full path of the image ("/usr/lib/x/libzorbelodbc.so"); null until found.
    static const kelvra_wstring& GetBinaryPath();
    /// Its directory with the trailing '/' ("/usr/lib/x/").
    static const kelvra_wstring& GetDirectoryPath();
    /// Its file name ("libzorbelodbc.so").
    static const kelvra_wstring& GetDriverLibFileName();

    /// Asks dladdr for the image of this function and hands its path on.
    static void ReadDriverLibDirPathAndLibFileName();
    /// Splits the path at its last '/'; without one nothing is set, and the
    /// getters try again on their next call.
    static void ExtractDriverLibDirPathAndLibFileName(const kelvra_wstring& path);

    /// Not empty and not beginning with '/'.
    static bool IsPathRelative(const std::string& path);
    static bool IsPathRelative(const kelvra_wstring& path);

    static kelvra_wstring s_driverBinaryPath;
    static kelvra_wstring s_driverDirectoryPath;
    static kelvra_wstring s_driverLibFileName;
    static ForkHeldCriticalSection DRIVER_PATH_CRITICAL_SECTION;
};

} // namespace Support
} // namespace Kelvra

#endif
