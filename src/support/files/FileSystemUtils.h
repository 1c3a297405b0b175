#ifndef KELVRA_SUPPORT_FILES_FILESYSTEMUTILS_H
#define KELVRA_SUPPORT_FILES_FILESYSTEMUTILS_H

#include "support/text/kelvra_wstring.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

/// Path operations. Paths given as wide strings reach the system as UTF-8
/// (RemoveFile, RenameFile) or in the application encoding (CreateFileDirectory),
/// the same forms the file classes open them with.
class FileSystemUtils
{
public:
    static kelvra_wstring GetFileSeparator();
    static bool IsFileSeparator(wchar_t ch);

    /// remove() and rename(); their results.
    static int RemoveFile(const kelvra_wstring& path);
    static int RenameFile(const kelvra_wstring& from, const kelvra_wstring& to);

    /// Splits at the last '/': the directory keeps the '/'. Without a '/', the
    /// directory is empty and the file name is the whole path.
    static void SplitPath(const kelvra_wstring& path, kelvra_wstring& directory, kelvra_wstring& fileName);

    /// Splits at the last '.' when at least two characters stand before it; the
    /// extension keeps the dot. Otherwise the base is the whole name and the
    /// extension is empty (so ".profile" and "a.log" have no extension).
    static void SplitFilenameExt(const kelvra_wstring& fileName, kelvra_wstring& base, kelvra_wstring& extension);

    /// Creates the directory part of the path (mode 0755), that one level only.
    /// An existing directory is fine; any other failure raises "CannotOpenFile"
    /// with the path and errno.
    static void CreateFileDirectory(const kelvra_wstring& path);
};

} // namespace Support
} // namespace Kelvra

#endif
