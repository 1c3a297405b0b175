#ifndef KELVRA_DSI_DSILOGFILE_H
#define KELVRA_DSI_DSILOGFILE_H

#include "support/threads/CriticalSection.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The log file behind a DSIFileLogger: opened for appending by the first line,
/// one flushed line per call, rotated by size. Rotation names are the path, then
/// directory + stem + "." + i + extension for i = 1 .. count-1 ("driver.log",
/// "driver.1.log", ...). Opening, writing and rotating run under one lock, so
/// lines of different threads never interleave.
class DSILogFile
{
public:
    /// A size limit of 0 never rotates. A count of 0 is refused (InvalidArgument).
    DSILogFile(const std::string& path, uint64_t maxFileSize, uint32_t maxFileCount);
    ~DSILogFile();

    DSILogFile(const DSILogFile&) = delete;
    DSILogFile& operator=(const DSILogFile&) = delete;

    /// Closes the current file; the next line opens the new path.
    void SetFilepath(const std::string& path);
    std::string GetFilepath();

    /// Opens the file on first use (a failure is kept quiet) and says whether it is open.
    bool CanWrite();
    /// Writes the formatted line and a line feed, flushes, and rotates when the
    /// file has reached the size limit. False when the file is not open or the
    /// write failed; the arguments are then untouched by any later attempt only
    /// if the caller passes a copy.
    bool WriteFormattedLine(const char* format, va_list arguments);

    const std::vector<std::string>& GetRotationNames() const { return m_names; }

private:
    void ComputeNames();
    bool OpenLocked(const char* mode);
    void CloseLocked();
    void RotateLocked();

    Support::CriticalSection m_lock;
    std::string m_path;
    uint64_t m_maxFileSize;
    uint32_t m_maxFileCount;
    std::vector<std::string> m_names;
    FILE* m_file;
    uint64_t m_size;
    bool m_openAttempted;
};

} // namespace DSI
} // namespace Kelvra

#endif
