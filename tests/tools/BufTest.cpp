/*
 * Checks the BUF functions for packing, growing, printing, loading, saving and dumping. The unread
 * bytes lie between the offsets get and put, and most checks follow how these two and size change.
 * Tests on heap storage hold it in OwnedBuf, while those on BUF_MAPPED storage wrap a local array
 * that must be neither reallocated nor freed.
 */
#include "tools/kelvra_buf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Frees the data when the test leaves its scope, also when an ASSERT returns early.
struct OwnedBuf
{
    BUF b = BUF_INIT;
    ~OwnedBuf() { free(b.data); }
};

// The process id keeps test programs running at the same time off each other's files.
std::string TempPath(const char* stem)
{
    return std::string(P_tmpdir) + "/" + stem + "." + std::to_string(getpid());
}

TEST(Buf, PackMovesOnlyUnreadBytes)
{
    unsigned char mem[8] = { 'a', 'b', 'c', 'd', 'e', 0, 0, 0 };
    BUF b = { mem, 8, BUF_MAPPED, 0, 5 };
    buf_pack(&b);
    EXPECT_EQ(0u, b.get);
    EXPECT_EQ(5u, b.put);

    // With get 3 and put 5 the unread bytes are "de"; they move to the front and put becomes 2.
    b.get = 3;
    buf_pack(&b);
    EXPECT_EQ(0u, b.get);
    EXPECT_EQ(2u, b.put);
    EXPECT_EQ(0, memcmp(mem, "de", 2));

    // Now get equals put: nothing is unread, and both offsets return to 0.
    b.get = 2;
    buf_pack(&b);
    EXPECT_EQ(0u, b.get);
    EXPECT_EQ(0u, b.put);
}

TEST(Buf, FitGrowsByPowersOfTwoAndFixShrinks)
{
    OwnedBuf o;
    ASSERT_EQ(0, _buf_fit(&o.b, 1));
    EXPECT_EQ(8u, o.b.size);
    ASSERT_EQ(0, _buf_fit(&o.b, 100));
    EXPECT_EQ(128u, o.b.size);

    ASSERT_EQ(0, _buf_fit(&o.b, 64));
    buf_fill(&o.b, 'x');
    o.b.get = 10;
    o.b.put = 13;
    memcpy(o.b.data + 10, "xyz", 3);
    // Three bytes are unread, from 10 to 13. They have to move to the front before the storage
    // shrinks to 3, or they would be lost.
    buf_fix(&o.b);
    EXPECT_EQ(3u, o.b.size);
    EXPECT_EQ(3u, o.b.put);
    EXPECT_EQ(0, memcmp(o.b.data, "xyz", 3));
}

TEST(Buf, MappedStorageIsNeverReallocated)
{
    unsigned char mem[4];
    BUF b = { mem, 4, BUF_MAPPED, 0, 4 };
    // Ten more bytes do not fit into four, so the call fails and leaves the data pointer alone.
    EXPECT_EQ(-1, _buf_fit(&b, 10));
    EXPECT_EQ(mem, b.data);
    EXPECT_EQ(-1, buf_printf(&b, "%s", "too long"));
    EXPECT_EQ(4u, b.put);
}

TEST(Buf, PrintfAppendsWithTrailingZero)
{
    OwnedBuf o;
    EXPECT_EQ(5, buf_printf(&o.b, "%s", "hello"));
    EXPECT_EQ(8u, o.b.size);
    EXPECT_EQ(5u, o.b.put);
    // The zero behind the text is stored but not counted in put, so the next print overwrites it.
    EXPECT_EQ(0, o.b.data[5]);

    OwnedBuf big;
    std::string text(2000, 'q');
    buf_printf(&big.b, "%s", text.c_str());
    // 2000 characters and the zero need 2001 bytes, and the next power of two is 2048.
    EXPECT_EQ(2048u, big.b.size);
    EXPECT_EQ(text, std::string(reinterpret_cast<char*>(big.b.data), big.b.put));

    EXPECT_EQ(3, buf_printf(&o.b, "%d", 123));
    EXPECT_EQ("hello123", std::string(reinterpret_cast<char*>(o.b.data), o.b.put));
}

TEST(Buf, LoadFromRegularFileAndFromPipe)
{
    std::string path = TempPath("kelvra_buf_load");
    std::string content(10000, '\0');
    // The pattern runs through all 256 byte values, zero included, so a load that stopped at a
    // zero byte would be noticed.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fwrite(content.data(), 1, content.size(), f);
    fclose(f);

    OwnedBuf file;
    ASSERT_EQ(0, buf_load(&file.b, path.c_str()));
    EXPECT_EQ(16384u, file.b.size);
    EXPECT_EQ(10000u, file.b.put);
    EXPECT_EQ(0, memcmp(file.b.data, content.data(), content.size()));

    // Standard input from a pipe, in a child so the test's own stdin stays.
    int fds[2];
    ASSERT_EQ(0, pipe(fds));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        // A pipe may accept fewer bytes than offered, so the rest is written in further rounds.
        for (size_t at = 0; at < content.size();)
            at += static_cast<size_t>(write(fds[1], content.data() + at, content.size() - at));
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(0);
    }
    // While the parent holds a write end open, reading the pipe would never reach end of file.
    close(fds[1]);
    int saved = dup(0);
    dup2(fds[0], 0);
    close(fds[0]);
    OwnedBuf piped;
    int rc = buf_load(&piped.b, "-");
    dup2(saved, 0);
    close(saved);
    clearerr(stdin);
    EXPECT_EQ(0, rc);
    // The same content ends in 16384 bytes of storage from a regular file but exactly 10000 from
    // the pipe.
    EXPECT_EQ(10000u, piped.b.size);
    EXPECT_EQ(10000u, piped.b.put);
    EXPECT_EQ(0, memcmp(piped.b.data, content.data(), content.size()));

    OwnedBuf missing;
    EXPECT_EQ(-1, buf_load(&missing.b, "/nonexistent/kelvra/file"));
    unlink(path.c_str());
}

TEST(Buf, SaveWritesUnreadBytes)
{
    std::string path = TempPath("kelvra_buf_save");
    unsigned char mem[] = "xxabc";
    // Reading starts at 2, so the "xx" must not reach the file; size 5 leaves out the literal's
    // closing zero.
    BUF b = { mem, 5, BUF_MAPPED, 2, 5 };
    ASSERT_EQ(0, buf_save(&b, path.c_str()));
    EXPECT_EQ(5u, b.get);

    OwnedBuf back;
    ASSERT_EQ(0, buf_load(&back.b, path.c_str()));
    EXPECT_EQ("abc", std::string(reinterpret_cast<char*>(back.b.data), back.b.put));
    EXPECT_EQ(-1, buf_save(&b, "/nonexistent/kelvra/file"));
    unlink(path.c_str());
}

TEST(Buf, DumpShowsMappedAndHex)
{
    unsigned char mem[] = "abc";
    BUF b = { mem, 3, BUF_MAPPED, 0, 3 };
    char* text = nullptr;
    size_t len = 0;
    FILE* out = open_memstream(&text, &len);
    buf_dump(&b, out);
    // open_memstream guarantees text and len only after a flush or close, so the stream is closed
    // before they are read. The caller frees the memory.
    fclose(out);
    std::string s(text, len);
    free(text);
    EXPECT_NE(std::string::npos, s.find(" mapped size=3 get=0 put=3 \n"));
    EXPECT_NE(std::string::npos, s.find("  abc"));
    EXPECT_NE(std::string::npos, s.find("| 61 62 63\n"));
    EXPECT_EQ("}\n", s.substr(s.size() - 2));
}

} // namespace
