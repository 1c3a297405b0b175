// The trace channel reads "TR4CE" once per process, so every case runs in a fresh
// child process (TraceChild.DISABLED_Run, chosen by KELVRA_TRACE_CASE) and the
// parent compares what the child wrote with the exact expected text.
#include "tools/kelvra_trace.h"

#include "testlib/ChildProcess.h"
#include "testlib/PlantedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using KelvraTest::ChildResult;
using KelvraTest::RunTestInChild;

// A missing file gives an empty string, the same as an empty file; FileExists tells the two apart.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The thread mark of a process's main thread, whose id is the process id.
std::string MarkOf(int pid)
{
    char mark[8];
    unsigned int id = static_cast<unsigned int>(pid);
    // Folds the upper half of the id into the lower so that four hex digits are enough: 70000 is
    // 0x11170, and 0x1170 ^ 0x0001 gives "1171".
    std::snprintf(mark, sizeof mark, "%04X", (id & 0xFFFFu) ^ ((id >> 16) & 0xFFFFu));
    return mark;
}

// Gives each test its own directory and runs the child cases. The trace file itself is not created
// here, so that its existence says something about the child.
class TraceChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char dir[] = "/tmp/kelvra-trace-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(dir));
        m_dir = dir;
        m_path = m_dir + "/trace.log";
    }

    // The files go first because rmdir removes only an empty directory. Loops also call this and
    // SetUp directly to start each round with a new directory and a new m_path.
    void TearDown() override
    {
        std::remove(m_path.c_str());
        std::remove((m_path + ".target").c_str());
        rmdir(m_dir.c_str());
    }

    // Runs one child case; a null value leaves TR4CE unset. "$PATH" in the value
    // stands for this fixture's trace file.
    ChildResult Run(const std::string& caseName, const char* value)
    {
        // The marker keeps an unset variable apart from one set to the empty string, which is a
        // case of its own.
        std::string setting = value != nullptr ? value : KelvraTest::kUnsetVariable;
        size_t at = setting.find("$PATH");
        if (at != std::string::npos)
        {
            setting.replace(at, 5, m_path);
        }
        ChildResult result = RunTestInChild(
            "TraceChild.DISABLED_Run",
            {{"TR4CE", setting}, {"KELVRA_TRACE_CASE", caseName}, {"KELVRA_TRACE_PATH", m_path}});
        // A failed expectation inside the child makes it exit with a non-zero status, so checks
        // made in ChildCase fail the parent's test here, with the child's output as the message.
        EXPECT_EQ(0, result.exitCode) << "case " << caseName << " TR4CE=" << setting << "\n"
                                      << result.out << result.err;
        return result;
    }

    std::string m_dir;
    std::string m_path;
};

// The three lines of the "lines" case: levels 1, 2 and 3.
const char* const kLine1 = "fnA:11\tone 1";
const char* const kLine2 = "fnB:22\ttwo";

TEST_F(TraceChannel, OptionsShapeTheLine)
{
    struct Case
    {
        const char* value;       // TR4CE, null for unset
        std::string expected;    // standard error; "$P" the pid, "$M" the thread mark
    };
    const std::string a = kLine1;
    const std::string b = kLine2;
    // The leading number is read as atoi does: "  +2" is 2, while "0x10" stops at the x and is 0.
    // Its low byte is the highest level written, and letters after it add parts: t the thread
    // mark, p the process id, n no file name. The time and thread parts bring a tab before the
    // suffix. A path is cut to its last part, so "/src/dir/alpha.c" appears as alpha.c.
    const std::vector<Case> cases = {
        {nullptr, ""},
        {"", ""},
        {"t3", ""},
        {"0ts", ""},
        {"abc", ""},
        {"0x10", ""},
        {"1", a + " alpha.c\n"},
        {"2", a + " alpha.c\n" + b + " beta.c\n"},
        {"  +2", a + " alpha.c\n" + b + " beta.c\n"},
        {"2n", a + "\n" + b + "\n"},
        {"2p", a + " pid:$P alpha.c\n" + b + " pid:$P beta.c\n"},
        {"2t", a + "\t #$M alpha.c\n" + b + "\t #$M beta.c\n"},
        {"2tpn", a + "\t #$M pid:$P\n" + b + "\t #$M pid:$P\n"},
        {"2T P N", a + " alpha.c\n" + b + " beta.c\n"},   // letters are case-sensitive
        {"2:", a + " alpha.c\n" + b + " beta.c\n"},       // no file name: standard error
        {"2:/nonexistent-dir/x/trace.log",
         "TR4CE: cannot write /nonexistent-dir/x/trace.log; trace lines go to standard error\n" + a + " alpha.c\n" +
             b + " beta.c\n"},
        {"16386n", a + "\t\n" + b + "\t\n"},               // 0x4002: the tab bit alone
        {"256", ""},                                       // level byte 0 admits no line
    };
    for (const Case& c : cases)
    {
        ChildResult r = Run("lines", c.value);
        std::string expected = c.expected;
        // The pid is known only after the run, so the placeholders are filled in here. The loop
        // ends because the inserted digits contain no "$".
        for (size_t at; (at = expected.find("$P")) != std::string::npos;)
        {
            expected.replace(at, 2, std::to_string(r.pid));
        }
        for (size_t at; (at = expected.find("$M")) != std::string::npos;)
        {
            expected.replace(at, 2, MarkOf(r.pid));
        }
        EXPECT_EQ(expected, r.err) << "TR4CE=" << (c.value ? c.value : "(unset)");
    }
}

TEST_F(TraceChannel, TimeAndSecondsSuffixes)
{
    struct Case
    {
        const char* value;
        const char* pattern;
    };
    // Times cannot be predicted, so these are patterns for the form of the suffix rather than
    // exact text.
    const Case cases[] = {
        {"2s", "fnA:11\tone 1\t @[0-9]+\\.[0-9]{5} alpha.c\nfnB:22\ttwo\t @[0-9]+\\.[0-9]{5} beta.c\n"},
        // 32771 = 0x8003: level 3 with the time of day.
        {"32771", "fnA:11\tone 1\t [0-2][0-9]:[0-5][0-9]:[0-6][0-9] alpha.c\n"
                  "fnB:22\ttwo\t [0-2][0-9]:[0-5][0-9]:[0-6][0-9] beta.c\n"
                  "fnC:33\tthree\t [0-2][0-9]:[0-5][0-9]:[0-6][0-9] gamma.c\n"},
        // A negative number keeps re-reading: level 255 and every option bit but
        // the file name.
        {"-1", "(fn[ABC]:[0-9]+\t[a-z ]+1?\t [0-9:]{8} @[0-9.]+ #[0-9A-F]{4} pid:[0-9]+\n){3}"},
    };
    for (const Case& c : cases)
    {
        ChildResult r = Run("lines", c.value);
        // regex_match has to cover the whole output, so an extra or missing line fails too.
        EXPECT_TRUE(std::regex_match(r.err, std::regex(c.pattern)))
            << "TR4CE=" << c.value << "\n" << r.err;
    }
}

TEST_F(TraceChannel, LevelZeroFileIsNeverCreated)
{
    // With level 0 no line can pass, so the named file must not be opened or created, whatever the
    // options say.
    ChildResult r = Run("lines", "0ts:$PATH");
    EXPECT_EQ("", r.err);
    EXPECT_FALSE(FileExists(m_path));
}

TEST_F(TraceChannel, FileIsAppendedNotTruncated)
{
    {
        // The inner scope closes the stream, so the old line is on disk before the child starts.
        std::ofstream old(m_path);
        old << "old\n";
    }
    ChildResult r = Run("lines", "1t:$PATH");
    EXPECT_EQ("", r.err);
    EXPECT_EQ("old\n" + std::string(kLine1) + "\t #" + MarkOf(r.pid) + " alpha.c\n", ReadFile(m_path));
}

TEST_F(TraceChannel, LockOptionBringsTheTabAndWritesTheFile)
{
    // The l option adds no visible part of its own, but the tab before the file name shows up as
    // it does with t.
    ChildResult r = Run("lines", "2l:$PATH");
    EXPECT_EQ("", r.err);
    EXPECT_EQ(std::string(kLine1) + "\t alpha.c\n" + kLine2 + "\t beta.c\n", ReadFile(m_path));
}

TEST_F(TraceChannel, ATargetThatIsNoRegularFileIsPassedOverAndSaidOnce)
{
    using KelvraTest::Planted;
    const std::string lines = std::string(kLine1) + " alpha.c\n" + kLine2 + " beta.c\n";
    for (Planted what : {Planted::Fifo, Planted::LinkToFile, Planted::DanglingLink, Planted::Directory})
    {
        // Each kind of target gets a fresh directory, so nothing planted in one round is left for
        // the next. m_path changes with it, and the expected text is therefore built inside the
        // loop.
        TearDown();
        SetUp();
        ASSERT_TRUE(KelvraTest::Plant(what, m_path));
        // A FIFO without a reader would hold the first line, and the check's
        // lock, for ever: the child is bounded by the run's own time limit.
        ChildResult r = Run("lines", "2:$PATH");
        // Two lines are traced but the note appears once, ahead of the first; both lines then go
        // to standard error.
        EXPECT_EQ("TR4CE: cannot write " + m_path + "; trace lines go to standard error\n" + lines, r.err)
            << KelvraTest::PlantedName(what);
        // Falling back must also leave the planted object as it was: not written through, replaced
        // or removed.
        EXPECT_TRUE(KelvraTest::PlantedUnchanged(what, m_path)) << KelvraTest::PlantedName(what);
    }
}

TEST_F(TraceChannel, AFailedWriteIsSaidOncePerRunOfFailures)
{
    // Flushed at every line, and buffered: a write past a file size limit
    // fails either way, and so does the next after the limit comes back.
    for (const char* value : {"1f:$PATH", "1:$PATH"})
    {
        TearDown();
        SetUp();
        const std::string note =
            "TR4CE: cannot write " + m_path + "; trace lines are dropped until it can be written\n";
        ChildResult r = Run("limit", value);
        // The child fails in two runs of 100 lines with one successful line between them. Each run
        // gives one note, so success has to re-arm it.
        EXPECT_EQ(note + note, r.err) << value;
        const std::string written = ReadFile(m_path);
        // What was written before the limit was hit stays at the start of the file.
        EXPECT_EQ(0u, written.find("l:1\t0-")) << value;
        // The line written while the limit was lifted is there whole.
        EXPECT_NE(std::string::npos, written.find("l:2\tlifted x.c\n")) << value;
        // The file had to reach the 4096-byte limit before a write could fail, and it only grows
        // after that.
        EXPECT_GE(written.size(), 4096u) << value;
    }
}

TEST_F(TraceChannel, FlushOptionWritesEachLineAtOnce)
{
    // The child reads the file back while it is still running.
    ChildResult r = Run("flush", "1f:$PATH");
    EXPECT_EQ("", r.err);
}

TEST_F(TraceChannel, ErrnoNameAndNullFunction)
{
    // A message ending in a blank or a colon gets the name of errno appended, which is an empty
    // name for 0, hence the two blanks after "zero". A null function or file name prints as (?).
    // The seventh call is above the level and leaves no line.
    ChildResult r = Run("errno", "1");
    EXPECT_EQ("f:1\topen> -1 ENOENT x.c\n"
              "f:2\twait:EINTR x.c\n"
              "f:3\tzero  x.c\n"
              "(?):4\tno function x.c\n"
              "f:5\tlevel zero (?)\n"
              "f:6\t100% x.c\n",
              r.err);
}

TEST_F(TraceChannel, LongMessagesAreWrittenWhole)
{
    ChildResult r = Run("long", "2tp");
    // "f:5\t" is a 4-byte prefix: 9,329 message bytes still fit the line buffer,
    // 9,330 and 20,000 take the heap.
    const std::string suffix = "\t #" + MarkOf(r.pid) + " pid:" + std::to_string(r.pid) + " nm x.c\n";
    // All three lengths must carry the complete suffix, so neither way of building the line may
    // cut the message or lose what follows it.
    std::string expected;
    for (size_t n : {9329u, 9330u, 20000u})
    {
        expected += "f:5\t" + std::string(n, 'x') + suffix;
    }
    EXPECT_EQ(expected, r.err);
}

TEST_F(TraceChannel, HexDumpRows)
{
    ChildResult r = Run("dump", "1");
    const std::string row1 = "  ABCDEFGHIJKLMNOP QRSTUVWXYZ.... ~|"
                             " 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 "
                             " 51 52 53 54 55 56 57 58 59 5A 00 7F 80 FF 20 7E\n";
    // A short row is padded to the full text width so that the bar stays in the same column.
    const std::string row2 = "  ........" + std::string(8, ' ') + " " + std::string(16, ' ') +
                             "| 01 02 03 04 05 06 07 08\n";
    std::smatch m;
    // The address differs from run to run, so the header line is matched as a pattern and its
    // length is then cut off; the rest is compared exactly.
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex("^d:7\t0x[0-9a-f]+\\[40\\] x\\.c\n")))
        << r.err;
    EXPECT_EQ(row1 + row2 + "d:8\t(nil)[0] x.c\n", r.err.substr(m.length(0)));
}

TEST_F(TraceChannel, ValueColumns)
{
    ChildResult r = Run("prvec", "1t");
    // These rows have no blank between the tab and the thread mark, unlike the trace lines, and no
    // file name.
    const std::string end = "\t#" + MarkOf(r.pid) + "\n";
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
    {
        // Right-aligned to 10 characters after one separating blank: 105 has 3 digits and gets 7
        // blanks of padding. The width comes from the whole array, so the single large value at
        // the end widens these columns too.
        sixteen += " " + std::string(10 - std::to_string(i * 7).size(), ' ') + std::to_string(i * 7);
    }
    EXPECT_EQ("    0    1 1000" + end +                  // OR 1001: 10 bits, width 4
                  " 0 0" + end +                          // all zero: width 1
                  sixteen + end + "         -1" + end,    // 32 bits: width 10, 17th on its own row
              r.err);
}

TEST_F(TraceChannel, StackDump)
{
    ChildResult r = Run("stack", "1");
    EXPECT_EQ(0u, r.err.find("s:9\t<stack trace> x.c\n")) << r.err;
    // The frames depend on the build, so only their number is checked: the header and at least two
    // more lines.
    EXPECT_GT(std::count(r.err.begin(), r.err.end(), '\n'), 2);
}

TEST_F(TraceChannel, ConcurrentLinesStayWhole)
{
    ChildResult r = Run("threads", "1t:$PATH");
    std::istringstream lines(ReadFile(m_path));
    std::string line;
    int count = 0;
    // The 300 equal characters make a torn or mixed line visible: text from another thread inside
    // the run breaks the match.
    const std::regex whole("w:1\t[0-9]-y{300}\t #[0-9A-F]{4} x.c");
    while (std::getline(lines, line))
    {
        EXPECT_TRUE(std::regex_match(line, whole)) << line.substr(0, 80);
        ++count;
    }
    // Four threads write 200 lines each. The pattern finds damaged lines, and this count finds
    // lost ones.
    EXPECT_EQ(4 * 200, count);
}

TEST_F(TraceChannel, MalformedSettingsNeverCrash)
{
    // The output is not compared; Run expects exit status 0, and the child checks the trace mode
    // for itself.
    for (const char* value : {":", "::::", "-", "99999999999999999999", "-99999999999999999999",
                              "2zzz\x7f:", "1:\x01", "+", "1fl::/", "2147483647", "-2147483648"})
    {
        Run("lines", value);
    }
}

TEST(TraceErrname, Names)
{
    struct Case
    {
        // The sign is ignored and 10000 is taken off as an offset, so -(10000 + EPIPE) names EPIPE
        // and 10000 alone counts as 0. INT32_MIN is listed because its negative does not fit an
        // int.
        int error;
        const char* name;
    };
    const Case cases[] = {
        {0, ""},
        {EPERM, "EPERM"},
        {ENOENT, "ENOENT"},
        {-EINTR, "EINTR"},
        {10000 + ECONNREFUSED, "ECONNREFUSED"},
        {-(10000 + EPIPE), "EPIPE"},
        {10000, ""},
        {EAGAIN, "EAGAIN"},          // each number names one constant, not EWOULDBLOCK
        {EDEADLK, "EDEADLK"},
        {EOPNOTSUPP, "EOPNOTSUPP"},
        {41, "Eunknown"},            // a gap in the Linux numbering
        {9999, "Eunknown"},
        {INT32_MIN, "Eunknown"},
        {INT32_MAX, "Eunknown"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.name, errname(c.error)) << c.error;
    }
}

TEST(TraceErrname, SignalAndResolverTables)
{
    // The size is asserted before the reads, since index 32 is the last entry of a 33-entry table.
    ASSERT_EQ(33, nsignames);
    EXPECT_STREQ("", signame[0]);
    EXPECT_STREQ("SIGHUP", signame[1]);
    EXPECT_STREQ("SIGKILL", signame[9]);
    EXPECT_STREQ("SIGSYS", signame[31]);
    EXPECT_STREQ("SIGUNUSED", signame[32]);
    ASSERT_EQ(12, neainames);
    // The resolver codes are negative on Linux, EAI_BADFLAGS being -1, and the table is indexed by
    // their absolute value.
    EXPECT_STREQ("EAI_BADFLAGS", eainame[1]);
    EXPECT_STREQ("EAI_SYSTEM", eainame[11]);
}

TEST(TraceSprintf, StaysInsideTheBuffer)
{
    struct Case
    {
        // Includes the terminator. The count returned is what was stored, not the length the full
        // text would have had as with snprintf: size 4 keeps "abc" and returns 3.
        unsigned long size;
        const char* stored;
        int count;
    };
    const Case cases[] = {
        {1, "", 0},
        {2, "a", 1},
        {4, "abc", 3},
        {7, "abc-12", 6},
        {8, "abc-12", 6},
    };
    for (const Case& c : cases)
    {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(c.count, Kelvra::kelvra_sprintf(buffer, c.size, "%s-%d", "abc", 12));
        EXPECT_STREQ(c.stored, buffer);
        // The byte just behind the stated size must still hold the fill character.
        EXPECT_EQ('#', buffer[c.size]) << "wrote past " << c.size;
    }
    char untouched = '#';
    // With size 0 not even a terminator may be written.
    EXPECT_EQ(0, Kelvra::kelvra_sprintf(&untouched, 0, "x"));
    EXPECT_EQ('#', untouched);
    EXPECT_EQ(0, Kelvra::kelvra_sprintf(nullptr, 10, "x"));
}

// ---- The child side ----------------------------------------------------------

void TraceLines()
{
    // One line per level, so the setting alone decides how many appear. The directory in the first
    // path checks that only the file's own name is printed.
    kelvra_trace(1, "fnA", "/src/dir/alpha.c", 11, "one %d", 1);
    kelvra_trace(2, "fnB", "beta.c", 22, "two");
    kelvra_trace(3, "fnC", "gamma.c", 33, "three");
}

// Runs in the child process. The names must match those the parent passes to Run, and failures
// here reach the parent through the exit status.
void ChildCase(const std::string& name)
{
    const std::string path = std::getenv("KELVRA_TRACE_PATH");
    if (name == "lines")
    {
        // The lines come first, so the mode is examined after the setting has been read.
        TraceLines();
        const char* value = std::getenv("TR4CE");
        if (value == nullptr || std::atoi(value) == 0)
        {
            EXPECT_EQ(0, kelvra_trace_mode);
        }
        else if (std::atoi(value) < 0)
        {
            EXPECT_LT(kelvra_trace_mode, 0);   // re-read before every line
        }
    }
    else if (name == "limit")
    {
        // Far more than the limit, then one line with the limit lifted, then
        // more past the limit again.
        const std::string text(100, 'z');
        KelvraTest::ScopedFileSizeLimit limit(4096);
        // Each line is 111 or 112 bytes, so 100 of them make 11,190 bytes, well past the limit
        // with or without buffering.
        for (int i = 0; i < 100; ++i)
        {
            kelvra_trace(1, "l", "x.c", 1, "%d-%s", i, text.c_str());
        }
        limit.Lift();
        kelvra_trace(1, "l", "x.c", 2, "lifted");
        // Without the flush a buffered line would not yet count in the size that stat reports
        // next.
        std::fflush(kelvra_trace_file);
        struct stat info;
        ASSERT_EQ(0, stat(path.c_str(), &info));
        // The limit is now exactly the current size, so the next write cannot add a single byte
        // and a second run of failures begins.
        limit.Set(static_cast<rlim_t>(info.st_size));
        for (int i = 0; i < 100; ++i)
        {
            kelvra_trace(1, "l", "x.c", 3, "%d-%s", i, text.c_str());
        }
        // Pushes out what is still buffered while the limit holds, so the failure occurs inside
        // this case.
        std::fflush(kelvra_trace_file);
    }
    else if (name == "flush")
    {
        kelvra_trace(1, "f", "x.c", 1, "first");
        // With buffering the file would still be empty at this point; reading it between two calls
        // proves the flush.
        EXPECT_EQ("f:1\tfirst x.c\n", ReadFile(path));
        kelvra_trace(1, "f", "x.c", 2, "second");
        EXPECT_EQ("f:1\tfirst x.c\nf:2\tsecond x.c\n", ReadFile(path));
    }
    else if (name == "errno")
    {
        errno = ENOENT;
        kelvra_trace(1, "f", "x.c", 1, "open> %d ", -1);
        EXPECT_EQ(ENOENT, errno);   // tracing leaves errno alone
        errno = EINTR;
        kelvra_trace(1, "f", "x.c", 2, "wait:");
        // Tracing preserves errno, so EINTR from above would otherwise be printed again.
        errno = 0;
        kelvra_trace(1, "f", "x.c", 3, "zero ");
        kelvra_trace(1, nullptr, "x.c", 4, "no function");
        kelvra_trace(0, "f", nullptr, 5, "level zero");
        kelvra_trace(1, "f", "x.c", 6, "%d%%", 100);
        kelvra_trace(2, "f", "x.c", 7, "above the level");
    }
    else if (name == "long")
    {
        // Sets the name that appears after the pid in the suffix of the lines below.
        _kelvra_trace_name("nm");
        for (size_t n : {9329u, 9330u, 20000u})
        {
            kelvra_trace(2, "f", "x.c", 5, "%s", std::string(n, 'x').c_str());
        }
    }
    else if (name == "dump")
    {
        unsigned char data[40];
        for (int i = 0; i < 26; ++i)
        {
            data[i] = static_cast<unsigned char>('A' + i);
        }
        // Values at the edges of the printable range: blank and ~ are shown as they are, the other
        // four as dots.
        const unsigned char rest[] = {0x00, 0x7F, 0x80, 0xFF, ' ', '~'};
        std::memcpy(data + 26, rest, sizeof rest);
        for (int i = 32; i < 40; ++i)
        {
            // Gives 1 to 8 for the last eight bytes, which form the short second row.
            data[i] = static_cast<unsigned char>(i - 31);
        }
        kelvra_tdump(1, "d", "x.c", 7, data, 40);
        kelvra_tdump(1, "d", "x.c", 8, nullptr, 0);
        // Above the level, so neither header nor rows may appear.
        kelvra_tdump(2, "d", "x.c", 9, data, 40);
    }
    else if (name == "prvec")
    {
        const unsigned int small[] = {0, 1, 1000};
        const unsigned int zeros[] = {0, 0};
        unsigned int wide[17];
        for (unsigned int i = 0; i < 16; ++i)
        {
            wide[i] = i * 7;
        }
        // One value more than a row of 16 holds. Having all 32 bits set forces the width to 10,
        // and it prints as -1 because the values are shown as signed.
        wide[16] = 0xFFFFFFFFu;
        kelvra_prvec(1, "v", "x.c", 1, small, 3);
        kelvra_prvec(1, "v", "x.c", 1, zeros, 2);
        kelvra_prvec(1, "v", "x.c", 1, wide, 17);
        // No elements, a null array and a level above the setting: none of these three calls may
        // print even an empty row.
        kelvra_prvec(1, "v", "x.c", 1, wide, 0);
        kelvra_prvec(1, "v", "x.c", 1, nullptr, 5);
        kelvra_prvec(2, "v", "x.c", 1, small, 3);
    }
    else if (name == "stack")
    {
        kelvra_stack(1, "s", "x.c", 9);
    }
    else if (name == "threads")
    {
        // No line is traced before the threads start, so the first use of the channel, with its
        // reading of the setting and opening of the file, happens under contention too.
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
            threads.emplace_back([t] {
                const std::string text(300, 'y');
                for (int i = 0; i < 200; ++i)
                {
                    kelvra_trace(1, "w", "x.c", 1, "%d-%s", t, text.c_str());
                }
            });
        }
        for (auto& thread : threads)
        {
            thread.join();
        }
        // Flushes every open output stream, so the buffered lines are in the file before the
        // parent reads it.
        std::fflush(nullptr);
    }
    else
    {
        // A misspelt case name would otherwise pass without testing anything.
        ADD_FAILURE() << "unknown case " << name;
    }
}

} // namespace

// The DISABLED_ prefix keeps this out of ordinary runs, where no case is chosen; the parent starts
// it by name.
TEST(TraceChild, DISABLED_Run)
{
    // A child that hangs (an open that waits for ever) ends, and fails its case.
    alarm(60);
    const char* name = std::getenv("KELVRA_TRACE_CASE");
    ASSERT_NE(nullptr, name);
    ChildCase(name);
}
