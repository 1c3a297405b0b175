/*
 * Runs selected gtest tests of the current program in a child process and returns its pid, exit
 * code and output. The parent prepares the environment, program path and arguments first, then
 * forks, and the child only redirects its output and executes the program. Output goes to
 * temporary files, which the parent reads once the child has ended. An optional wrapper command is
 * put in front of the program.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KelvraTest {

// Compared by content; it drops a variable from the child's environment, whereas an empty string
// would set it to empty.
const char* const kUnsetVariable = "\x01unset";

namespace {

int MakeTempFile()
{
    // Must be a writable array, because mkstemp replaces the X characters in place.
    char path[] = "/tmp/kelvra-child-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0)
    {
        // The name goes at once, but the file lives on while a descriptor is open, so nothing
        // stays behind.
        unlink(path);
    }
    return fd;
}

std::string ReadAll(int fd)
{
    std::string text;
    char chunk[65536];
    // The child's descriptors share this file offset, which stands at the end after its writes.
    lseek(fd, 0, SEEK_SET);
    for (;;)
    {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
        {
            break;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

/// The program's path: as given when it names a folder, else the first
/// executable of that name in a folder of PATH; empty when there is none.
std::string FindOnPath(const std::string& name)
{
    if (name.find('/') != std::string::npos)
    {
        return name;
    }
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t start = 0;
    while (start <= folders.size())
    {
        // An empty entry means the current folder: "/bin::/usr" tries "/bin", "." and "/usr".
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = (end > start ? folders.substr(start, end - start) : ".") + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
        {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

} // namespace

ChildResult RunTestInChild(const std::string& filter,
                           const std::vector<std::pair<std::string, std::string> >& environment,
                           const std::vector<std::string>& wrapper)
{
    ChildResult result;

    // Built before the fork, so that the child only calls async-signal-safe functions.
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e)
    {
        std::string entry(*e);
        bool replaced = false;
        for (const auto& pair : environment)
        {
            // Including the "=" stops a prefix from matching: "A" must not replace "AB=1".
            if (entry.compare(0, pair.first.size() + 1, pair.first + "=") == 0)
            {
                replaced = true;
            }
        }
        if (!replaced)
        {
            entries.push_back(entry);
        }
    }
    for (const auto& pair : environment)
    {
        if (pair.second != kUnsetVariable)
        {
            entries.push_back(pair.first + "=" + pair.second);
        }
    }
    std::vector<char*> envp;
    for (auto& entry : entries)
    {
        // These pointers reach into entries, which must not change until execve.
        envp.push_back(&entry[0]);
    }
    envp.push_back(nullptr);

    // A wrapper would see itself under /proc/self/exe: it is given the path;
    // the wrapper itself is looked up on PATH here, before the fork.
    std::string self = "/proc/self/exe";
    std::string program = self;
    if (!wrapper.empty())
    {
        char path[4096];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
        // readlink adds no terminator and cuts long paths silently, so a full buffer counts as
        // failure.
        if (length <= 0 || static_cast<size_t>(length) >= sizeof path)
        {
            return result;
        }
        self.assign(path, static_cast<size_t>(length));
        program = FindOnPath(wrapper[0]);
        if (program.empty())
        {
            result.err = wrapper[0] + " is not on PATH";
            return result;
        }
    }
    std::vector<std::string> arguments(wrapper);
    arguments.push_back(self);
    arguments.push_back("--gtest_filter=" + filter);
    arguments.push_back("--gtest_also_run_disabled_tests");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);

    int outFd = MakeTempFile();
    int errFd = MakeTempFile();
    if (outFd < 0 || errFd < 0)
    {
        return result;
    }
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
    {
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only if execve fails. _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(127);
    }
    result.pid = static_cast<int>(pid);
    int status = 0;
    // A failed fork or a death by signal leaves exitCode as ChildResult set it.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadAll(outFd);
    result.err = ReadAll(errFd);
    close(outFd);
    close(errFd);
    return result;
}

} // namespace KelvraTest
