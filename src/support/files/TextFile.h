#ifndef KELVRA_SUPPORT_FILES_TEXTFILE_H
#define KELVRA_SUPPORT_FILES_TEXTFILE_H

#include "support/files/IFile.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <sys/types.h>

namespace Kelvra {
namespace Support {

/// A text file over a standard I/O stream: log files, the INI file, message
/// files. Lines are read byte by byte without decoding; wide text is written as
/// UTF-8, whatever the process locale. Not synchronised: one owner at a time.
class TextFile : public IFile
{
public:
    /// Opens the file (path in the application encoding). A failed open raises
    /// "CannotOpenFile" with the name and errno. For every mode but read, the
    /// file's directory is created first (one level), and only a regular file
    /// is opened, never through a symbolic link and without waiting
    /// (FileUtils::OpenStream): a FIFO, a device or a link at the name fails
    /// the open at once.
    TextFile(const kelvra_wstring& name, FileOpenMode mode);
    /// Wraps an open stream, closed at the end when ownsStream; neither
    /// writable nor locked.
    TextFile(const kelvra_wstring& name, FILE* stream, bool ownsStream = false);
    /// Releases a held lock, then closes an owned stream.
    ~TextFile() override;

    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool IsOpen() const override { return m_stream != nullptr; }
    bool Flush() override;
    const kelvra_wstring& GetName() const override { return m_name; }
    int64_t GetPosition() override;
    int64_t Read(void* buffer, int64_t count) override;
    /// FileUtils::ReOpenStream on the name.
    bool ReOpen(FileOpenMode mode) override;
    /// -1 on failure; for the relative directions the position before the move
    /// plus or minus the offset, for the absolute ones the offset itself.
    int64_t Seek(int64_t offset, SeekDirection direction) override;
    int64_t Write(const void* buffer, int64_t count) override;
    /// Not supported on text files: always -1.
    int64_t Extend(int64_t length) override;
    void Clear() override;
    void Close() override;
    /// Closes the stream without writing what it holds buffered: in a forked
    /// child those bytes are the parent's, which writes them itself. A lock
    /// is the parent's too (the child never inherits one).
    void Discard();

    /// The size on disk (stat of the name, without flushing). When the name no
    /// longer leads to the file, the size of the open stream's file; -1 when
    /// neither can be examined.
    int64_t GetSize();

    /// Writes what the stream holds, then the bytes with one write of the
    /// descriptor: in a file opened to append they land in one piece after
    /// everything appended before, never interleaved with the lines of other
    /// processes that append to it. The count written, short only where a
    /// limit stopped it (a full file system, a file size limit); -1 when
    /// nothing could be written.
    int64_t WriteAtOnce(const void* buffer, int64_t count);

    /// Whether the name is still the open file: false once the file has been
    /// renamed or removed, or another file or a link has taken its name.
    bool IsAtName();
    /// The same; when true, size is the file's size on disk.
    bool IsAtName(int64_t& size);

    /// A blocking advisory flock(2) lock on the open file, exclusive of every
    /// other opening of the file, in this process and in others; it goes when
    /// the file is closed. The flock result.
    int LockOpening();

    /// Reads up to a line feed or the end of the file into line (the line feed is
    /// dropped, a carriage return kept). False only when the end of the file comes
    /// before any byte.
    bool ReadLine(std::string& line);

    /// Truncates to 0 bytes without moving the position; truncates at the current
    /// position. The ftruncate result.
    int Truncate();
    int TruncateAtCurrent();

    /// A blocking advisory fcntl lock over the whole file: a write lock when the
    /// file is writable, a read lock otherwise. The fcntl result.
    int LockFile();
    int UnlockFile();

    int WriteFormattedString(const char* format, va_list args);
    int WriteFormattedString(const std::string& format, va_list args);

    /// 8-bit text goes out as its bytes; wide text as UTF-8.
    int64_t WriteString(const kelvra_wstring& text);
    int64_t WriteString(const std::string& text);
    int64_t WriteString(const char* text);
    int64_t WriteString(const char* text, size_t length);
    int64_t WriteLine(const kelvra_wstring& text);
    int64_t WriteLine(const std::string& text);
    int64_t WriteLine(const char* text);
    int64_t WriteLine(const char* text, size_t length);
    int64_t WriteLine();

private:
    FILE* m_stream;
    kelvra_wstring m_name;
    bool m_ownsStream;
    bool m_locked;
    bool m_writable;
    // The open file's device and inode, once IsAtName has looked them up.
    bool m_identified;
    dev_t m_device;
    ino_t m_inode;
};

} // namespace Support
} // namespace Kelvra

#endif
