/*
 * Reads, writes and resizes a file through a C stream that the object either opened itself or
 * borrowed. A null stream means closed: transfers then return 0 and position calls -1, while
 * ReOpen and Clear can still open the file by its stored name. The ownership flag decides whether
 * closing also closes the stream. Resizing acts on the descriptor under the stream, so it is
 * preceded by a seek that writes out buffered data.
 */
#include "support/files/BinaryFile.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"
#include "support/files/FileSystemUtils.h"
#include "support/files/FileUtils.h"
#include "support/numbers/NumberConverter.h"

#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

namespace Kelvra {
namespace Support {

namespace
{

// The stream calls work in off_t; a count beyond size_t cannot be transferred.
size_t ClampCount(int64_t count)
{
    return count <= 0 ? 0 : static_cast<size_t>(count);
}

} // namespace

BinaryFile::BinaryFile(const kelvra_wstring& name, FileOpenMode mode)
    : m_name(name), m_stream(nullptr), m_ownsStream(true)
{
    if (name.IsEmpty())
    {
        KLTHROW(ProductException(kelvra_wstring("InvalidFileName")));
    }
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
        // Copied at once, because building the message parameters could overwrite errno.
        const int error = errno;
        KLTHROW(ProductException(kelvra_wstring("CannotOpenFile"),
                                 {name, NumberConverter::ConvertIntNativeToWString(error)}));
    }
}

BinaryFile::BinaryFile(const kelvra_wstring& name, FILE* stream)
    : m_name(name), m_stream(stream), m_ownsStream(false)
{
}

BinaryFile::~BinaryFile()
{
    if (m_ownsStream && m_stream != nullptr)
    {
        std::fclose(m_stream);
    }
}

bool BinaryFile::Flush()
{
    return m_stream != nullptr && std::fflush(m_stream) == 0;
}

int64_t BinaryFile::GetPosition()
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    // Buffered bytes reach the file before the position is reported; Seek ends here too, so a
    // successful seek also flushes.
    std::fflush(m_stream);
    return ftello(m_stream);
}

int64_t BinaryFile::Read(void* buffer, int64_t count)
{
    if (m_stream == nullptr)
    {
        return 0;
    }
    return static_cast<int64_t>(std::fread(buffer, 1, ClampCount(count), m_stream));
}

int64_t BinaryFile::Write(const void* buffer, int64_t count)
{
    if (m_stream == nullptr)
    {
        return 0;
    }
    return static_cast<int64_t>(std::fwrite(buffer, 1, ClampCount(count), m_stream));
}

bool BinaryFile::ReOpen(FileOpenMode mode)
{
    return FileUtils::ReOpenStream(m_name.GetAsAnsiString(ENC_UTF_8), mode, m_stream, m_ownsStream);
}

int64_t BinaryFile::Seek(int64_t offset, SeekDirection direction)
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    int result;
    switch (direction)
    {
    case SEEK_DIR_FORWARD:
        result = fseeko(m_stream, static_cast<off_t>(offset), SEEK_CUR);
        break;
    case SEEK_DIR_BACKWARD:
        // The offset is a distance to go back: 10 from position 30 leads to 20.
        result = fseeko(m_stream, -static_cast<off_t>(offset), SEEK_CUR);
        break;
    case SEEK_DIR_FROM_BEGINNING:
        result = fseeko(m_stream, static_cast<off_t>(offset), SEEK_SET);
        break;
    case SEEK_DIR_FROM_END:
        result = fseeko(m_stream, static_cast<off_t>(offset), SEEK_END);
        break;
    default:
        return -1;
    }
    return result == 0 ? GetPosition() : -1;
}

int64_t BinaryFile::Extend(int64_t length)
{
    if (m_stream == nullptr)
    {
        return -1;
    }
    const bool toEnd = fseeko(m_stream, 0, SEEK_END) == 0;
    const off_t size = ftello(m_stream);
    const bool toStart = fseeko(m_stream, 0, SEEK_SET) == 0;
    // An equal length passes and changes nothing. A smaller one is refused after the seeks, so 40
    // for a 100-byte file gives -1 with the position already at 0.
    if (!toEnd || !toStart || size < 0 || length < size)
    {
        return -1;
    }
    if (ftruncate(fileno(m_stream), static_cast<off_t>(length)) != 0)
    {
        return -1;
    }
    return length;
}

void BinaryFile::Clear()
{
    // Rewinding comes first; otherwise the next write would land at the old offset and leave a gap
    // of zeros before it.
    if (m_stream != nullptr && fseeko(m_stream, 0, SEEK_SET) == 0 && ftruncate(fileno(m_stream), 0) == 0)
    {
        return;
    }
    // Reached when the file is closed or could not be emptied in place.
    if (!ReOpen(OPENMODE_READWRITE_NEW))
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("CannotClearFile"), -1, -1));
    }
}

void BinaryFile::Close()
{
    if (m_stream != nullptr)
    {
        if (m_ownsStream)
        {
            std::fclose(m_stream);
        }
        // Cleared for a borrowed stream as well: this object lets go of it while its owner keeps
        // it open.
        m_stream = nullptr;
    }
}

void BinaryFile::Delete()
{
    Close();
    unlink(m_name.GetAsAnsiString(ENC_UTF_8).c_str());
}

} // namespace Support
} // namespace Kelvra
