#ifndef KELVRA_SUPPORT_FILES_SWAPFILE_H
#define KELVRA_SUPPORT_FILES_SWAPFILE_H

#include "support/files/BinaryFile.h"
#include "support/threads/ForkHeldCriticalSection.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Kelvra {
namespace Support {

/// A byte file for spilling data to disk whose growth is charged against one
/// process-wide budget of swap space (0: unlimited; the memory manager sets it).
///
/// Every write first reserves the bytes it adds beyond the highest offset this
/// file has written so far; when the budget cannot cover them the write raises
/// "SwapLimitErr" before a byte is written. Rewrites inside the reserved range
/// cost nothing.
///
/// The file is created in the swap directory with mkstemp (owner-only access)
/// and unlinked at once: it never has a name another process could open, and
/// the system reclaims its space however the process ends. Its reservation goes
/// back to the budget on FreeSpace, Delete, ReOpen, Clear and at the latest in
/// the destructor, so a forgotten file cannot shrink the budget for good.
///
/// One thread uses a swap file at a time; only the budget is shared, under
/// s_criticalSection.
class SwapFile : public BinaryFile
{
public:
    /// Creates the file in the directory of the "SWAPFILEPATH" setting.
    SwapFile();
    /// Creates the file in this directory (a trailing '/' is optional). A
    /// failure raises "CannotOpenFile" with the template path and errno.
    explicit SwapFile(const std::string& directory);
    ~SwapFile() override;

    /// Sets the budget in bytes; 0 means unlimited.
    static void SetSwapFileLimit(unsigned long long bytes);
    static unsigned long long GetSwapFileLimit();
    /// The bytes reserved by all swap files together.
    static unsigned long long GetUsedSwapDiskSize();

    /// Reserves, then writes; the number of bytes written.
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, SeekDirection direction) override;
    int64_t GetPosition() override;
    /// Grows the file, charging the new length first.
    int64_t Extend(int64_t length) override;
    /// Empties the file and gives its reservation back.
    void Clear() override;
    /// Closes the file; the reservation stays until FreeSpace, Delete or
    /// destruction. A closed swap file cannot be opened again.
    void Close() override;
    /// Gives the reservation back and closes the file (it has no name left to
    /// remove).
    void Delete() override;
    /// Gives the reservation back and starts again at offset 0: the modes that
    /// truncate ("wb", "w+b") empty the file, the others keep its bytes. False
    /// once the file is closed.
    bool ReOpen(FileOpenMode mode) override;

    /// Charges the bytes that a write of count bytes at the current position
    /// adds beyond the reservation. Raises "CannotSetFilePosition" when the
    /// position is unknown, "SwapInvalidOffset" for a negative count and
    /// "SwapLimitErr" when the budget cannot cover them.
    void ReserveSpace(int64_t count);
    /// Gives this file's reservation back to the budget.
    void FreeSpace();

    /// The bytes this file has charged to the budget.
    uint64_t GetReservedSize() const { return m_reserved; }

private:
    /// A file just made by mkstemp and already unlinked, with the name it had.
    struct AnonymousFile
    {
        FILE* stream;
        std::string path;
    };

    explicit SwapFile(const AnonymousFile& file);
    static AnonymousFile CreateAnonymousFile(const std::string& directory);
    /// Makes the reservation reach end (bytes); does nothing when it already does.
    void ReserveUpTo(uint64_t end);

    static ForkHeldCriticalSection s_criticalSection;
    static unsigned long long s_maximumSwapDiskSize;
    static unsigned long long s_usedSwapDiskSize;

    uint64_t m_reserved;
    int64_t m_position;
    /// Owned here: the base only borrows it.
    FILE* m_swapStream;
};

} // namespace Support
} // namespace Kelvra

#endif
