#ifndef KELVRA_SUPPORT_FILES_FILEUTILS_H
#define KELVRA_SUPPORT_FILES_FILEUTILS_H

#include "support/files/IFile.h"

#include <cstdio>
#include <string>

namespace Kelvra {
namespace Support {

class FileUtils
{
public:
    /// Writes the standard I/O mode string of the mode, terminated, into out (room
    /// for four bytes). Any other value raises "UnrecognizedOpenMode".
    static void GetModeString(FileOpenMode mode, char* out);

    /// The path (its bytes as given) opened in the mode; null with errno set
    /// when it cannot be. Reading opens it as fopen does. Every other mode
    /// writes, and opens only a regular file, never through a symbolic link,
    /// without waiting and closed on exec (kelvra_open_to_write): a FIFO, a
    /// device, a socket, a directory or a link at the name is refused, and
    /// nothing is created in a link's place. An unknown mode raises
    /// "UnrecognizedOpenMode".
    static FILE* OpenStream(const std::string& path, FileOpenMode mode);

    /// The file classes' ReOpen: stream (closed first when owned) becomes the
    /// path opened in the mode. Reading reopens the same stream with freopen;
    /// the writing modes open as OpenStream does, into a stream that is owned
    /// (a stream that was not owned is left to its owner). False, and the
    /// stream null, when the path cannot be opened.
    static bool ReOpenStream(const std::string& path, FileOpenMode mode, FILE*& stream, bool& owned);
};

} // namespace Support
} // namespace Kelvra

#endif
