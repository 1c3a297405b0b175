#ifndef KELVRA_SUPPORT_FILES_BINARYFILE_H
#define KELVRA_SUPPORT_FILES_BINARYFILE_H

#include "support/files/IFile.h"

#include <cstdio>

namespace Kelvra {
namespace Support {

/// A byte file on disk over a standard I/O stream; the base of the swap file.
/// Not synchronised: one owner at a time.
class BinaryFile : public IFile
{
public:
    /// Opens the file (UTF-8 path). An empty name raises "InvalidFileName"; a
    /// failed open raises "CannotOpenFile" with the name and errno. For every mode
    /// but read, the file's directory is created first, and only a regular file
    /// is opened, never through a symbolic link and without waiting
    /// (FileUtils::OpenStream).
    BinaryFile(const kelvra_wstring& name, FileOpenMode mode);
    /// Wraps an open stream without owning it.
    BinaryFile(const kelvra_wstring& name, FILE* stream);
    ~BinaryFile() override;

    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool IsOpen() const override { return m_stream != nullptr; }
    bool Flush() override;
    const kelvra_wstring& GetName() const override { return m_name; }
    /// Flushes, then the stream position; -1 when closed or on failure.
    int64_t GetPosition() override;
    int64_t Read(void* buffer, int64_t count) override;
    /// FileUtils::ReOpenStream on the name.
    bool ReOpen(FileOpenMode mode) override;
    /// The new position, or -1 on failure or for an unknown direction.
    int64_t Seek(int64_t offset, SeekDirection direction) override;
    int64_t Write(const void* buffer, int64_t count) override;
    /// Grows the file to length bytes (never shrinks it); the length, or -1.
    /// Leaves the position at the start.
    int64_t Extend(int64_t length) override;
    void Clear() override;
    void Close() override;

    /// Closes and unlinks the file.
    virtual void Delete();

private:
    kelvra_wstring m_name;
    FILE* m_stream;
    bool m_ownsStream;
};

} // namespace Support
} // namespace Kelvra

#endif
