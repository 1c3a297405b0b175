#ifndef KELVRA_SUPPORT_FILES_FILEHANDLER_H
#define KELVRA_SUPPORT_FILES_FILEHANDLER_H

#include "support/files/IFile.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/ForkRegistration.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvra {
namespace Support {

class TextFile;

/// One log file: opened lazily in append mode, one line per call flushed at
/// once, rotated through numbered copies (name.1.ext, name.2.ext, ...; 1 the
/// newest) when it reaches its size limit. The line's content belongs to the
/// logger that owns the handler. Text goes out as the bytes it is given (the
/// loggers hand UTF-8).
///
/// Independent processes may share the log and its copies: the file is always
/// opened to append, also after a rotation, and each line goes out in one
/// write, so no line is cut or overwritten. One process rotates at a time (a
/// lock on the file at the log's name), and a handler whose file another
/// process has moved opens the log at its name again before its next line; a
/// line that reached the file just as it moved stays in the copy.
///
/// A rotation costs the copies that exist, whatever the count: names are made
/// when a file is moved, never for every file the count allows.
///
/// The log and its copies often lie in a folder that others may write: the
/// log is opened as a regular file only, never through a symbolic link and
/// without waiting (TextFile's writing modes), so that a FIFO, a device or a
/// link planted at its name is passed over at once. The copies are only ever
/// renamed or removed, which moves or removes a link itself, never its target.
///
/// A file that cannot be opened or written never costs a line: the line goes to
/// standard error instead, and the next line tries the file again. Where a
/// line failed (a full file system, a file size limit), what part of it
/// reached the file ends with a line feed of its own before the next line.
///
/// A forked child never writes through the parent's stream: its first line
/// opens the path again (the fork is held until no line is half written),
/// and its owner may name another path for it first (SetFilepath).
class FileHandler : private IForkListener
{
public:
    /// maxFileSize 0 turns rotation off; maxFileCount (at least 1) counts the
    /// current file. A count of 0 raises InvalidArgumentException.
    FileHandler(const kelvra_wstring& path, unsigned long maxFileSize, unsigned int maxFileCount);
    ~FileHandler();

    FileHandler(const FileHandler&) = delete;
    FileHandler& operator=(const FileHandler&) = delete;

    /// Writes the formatted text and a line feed, flushes, and rotates when the
    /// file has reached the size limit. Serialised with every other writer.
    void WriteFormattedLine(const char* format, va_list args);

    /// Writes the text and a line feed like WriteFormattedLine, but only to the
    /// file: false, and nothing more written anywhere, when the file cannot be
    /// opened or the line not written whole and flushed (a full file system, a
    /// file size limit); the next call tries again. For owners that report the
    /// failure their own way instead of sending every line to standard error.
    bool WriteLineToFile(std::string text);

    /// Opens the file when needed. True when a line can be taken: the file is
    /// open, or it cannot be opened and standard error takes the line instead.
    bool CanWrite();

    /// The next line opens the new path; the old file stays open until then.
    void SetFilepath(const kelvra_wstring& path);
    /// The path lines go to.
    kelvra_wstring GetFilepath();

    /// Opens the path in the mode, replacing an open file; raises the file
    /// layer's errors. For the owner's single-threaded use: takes no lock.
    void OpenFile(FileOpenMode mode);
    /// Opened and open. Takes no lock.
    bool IsOpen() const;
    /// Closes the file; the next line opens the path again in append mode.
    void CloseFile();

    /// Shifts the numbered copies up by one, dropping the one that would pass
    /// the count, moves the current file to number 1 and opens the log again
    /// to append (new and empty, unless another process has begun it). Only
    /// the run of copies from number 1 up to the first missing number moves:
    /// the gap takes the shift, and older copies beyond it stay as they are.
    /// When another process has rotated the open file away meanwhile, nothing
    /// moves: the log at the name is opened. Called with the lock held.
    void RotateLogFiles();

    /// The printf format with its arguments as text (empty when the format is
    /// bad); args is left unused, so the caller may use it again.
    static std::string FormatText(const char* format, va_list args);

    /// The largest "LogFileCount" the setting takes.
    static const uint32_t MAX_FILE_COUNT_SETTING = 10000;
    /// The "LogFileCount" text: a whole number from 1 to MAX_FILE_COUNT_SETTING,
    /// else the default.
    static unsigned int ConvertStringToMaxFileCount(const std::string& text, unsigned int defaultCount);
    /// As ConvertStringToMaxFileCount; false (and count the default) when the
    /// text is neither empty nor such a number.
    static bool TryConvertStringToMaxFileCount(const std::string& text, unsigned int defaultCount,
                                               unsigned int& count);
    /// The "LogFileSize" text: a non-negative number with an optional K, M or G
    /// multiplier (powers of 1024) and an optional B ("1.5M", "20 MB", "0.5k");
    /// anything else gives the default. Clamped to the largest 64-bit value.
    static uint64_t ConvertStringToMaxFileSize(const std::string& text, uint64_t defaultSize);

    /// The name of rotation copy index (0 is the path itself; index below the count).
    kelvra_wstring GetRotationName(uint32_t index) const;

private:
    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    void SplitRotationNames();
    /// Opens in append mode when not opened, or when the open file is no
    /// longer at the path; false when that failed.
    bool EnsureOpen();
    /// The same; size is then the open file's size on disk, -1 when unknown.
    bool EnsureOpen(int64_t& size);
    /// The renames and the removal of a rotation.
    void ShiftLogFiles();
    /// The line, which ends with its line feed, to the open file: flushed, and
    /// the files rotated at the size limit. False when the file cannot be opened,
    /// or the line not written and flushed.
    bool AppendToFile(const std::string& line);

    bool m_opened;
    // The last line failed, and part of it may end the file.
    bool m_lineCut;
    uint64_t m_maxFileSize;
    uint32_t m_maxFileCount;
    CriticalSection m_lock;
    kelvra_wstring m_path;
    std::unique_ptr<TextFile> m_file;
    // Copy i is m_rotationStem, i, m_rotationExtension: the path's directory,
    // base name and a dot, then its extension with its dot (or nothing).
    kelvra_wstring m_rotationStem;
    kelvra_wstring m_rotationExtension;
    ForkRegistration m_forkRegistration;
};

} // namespace Support
} // namespace Kelvra

#endif
