#include "support/files/SwapFile.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/ProductException.h"
#include "support/numbers/NumberConverter.h"
#include "support/settings/KelvraSettingReader.h"

#include <cerrno>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

[[noreturn]] void RaiseSwapError(const char* key)
{
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring(key), -1, -1));
}

kelvra_wstring PathName(const std::string& path)
{
    return kelvra_wstring(reinterpret_cast<const unsigned char*>(path.data()), static_cast<int>(path.size()),
                          ENC_UTF_8);
}

} // namespace

ForkHeldCriticalSection SwapFile::s_criticalSection(FORK_RANK_LEAF);
unsigned long long SwapFile::s_maximumSwapDiskSize = 0;
unsigned long long SwapFile::s_usedSwapDiskSize = 0;

SwapFile::SwapFile() : SwapFile(KelvraSettingReader::GetSwapFilePath())
{
}

SwapFile::SwapFile(const std::string& directory) : SwapFile(CreateAnonymousFile(directory))
{
}

SwapFile::SwapFile(const AnonymousFile& file)
    : BinaryFile(PathName(file.path), file.stream), m_reserved(0), m_position(0), m_swapStream(file.stream)
{
}

SwapFile::~SwapFile()
{
    FreeSpace();
    Close();
}

SwapFile::AnonymousFile SwapFile::CreateAnonymousFile(const std::string& directory)
{
    std::string pattern = directory.empty() ? std::string("./") : directory;
    if (pattern.back() != '/')
    {
        pattern += '/';
    }
    pattern += "kelvraswap_XXXXXX";
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');

    // mkstemp creates the file for the owner alone and never follows or reuses
    // an existing name.
    const int fd = mkstemp(path.data());
    FILE* stream = fd >= 0 ? fdopen(fd, "w+b") : nullptr;
    if (stream == nullptr)
    {
        const int error = errno;
        if (fd >= 0)
        {
            unlink(path.data());
            close(fd);
        }
        KLTHROW(ProductException(kelvra_wstring("CannotOpenFile"),
                                 {PathName(pattern), NumberConverter::ConvertIntNativeToWString(error)}));
    }
    // From here on only this process reaches the file, and the system frees its
    // space when the stream closes, however the process ends.
    unlink(path.data());
    return AnonymousFile{stream, std::string(path.data())};
}

void SwapFile::SetSwapFileLimit(unsigned long long bytes)
{
    CriticalSectionLock lock(s_criticalSection);
    s_maximumSwapDiskSize = bytes;
}

unsigned long long SwapFile::GetSwapFileLimit()
{
    CriticalSectionLock lock(s_criticalSection);
    return s_maximumSwapDiskSize;
}

unsigned long long SwapFile::GetUsedSwapDiskSize()
{
    CriticalSectionLock lock(s_criticalSection);
    return s_usedSwapDiskSize;
}

int64_t SwapFile::Write(const void* buffer, int64_t count)
{
    ReserveSpace(count);
    const int64_t written = BinaryFile::Write(buffer, count);
    m_position += written;
    return written;
}

int64_t SwapFile::Read(void* buffer, int64_t count)
{
    const int64_t read = BinaryFile::Read(buffer, count);
    m_position += read;
    return read;
}

int64_t SwapFile::Seek(int64_t offset, SeekDirection direction)
{
    m_position = BinaryFile::Seek(offset, direction);
    return m_position;
}

int64_t SwapFile::GetPosition()
{
    m_position = BinaryFile::GetPosition();
    return m_position;
}

int64_t SwapFile::Extend(int64_t length)
{
    if (length < 0)
    {
        return -1;
    }
    // Growing the file takes disk space like a write does.
    ReserveUpTo(static_cast<uint64_t>(length));
    const int64_t result = BinaryFile::Extend(length);
    // The base leaves the stream at the start of the file.
    m_position = BinaryFile::GetPosition();
    return result;
}

void SwapFile::Clear()
{
    BinaryFile::Clear();
    m_position = 0;
    FreeSpace();
}

void SwapFile::Close()
{
    m_position = 0;
    BinaryFile::Close();
    if (m_swapStream != nullptr)
    {
        std::fclose(m_swapStream);
        m_swapStream = nullptr;
    }
}

void SwapFile::Delete()
{
    m_position = 0;
    FreeSpace();
    // The name was removed at creation and may belong to another file by now:
    // closing is all that is left to do.
    Close();
}

bool SwapFile::ReOpen(FileOpenMode mode)
{
    m_position = 0;
    FreeSpace();
    if (m_swapStream == nullptr)
    {
        return false;
    }
    // The file has no name to open again: the open stream stands for it.
    if (fseeko(m_swapStream, 0, SEEK_SET) != 0)
    {
        return false;
    }
    if (mode == OPENMODE_WRITEONLY || mode == OPENMODE_READWRITE_NEW)
    {
        std::fflush(m_swapStream);
        return ftruncate(fileno(m_swapStream), 0) == 0;
    }
    return true;
}

void SwapFile::ReserveSpace(int64_t count)
{
    if (m_position < 0)
    {
        RaiseSwapError("CannotSetFilePosition");
    }
    if (count < 0)
    {
        RaiseSwapError("SwapInvalidOffset");
    }
    if (count == 0)
    {
        return;
    }
    ReserveUpTo(static_cast<uint64_t>(m_position) + static_cast<uint64_t>(count));
}

void SwapFile::ReserveUpTo(uint64_t end)
{
    if (end <= m_reserved)
    {
        return;
    }
    CriticalSectionLock lock(s_criticalSection);
    const uint64_t need = end - m_reserved;
    if (s_maximumSwapDiskSize != 0)
    {
        // A budget lowered below what is already reserved leaves nothing free.
        const unsigned long long available =
            s_usedSwapDiskSize >= s_maximumSwapDiskSize ? 0 : s_maximumSwapDiskSize - s_usedSwapDiskSize;
        if (available < need)
        {
            RaiseSwapError("SwapLimitErr");
        }
    }
    s_usedSwapDiskSize += need;
    m_reserved = end;
}

void SwapFile::FreeSpace()
{
    CriticalSectionLock lock(s_criticalSection);
    s_usedSwapDiskSize -= m_reserved;
    m_reserved = 0;
}

} // namespace Support
} // namespace Kelvra
