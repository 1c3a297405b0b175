/*
 * Checks a 128-bit hash and its 64-bit form, first against a known check value and then for
 * properties a caller can rely on. The 64-bit result must equal the first word of the 128-bit
 * digest, null input must return the seed, and the position of the bytes in memory must not
 * matter. The functions are static, so the tests share no state.
 */
#include "support/types/MurmurHashUtility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Kelvra::Support::MurmurHashUtility;

TEST(MurmurHashUtility, PublishedVerificationValue)
{
    // The reference implementation's self-check: hash the keys {}, {0}, {0,1}, ...
    // {0..254} with seeds 256 - length, then hash the 256 digests with seed 0; the
    // first four bytes of that digest are 0x6384BA69. It covers every tail length.
    unsigned char key[256];
    unsigned char digests[256 * 16];
    for (unsigned int i = 0; i < 256; ++i)
    {
        // The byte written here is not hashed until the next round, because round i covers key[0]
        // to key[i - 1]. Round 0 hashes nothing, with seed 256.
        key[i] = static_cast<unsigned char>(i);
        unsigned long long digest[2];
        MurmurHashUtility::Hash128(key, i, 256 - i, digest);
        std::memcpy(digests + 16 * i, digest, 16);
        EXPECT_EQ(digest[0], MurmurHashUtility::Hash(key, i, 256 - i));
    }
    unsigned long long final[2];
    MurmurHashUtility::Hash128(digests, sizeof(digests), 0, final);
    EXPECT_EQ(0x6384BA69U, static_cast<unsigned int>(final[0]));
}

TEST(MurmurHashUtility, NullBytesGiveTheSeed)
{
    // A null pointer wins over the length: 40 bytes are claimed, none are read, and the seed comes
    // back unchanged.
    EXPECT_EQ(12345U, MurmurHashUtility::Hash(nullptr, 40, 12345));
    EXPECT_EQ(0U, MurmurHashUtility::Hash(nullptr, 0, 0));
}

TEST(MurmurHashUtility, SameBytesAnywhereInMemoryHashAlike)
{
    const char text[] = "The quick brown fox jumps over the lazy dog";
    // Eight spare bytes let the copy start at offsets 0 to 7, which covers each alignment within
    // an 8-byte word.
    std::vector<unsigned char> buffer(sizeof(text) + 8);
    // The lengths straddle the 16-byte block: 15 is all tail, 16 is one full block, 17 leaves one
    // byte over, and 43 is the whole text without its terminator.
    for (unsigned int length : {0U, 1U, 15U, 16U, 17U, 43U})
    {
        const unsigned long long expected = MurmurHashUtility::Hash(text, length, 7);
        for (size_t offset = 0; offset < 8; ++offset)
        {
            std::memcpy(buffer.data() + offset, text, length);
            EXPECT_EQ(expected, MurmurHashUtility::Hash(buffer.data() + offset, length, 7)) << length;
        }
    }
    EXPECT_NE(MurmurHashUtility::Hash(text, 16, 7), MurmurHashUtility::Hash(text, 17, 7));
    EXPECT_NE(MurmurHashUtility::Hash(text, 16, 7), MurmurHashUtility::Hash(text, 16, 8));
}
