/*
 * Turns a FileOpenMode into an open C stream. Reading goes through fopen; the writing modes get a
 * descriptor from kelvra_open_to_write, which fdopen then wraps. Reopening builds on the same path
 * and records in owned whether the caller's stream must be closed.
 */
#include "support/files/FileUtils.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"
#include "tools/kelvra_wopen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Kelvra {
namespace Support {

namespace
{

// The open(2) access of each writing mode, in the order of the mode strings.
int WriteAccess(FileOpenMode mode)
{
    // Creation and truncation have to be requested here: fdopen does neither, even for "wb" or
    // "w+b".
    switch (mode)
    {
    case OPENMODE_WRITEONLY:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case OPENMODE_APPEND:
        return O_WRONLY | O_CREAT | O_APPEND;
    case OPENMODE_READWRITE_EXISTING:
        return O_RDWR;
    case OPENMODE_READWRITE_NEW:
        return O_RDWR | O_CREAT | O_TRUNC;
    case OPENMODE_READ_APPEND:
        return O_RDWR | O_CREAT | O_APPEND;
    default:
        return O_RDONLY;
    }
}

} // namespace

void FileUtils::GetModeString(FileOpenMode mode, char* out)
{
    static const char* const kModes[] = {"rb", "wb", "ab", "r+b", "w+b", "a+b"};
    // Modes count from 1, so OPENMODE_APPEND (3) gives index 2, "ab"; 0 and 7 fall outside the
    // table and raise.
    const int index = static_cast<int>(mode) - 1;
    if (index < 0 || index >= static_cast<int>(sizeof kModes / sizeof kModes[0]))
    {
        KLTHROW(ProductException(kelvra_wstring("UnrecognizedOpenMode")));
    }
    std::strcpy(out, kModes[index]);
}

FILE* FileUtils::OpenStream(const std::string& path, FileOpenMode mode)
{
    char modeString[4];
    // Raises for an unknown mode before anything is opened, so WriteAccess sees only listed modes.
    GetModeString(mode, modeString);
    if (mode == OPENMODE_READONLY)
    {
        return std::fopen(path.c_str(), modeString);
    }
    const int descriptor = kelvra_open_to_write(path.c_str(), WriteAccess(mode));
    if (descriptor < 0)
    {
        return nullptr;
    }
    FILE* stream = fdopen(descriptor, modeString);
    if (stream == nullptr)
    {
        // The stream never took over the descriptor, so it is closed here; close may overwrite the
        // errno the caller reads.
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return stream;
}

bool FileUtils::ReOpenStream(const std::string& path, FileOpenMode mode, FILE*& stream, bool& owned)
{
    if (mode == OPENMODE_READONLY && stream != nullptr)
    {
        // On failure freopen has closed the old stream too, so the null result leaves nothing to
        // release.
        stream = std::freopen(path.c_str(), "rb", stream);
        return stream != nullptr;
    }
    // Opened before the old stream is closed, so an unknown mode raises with stream and owned
    // unchanged.
    FILE* opened = OpenStream(path, mode);
    if (stream != nullptr && owned)
    {
        std::fclose(stream);
    }
    stream = opened;
    owned = true;
    return stream != nullptr;
}

} // namespace Support
} // namespace Kelvra
