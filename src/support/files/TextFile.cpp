/*
 * Carries byte and line I/O over one stdio stream, mixing buffered calls with direct calls on its
 * descriptor for locking, truncating, sizing and single-piece writes. Bytes still in the stdio
 * buffer are invisible to the descriptor, so the order of flushes and descriptor calls matters
 * throughout. The string and line writers funnel into Write, while the printf forms go to
 * vfprintf. A null stream is the closed state and is tested before the stream is used. A held
 * fcntl lock is released before ReOpen, Close or the destructor gives up the stream.
 */
#include "support/files/TextFile.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"
#include "support/files/FileSystemUtils.h"
#include "support/files/FileUtils.h"
#include "support/numbers/NumberConverter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Kelvra {
namespace Support {

TextFile::TextFile(const kelvra_wstring& name, FileOpenMode mode)
    : m_stream(nullptr), m_name(name), m_ownsStream(true), m_locked(false), m_writable(mode != OPENMODE_READONLY),
      m_identified(false), m_device(0), m_inode(0)
{
    // An unknown mode is refused before the folder is made.
    char modeString[4];
    FileUtils::GetModeString(mode, modeString);
    if (mode != OPENMODE_READONLY)
    {
        FileSystemUtils::CreateFileDirectory(name);
    }
    m_stream = FileUtils::OpenStream(name.GetAsAnsiString(ENC_UTF_8), mode);
    if (m_stream == nullptr)
    {
        // Copied at once, because building the strings and the exception below may overwrite
        // errno.
        const int error = errno;
        KLTHROW(ProductException(kelvra_wstring("CannotOpenFile"),
                                 {name, NumberConverter::ConvertIntNativeToWString(error)}));
    }
}

TextFile::TextFile(const kelvra_wstring& name, FILE* stream, bool ownsStream)
    : m_stream(stream), m_name(name), m_ownsStream(ownsStream), m_locked(false), m_writable(false), m_identified(false),
      m_device(0), m_inode(0)
{
}

TextFile::~TextFile()
{
    // A borrowed stream stays open after this object, and without an explicit unlock its lock
    // would stay too. The unlock comes before fclose because it needs the descriptor.
    if (m_locked)
    {
        UnlockFile();
    }
    if (m_ownsStream && m_stream != nullptr)
    {
        std::fclose(m_stream);
    }
}

bool TextFile::Flush()
{
    return m_stream != nullptr && std::fflush(m_stream) == 0;
}

int64_t TextFile::GetPosition()
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    // ftello already counts buffered output. The flush matters to TruncateAtCurrent, which cuts
    // the file at the returned position and needs the earlier bytes to be in it by then.
    std::fflush(m_stream);
    return ftello(m_stream);
}

int64_t TextFile::Read(void* buffer, int64_t count)
{
    if (m_stream == nullptr || count <= 0)
    {
        return 0;
    }
    // With an element size of 1 the result is a byte count. A short count means end of file or an
    // error, and the two are not told apart here.
    return static_cast<int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), m_stream));
}

int64_t TextFile::Write(const void* buffer, int64_t count)
{
    if (m_stream == nullptr || count <= 0)
    {
        return 0;
    }
    return static_cast<int64_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), m_stream));
}

bool TextFile::ReOpen(FileOpenMode mode)
{
    // An unknown mode is refused before the lock goes.
    char modeString[4];
    FileUtils::GetModeString(mode, modeString);
    const std::string path = m_name.GetAsAnsiString(ENC_UTF_8);
    if (m_locked)
    {
        // The lock belongs to the descriptor that is about to go away.
        UnlockFile();
    }
    // LockFile picks its lock type from this flag, so it must follow the new mode. The lock
    // dropped above is not taken again; a caller that still needs it calls LockFile after the
    // reopen.
    m_writable = mode != OPENMODE_READONLY;
    // The cached device and inode describe the old file; IsAtName must look them up again on the
    // new stream.
    m_identified = false;
    return FileUtils::ReOpenStream(path, mode, m_stream, m_ownsStream);
}

int64_t TextFile::Seek(int64_t offset, SeekDirection direction)
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    switch (direction)
    {
    case SEEK_DIR_FORWARD:
    case SEEK_DIR_BACKWARD:
    {
        // Taken before the move, since the result is computed from it: at position 100, 30
        // backward gives a delta of -30 and returns 70. A stream that cannot report a position
        // fails here without being moved.
        const int64_t before = GetPosition();
        const off_t delta = direction == SEEK_DIR_FORWARD ? static_cast<off_t>(offset) : -static_cast<off_t>(offset);
        if (before < 0 || fseeko(m_stream, delta, SEEK_CUR) != 0)
        {
            return -1;
        }
        return before + delta;
    }
    case SEEK_DIR_FROM_BEGINNING:
        return fseeko(m_stream, static_cast<off_t>(offset), SEEK_SET) == 0 ? offset : -1;
    case SEEK_DIR_FROM_END:
        return fseeko(m_stream, static_cast<off_t>(offset), SEEK_END) == 0 ? offset : -1;
    default:
        return -1;
    }
}

int64_t TextFile::Extend(int64_t)
{
    return -1;
}

void TextFile::Clear()
{
    // The seek comes first because it also writes out buffered bytes, which the cut then removes;
    // in the other order they would land in the emptied file. If either step fails, or the stream
    // is closed, the file is reopened as new instead, which gives up a held lock.
    if (m_stream != nullptr && fseeko(m_stream, 0, SEEK_SET) == 0 && ftruncate(fileno(m_stream), 0) == 0)
    {
        return;
    }
    if (!ReOpen(OPENMODE_READWRITE_NEW))
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("CannotClearFile"), -1, -1));
    }
}

void TextFile::Close()
{
    // A second call does nothing. A borrowed stream is only forgotten, and stays open for its
    // owner.
    if (m_stream != nullptr)
    {
        if (m_locked)
        {
            UnlockFile();
        }
        if (m_ownsStream)
        {
            std::fclose(m_stream);
        }
        m_stream = nullptr;
        m_identified = false;
    }
}

void TextFile::Discard()
{
    if (m_stream != nullptr)
    {
        // Must precede fclose, which would otherwise write the buffered bytes to the file.
        __fpurge(m_stream);
        if (m_ownsStream)
        {
            std::fclose(m_stream);
        }
        m_stream = nullptr;
        // Cleared directly instead of through UnlockFile, which would flush and send an unlock
        // request. It also keeps the destructor from trying to unlock.
        m_locked = false;
    }
}

int64_t TextFile::GetSize()
{
    struct stat info;
    if (stat(m_name.GetAsAnsiString(ENC_UTF_8).c_str(), &info) == 0)
    {
        return static_cast<int64_t>(info.st_size);
    }
    // The name may have been removed or renamed under us; the open file still
    // has a size, and a log handler must keep rotating on it.
    if (m_stream != nullptr)
    {
        // Unlike the lookup by name, this path counts buffered bytes: 4096 bytes on disk and 100
        // in the buffer give 4196.
        std::fflush(m_stream);
        if (fstat(fileno(m_stream), &info) == 0)
        {
            return static_cast<int64_t>(info.st_size);
        }
    }
    return -1;
}

int64_t TextFile::WriteAtOnce(const void* buffer, int64_t count)
{
    // Earlier buffered output has to reach the file first, or the direct write would overtake it.
    // If that flush fails, nothing of the new bytes is written. A count of zero still flushes.
    if (m_stream == nullptr || std::fflush(m_stream) != 0)
    {
        return -1;
    }
    if (count <= 0)
    {
        return 0;
    }
    ssize_t written;
    do
    {
        written = write(fileno(m_stream), buffer, static_cast<size_t>(count));
    } while (written < 0 && errno == EINTR);
    // What is left of a short write is not written after it: the rest would
    // be a piece of its own, which another process's line could precede.
    return written < 0 ? -1 : static_cast<int64_t>(written);
}

bool TextFile::IsAtName()
{
    int64_t size = 0;
    return IsAtName(size);
}

bool TextFile::IsAtName(int64_t& size)
{
    if (m_stream == nullptr)
    {
        return false;
    }
    if (!m_identified)
    {
        // An open file stays the file it is: looked up once.
        struct stat opened;
        if (fstat(fileno(m_stream), &opened) != 0)
        {
            return false;
        }
        m_device = opened.st_dev;
        m_inode = opened.st_ino;
        m_identified = true;
    }
    // A link at the name is not the file, even one that leads to it.
    struct stat named;
    // Inode numbers are unique only within one device, so both values are compared. On a false
    // result size keeps the caller's value.
    if (lstat(m_name.GetAsAnsiString(kelvra_wstring::s_appCharEncoding).c_str(), &named) != 0 ||
        named.st_dev != m_device || named.st_ino != m_inode)
    {
        return false;
    }
    size = static_cast<int64_t>(named.st_size);
    return true;
}

int TextFile::LockOpening()
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    int result;
    do
    {
        // A signal can interrupt the wait, so it is started again. m_locked stays untouched: it
        // tracks the fcntl lock of LockFile, and UnlockFile does not release this one.
        result = flock(fileno(m_stream), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result;
}

bool TextFile::ReadLine(std::string& line)
{
    line.clear();
    if (m_stream == nullptr)
    {
        return false;
    }
    bool any = false;
    int ch;
    // getc_unlocked skips the stream's own locking for each byte, which relies on no other thread
    // using the stream meanwhile. ch is an int so that byte 0xFF stays distinct from EOF.
    while ((ch = getc_unlocked(m_stream)) != EOF)
    {
        any = true;
        if (ch == '\n')
        {
            return true;
        }
        line.push_back(static_cast<char>(ch));
    }
    // A last line without a line feed still counts: "a\nb" yields "a", then "b", then false. "a\n"
    // yields "a", then false, with no empty line after it.
    return any;
}

int TextFile::Truncate()
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    // Buffered bytes would otherwise land after the cut.
    std::fflush(m_stream);
    return ftruncate(fileno(m_stream), 0);
}

int TextFile::TruncateAtCurrent()
{
    // Also covers the closed stream, for which GetPosition returns -1.
    const int64_t position = GetPosition();
    if (position < 0)
    {
        return -1;
    }
    return ftruncate(fileno(m_stream), static_cast<off_t>(position));
}

int TextFile::LockFile()
{
    m_locked = true;
    if (m_stream == nullptr)
    {
        return -1;
    }
    struct flock request;
    std::memset(&request, 0, sizeof request);
    // fcntl refuses a write lock on a descriptor not open for writing. A wrapped stream is never
    // marked writable until ReOpen, so it gets a read lock.
    request.l_type = m_writable ? F_WRLCK : F_RDLCK;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    // Length 0 reaches to the end of the file however far it grows, so bytes appended later are
    // covered too.
    request.l_len = 0;
    return fcntl(fileno(m_stream), F_SETLKW, &request);
}

int TextFile::UnlockFile()
{
    m_locked = false;
    if (m_stream == nullptr)
    {
        return -1;
    }
    // Buffered bytes must reach the file while the lock is still held; otherwise another process
    // could take the lock and see the file without them.
    std::fflush(m_stream);
    struct flock request;
    std::memset(&request, 0, sizeof request);
    request.l_type = F_UNLCK;
    request.l_whence = SEEK_SET;
    request.l_start = 0;
    request.l_len = 0;
    return fcntl(fileno(m_stream), F_SETLK, &request);
}

int TextFile::WriteFormattedString(const char* format, va_list args)
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    // vfprintf consumes args, so a caller that needs them again must va_copy them first. The
    // result is the number of bytes, negative on failure.
    return std::vfprintf(m_stream, format, args);
}

int TextFile::WriteFormattedString(const std::string& format, va_list args)
{
    return WriteFormattedString(format.c_str(), args);
}

int64_t TextFile::WriteString(const kelvra_wstring& text)
{
    // UTF-8 bytes whatever the locale: printing through "%ls" fails on any
    // non-ASCII character under the C locale and would lose the text.
    const std::string bytes = text.GetAsAnsiString(ENC_UTF_8);
    // The count returned is in UTF-8 bytes, not characters.
    return Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

int64_t TextFile::WriteString(const std::string& text)
{
    return Write(text.data(), static_cast<int64_t>(text.size()));
}

int64_t TextFile::WriteString(const char* text)
{
    return text == nullptr ? 0 : Write(text, static_cast<int64_t>(std::strlen(text)));
}

int64_t TextFile::WriteString(const char* text, size_t length)
{
    // The length is taken as given, so zero bytes inside the text are written too, unlike in the
    // overload that stops at the terminator.
    return text == nullptr ? 0 : Write(text, static_cast<int64_t>(length));
}

int64_t TextFile::WriteLine(const kelvra_wstring& text)
{
    // Kept as a separate statement because the operands of + have no fixed order of evaluation,
    // and the line feed could go out first. The sum includes it: "abc" returns 4.
    const int64_t written = WriteString(text);
    return written + WriteLine();
}

int64_t TextFile::WriteLine(const std::string& text)
{
    const int64_t written = WriteString(text);
    return written + WriteLine();
}

int64_t TextFile::WriteLine(const char* text)
{
    // A null text adds 0, so just the line feed is written and 1 is returned.
    const int64_t written = WriteString(text);
    return written + WriteLine();
}

int64_t TextFile::WriteLine(const char* text, size_t length)
{
    const int64_t written = WriteString(text, length);
    return written + WriteLine();
}

int64_t TextFile::WriteLine()
{
    return Write("\n", 1);
}

} // namespace Support
} // namespace Kelvra
