#ifndef KELVRA_SUPPORT_FILES_IFILE_H
#define KELVRA_SUPPORT_FILES_IFILE_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// How a file is opened; each value stands for one standard I/O mode string.
enum FileOpenMode
{
    OPENMODE_READONLY = 1,           ///< "rb": read
    OPENMODE_WRITEONLY = 2,          ///< "wb": write, truncating or creating
    OPENMODE_APPEND = 3,             ///< "ab": append, creating
    OPENMODE_READWRITE_EXISTING = 4, ///< "r+b": read and write an existing file
    OPENMODE_READWRITE_NEW = 5,      ///< "w+b": read and write, truncating or creating
    OPENMODE_READ_APPEND = 6         ///< "a+b": read and append, creating
};

/// A file as the framework sees it: byte files on disk, text files, and the DSI
/// layer's in-memory file. Operations other than opening report failure by their
/// result and raise nothing.
class IFile
{
public:
    enum SeekDirection
    {
        SEEK_DIR_FORWARD = 1,        ///< forward from the current position
        SEEK_DIR_BACKWARD = 2,       ///< backward from the current position
        SEEK_DIR_FROM_BEGINNING = 3, ///< to the offset from the start
        SEEK_DIR_FROM_END = 4        ///< to the offset from the end (fseeko's SEEK_END)
    };

    virtual ~IFile() {}

    virtual bool IsOpen() const = 0;
    /// True when the buffered data reached the system.
    virtual bool Flush() = 0;
    virtual const kelvra_wstring& GetName() const = 0;
    /// The current position, or -1.
    virtual int64_t GetPosition() = 0;
    /// The number of bytes read.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    /// Opens the same name again in another mode; true on success.
    virtual bool ReOpen(FileOpenMode mode) = 0;
    /// -1 on failure; otherwise a position (see the implementations).
    virtual int64_t Seek(int64_t offset, SeekDirection direction) = 0;
    /// The number of bytes written.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    /// Grows the file to length bytes; the length, or -1.
    virtual int64_t Extend(int64_t length) = 0;
    /// Empties the file; raises "CannotClearFile" when that is impossible.
    virtual void Clear() = 0;
    virtual void Close() = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
