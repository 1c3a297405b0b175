#ifndef KELVRA_SUPPORT_FILES_FILEUTILS_H
#define KELVRA_SUPPORT_FILES_FILEUTILS_H

#include "support/files/IFile.h"

namespace Kelvra {
namespace Support {

class FileUtils
{
public:
    /// Writes the standard I/O mode string of the mode, terminated, into out (room
    /// for four bytes). Any other value raises "UnrecognizedOpenMode".
    static void GetModeString(FileOpenMode mode, char* out);
};

} // namespace Support
} // namespace Kelvra

#endif
