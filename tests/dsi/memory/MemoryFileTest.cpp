// The memory file over a memory manager of its own.
#include "dsi/memory/MemoryFile.h"
#include "dsi/memory/MemoryManager.h"
#include "support/exceptions/ErrorException.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kelvra::DSI;
using Kelvra::Support::IFile;

namespace
{

// Runs the call and gives back the key of the ErrorException it throws, so a test can compare
// errors as plain strings. An empty result means that nothing was thrown; an exception of another
// type is not caught here and fails the test.
template <typename F>
std::string Raised(F call)
{
    try
    {
        call();
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
    }
    return "";
}

// Each block of 4 bytes costs 4 + 32.
const uint64_t BLOCK_COST = 36;

// The manager is declared before the file because the file is built with its address. Members are
// destroyed in reverse order, so the file can still give its blocks back to a living manager.
class MemoryFileTest : public ::testing::Test
{
protected:
    MemoryManager m_manager{2, 1000, 100};
    MemoryFile m_file{4, &m_manager};
};

} // namespace

TEST_F(MemoryFileTest, BytesSpreadOverBlocks)
{
    EXPECT_EQ("MemoryFile", m_file.GetName().GetAsAnsiString(Kelvra::Support::ENC_UTF_8));
    EXPECT_TRUE(m_file.IsOpen());
    EXPECT_EQ(10, m_file.Write("0123456789", 10));
    EXPECT_EQ(10, m_file.GetSize());
    // Ten bytes in blocks of 4 need three blocks, the last one half full: 3 * 36 = 108 bytes are
    // charged, not 10.
    EXPECT_EQ(3 * BLOCK_COST, m_manager.GetUsedMemory());

    EXPECT_EQ(2, m_file.Seek(2, IFile::SEEK_DIR_FROM_BEGINNING));
    char buffer[20] = {};
    // A read that asks for more than is left returns the rest: 10 - 2 = 8 bytes.
    EXPECT_EQ(8, m_file.Read(buffer, 20));
    EXPECT_EQ("23456789", std::string(buffer, 8));
    EXPECT_EQ(0, m_file.Read(buffer, 20)) << "at the end";

    // Rewriting across a block boundary.
    EXPECT_EQ(5, m_file.Seek(5, IFile::SEEK_DIR_BACKWARD));
    EXPECT_EQ(3, m_file.Write("abc", 3));
    EXPECT_EQ(0, m_file.Seek(0, IFile::SEEK_DIR_FROM_BEGINNING));
    EXPECT_EQ(10, m_file.Read(buffer, 10));
    EXPECT_EQ("01234abc89", std::string(buffer, 10));
    // The rewritten bytes already had their block, so the charge stays at 108.
    EXPECT_EQ(3 * BLOCK_COST, m_manager.GetUsedMemory());
}

TEST_F(MemoryFileTest, SeekingTable)
{
    m_file.Write("0123456789", 10);
    struct Case
    {
        int64_t start;
        int64_t offset;
        IFile::SeekDirection direction;
        int64_t result;
        int64_t position;
    };
    // A successful seek returns the new position. A failed one returns -1 and leaves the position
    // at 0, not at the row's start: 3 back by 5 would be -2. Offsets from the end count backwards,
    // so 4 gives 10 - 4 = 6 and 11 fails. Going past the end is allowed, as 50 shows, but a sum
    // that overflows int64_t is not.
    const Case cases[] = {
        {3, 5, IFile::SEEK_DIR_BACKWARD, -1, 0},  {3, 2, IFile::SEEK_DIR_BACKWARD, 1, 1},
        {3, 4, IFile::SEEK_DIR_FORWARD, 7, 7},    {3, 0, IFile::SEEK_DIR_FROM_END, 10, 10},
        {3, 4, IFile::SEEK_DIR_FROM_END, 6, 6},   {3, 11, IFile::SEEK_DIR_FROM_END, -1, 0},
        {3, 50, IFile::SEEK_DIR_FROM_BEGINNING, 50, 50},
        {3, -1, IFile::SEEK_DIR_FROM_BEGINNING, -1, 0},
        {3, INT64_MAX, IFile::SEEK_DIR_FORWARD, -1, 0},
    };
    for (const Case& c : cases)
    {
        // Each row sets its own start, since a failing row before it leaves the position at 0.
        m_file.Seek(c.start, IFile::SEEK_DIR_FROM_BEGINNING);
        EXPECT_EQ(c.result, m_file.Seek(c.offset, c.direction)) << c.offset << " " << c.direction;
        EXPECT_EQ(c.position, m_file.GetPosition()) << c.offset << " " << c.direction;
    }
    EXPECT_EQ("InvalidArgument", Raised([&] { m_file.Seek(1, static_cast<IFile::SeekDirection>(9)); }));
}

TEST_F(MemoryFileTest, HolesCannotBeRead)
{
    m_file.Write("0123456789", 10);
    EXPECT_EQ(100, m_file.Seek(100, IFile::SEEK_DIR_FROM_BEGINNING));
    EXPECT_EQ(1, m_file.Write("x", 1));
    EXPECT_EQ(101, m_file.GetSize());
    // Byte 100 lies in block 100 / 4 = 25, so one block joins the three already there; blocks 3 to
    // 24 do not exist.
    EXPECT_EQ(4 * BLOCK_COST, m_manager.GetUsedMemory()) << "the blocks between are holes";
    m_file.Seek(0, IFile::SEEK_DIR_FROM_BEGINNING);
    char buffer[101];
    EXPECT_EQ("SwapReadError", Raised([&] { m_file.Read(buffer, 101); }));
    EXPECT_EQ(0, m_file.GetPosition()) << "a failed read does not move";
    EXPECT_EQ(10, m_file.Read(buffer, 10));
}

TEST_F(MemoryFileTest, ExtendMovesTheEndWithoutBlocks)
{
    m_file.Write("0123456789", 10);
    EXPECT_EQ(50, m_file.Extend(50));
    EXPECT_EQ(3 * BLOCK_COST, m_manager.GetUsedMemory());
    m_file.Seek(10, IFile::SEEK_DIR_FROM_BEGINNING);
    char buffer[4];
    // Bytes 10 and 11 are in the third block, but 12 and 13 belong to a block that was never made,
    // so the whole read fails.
    EXPECT_EQ("SwapReadError", Raised([&] { m_file.Read(buffer, 4); }));
    // Extending to less than the present size is refused with -1 and does not shorten the file.
    EXPECT_EQ(-1, m_file.Extend(5));
    EXPECT_EQ(50, m_file.GetSize());
}

TEST_F(MemoryFileTest, BadArgumentsAreRefused)
{
    char buffer[4];
    EXPECT_EQ("InvalidArgument", Raised([&] { m_file.Read(buffer, 0); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { m_file.Read(nullptr, 4); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { m_file.Write(buffer, -1); }));
    EXPECT_EQ("InvalidArgument", Raised([&] { m_file.Write(nullptr, 1); }));
    // Length 0 is an error for Read but a harmless no-op for Write.
    EXPECT_EQ(0, m_file.Write(buffer, 0));
    EXPECT_EQ("InvalidArgument", Raised([&] { MemoryFile zero(0, &m_manager); }));
    m_file.Seek(INT64_MAX - 1, IFile::SEEK_DIR_FROM_BEGINNING);
    EXPECT_EQ("InvalidArgument", Raised([&] { m_file.Write(buffer, 4); })) << "the end would overflow";
}

TEST_F(MemoryFileTest, OutOfQuotaKeepsTheFileReadable)
{
    // Room for exactly three blocks. The first write takes two; the second needs two more and gets
    // only one before the quota stops it.
    MemoryManager small(2, 3 * BLOCK_COST, 100);
    MemoryFile file(4, &small);
    EXPECT_EQ(8, file.Write("01234567", 8));
    EXPECT_EQ("DSIMemAllocErr", Raised([&] { file.Write("89abcdef", 8); }));
    EXPECT_EQ(8, file.GetSize());
    EXPECT_EQ(8, file.GetPosition()) << "neither position nor size moved";
    EXPECT_EQ(3 * BLOCK_COST, small.GetUsedMemory()) << "the block it got stays";
    file.Seek(0, IFile::SEEK_DIR_FROM_BEGINNING);
    char buffer[8];
    EXPECT_EQ(8, file.Read(buffer, 8));
    EXPECT_EQ("01234567", std::string(buffer, 8));
}

TEST_F(MemoryFileTest, ClearAndDestructionGiveTheBlocksBack)
{
    {
        MemoryFile other(8, &m_manager);
        other.Write("0123456789", 10);
        EXPECT_EQ(2 * (8 + 32u), m_manager.GetUsedMemory());
        other.Close();
        EXPECT_TRUE(other.ReOpen(Kelvra::Support::OPENMODE_READONLY));
        EXPECT_TRUE(other.Flush());
    }
    // The fixture's own file has written nothing yet, so the total must be back at 0 once the
    // other file is gone.
    EXPECT_EQ(0u, m_manager.GetUsedMemory());
    m_file.Write("0123456789", 10);
    m_file.Clear();
    EXPECT_EQ(0, m_file.GetSize());
    EXPECT_EQ(0, m_file.GetPosition());
    EXPECT_EQ(0u, m_manager.GetUsedMemory());
}
