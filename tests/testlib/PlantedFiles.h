#ifndef KELVRA_TESTLIB_PLANTEDFILES_H
#define KELVRA_TESTLIB_PLANTEDFILES_H

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KelvraTest {

/// What another user may leave at the name of a file the driver writes.
enum class Planted
{
    Fifo,         ///< a FIFO without a reader
    LinkToFile,   ///< a symbolic link to an existing file (its target's bytes: "target\n")
    DanglingLink, ///< a symbolic link to a name that does not exist
    Directory,    ///< an empty directory
};

/// Leaves the thing at path; a link's target is path + ".target". True when it
/// was made.
inline bool Plant(Planted what, const std::string& path)
{
    const std::string target = path + ".target";
    switch (what)
    {
    case Planted::Fifo:
        return mkfifo(path.c_str(), 0600) == 0;
    case Planted::LinkToFile:
    {
        FILE* out = std::fopen(target.c_str(), "w");
        if (out == nullptr)
        {
            return false;
        }
        std::fputs("target\n", out);
        std::fclose(out);
        return symlink(target.c_str(), path.c_str()) == 0;
    }
    case Planted::DanglingLink:
        return symlink(target.c_str(), path.c_str()) == 0;
    case Planted::Directory:
        return mkdir(path.c_str(), 0700) == 0;
    }
    return false;
}

/// The name the case planted is as it was: the same kind of thing, and a link's
/// target unchanged (or, for a dangling link, still missing).
inline bool PlantedUnchanged(Planted what, const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
    {
        return false;
    }
    const std::string target = path + ".target";
    struct stat targetInfo;
    switch (what)
    {
    case Planted::Fifo:
        return S_ISFIFO(info.st_mode);
    case Planted::LinkToFile:
        return S_ISLNK(info.st_mode) && stat(target.c_str(), &targetInfo) == 0 && targetInfo.st_size == 7;
    case Planted::DanglingLink:
        return S_ISLNK(info.st_mode) && lstat(target.c_str(), &targetInfo) != 0;
    case Planted::Directory:
        return S_ISDIR(info.st_mode);
    }
    return false;
}

inline const char* PlantedName(Planted what)
{
    switch (what)
    {
    case Planted::Fifo:
        return "FIFO";
    case Planted::LinkToFile:
        return "link to a file";
    case Planted::DanglingLink:
        return "dangling link";
    case Planted::Directory:
        return "directory";
    }
    return "?";
}

/// For its lifetime, no file of the process grows past bytes, and a write
/// past that fails with EFBIG instead of ending the process with SIGXFSZ.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        Set(bytes);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

    /// A new soft limit (the hard one stays as it was).
    void Set(rlim_t bytes)
    {
        struct rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    /// The limit the process had before.
    void Lift() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    struct rlimit m_saved;
    void (*m_signal)(int);
};

} // namespace KelvraTest

#endif
