/*
 * Cuts wide-string paths at their last slash or dot and passes UTF-8 bytes to remove, rename and
 * mkdir. No state is kept between calls. Removal and renaming hand back the C library's result,
 * while a failed directory creation raises.
 */
#include "support/files/FileSystemUtils.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"
#include "support/numbers/NumberConverter.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>

namespace Kelvra {
namespace Support {

kelvra_wstring FileSystemUtils::GetFileSeparator()
{
    return kelvra_wstring("/");
}

bool FileSystemUtils::IsFileSeparator(wchar_t ch)
{
    return ch == L'/';
}

int FileSystemUtils::RemoveFile(const kelvra_wstring& path)
{
    return std::remove(path.GetAsAnsiString(ENC_UTF_8).c_str());
}

int FileSystemUtils::RenameFile(const kelvra_wstring& from, const kelvra_wstring& to)
{
    return std::rename(from.GetAsAnsiString(ENC_UTF_8).c_str(), to.GetAsAnsiString(ENC_UTF_8).c_str());
}

void FileSystemUtils::SplitPath(const kelvra_wstring& path, kelvra_wstring& directory, kelvra_wstring& fileName)
{
    const int slash = path.FindLast(GetFileSeparator());
    if (slash < 0)
    {
        // Copy first: path may be one of the outputs.
        kelvra_wstring whole = path.IsNull() ? kelvra_wstring("") : path;
        directory = kelvra_wstring("");
        fileName = whole;
        return;
    }
    // With "/var/log/a.txt" the last slash is at 8, so the head is the first 9 characters,
    // "/var/log/", and the tail is "a.txt".
    kelvra_wstring head = path.Substr(0, slash + 1);
    kelvra_wstring tail = path.Substr(slash + 1);
    directory = head;
    fileName = tail;
}

void FileSystemUtils::SplitFilenameExt(const kelvra_wstring& fileName, kelvra_wstring& base, kelvra_wstring& extension)
{
    const int dot = fileName.FindLast(kelvra_wstring("."));
    // Also catches a name without a dot, where the index is negative. "ab.log" has its dot at 2
    // and splits into "ab" and ".log"; "x.tar.gz" splits at 5 into "x.tar" and ".gz".
    if (dot < 2)
    {
        kelvra_wstring whole = fileName.IsNull() ? kelvra_wstring("") : fileName;
        base = whole;
        extension = kelvra_wstring("");
        return;
    }
    kelvra_wstring head = fileName.Substr(0, dot);
    kelvra_wstring tail = fileName.Substr(dot);
    base = head;
    extension = tail;
}

void FileSystemUtils::CreateFileDirectory(const kelvra_wstring& path)
{
    kelvra_wstring directory;
    kelvra_wstring fileName;
    SplitPath(path, directory, fileName);
    // A bare file name lies in the current directory, so there is nothing to create.
    if (directory.IsEmpty())
    {
        return;
    }
    const std::string bytes = directory.GetAsAnsiString(ENC_UTF_8);
    // For "/c.log" the directory is "/", which gives EEXIST and passes. A missing parent gives
    // ENOENT and raises.
    if (mkdir(bytes.c_str(), 0755) != 0 && errno != EEXIST)
    {
        // Saved first, because building the message strings may change errno.
        const int error = errno;
        KLTHROW(ProductException(kelvra_wstring("CannotOpenFile"),
                                 {path, NumberConverter::ConvertIntNativeToWString(error)}));
    }
}

} // namespace Support
} // namespace Kelvra
