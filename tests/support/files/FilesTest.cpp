/*
 * Checks the file layer from path helpers up to the open file classes, mostly by comparing return
 * values with the bytes on disk. Errors raised while opening are turned into one string of key and
 * parameters, so a single comparison covers them. BinaryFile and TextFile are taken through
 * opening, seeking, resizing, closing and reopening, with the position carried from one step to
 * the next, so the order of the calls matters. The lock test uses forked children to look at a
 * file from outside, and the last test locates the running program's own image.
 */
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/ProductException.h"
#include "support/files/BinaryFile.h"
#include "support/files/DirectoryUtil.h"
#include "support/files/FileSystemUtils.h"
#include "support/files/FileUtils.h"
#include "support/files/TextFile.h"
#include "testlib/PlantedFiles.h"
#include "testlib/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Kelvra::Support;
using KelvraTest::Exists;
using KelvraTest::ReadAll;
using KelvraTest::TempDir;
using KelvraTest::WriteAll;

namespace
{

// A null string is shown as "<null>", so a test can tell it from an empty one.
std::string Narrow(const kelvra_wstring& text)
{
    return text.IsNull() ? "<null>" : text.GetAsAnsiString(ENC_UTF_8);
}

kelvra_wstring Wide(const std::string& utf8)
{
    kelvra_wstring result;
    result.SetFromUTF8(utf8);
    return result;
}

// "key|param|param" of the error the call raised, or "" when it raised nothing.
template <typename F>
std::string RaisedKey(F call)
{
    // Only ErrorException and types derived from it are caught. Anything else leaves the helper
    // and fails the test, so "" does mean that nothing was raised.
    try
    {
        call();
    }
    catch (const ErrorException& e)
    {
        std::string out = Narrow(e.GetMessageKeyOrText());
        for (const kelvra_wstring& param : e.GetMessageParams())
        {
            out += "|" + Narrow(param);
        }
        return out;
    }
    return "";
}

std::vector<std::string> ReadLines(const std::string& path)
{
    // Opened by the class under test, so an error in opening raises out of the helper instead of
    // giving an empty list.
    TextFile file(Wide(path), OPENMODE_READONLY);
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line))
    {
        lines.push_back(line);
    }
    // A further call after the end stays at the end.
    EXPECT_FALSE(file.ReadLine(line));
    // The call at the end also clears the output, so a caller cannot take the previous line for a
    // new one.
    EXPECT_EQ("", line);
    return lines;
}

} // namespace

TEST(FileUtils, ModeStrings)
{
    // The order follows the numeric values of the modes, 1 to 6, which index this table as mode -
    // 1.
    const char* expected[] = {"rb", "wb", "ab", "r+b", "w+b", "a+b"};
    for (int mode = 1; mode <= 6; ++mode)
    {
        // Four bytes hold the longest string, "r+b", and its terminator. The filling of x means
        // the terminator has to come from the call.
        char out[4] = {'x', 'x', 'x', 'x'};
        FileUtils::GetModeString(static_cast<FileOpenMode>(mode), out);
        EXPECT_STREQ(expected[mode - 1], out);
    }
    char out[4];
    // 0 and 7 lie just outside the valid range on either side.
    EXPECT_EQ("UnrecognizedOpenMode", RaisedKey([&] { FileUtils::GetModeString(static_cast<FileOpenMode>(0), out); }));
    EXPECT_EQ("UnrecognizedOpenMode", RaisedKey([&] { FileUtils::GetModeString(static_cast<FileOpenMode>(7), out); }));
}

TEST(FileSystemUtils, SplitPathAndExtension)
{
    struct Case
    {
        const char* path;
        const char* directory;
        const char* fileName;
        const char* base;
        const char* extension;
    };
    // The directory keeps its final slash, so directory and file name joined give the path again.
    // The extension starts at the last dot and keeps it, but is split off only when at least two
    // characters stand before it: ab.log gives ab and .log, while z.log and .profile stay whole.
    // The rotation names of FileHandler show the same rule.
    const Case cases[] = {
        {"/x/y/z.log", "/x/y/", "z.log", "z.log", ""},
        {"z.log", "", "z.log", "z.log", ""},
        {"ab.log", "", "ab.log", "ab", ".log"},
        {"/tmp/log", "/tmp/", "log", "log", ""},
        {".profile", "", ".profile", ".profile", ""},
        {"/var/log/x_driver.log", "/var/log/", "x_driver.log", "x_driver", ".log"},
        {"dir/abc.tar.gz", "dir/", "abc.tar.gz", "abc.tar", ".gz"},
        {"/", "/", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        // The outputs start with other text, so an empty result has to be set by the call and
        // cannot be left over.
        kelvra_wstring directory("junk");
        kelvra_wstring fileName("junk");
        FileSystemUtils::SplitPath(Wide(c.path), directory, fileName);
        EXPECT_EQ(c.directory, Narrow(directory)) << c.path;
        EXPECT_EQ(c.fileName, Narrow(fileName)) << c.path;

        kelvra_wstring base("junk");
        kelvra_wstring extension("junk");
        FileSystemUtils::SplitFilenameExt(fileName, base, extension);
        EXPECT_EQ(c.base, Narrow(base)) << c.path;
        EXPECT_EQ(c.extension, Narrow(extension)) << c.path;
    }

    // The outputs may alias the input.
    kelvra_wstring path("/a/b.txt");
    kelvra_wstring rest;
    // The path is both the input and the directory output. Storing the directory before the file
    // name has been taken from the input would lose "b.txt".
    FileSystemUtils::SplitPath(path, path, rest);
    EXPECT_EQ("/a/", Narrow(path));
    EXPECT_EQ("b.txt", Narrow(rest));

    EXPECT_EQ("/", Narrow(FileSystemUtils::GetFileSeparator()));
    EXPECT_TRUE(FileSystemUtils::IsFileSeparator(L'/'));
    EXPECT_FALSE(FileSystemUtils::IsFileSeparator(L'\\'));
}

TEST(FileSystemUtils, CreatesOneDirectoryLevelRemovesAndRenames)
{
    TempDir dir;
    // The argument is the path of a file; only its directory is made, not the file.
    FileSystemUtils::CreateFileDirectory(Wide(dir / "one/file.txt"));
    EXPECT_TRUE(Exists(dir / "one"));
    // Existing directory, and a bare name, are fine.
    FileSystemUtils::CreateFileDirectory(Wide(dir / "one/file.txt"));
    FileSystemUtils::CreateFileDirectory(Wide("file.txt"));
    // Parents are not created.
    EXPECT_EQ("CannotOpenFile|" + (dir / "two/three/f") + "|" + std::to_string(ENOENT),
              RaisedKey([&] { FileSystemUtils::CreateFileDirectory(Wide(dir / "two/three/f")); }));

    WriteAll(dir / "a", "A");
    EXPECT_EQ(0, FileSystemUtils::RenameFile(Wide(dir / "a"), Wide(dir / "b")));
    EXPECT_EQ("A", ReadAll(dir / "b"));
    // The first rename took "a" away, so the second has no source. These two calls report failure
    // by a nonzero result and do not raise.
    EXPECT_NE(0, FileSystemUtils::RenameFile(Wide(dir / "a"), Wide(dir / "c")));
    EXPECT_EQ(0, FileSystemUtils::RemoveFile(Wide(dir / "b")));
    EXPECT_NE(0, FileSystemUtils::RemoveFile(Wide(dir / "b")));
}

TEST(FileSystemUtils, NonAsciiPaths)
{
    TempDir dir;
    const std::string path = dir / "d\xC3\xA9j\xC3\xA0/\xE6\x97\xA5\xE8\xAA\x9E.log";
    {
        // The block closes the file before it is read back. The open also creates the directory
        // with the accented name.
        TextFile file(Wide(path), OPENMODE_WRITEONLY);
        file.WriteLine("x");
    }
    // ReadAll takes the raw UTF-8 path, so finding the file shows that the names on disk are those
    // same bytes.
    EXPECT_EQ("x\n", ReadAll(path));
    EXPECT_EQ(0, FileSystemUtils::RemoveFile(Wide(path)));
}

TEST(BinaryFile, OpenErrors)
{
    TempDir dir;
    // An empty name is refused under a key of its own and without parameters, before any system
    // error could arise.
    EXPECT_EQ("InvalidFileName", RaisedKey([] { BinaryFile file(kelvra_wstring(""), OPENMODE_WRITEONLY); }));
    EXPECT_EQ("CannotOpenFile|" + (dir / "missing") + "|" + std::to_string(ENOENT),
              RaisedKey([&] { BinaryFile file(Wide(dir / "missing"), OPENMODE_READONLY); }));
    // The mode for existing files reads and writes but does not create, so a missing file is an
    // error as it is for reading.
    EXPECT_EQ("CannotOpenFile|" + (dir / "missing") + "|" + std::to_string(ENOENT),
              RaisedKey([&] { BinaryFile file(Wide(dir / "missing"), OPENMODE_READWRITE_EXISTING); }));
    EXPECT_EQ("UnrecognizedOpenMode",
              RaisedKey([&] { BinaryFile file(Wide(dir / "x"), static_cast<FileOpenMode>(9)); }));
}

TEST(FileUtils, WritingModesOpenOnlyRegularFiles)
{
    using KelvraTest::Planted;
    const FileOpenMode writing[] = {OPENMODE_WRITEONLY, OPENMODE_APPEND, OPENMODE_READWRITE_EXISTING,
                                    OPENMODE_READWRITE_NEW, OPENMODE_READ_APPEND};
    TempDir dir;
    int made = 0;
    for (Planted what : {Planted::Fifo, Planted::LinkToFile, Planted::DanglingLink, Planted::Directory})
    {
        // A link gives ELOOP whether or not its target exists, so it is refused for being a link.
        // All five writing modes must report the same number for the same kind of name.
        const int error = what == Planted::Fifo ? ENXIO : what == Planted::Directory ? EISDIR : ELOOP;
        for (FileOpenMode mode : writing)
        {
            // The counter gives each combination a fresh name, so nothing left by one case can
            // affect the next.
            const std::string path = dir / ("x" + std::to_string(++made) + ".log");
            ASSERT_TRUE(KelvraTest::Plant(what, path));
            const std::string raised = "CannotOpenFile|" + path + "|" + std::to_string(error);
            EXPECT_EQ(raised, RaisedKey([&] { TextFile file(Wide(path), mode); })) << KelvraTest::PlantedName(what);
            EXPECT_EQ(raised, RaisedKey([&] { BinaryFile file(Wide(path), mode); })) << KelvraTest::PlantedName(what);
            // The error alone is not enough: a mode that truncates or creates could have changed
            // the link's target before it failed.
            EXPECT_TRUE(KelvraTest::PlantedUnchanged(what, path)) << KelvraTest::PlantedName(what);

            // Reopening for writing is held to the same rules, and leaves the
            // file closed: the name was a regular file when it was opened.
            const std::string other = dir / ("y" + std::to_string(made) + ".log");
            WriteAll(other, "y");
            TextFile text(Wide(other), OPENMODE_READONLY);
            BinaryFile binary(Wide(other), OPENMODE_READONLY);
            // Both objects were opened on a regular file, and only then is the name replaced.
            // ReOpen must therefore check the name again and not rely on the first opening.
            ASSERT_EQ(0, unlink(other.c_str()));
            ASSERT_TRUE(KelvraTest::Plant(what, other));
            // ReOpen reports the failure by its result, where the constructor raises. The old
            // stream is closed by then, so the object cannot go on using it.
            EXPECT_FALSE(text.ReOpen(mode)) << KelvraTest::PlantedName(what);
            EXPECT_FALSE(text.IsOpen());
            EXPECT_FALSE(binary.ReOpen(mode)) << KelvraTest::PlantedName(what);
            EXPECT_FALSE(binary.IsOpen());
            EXPECT_TRUE(KelvraTest::PlantedUnchanged(what, other)) << KelvraTest::PlantedName(what);
        }
    }
    // Reading keeps its ways: a link to a file is read through.
    ASSERT_TRUE(KelvraTest::Plant(Planted::LinkToFile, dir / "r"));
    TextFile file(Wide(dir / "r"), OPENMODE_READONLY);
    std::string line;
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ("target", line);
}

TEST(BinaryFile, ReadWriteSeekExtendClear)
{
    TempDir dir;
    const std::string path = dir / "sub/data.bin";
    BinaryFile file(Wide(path), OPENMODE_READWRITE_NEW);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(path, Narrow(file.GetName()));
    EXPECT_EQ(10, file.Write("0123456789", 10));
    EXPECT_EQ(10, file.GetPosition());

    struct Case
    {
        int64_t offset;
        IFile::SeekDirection direction;
        int64_t result;
    };
    // Each step starts where the previous one left the position.
    const Case steps[] = {
        {2, IFile::SEEK_DIR_FROM_BEGINNING, 2},
        {3, IFile::SEEK_DIR_FORWARD, 5},
        {4, IFile::SEEK_DIR_BACKWARD, 1},
        {5, IFile::SEEK_DIR_BACKWARD, -1},
        {-3, IFile::SEEK_DIR_FROM_END, 7},
        {0, static_cast<IFile::SeekDirection>(5), -1},
    };
    // From position 10 the steps go to 2, 2 + 3 = 5 and 5 - 4 = 1. Going back 5 from 1 would end
    // before the start, so it gives -1 and does not move. An offset from the end is signed: -3 in
    // 10 bytes is 7. The unknown direction fails as well.
    for (const Case& s : steps)
    {
        EXPECT_EQ(s.result, file.Seek(s.offset, s.direction)) << s.offset << " " << s.direction;
    }
    char buffer[8] = {};
    // Reading from 7 shows that the failed last seek left the position alone. Eight bytes are
    // asked for and the three that remain are returned.
    EXPECT_EQ(3, file.Read(buffer, 8));
    EXPECT_EQ("789", std::string(buffer, 3));

    // Extend only grows, and leaves the position at the start.
    EXPECT_EQ(-1, file.Extend(4));
    EXPECT_EQ(10u, ReadAll(path).size());
    EXPECT_EQ(20, file.Extend(20));
    EXPECT_EQ(0, file.GetPosition());
    // The ten added bytes read as zeros, and the old content is kept.
    EXPECT_EQ(std::string("0123456789") + std::string(10, '\0'), ReadAll(path));

    file.Clear();
    EXPECT_EQ("", ReadAll(path));
    // Clear leaves the file open and at its start, so writing goes on without a ReOpen.
    EXPECT_EQ(2, file.Write("ab", 2));
    EXPECT_TRUE(file.Flush());
    EXPECT_EQ("ab", ReadAll(path));

    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // On a closed file the calls answer with -1 or 0 bytes and do not raise.
    EXPECT_EQ(-1, file.Seek(0, IFile::SEEK_DIR_FROM_BEGINNING));
    EXPECT_EQ(0, file.Write("x", 1));
    // ReOpen uses the name kept from the constructor, and append mode keeps "ab".
    EXPECT_TRUE(file.ReOpen(OPENMODE_APPEND));
    EXPECT_EQ(1, file.Write("c", 1));
    file.Flush();
    EXPECT_EQ("abc", ReadAll(path));
    file.Delete();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(Exists(path));
    // Reopening a name that is gone for reading fails and leaves the file closed.
    EXPECT_FALSE(file.ReOpen(OPENMODE_READONLY));
    EXPECT_FALSE(file.IsOpen());
}

TEST(BinaryFile, WrappedStreamIsNotClosed)
{
    TempDir dir;
    FILE* stream = std::fopen((dir / "w").c_str(), "w+b");
    ASSERT_NE(nullptr, stream);
    {
        // The stream belongs to the caller. The wrapper's destructor runs at the end of this
        // block, and the seek after it works only if the stream is still open.
        BinaryFile file(Wide(dir / "w"), stream);
        EXPECT_EQ(1, file.Write("q", 1));
    }
    EXPECT_EQ(0, std::fseek(stream, 0, SEEK_SET));
    EXPECT_EQ('q', std::fgetc(stream));
    std::fclose(stream);
}

TEST(TextFile, ReadLine)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only a newline ends a line: a carriage return, a zero byte and a byte that is not valid
    // UTF-8 all stay in the text. A last line without a newline still counts, but nothing follows
    // a final newline. The literal is split after \xFF because the b would otherwise be read as
    // part of the hex number, and the explicit length of 4 keeps the text after the zero byte.
    const Case cases[] = {
        {"", {}},
        {"x", {"x"}},
        {std::string("a\xFF" "b\n"), {"a\xFF" "b"}},
        {"one\r\ntwo\n", {"one\r", "two"}},
        {"\n\n", {"", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {std::string("z\0y\n", 4), {std::string("z\0y", 3)}},
        {std::string(10000, 'L') + "\nshort", {std::string(10000, 'L'), "short"}},
    };
    TempDir dir;
    for (const Case& c : cases)
    {
        WriteAll(dir / "lines", c.bytes);
        EXPECT_EQ(c.lines, ReadLines(dir / "lines"));
    }
}

TEST(TextFile, SeekReturnsTheAskedPosition)
{
    TempDir dir;
    WriteAll(dir / "t", "0123456789abcdefghijklmnop");
    TextFile file(Wide(dir / "t"), OPENMODE_READONLY);
    // The position goes to 5, 5 + 10 = 15 and 15 - 3 = 12. Going back 13 from 12 is refused and
    // leaves it at 12.
    EXPECT_EQ(5, file.Seek(5, IFile::SEEK_DIR_FROM_BEGINNING));
    EXPECT_EQ(15, file.Seek(10, IFile::SEEK_DIR_FORWARD));
    EXPECT_EQ(12, file.Seek(3, IFile::SEEK_DIR_BACKWARD));
    EXPECT_EQ(-1, file.Seek(13, IFile::SEEK_DIR_BACKWARD));
    EXPECT_EQ(12, file.GetPosition());
    // From the end: the offset itself comes back, not the position reached.
    EXPECT_EQ(-2, file.Seek(-2, IFile::SEEK_DIR_FROM_END));
    // The file has 26 bytes, so 2 before the end is 24 and "op" remains. Callers who need the
    // position after a seek from the end must ask GetPosition.
    EXPECT_EQ(24, file.GetPosition());
    std::string line;
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ("op", line);
    EXPECT_EQ(-1, file.Extend(100));
}

TEST(TextFile, AppendCreatesOneDirectoryLevel)
{
    TempDir dir;
    const std::string path = dir / "logs/a.log";
    {
        TextFile file(Wide(path), OPENMODE_APPEND);
        file.WriteLine("first");
    }
    {
        // A second object on the same path adds to what the first one wrote.
        TextFile file(Wide(path), OPENMODE_APPEND);
        file.WriteLine(std::string("second"));
        file.WriteString("thi", 3);
        // The length limits the text before the newline is added: "thi" and the first two bytes of
        // "rdXX" make "third".
        file.WriteLine("rdXX", 2);
        file.WriteLine();
    }
    EXPECT_EQ("first\nsecond\nthird\n\n", ReadAll(path));
    EXPECT_EQ("CannotOpenFile|" + (dir / "a/b/c.log") + "|" + std::to_string(ENOENT),
              RaisedKey([&] { TextFile file(Wide(dir / "a/b/c.log"), OPENMODE_APPEND); }));
    // Reading never creates anything.
    EXPECT_EQ("CannotOpenFile|" + (dir / "r/x") + "|" + std::to_string(ENOENT),
              RaisedKey([&] { TextFile file(Wide(dir / "r/x"), OPENMODE_READONLY); }));
    EXPECT_FALSE(Exists(dir / "r"));
}

TEST(TextFile, WideTextIsUtf8WhateverTheLocale)
{
    TempDir dir;
    // The characters take one, two, three and four bytes in UTF-8, 14 bytes in all.
    const std::string text = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    {
        // The C locale: a multibyte conversion by the locale would fail here.
        TextFile file(Wide(dir / "w.log"), OPENMODE_WRITEONLY);
        // The result counts bytes written, newline included, and not characters: 14 + 1 = 15.
        EXPECT_EQ(static_cast<int64_t>(text.size() + 1), file.WriteLine(Wide(text)));
        // A null string writes nothing, as the file content below shows.
        file.WriteString(kelvra_wstring());
    }
    EXPECT_EQ(text + "\n", ReadAll(dir / "w.log"));
}

TEST(TextFile, FormattedWritesTruncateAndSize)
{
    TempDir dir;
    const std::string path = dir / "f.log";
    TextFile file(Wide(path), OPENMODE_READWRITE_NEW);
    auto write = [&file](const char* format, ...) {
        va_list args;
        va_start(args, format);
        const int result = file.WriteFormattedString(format, args);
        va_end(args);
        return result;
    };
    // The result is the length of the formatted text: "ab-0042" has 7 bytes.
    EXPECT_EQ(7, write("%s-%04d", "ab", 42));
    // The size on disk does not see unflushed text.
    EXPECT_EQ(0, file.GetSize());
    file.Flush();
    EXPECT_EQ(7, file.GetSize());
    EXPECT_EQ(4, file.Seek(4, IFile::SEEK_DIR_FROM_BEGINNING));
    // Cuts at the current position, which the seek set to 4, so "ab-0" remains.
    EXPECT_EQ(0, file.TruncateAtCurrent());
    EXPECT_EQ("ab-0", ReadAll(path));
    EXPECT_EQ(0, file.Truncate());
    // Truncate empties the file but does not move the position, so the next write starts at 4.
    EXPECT_EQ(4, file.GetPosition());
    EXPECT_EQ(0, file.GetSize());

    // Once the name is gone the open file's size still counts.
    file.WriteString("xyz");
    ASSERT_EQ(0, unlink(path.c_str()));
    // Three bytes written at position 4 make 4 + 3 = 7. With the name gone and the file closed, no
    // size is left to ask for and the result is -1.
    EXPECT_EQ(7, file.GetSize());
    file.Close();
    EXPECT_EQ(-1, file.GetSize());

    // Clear also works on a closed file: it opens the name again and creates the file anew.
    file.Clear();
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ("", ReadAll(path));
}

TEST(TextFile, AdvisoryLockIsSeenByOtherProcesses)
{
    TempDir dir;
    const std::string path = dir / "locked";
    WriteAll(path, "data");

    // Whether another process may take a write lock now; -1 on error.
    auto otherCanWrite = [&path]() {
        // Locks of this kind belong to a process and do not conflict within it, so only another
        // process can see them. A forked child does not inherit them. The parent must not open and
        // close the file itself while a lock is held, since closing any descriptor of it drops the
        // process's locks.
        const pid_t child = fork();
        if (child == 0)
        {
            const int fd = open(path.c_str(), O_RDWR);
            struct flock request;
            std::memset(&request, 0, sizeof request);
            request.l_type = F_WRLCK;
            request.l_whence = SEEK_SET;
            // The zeroed length covers the whole file. Exit code 0 means the lock was granted, 1
            // that someone else holds one, and 2 any other error, such as a failed open. The
            // child's lock ends with the child.
            _exit(fcntl(fd, F_SETLK, &request) == 0 ? 0 : (errno == EAGAIN || errno == EACCES ? 1 : 2));
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    {
        TextFile writer(Wide(path), OPENMODE_READWRITE_EXISTING);
        EXPECT_EQ(0, otherCanWrite());
        EXPECT_EQ(0, writer.LockFile());
        EXPECT_EQ(1, otherCanWrite());
        EXPECT_EQ(0, writer.UnlockFile());
        EXPECT_EQ(0, otherCanWrite());
        EXPECT_EQ(0, writer.LockFile());
        // The destructor releases a held lock.
    }
    EXPECT_EQ(0, otherCanWrite());

    // A reader holds a shared lock: others cannot write-lock either.
    TextFile reader(Wide(path), OPENMODE_READONLY);
    // A write lock needs a descriptor open for writing, so a read-only file can take only a shared
    // one.
    EXPECT_EQ(0, reader.LockFile());
    EXPECT_EQ(1, otherCanWrite());
    // Closing releases the lock without a call to UnlockFile.
    reader.Close();
    EXPECT_EQ(0, otherCanWrite());
}

TEST(TextFile, IsAtNameWhileTheNameIsTheOpenFile)
{
    TempDir dir;
    const std::string path = dir / "named.log";
    TextFile file(Wide(path), OPENMODE_APPEND);
    EXPECT_EQ(5, file.WriteAtOnce("line\n", 5));
    int64_t size = -1;
    // This form also gives the size of the file, here the 5 bytes just written, without a Flush in
    // between.
    EXPECT_TRUE(file.IsAtName(size));
    EXPECT_EQ(5, size);
    // The open file keeps its identity and moves with the rename, so the old name leads nowhere.
    ASSERT_EQ(0, rename(path.c_str(), (dir / "moved.log").c_str()));
    EXPECT_FALSE(file.IsAtName());
    // A link at the name is not the file, even one that leads to it.
    ASSERT_EQ(0, symlink((dir / "moved.log").c_str(), path.c_str()));
    EXPECT_FALSE(file.IsAtName());
    ASSERT_EQ(0, unlink(path.c_str()));
    ASSERT_EQ(0, rename((dir / "moved.log").c_str(), path.c_str()));
    // The answer is worked out afresh at each call, so it turns true again once the file is back
    // at its name.
    EXPECT_TRUE(file.IsAtName());
    WriteAll(dir / "other.log", "other");
    ASSERT_EQ(0, rename((dir / "other.log").c_str(), path.c_str()));
    // Another regular file now stands at the name, so the check compares the files themselves and
    // not just whether the name exists.
    EXPECT_FALSE(file.IsAtName());
    ASSERT_EQ(0, unlink(path.c_str()));
    EXPECT_FALSE(file.IsAtName());
}

TEST(DirectoryUtil, FindsTheImageOfThisCode)
{
    char exe[PATH_MAX] = {};
    // readlink adds no terminator, so one byte of the zeroed buffer is held back for it.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    // The support library is linked statically into the test, so the image is
    // the test program itself.
    const std::string binary = Narrow(DirectoryUtil::GetBinaryPath());
    EXPECT_EQ(std::string(exe), binary);
    const std::string directory = Narrow(DirectoryUtil::GetDirectoryPath());
    const std::string fileName = Narrow(DirectoryUtil::GetDriverLibFileName());
    // The directory part ends with the slash, so the two parts join without a separator.
    EXPECT_EQ(binary, directory + fileName);
    EXPECT_EQ('/', directory.back());
    // This is the name of the test program, so renaming its build target means changing this text
    // too.
    EXPECT_EQ("test_support_files", fileName);

    // A path without a '/' sets nothing.
    DirectoryUtil::ExtractDriverLibDirPathAndLibFileName(kelvra_wstring("lib.so"));
    EXPECT_EQ(binary, Narrow(DirectoryUtil::GetBinaryPath()));

    EXPECT_TRUE(DirectoryUtil::IsPathRelative(std::string("a/b")));
    EXPECT_FALSE(DirectoryUtil::IsPathRelative(std::string("/a")));
    // An empty path does not begin with a slash, yet it does not count as relative; a null string
    // is treated the same way below.
    EXPECT_FALSE(DirectoryUtil::IsPathRelative(std::string("")));
    EXPECT_TRUE(DirectoryUtil::IsPathRelative(kelvra_wstring("./x")));
    EXPECT_FALSE(DirectoryUtil::IsPathRelative(kelvra_wstring("/x")));
    EXPECT_FALSE(DirectoryUtil::IsPathRelative(kelvra_wstring()));
}
