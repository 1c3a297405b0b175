// The swap file: a byte file charged against one process-wide disk budget.
#include "support/exceptions/ErrorException.h"
#include "support/files/SwapFile.h"
#include "testlib/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Kelvra::Support;
using KelvraTest::TempDir;

namespace
{

// The key of the error the call raised, or "" when it raised nothing.
template <typename F>
std::string SwapRaisedKey(F call)
{
    try
    {
        call();
    }
    catch (const ErrorException& e)
    {
        // EXPECT is used here because ASSERT would need a function that returns void.
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        return e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8);
    }
    return "";
}

// The order is whatever readdir gives. A directory that cannot be opened yields an empty list,
// just as an empty one does.
std::vector<std::string> Entries(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr)
    {
        return names;
    }
    while (dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
        {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

// The open descriptors of this process whose (removed) file lived in directory.
std::vector<std::string> OpenDeletedFiles(const std::string& directory)
{
    std::vector<std::string> found;
    // Entries has closed its own directory stream before this loop starts, so the descriptor it
    // listed for itself is gone; readlink fails on it and it is skipped.
    for (const std::string& fd : Entries("/proc/self/fd"))
    {
        char target[4096];
        const std::string link = "/proc/self/fd/" + fd;
        // readlink writes no terminator, so one byte is kept back for the one added below.
        const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
        if (length > 0)
        {
            target[length] = '\0';
            const std::string text = target;
            // rfind with position 0 is a prefix test, and the added slash keeps /tmp/a from
            // matching /tmp/ab. Linux appends " (deleted)" to the link target once the file has no
            // name.
            if (text.rfind(directory + "/", 0) == 0 && text.find(" (deleted)") != std::string::npos)
            {
                // The /proc link is returned, not its target: the target path no longer exists,
                // while stat through the link still reaches the open file.
                found.push_back(link);
            }
        }
    }
    return found;
}

// Limit and usage are static and outlive each test, so the fixture sets the limit to 0, meaning no
// limit, on both sides. Its destructor runs after the test body's files are destroyed, so any
// usage left by then is a reservation that was not given back.
class SwapFileTest : public ::testing::Test
{
protected:
    SwapFileTest() { SwapFile::SetSwapFileLimit(0); }
    ~SwapFileTest() override
    {
        SwapFile::SetSwapFileLimit(0);
        EXPECT_EQ(0u, SwapFile::GetUsedSwapDiskSize());
    }

    TempDir m_dir;
    std::string m_bytes = std::string(600, 'x');
};

} // namespace

TEST_F(SwapFileTest, TheFileIsPrivateAndHasNoNameFromTheStart)
{
    SwapFile file(m_dir.Path());
    EXPECT_TRUE(Entries(m_dir.Path()).empty());
    const std::vector<std::string> open = OpenDeletedFiles(m_dir.Path());
    // ASSERT, because open[0] is read next.
    ASSERT_EQ(1u, open.size());
    struct stat info;
    ASSERT_EQ(0, stat(open[0].c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);

    EXPECT_EQ(5, file.Write("hello", 5));
    // Reading and writing share one position, which stands at 5 after the write.
    EXPECT_EQ(0, file.Seek(0, IFile::SEEK_DIR_FROM_BEGINNING));
    char read[5] = {};
    EXPECT_EQ(5, file.Read(read, 5));
    EXPECT_EQ("hello", std::string(read, 5));

    file.Delete();
    // Delete must also close the descriptor; the directory listing alone could not show that,
    // being empty all along.
    EXPECT_TRUE(OpenDeletedFiles(m_dir.Path()).empty());
    EXPECT_TRUE(Entries(m_dir.Path()).empty());
}

TEST_F(SwapFileTest, ADirectoryThatCannotHoldTheFileIsRefused)
{
    const std::string missing = m_dir / "missing";
    try
    {
        SwapFile file(missing);
        FAIL() << "no error";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("CannotOpenFile", e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8));
    }
}

TEST_F(SwapFileTest, TheBudgetIsSharedAndGivenBackByDelete)
{
    SwapFile::SetSwapFileLimit(1000);
    SwapFile first(m_dir.Path());
    SwapFile second(m_dir.Path());
    EXPECT_EQ(600, first.Write(m_bytes.data(), 600));
    EXPECT_EQ(600u, first.GetReservedSize());

    // 600 + 500 = 1100 exceeds 1000. The refusal is all or nothing: the 400 bytes still free are
    // neither reserved nor partly written.
    EXPECT_EQ("SwapLimitErr", SwapRaisedKey([&] { second.Write(m_bytes.data(), 500); }));
    EXPECT_EQ(0u, second.GetReservedSize());
    EXPECT_EQ(0, second.GetPosition()) << "nothing written";
    EXPECT_EQ(600u, SwapFile::GetUsedSwapDiskSize());

    // Giving back the 600 bytes lets the very write that was refused go through.
    first.Delete();
    EXPECT_EQ(500, second.Write(m_bytes.data(), 500));
    EXPECT_EQ(500u, SwapFile::GetUsedSwapDiskSize());
}

TEST_F(SwapFileTest, OnlyGrowthBeyondTheReservationIsCharged)
{
    SwapFile file(m_dir.Path());
    EXPECT_EQ(0, file.Write(m_bytes.data(), 0));
    EXPECT_EQ(0u, file.GetReservedSize());
    EXPECT_EQ(100, file.Write(m_bytes.data(), 100));
    // Writing bytes 0 to 99 again stays inside the 100 already reserved, so nothing is added.
    EXPECT_EQ(0, file.Seek(0, IFile::SEEK_DIR_FROM_BEGINNING));
    EXPECT_EQ(100, file.Write(m_bytes.data(), 100));
    EXPECT_EQ(100u, file.GetReservedSize());
    // Writing 100 bytes from 50 ends at 150, which is 50 past the reservation; only those 50 are
    // charged.
    EXPECT_EQ(50, file.Seek(50, IFile::SEEK_DIR_FROM_BEGINNING));
    EXPECT_EQ(100, file.Write(m_bytes.data(), 100));
    EXPECT_EQ(150u, file.GetReservedSize());
    EXPECT_EQ(150u, SwapFile::GetUsedSwapDiskSize());

    // Growing the file by Extend is charged like a write.
    SwapFile::SetSwapFileLimit(200);
    // Extend takes the wanted total size, not an increment. With 150 in use, going to 200 costs 50
    // and lands exactly on the limit, which is still allowed; 201 is not.
    EXPECT_EQ(200, file.Extend(200));
    EXPECT_EQ(200u, file.GetReservedSize());
    EXPECT_EQ("SwapLimitErr", SwapRaisedKey([&] { file.Extend(201); }));
}

TEST_F(SwapFileTest, UnlimitedBudgetTakesAnyAmount)
{
    SwapFile file(m_dir.Path());
    const std::string big(1 << 20, 'b');
    EXPECT_EQ(static_cast<int64_t>(big.size()), file.Write(big.data(), static_cast<int64_t>(big.size())));
    EXPECT_EQ(big.size(), SwapFile::GetUsedSwapDiskSize());
}

TEST_F(SwapFileTest, BadPositionsAndCountsAreRefusedBeforeWriting)
{
    SwapFile file(m_dir.Path());
    EXPECT_EQ("SwapInvalidOffset", SwapRaisedKey([&] { file.Write(m_bytes.data(), -1); }));
    // Five back from position 0 has nowhere to land. Seek answers -1, and the next write is
    // refused instead of landing somewhere else.
    EXPECT_EQ(-1, file.Seek(5, IFile::SEEK_DIR_BACKWARD));
    EXPECT_EQ("CannotSetFilePosition", SwapRaisedKey([&] { file.Write(m_bytes.data(), 1); }));
    EXPECT_EQ(0u, file.GetReservedSize());
}

TEST_F(SwapFileTest, ClosingKeepsTheReservationUntilTheFileGoes)
{
    {
        SwapFile file(m_dir.Path());
        file.Write(m_bytes.data(), 300);
        file.Close();
        EXPECT_EQ(300u, SwapFile::GetUsedSwapDiskSize());
        // The reopening fails, yet it still releases the 300 bytes that Close had kept.
        EXPECT_FALSE(file.ReOpen(OPENMODE_READWRITE_NEW)) << "no name to open again";
        EXPECT_EQ(0u, SwapFile::GetUsedSwapDiskSize());
    }
    {
        // Destroyed without FreeSpace, Delete or ReOpen: the budget still
        // gets the bytes back.
        SwapFile forgotten(m_dir.Path());
        forgotten.Write(m_bytes.data(), 400);
        EXPECT_EQ(400u, SwapFile::GetUsedSwapDiskSize());
    }
    EXPECT_EQ(0u, SwapFile::GetUsedSwapDiskSize());
}

TEST_F(SwapFileTest, ReOpenAndClearStartOver)
{
    SwapFile file(m_dir.Path());
    file.Write("abcdef", 6);
    // The file is still open here, so its bytes survive. ReOpen also rewinds, which is why the
    // read below needs no Seek, and it drops the reservation to 0 although the six bytes remain.
    EXPECT_TRUE(file.ReOpen(OPENMODE_READWRITE_EXISTING));
    EXPECT_EQ(0u, file.GetReservedSize());
    char read[6] = {};
    EXPECT_EQ(6, file.Read(read, 6)) << "a mode that keeps the bytes";
    EXPECT_EQ("abcdef", std::string(read, 6));

    EXPECT_TRUE(file.ReOpen(OPENMODE_READWRITE_NEW));
    EXPECT_EQ(0, file.Read(read, 6)) << "a truncating mode empties the file";
    file.Write("xyz", 3);
    // Only the new 3 bytes count; the earlier 6 were released by the first ReOpen.
    EXPECT_EQ(3u, SwapFile::GetUsedSwapDiskSize());
    file.Clear();
    EXPECT_EQ(0u, SwapFile::GetUsedSwapDiskSize());
    EXPECT_EQ(0, file.GetPosition());
}
