/*
 * Drives FileHandler against real files in temporary directories and compares the bytes left on
 * disk. A line goes in through WriteFormattedLine, which falls back to standard error, or through
 * WriteLineToFile, which reports failure to its caller. Once a line brings the log to its size
 * limit, the log becomes copy 1 and the older copies shift up, within the given count. The later
 * tests put several threads, handlers or forked processes on one log and check that lines stay
 * whole and are neither lost nor doubled. The last test covers the parsing of the size and count
 * settings.
 */
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/files/FileHandler.h"
#include "testlib/PlantedFiles.h"
#include "testlib/TempDir.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Kelvra::Support;
using KelvraTest::Exists;
using KelvraTest::ReadAll;
using KelvraTest::TempDir;
using KelvraTest::WriteAll;

namespace
{

// Paths are written in the tests as UTF-8 bytes, while the handler takes wide strings; paths read
// back from it are converted to UTF-8 again for comparison.
kelvra_wstring WideOf(const std::string& utf8)
{
    kelvra_wstring result;
    result.SetFromUTF8(utf8);
    return result;
}

// WriteFormattedLine takes a va_list, so this wrapper supplies the variable arguments. The handler
// adds the newline itself: a text of 59 bytes takes 60 in the file.
void Line(FileHandler& handler, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    handler.WriteFormattedLine(format, args);
    va_end(args);
}

// A closing newline gives no extra entry, and a last line without one is still returned: "a\nb\n"
// and "a\nb" both give two lines. A test that cares about the final newline has to look at the
// text itself.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(FileHandler, RotationNames)
{
    struct Case
    {
        const char* path;
        unsigned int count;
        std::vector<std::string> names;
    };
    // The number goes before the last extension, so rel.x.txt gives rel.x.1.txt. With a base of
    // one character, as in a.log, the name counts as having no extension and the number goes at
    // the end: a.log.1. Tests below that read copies by name depend on this difference.
    const Case cases[] = {
        {"/var/log/x_driver.log", 3, {"/var/log/x_driver.log", "/var/log/x_driver.1.log", "/var/log/x_driver.2.log"}},
        {"/tmp/log", 2, {"/tmp/log", "/tmp/log.1"}},
        {"/tmp/a.log", 2, {"/tmp/a.log", "/tmp/a.log.1"}},
        {"rel.x.txt", 3, {"rel.x.txt", "rel.x.1.txt", "rel.x.2.txt"}},
        {"/tmp/one.log", 1, {"/tmp/one.log"}},
    };
    for (const Case& c : cases)
    {
        FileHandler handler(WideOf(c.path), 100, c.count);
        std::vector<std::string> names;
        for (uint32_t i = 0; i < c.count; ++i)
        {
            names.push_back(handler.GetRotationName(i).GetAsAnsiString(ENC_UTF_8));
        }
        EXPECT_EQ(c.names, names) << c.path;
        // Building a handler and asking for names opens nothing; the file is opened only when a
        // write or CanWrite needs it.
        EXPECT_FALSE(handler.IsOpen());
    }

    try
    {
        // At least the log itself must be kept, so a count of 0 is refused in the constructor. The
        // first message parameter names the source file that raised the error.
        FileHandler handler(WideOf("/tmp/x.log"), 100, 0);
        ADD_FAILURE() << "count 0 accepted";
    }
    catch (const InvalidArgumentException& e)
    {
        EXPECT_EQ("InvalidArgument", e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8));
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_NE(std::string::npos, e.GetMessageParams()[0].GetAsAnsiString(ENC_UTF_8).find("FileHandler.cpp"));
    }
}

TEST(FileHandler, RotatesAfterTheLineThatReachesTheLimit)
{
    TempDir dir;
    const std::string path = dir / "logs/x_driver.log";
    FileHandler handler(WideOf(path), 100, 3);
    // With its newline this is 60 bytes. The first line leaves the log at 60, below the limit of
    // 100; the second brings it to 120 and so triggers the rotation. The size is checked after the
    // write, so a copy may be larger than the limit.
    const std::string sixty(59, 'a');
    // CanWrite opens the log as a side effect, and the missing logs directory is created on the
    // way.
    EXPECT_TRUE(handler.CanWrite());
    EXPECT_TRUE(handler.IsOpen());
    Line(handler, "%s", sixty.c_str());
    EXPECT_EQ(60u, ReadAll(path).size());
    Line(handler, "%s", sixty.c_str());
    // Both lines moved to the first copy; the log restarted empty.
    EXPECT_EQ(sixty + "\n" + sixty + "\n", ReadAll(dir / "logs/x_driver.1.log"));
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ("", ReadAll(path));
    // The handler has already opened the new, empty log by the time the call that rotated returns.
    EXPECT_TRUE(handler.IsOpen());
}

TEST(FileHandler, KeepsCountFiles)
{
    TempDir dir;
    const std::string path = dir / "a.log";
    FileHandler handler(WideOf(path), 10, 3);
    // Each line reaches the limit: every line ends in a rotation.
    for (int i = 1; i <= 4; ++i)
    {
        Line(handler, "line %d of the log", i);
    }
    // Six bytes stay below the limit, so this line remains in the log.
    Line(handler, "%s", "short");
    EXPECT_EQ("short\n", ReadAll(path));
    EXPECT_EQ("line 4 of the log\n", ReadAll(dir / "a.log.1"));
    EXPECT_EQ("line 3 of the log\n", ReadAll(dir / "a.log.2"));
    EXPECT_FALSE(Exists(dir / "a.log.3"));

    // A count of 1 deletes the log and starts it again.
    FileHandler single(WideOf(dir / "s.log"), 5, 1);
    // Eleven bytes pass the limit of 5, and with no copy allowed the text is lost with the deleted
    // log. The three bytes of the next line stay.
    Line(single, "%s", "0123456789");
    EXPECT_EQ("", ReadAll(dir / "s.log"));
    EXPECT_FALSE(Exists(dir / "s.1.log"));
    Line(single, "%s", "ab");
    EXPECT_EQ("ab\n", ReadAll(dir / "s.log"));

    // Size 0: never rotated.
    FileHandler unlimited(WideOf(dir / "u.log"), 0, 2);
    for (int i = 0; i < 100; ++i)
    {
        Line(unlimited, "%d", i);
    }
    EXPECT_EQ(100u, SplitLines(ReadAll(dir / "u.log")).size());
    EXPECT_FALSE(Exists(dir / "u.1.log"));
}

// A rotation moves the copies from number 1 up to the first gap, which takes
// the shift; copies beyond the gap, and numbers past the count, stay. A count
// of billions costs what exists.
TEST(FileHandler, RotationMovesOnlyTheCopiesThatExist)
{
    struct Case
    {
        const char* name;
        unsigned int count;
        std::vector<int> before; // copies on disk before the rotation
        std::vector<int> after;  // copies after it, each with the content of...
        std::vector<int> from;   // ...this number before (0: the log)
    };
    // In the gap case copies 1, 2, 4 and 5 exist: 2 moves to 3, 1 to 2 and the log to 1, while 4
    // and 5 keep their content, hence {0, 1, 2, 4, 5}. With a count of 4 the highest copy is
    // number 3, so the old copy 3 is replaced by copy 2. With a count of 3, copy 7 lies outside
    // the handler's range and is left alone.
    const Case cases[] = {
        {"none yet", 50, {}, {1}, {0}},
        {"a run", 50, {1, 2}, {1, 2, 3}, {0, 1, 2}},
        {"a gap takes the shift", 50, {1, 2, 4, 5}, {1, 2, 3, 4, 5}, {0, 1, 2, 4, 5}},
        {"gap at 1", 50, {2, 3}, {1, 2, 3}, {0, 2, 3}},
        {"the oldest the count keeps goes", 4, {1, 2, 3}, {1, 2, 3}, {0, 1, 2}},
        {"beyond the count stays", 3, {1, 2, 7}, {1, 2, 7}, {0, 1, 7}},
        {"billions", 4000000000u, {1, 2}, {1, 2, 3}, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        TempDir dir;
        const auto copy = [&dir](int n) { return dir / ("rot." + std::to_string(n) + ".log"); };
        for (int n : c.before)
        {
            WriteAll(copy(n), "copy " + std::to_string(n) + "\n");
        }
        // "the log" and its newline are exactly 8 bytes, so this also shows that reaching the
        // limit is enough to rotate; it need not be exceeded.
        FileHandler handler(WideOf(dir / "rot.log"), 8, c.count);
        Line(handler, "%s", "the log");
        std::vector<int> after;
        std::vector<int> from;
        // Ten is above the highest number in the table, so a copy moved one step too far would
        // still be found. Looping up to the count would not do, as one case has four billion.
        for (int n = 1; n <= 10; ++n)
        {
            if (Exists(copy(n)))
            {
                after.push_back(n);
                const std::string text = ReadAll(copy(n));
                // Each planted copy holds "copy N", so the digits start at offset 5, and stoi
                // stops at the newline. 0 marks the text that came from the log.
                from.push_back(text == "the log\n" ? 0 : std::stoi(text.substr(5)));
            }
        }
        EXPECT_EQ(c.after, after) << c.name;
        EXPECT_EQ(c.from, from) << c.name;
        EXPECT_EQ("", ReadAll(dir / "rot.log")) << c.name;
    }
}

TEST(FileHandler, AppendsAcrossCloseAndFollowsPathChanges)
{
    TempDir dir;
    WriteAll(dir / "old.log", "earlier\n");
    // A size of 0 turns rotation off, so the whole history stays in one file and the appends can
    // be checked byte for byte.
    FileHandler handler(WideOf(dir / "old.log"), 0, 5);
    Line(handler, "caf\xC3\xA9 %s", "\xE2\x82\xAC");
    // The next line opens the file again in append mode. Were it truncated there, "earlier" and
    // the accented line would be gone.
    handler.CloseFile();
    EXPECT_FALSE(handler.IsOpen());
    Line(handler, "%s", "again");
    EXPECT_EQ("earlier\ncaf\xC3\xA9 \xE2\x82\xAC\nagain\n", ReadAll(dir / "old.log"));

    // Changing the path closes the open file at once, but the new file and its directory appear
    // only with the next line.
    handler.SetFilepath(WideOf(dir / "new/n.log"));
    EXPECT_FALSE(handler.IsOpen());
    Line(handler, "%s", "moved");
    EXPECT_EQ("moved\n", ReadAll(dir / "new/n.log"));
    // The rotation names follow the new path as well. The base is the single letter n, so the
    // number goes at the end.
    EXPECT_EQ(dir / "new/n.log.1", handler.GetRotationName(1).GetAsAnsiString(ENC_UTF_8));

    // OpenFile replaces the file in the given mode.
    handler.OpenFile(OPENMODE_WRITEONLY);
    // The write-only mode emptied the file, so "moved" is gone and this line stands alone.
    Line(handler, "%s", "fresh");
    EXPECT_EQ("fresh\n", ReadAll(dir / "new/n.log"));
}

TEST(FileHandler, UnwritableFolderFallsBackToStandardError)
{
    TempDir dir;
    // A regular file where a directory is needed makes the path impossible to create for any user.
    // Missing permissions would not stop a test run as root.
    WriteAll(dir / "plain", "not a directory");
    FileHandler handler(WideOf(dir / "plain/logs/x.log"), 100, 2);
    testing::internal::CaptureStderr();
    // CanWrite answers whether a line has somewhere to go, and standard error counts, so it is
    // true although no file is open.
    EXPECT_TRUE(handler.CanWrite());
    EXPECT_FALSE(handler.IsOpen());
    Line(handler, "first %d", 1);
    Line(handler, "%s", "second");
    // The file-only form leaves the failure to its caller: nothing is written.
    EXPECT_FALSE(handler.WriteLineToFile("third"));
    // The capture covers all three calls, so the absence of "third" shows that WriteLineToFile did
    // not use the fallback.
    EXPECT_EQ("first 1\nsecond\n", testing::internal::GetCapturedStderr());

    // Once the path can be written, lines go to the file again.
    handler.SetFilepath(WideOf(dir / "ok.log"));
    Line(handler, "%s", "third");
    EXPECT_TRUE(handler.WriteLineToFile("fourth"));
    EXPECT_EQ("third\nfourth\n", ReadAll(dir / "ok.log"));
}

TEST(FileHandler, ANameThatIsNoRegularFileIsPassedOver)
{
    using KelvraTest::Planted;
    for (Planted what : {Planted::Fifo, Planted::LinkToFile, Planted::DanglingLink, Planted::Directory})
    {
        TempDir dir;
        const std::string path = dir / "x.log";
        ASSERT_TRUE(KelvraTest::Plant(what, path));
        FileHandler handler(WideOf(path), 100, 3);
        // The capture starts before the refused line, so the expected text also shows that
        // "dropped" did not reach standard error.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(handler.WriteLineToFile("dropped")) << KelvraTest::PlantedName(what);
        Line(handler, "%s", "to standard error");
        EXPECT_EQ("to standard error\n", testing::internal::GetCapturedStderr());
        EXPECT_FALSE(handler.IsOpen());
        // A handler that followed a link, or replaced what it found at the name, would show up
        // here.
        EXPECT_TRUE(KelvraTest::PlantedUnchanged(what, path)) << KelvraTest::PlantedName(what);
        // Every line tries the name again: once it is gone, the log is made.
        ASSERT_EQ(0, std::remove(path.c_str()));
        EXPECT_TRUE(handler.WriteLineToFile("written"));
        EXPECT_EQ("written\n", ReadAll(path));
    }
}

TEST(FileHandler, ALinkAtACopysNameMovesAndIsNeverWrittenThrough)
{
    TempDir dir;
    const std::string path = dir / "ab.log";
    ASSERT_TRUE(KelvraTest::Plant(KelvraTest::Planted::LinkToFile, dir / "ab.1.log"));
    // The three lines take 11, 12 and 11 bytes with their newlines, so each passes the limit of
    // 10. A count of 4 keeps copies 1 to 3: the planted link moves from 1 to 2, then to 3, and the
    // third rotation drops it.
    FileHandler handler(WideOf(path), 10, 4);
    for (const char* line : {"first line", "second line", "third line"})
    {
        EXPECT_TRUE(handler.WriteLineToFile(line));
    }
    // Each line rotated: the link went up one number at each, and the target
    // kept its bytes; the count dropped the link at the last.
    EXPECT_EQ("target\n", ReadAll(dir / "ab.1.log.target"));
    EXPECT_EQ("third line\n", ReadAll(dir / "ab.1.log"));
    EXPECT_EQ("second line\n", ReadAll(dir / "ab.2.log"));
    EXPECT_EQ("first line\n", ReadAll(dir / "ab.3.log"));
    struct stat info;
    for (const char* name : {"ab.log", "ab.1.log", "ab.2.log", "ab.3.log"})
    {
        // lstat looks at the name itself; stat would follow a link and report its target as a
        // regular file.
        ASSERT_EQ(0, lstat((dir / name).c_str(), &info)) << name;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
    }
}

TEST(FileHandler, AFailedWriteIsAFailureAndTheNextLineStandsWhole)
{
    TempDir dir;
    const std::string path = dir / "x.log";
    // Without a size limit no rotation can move the cut line out of the file that is read at the
    // end.
    FileHandler handler(WideOf(path), 0, 1);
    const std::string line(99, 'a');
    {
        // Nine lines of 100 bytes fit; the tenth is cut at the limit.
        KelvraTest::ScopedFileSizeLimit limit(950);
        for (int i = 0; i < 9; ++i)
        {
            EXPECT_TRUE(handler.WriteLineToFile(line)) << i;
        }
        // Nine lines fill 900 bytes, so 50 bytes of this one still reach the file before the write
        // fails. A partial write counts as a failure and its bytes are not taken back.
        EXPECT_FALSE(handler.WriteLineToFile(line));
        // The file stands exactly at 950 now, so not even one more byte fits.
        EXPECT_FALSE(handler.WriteLineToFile("b"));
        testing::internal::CaptureStderr();
        Line(handler, "%s", "to standard error");
        EXPECT_EQ("to standard error\n", testing::internal::GetCapturedStderr());
        EXPECT_EQ(950u, ReadAll(path).size());
    }
    // Once it can be written, what reached the file of the cut line stands on
    // its own line, and the lines after it whole.
    EXPECT_TRUE(handler.WriteLineToFile("resumed"));
    // Only the first line after the cut has to end the fragment. This one follows directly, which
    // gives 9 whole lines, the fragment, "resumed" and "again": 12 in all, with no blank line
    // between them.
    EXPECT_TRUE(handler.WriteLineToFile("again"));
    const std::vector<std::string> lines = SplitLines(ReadAll(path));
    ASSERT_EQ(12u, lines.size());
    EXPECT_EQ(std::string(50, 'a'), lines[9]);
    EXPECT_EQ("resumed", lines[10]);
    EXPECT_EQ("again", lines[11]);
}

TEST(FileHandler, ConcurrentThreadsKeepWholeLines)
{
    TempDir dir;
    const int threads = 8;
    const int perThread = 400;
    // The 3200 lines come to about 138,000 bytes. At 2048 or more per copy that makes fewer than
    // 70 rotations, far below the count of 400, so a missing line cannot be put down to the oldest
    // copy being dropped. Keep this margin when changing the numbers.
    FileHandler handler(WideOf(dir / "c.log"), 2048, 400);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
    {
        workers.emplace_back([&handler, t] {
            for (int i = 0; i < perThread; ++i)
            {
                // The thread and line numbers make every line unique, and the tail of 0 to 49
                // letters can be worked out from the line number, so the reader can rebuild the
                // exact text.
                Line(handler, "thread %d line %d %s", t, i, std::string(static_cast<size_t>(i % 50), 'x').c_str());
            }
        });
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    std::set<std::string> seen;
    int files = 0;
    for (uint32_t n = 0; n < 400; ++n)
    {
        const std::string path = handler.GetRotationName(n).GetAsAnsiString(ENC_UTF_8);
        if (!Exists(path))
        {
            continue;
        }
        ++files;
        const std::string text = ReadAll(path);
        // A file may be empty, as the log is just after a rotation, but otherwise it must end with
        // a newline; a rotation in the middle of a line would break that.
        EXPECT_TRUE(text.empty() || text.back() == '\n') << path;
        for (const std::string& line : SplitLines(text))
        {
            int t = -1;
            int i = -1;
            ASSERT_EQ(2, std::sscanf(line.c_str(), "thread %d line %d", &t, &i)) << line;
            const std::string expected = "thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                                         std::string(static_cast<size_t>(i % 50), 'x');
            EXPECT_EQ(expected, line);
            // A failed insert means the same line was kept twice. Together with the final count of
            // 3200 this shows that each line is there exactly once.
            EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
        }
    }
    // Guards the test itself: with few rotations it would say little about writing while the log
    // moves.
    EXPECT_GT(files, 10);
    EXPECT_EQ(static_cast<size_t>(threads * perThread), seen.size());
}

TEST(FileHandler, ConcurrentProcessesKeepWholeLines)
{
    TempDir dir;
    const std::string path = dir / "shared.log";
    const int processes = 4;
    const int perProcess = 300;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            // The handler is made after the fork, so each process opens the log for itself and
            // shares no stream or offset with the others.
            FileHandler handler(WideOf(path), 0, 1);
            for (int i = 0; i < perProcess; ++i)
            {
                // Each process repeats its own letter 1000 times, so a piece of another's line
                // inside it changes the text and fails the comparison below.
                Line(handler, "process %d line %d %s", p, i, std::string(1000, static_cast<char>('a' + p)).c_str());
            }
            // _exit runs no destructors and flushes no stdio buffers, which also keeps the child
            // out of the rest of the test program. The lines must therefore be in the file before
            // each Line call returns.
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children)
    {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::map<int, int> perWriter;
    for (const std::string& line : SplitLines(ReadAll(path)))
    {
        int p = -1;
        int i = -1;
        ASSERT_EQ(2, std::sscanf(line.c_str(), "process %d line %d", &p, &i)) << line.substr(0, 40);
        EXPECT_EQ("process " + std::to_string(p) + " line " + std::to_string(i) + " " +
                      std::string(1000, static_cast<char>('a' + p)),
                  line);
        ++perWriter[p];
    }
    for (int p = 0; p < processes; ++p)
    {
        EXPECT_EQ(perProcess, perWriter[p]) << p;
    }
}

// Another handler of the same log stands for another process: its own
// opening of the file, its own rotations.
TEST(FileHandler, ALogBegunAgainByARotationIsAppendedTo)
{
    TempDir dir;
    const std::string path = dir / "rotated.log";
    FileHandler handler(WideOf(path), 100, 3);
    // The second handler has no size limit, so only the first one can rotate the log.
    FileHandler other(WideOf(path), 0, 1);
    const std::string sixty(59, 'a');
    Line(handler, "%s", sixty.c_str());
    Line(handler, "%s", sixty.c_str());
    ASSERT_EQ("", ReadAll(path));
    Line(other, "%s", "the other process's line");
    // The first handler opened this log while it was empty, and the other has since added 25
    // bytes. Appending puts "mine" at the present end; writing from a remembered offset would
    // overwrite the other's line.
    Line(handler, "%s", "mine");
    EXPECT_EQ("the other process's line\nmine\n", ReadAll(path));
    EXPECT_EQ(sixty + "\n" + sixty + "\n", ReadAll(dir / "rotated.1.log"));
}

TEST(FileHandler, ALogThatAnotherRotatedAwayIsOpenedAgainAtItsName)
{
    TempDir dir;
    const std::string path = dir / "shared.log";
    FileHandler idle(WideOf(path), 100, 3);
    FileHandler busy(WideOf(path), 100, 3);
    Line(idle, "%s", "idle first");
    // Three rotations of the other: the file the idle handler opened moves to
    // copy 1, then 2, then goes as the oldest.
    const std::string sixty(59, 'b');
    for (int i = 0; i < 6; ++i)
    {
        Line(busy, "%s", sixty.c_str());
    }
    // Busy's first pair joins the 11 bytes of "idle first" and rotates at 131; the next two pairs
    // rotate at 120 each. The idle handler now holds a file that no longer has a name.
    ASSERT_EQ("", ReadAll(path));
    // The handler has to notice that its open file is not the one at the path. Otherwise this line
    // would go to the removed file and be lost.
    Line(idle, "%s", "idle again");
    EXPECT_EQ("idle again\n", ReadAll(path));
    // The next rotation is one, whichever handler makes it.
    Line(idle, "%s", sixty.c_str());
    // 11 and 60 bytes from the idle handler leave the log at 71, and this line brings it to 131,
    // so the busy handler rotates a log that the other one mostly filled.
    Line(busy, "%s", sixty.c_str());
    EXPECT_EQ("", ReadAll(path));
    EXPECT_EQ("idle again\n" + sixty + "\n" + sixty + "\n", ReadAll(dir / "shared.1.log"));
    EXPECT_EQ(sixty + "\n" + sixty + "\n", ReadAll(dir / "shared.2.log"));
}

// Independent processes share one log through its rotations: lines of any
// length, longer than a stream's buffer too, each whole and each kept once
// in the log or a copy (the count holds them all).
TEST(FileHandler, ProcessesRotatingOneLogKeepEveryLineWhole)
{
    TempDir dir;
    const std::string path = dir / "shared.log";
    const int processes = 4;
    const int perProcess = 300;
    // At most one rotation follows each line, and there are 1200 lines, so 5000 can never be used
    // up and no copy is dropped.
    const uint32_t count = 5000;
    // Writers and reader share this function, so the expected text follows from the two numbers
    // alone. Every seventh line has 6000 letters, the others 60 to 109.
    const auto text = [](int p, int i) {
        const size_t length = i % 7 == 0 ? 6000 : 60 + static_cast<size_t>(i % 50);
        return "process " + std::to_string(p) + " line " + std::to_string(i) + " " +
               std::string(length, static_cast<char>('a' + p));
    };
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            FileHandler handler(WideOf(path), 8192, count);
            for (int i = 0; i < perProcess; ++i)
            {
                Line(handler, "%s", text(p, i).c_str());
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children)
    {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Used only for its names; it opens no file.
    FileHandler names(WideOf(path), 8192, count);
    std::set<std::pair<int, int>> seen;
    uint32_t files = 0;
    size_t lines = 0;
    // The directory starts empty, so the copies run from 1 without a gap and the first missing
    // name ends the search.
    for (uint32_t n = 0; n < count && Exists(names.GetRotationName(n).GetAsAnsiString(ENC_UTF_8)); ++n)
    {
        ++files;
        for (const std::string& line : SplitLines(ReadAll(names.GetRotationName(n).GetAsAnsiString(ENC_UTF_8))))
        {
            ++lines;
            int p = -1;
            int i = -1;
            // The range of p is checked before text is called with it, since a damaged line may
            // hold any number.
            if (std::sscanf(line.c_str(), "process %d line %d", &p, &i) != 2 || p < 0 || p >= processes ||
                line != text(p, i))
            {
                ADD_FAILURE() << "cut: " << line.substr(0, 60) << " (" << line.size() << " bytes)";
                continue;
            }
            EXPECT_TRUE(seen.insert({p, i}).second) << "twice: " << p << " " << i;
        }
    }
    EXPECT_GT(files, 20u);
    EXPECT_LT(files, count);
    EXPECT_EQ(static_cast<size_t>(processes * perProcess), seen.size());
    // Counts every line found, so a cut or doubled line makes the two numbers differ even if all
    // the expected lines are present.
    EXPECT_EQ(seen.size(), lines);
}

TEST(FileHandler, SizeAndCountTexts)
{
    const uint64_t def = 20u << 20;
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    struct SizeCase
    {
        const char* text;
        uint64_t expected;
    };
    // A number, with a fraction or exponent if wanted, may be followed by k, M or G in either case
    // and an optional B, with spaces around them. The units are powers of 1024: 1.5M is 1.5 *
    // 1048576 = 1572864, written here as 3 << 19. A fraction of a byte is dropped, so 1.9 gives 1.
    // A value too large for 64 bits becomes the largest one, while text that cannot be read gives
    // the default.
    const SizeCase sizes[] = {
        {"", def},
        {"abc", def},
        {"-5", def},
        {"NaN", def},
        {"B", def},
        {"K", def},
        {" ", def},
        {"10 kB ", 10240},
        {"10kb", 10240},
        {"3g", 3ull << 30},
        {"1.5M", 3ull << 19},
        {"20 MB", 20ull << 20},
        {"0.5k", 512},
        {"0", 0},
        {"100", 100},
        {"100b", 100},
        {"1.9", 1},
        {"1e30G", largest},
        {"18446744073709551616", largest},
        {"1e3 K", 1024000},
        {"5 T", def},
        {"MB", def},
        {"10KK", def},
    };
    for (const SizeCase& c : sizes)
    {
        EXPECT_EQ(c.expected, FileHandler::ConvertStringToMaxFileSize(c.text, def)) << "'" << c.text << "'";
    }

    struct CountCase
    {
        const char* text;
        unsigned int expected;
    };
    // Only plain digits from 1 to 10000 are accepted; a space or trailing letter, allowed in
    // sizes, gives the default here. 4294967296 is 2 to the power of 32 and would wrap to 0 in 32
    // bits.
    const CountCase counts[] = {
        {"", 50},     {"0", 50},     {"x", 50},          {"-1", 50}, {"7", 7},       {"1", 1}, {"10000", 10000},
        {"10001", 50}, {"100000", 50}, {"4294967295", 50}, {"4294967296", 50}, {"7x", 50}, {" 7", 50},
    };
    for (const CountCase& c : counts)
    {
        EXPECT_EQ(c.expected, FileHandler::ConvertStringToMaxFileCount(c.text, 50)) << "'" << c.text << "'";
        unsigned int count = 0;
        // Only a text that gave the default without being empty was not read.
        const bool read = FileHandler::TryConvertStringToMaxFileCount(c.text, 50, count);
        EXPECT_EQ(c.expected, count) << "'" << c.text << "'";
        // No case has the text "50", so an expected 50 means the default was used. An empty text
        // counts as read, and the output is set even when the call returns false.
        EXPECT_EQ(c.text[0] == '\0' || c.expected != 50, read) << "'" << c.text << "'";
    }
}
