/*
 * Gives tests a scratch directory tied to an object's lifetime, and whole-file helpers that work
 * on plain paths, such as those operator/ builds.
 */
#ifndef KELVRA_TESTLIB_TEMPDIR_H
#define KELVRA_TESTLIB_TEMPDIR_H

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace KelvraTest {

/// A fresh directory under /tmp, removed with its contents at the end of the test.
class TempDir
{
public:
    TempDir()
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/kelvra_files_XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made != nullptr ? made : "/tmp";
    }
    ~TempDir()
    {
        const std::string command = "rm -rf '" + m_path + "'";
        if (std::system(command.c_str()) != 0)
        {
            std::fprintf(stderr, "could not remove %s\n", m_path.c_str());
        }
    }
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A file that cannot be opened reads as an empty string; Exists tells a missing file from an empty
// one.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// True for directories too.
inline bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace KelvraTest

#endif
