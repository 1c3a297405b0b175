#include "support/files/FileHandler.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/files/FileSystemUtils.h"
#include "support/files/TextFile.h"
#include "support/numbers/NumberConverter.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace Kelvra {
namespace Support {

namespace
{

bool IsTrailingSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

void DropTrailingSpace(std::string& text)
{
    while (!text.empty() && IsTrailingSpace(text.back()))
    {
        text.pop_back();
    }
}

bool Exists(const kelvra_wstring& path)
{
    struct stat info;
    return lstat(path.GetAsAnsiString(ENC_UTF_8).c_str(), &info) == 0;
}

} // namespace

FileHandler::FileHandler(const kelvra_wstring& path, unsigned long maxFileSize, unsigned int maxFileCount)
    : m_opened(false),
      m_lineCut(false),
      m_maxFileSize(maxFileSize),
      m_maxFileCount(maxFileCount),
      m_path(path),
      m_forkRegistration(FORK_RANK_LOG_FILES, *this)
{
    if (maxFileCount == 0)
    {
        KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG),
                                         {kelvra_wstring(__FILE__), NumberConverter::ConvertIntNativeToWString(__LINE__)}));
    }
    SplitRotationNames();
}

FileHandler::~FileHandler()
{
}

void FileHandler::PrepareFork()
{
    m_lock.Lock();
}

void FileHandler::AfterForkInParent()
{
    m_lock.Unlock();
}

void FileHandler::AfterForkInChild()
{
    // Every line is flushed as it is written, but a line whose write failed
    // may have left bytes behind: the parent's. The mark of a cut line stays,
    // for a child that appends to the same file.
    if (m_file)
    {
        m_file->Discard();
    }
    m_file.reset();
    m_opened = false;
    m_lock.Unlock();
}

void FileHandler::SplitRotationNames()
{
    kelvra_wstring directory;
    kelvra_wstring fileName;
    kelvra_wstring base;
    FileSystemUtils::SplitPath(m_path, directory, fileName);
    FileSystemUtils::SplitFilenameExt(fileName, base, m_rotationExtension);
    m_rotationStem = directory + base + kelvra_wstring(".");
}

kelvra_wstring FileHandler::GetRotationName(uint32_t index) const
{
    if (index == 0)
    {
        return m_path;
    }
    return m_rotationStem + NumberConverter::ConvertUInt32ToWString(index) + m_rotationExtension;
}

bool FileHandler::EnsureOpen()
{
    int64_t size = -1;
    return EnsureOpen(size);
}

bool FileHandler::EnsureOpen(int64_t& size)
{
    size = -1;
    if (m_opened && m_file && m_file->IsOpen() && !m_file->IsAtName(size))
    {
        // Another process sharing the log has rotated it (or the log was moved
        // or removed): the lines go where its name leads now, never into a copy
        // that later rotations would drop.
        m_file.reset();
        m_opened = false;
    }
    if (!m_opened)
    {
        try
        {
            OpenFile(OPENMODE_APPEND);
        }
        catch (...)
        {
            return false;
        }
        if (!m_file->IsAtName(size))
        {
            size = -1;
        }
    }
    return m_file && m_file->IsOpen();
}

void FileHandler::WriteFormattedLine(const char* format, va_list args)
{
    // Formatted first, so that one buffer goes out in one piece, to the file or,
    // failing that, to standard error.
    std::string line = FormatText(format, args);
    line.push_back('\n');
    if (!AppendToFile(line))
    {
        // The file cannot be opened or written: keep the line.
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
}

std::string FileHandler::FormatText(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed < 0)
    {
        return std::string();
    }
    if (static_cast<size_t>(needed) < sizeof small)
    {
        return std::string(small, static_cast<size_t>(needed));
    }
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    va_copy(copy, args);
    std::vsnprintf(&text[0], text.size(), format, copy);
    va_end(copy);
    text.resize(static_cast<size_t>(needed));
    return text;
}

bool FileHandler::WriteLineToFile(std::string text)
{
    text.push_back('\n');
    return AppendToFile(text);
}

bool FileHandler::AppendToFile(const std::string& line)
{
    CriticalSectionLock lock(m_lock);
    int64_t sizeBefore = -1;
    if (!EnsureOpen(sizeBefore))
    {
        return false;
    }
    // After a line that failed, part of it may end the file: a line feed of
    // its own keeps the next line whole.
    std::string joined;
    const std::string* text = &line;
    if (m_lineCut)
    {
        joined.reserve(line.size() + 1);
        joined.push_back('\n');
        joined += line;
        text = &joined;
    }
    // One write of the whole line to a file opened to append: processes that
    // share the log never cut into each other's lines. A full file system, a
    // file size limit or a short write shows here, on the line that was lost.
    const int64_t length = static_cast<int64_t>(text->size());
    const int64_t count = m_file->WriteAtOnce(text->data(), length);
    const bool written = count == length;
    m_lineCut = !written;
    if (m_maxFileSize != 0)
    {
        // The size on disk after the line, as the look before it found it: what
        // other processes append meanwhile they count when they write.
        const int64_t size = sizeBefore >= 0 ? sizeBefore + (count > 0 ? count : 0) : m_file->GetSize();
        if (size >= 0 && static_cast<uint64_t>(size) >= m_maxFileSize)
        {
            RotateLogFiles();
        }
    }
    return written;
}

bool FileHandler::CanWrite()
{
    CriticalSectionLock lock(m_lock);
    // When the file will not open, WriteFormattedLine hands the line to standard
    // error, so there is always somewhere to write.
    EnsureOpen();
    return true;
}

void FileHandler::SetFilepath(const kelvra_wstring& path)
{
    CriticalSectionLock lock(m_lock);
    m_path = path;
    SplitRotationNames();
    m_opened = false;
    m_lineCut = false;
}

kelvra_wstring FileHandler::GetFilepath()
{
    CriticalSectionLock lock(m_lock);
    return m_path;
}

void FileHandler::OpenFile(FileOpenMode mode)
{
    std::unique_ptr<TextFile> file(new TextFile(m_path, mode));
    m_file = std::move(file);
    m_opened = true;
    if (mode == OPENMODE_WRITEONLY || mode == OPENMODE_READWRITE_NEW)
    {
        m_lineCut = false;
    }
}

bool FileHandler::IsOpen() const
{
    return m_opened && m_file && m_file->IsOpen();
}

void FileHandler::CloseFile()
{
    CriticalSectionLock lock(m_lock);
    m_file.reset();
    m_opened = false;
}

void FileHandler::RotateLogFiles()
{
    if (!m_file || !m_file->IsOpen())
    {
        ShiftLogFiles();
    }
    else
    {
        // Processes that share the log rotate it one at a time: each holds the
        // lock of the file at the log's name, taken through an opening of its
        // own (one that no forked process shares), and moves the files only
        // while its log is still that file. One that waited finds its log
        // moved, its lines kept in copy 1, and opens the new log instead of
        // moving the copies a second time.
        std::unique_ptr<TextFile> turn;
        try
        {
            turn.reset(new TextFile(m_path, OPENMODE_APPEND));
            turn->LockOpening();
        }
        catch (...)
        {
            // Nothing that can be locked at the name: nothing of ours to move.
        }
        if (turn && m_file->IsAtName())
        {
            ShiftLogFiles();
        }
    }
    m_file.reset();
    m_opened = false;
    m_lineCut = false;
    try
    {
        // To append: another process may have begun the new log already.
        OpenFile(OPENMODE_APPEND);
    }
    catch (...)
    {
        // Left closed: the next line tries again.
        m_file.reset();
        m_opened = false;
    }
}

void FileHandler::ShiftLogFiles()
{
    // The copies 1 to last exist; last + 1 does not, or would pass the count.
    uint32_t last = 0;
    while (last + 1 < m_maxFileCount && Exists(GetRotationName(last + 1)))
    {
        ++last;
    }
    uint32_t top = last + 1;
    if (top == m_maxFileCount)
    {
        // The oldest copy the count keeps makes room (with a count of 1, the
        // log itself).
        FileSystemUtils::RemoveFile(GetRotationName(last));
        top = last;
    }
    // Failures are ignored: a copy that cannot move is overwritten or kept.
    for (uint32_t k = top; k >= 1; --k)
    {
        FileSystemUtils::RenameFile(GetRotationName(k - 1), GetRotationName(k));
    }
}

unsigned int FileHandler::ConvertStringToMaxFileCount(const std::string& text, unsigned int defaultCount)
{
    unsigned int count = defaultCount;
    TryConvertStringToMaxFileCount(text, defaultCount, count);
    return count;
}

bool FileHandler::TryConvertStringToMaxFileCount(const std::string& text, unsigned int defaultCount,
                                                 unsigned int& count)
{
    count = defaultCount;
    if (text.empty())
    {
        return true;
    }
    try
    {
        const unsigned int value = NumberConverter::ConvertStringToUInt32(text, true);
        if (value == 0 || value > MAX_FILE_COUNT_SETTING)
        {
            return false;
        }
        count = value;
        return true;
    }
    catch (...)
    {
        return false;
    }
}

uint64_t FileHandler::ConvertStringToMaxFileSize(const std::string& text, uint64_t defaultSize)
{
    if (text.empty())
    {
        return defaultSize;
    }
    std::string number = text;
    DropTrailingSpace(number);
    if (!number.empty() && (number.back() == 'B' || number.back() == 'b'))
    {
        number.pop_back();
    }
    uint64_t multiplier = 1;
    if (!number.empty())
    {
        switch (number.back())
        {
        case 'K':
        case 'k':
            multiplier = uint64_t(1) << 10;
            break;
        case 'M':
        case 'm':
            multiplier = uint64_t(1) << 20;
            break;
        case 'G':
        case 'g':
            multiplier = uint64_t(1) << 30;
            break;
        default:
            break;
        }
        if (multiplier != 1)
        {
            number.pop_back();
        }
    }
    DropTrailingSpace(number);
    if (number.empty())
    {
        return defaultSize;
    }
    double value;
    try
    {
        value = NumberConverter::ConvertStringToType<double>(number, true);
    }
    catch (...)
    {
        return defaultSize;
    }
    if (std::isnan(value) || value < 0)
    {
        return defaultSize;
    }
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    if (value > static_cast<double>(largest / multiplier))
    {
        return largest;
    }
    const double bytes = value * static_cast<double>(multiplier);
    // 2^64 itself does not fit: largest / 1 rounds up to it as a double.
    if (bytes >= 18446744073709551616.0)
    {
        return largest;
    }
    return static_cast<uint64_t>(bytes);
}

} // namespace Support
} // namespace Kelvra
