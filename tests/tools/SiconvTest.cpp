/*
 * Runs the character set converters over memory buffers and checks the result code, the input
 * position and the bytes written. A table covers single sequences and edge cases, and the later
 * tests use long texts, with ICU as the reference for the random ones. The global siconv_vector
 * chooses between the vector kernels and the one-sequence path, and both must give the same
 * results. That flag and buf_local_max stay in force between tests, so a test that changes one
 * sets it back before it ends.
 */
#include "tools/kelvra_siconv.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What one call left behind: rc is 0 for success, -1 for invalid input, -2 for input that ends
// inside a sequence and -3 for a full output. get and out cover the sequences converted before the
// stop, so a caller can resume from there.
struct Outcome
{
    int rc;
    uint64_t get;
    Bytes out;
};

// Converts `in` into an output of `room` bytes.
Outcome Convert(SICONV_PROC proc, const Bytes& in, size_t room = 256)
{
    // The guard byte after the output is not counted in the buffer's size, so an overrun of one
    // byte changes it. It also keeps the vector non-empty when room is 0.
    Bytes src(in), dst(room + 1, 0xEE);
    // The last two values are the read and write positions: the input starts unread and filled to
    // its end, the output starts empty.
    BUF bin = { src.data(), src.size(), BUF_MAPPED, 0, src.size() };
    BUF bout = { dst.data(), room, BUF_MAPPED, 0, 0 };
    int rc = proc(&bin, &bout);
    EXPECT_EQ(0xEE, dst[room]) << "wrote past the output";
    return { rc, bin.get, Bytes(dst.begin(), dst.begin() + static_cast<long>(bout.put)) };
}

struct ByteCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    unsigned from, to;
    Bytes in;
    int rc;
    // Input bytes consumed. A sequence that is bad, cut or has no room is not counted, so this
    // points at its first byte.
    uint64_t get;
    Bytes out;
    // Output capacity in bytes; 256 is more than any of these cases needs.
    size_t room;
};

// googletest finds this by argument-dependent lookup and prints the name in its messages; without
// it the struct would appear as a dump of raw bytes.
void PrintTo(const ByteCase& c, std::ostream* os)
{
    *os << c.name;
}

class SiconvBytes : public ::testing::TestWithParam<ByteCase>
{
};

TEST_P(SiconvBytes, Converts)
{
    const ByteCase& c = GetParam();
    SICONV_PROC proc = siconv_proc(c.from, c.to);
    ASSERT_NE(nullptr, proc);
    // The expected values are the same for both paths. The flag is left at 0 by the last pass,
    // hence the reset after the loop.
    for (int vector : { 1, 0 }) {
        siconv_vector = vector;
        Outcome r = Convert(proc, c.in, c.room);
        EXPECT_EQ(c.rc, r.rc) << "vector " << vector;
        EXPECT_EQ(c.get, r.get) << "vector " << vector;
        EXPECT_EQ(c.out, r.out) << "vector " << vector;
    }
    siconv_vector = 1;
}

// The values are table indexes starting at UTF-8 = 0, so U8 + 1 below means UTF-16LE and U8 + 5
// means Latin-1.
constexpr unsigned U8 = SICONV_UTF8, U16 = SICONV_UTF16LE, U16B = SICONV_UTF16BE, U32 = SICONV_UTF32LE,
                   U32B = SICONV_UTF32BE, L1 = SICONV_LATIN1, W = SICONV_CP1252;

// A character the target lacks becomes 0x1A and is no error. A sequence too short for its lead
// byte counts as cut even when its second byte is wrong (E2 41 gives -2), but a lead that can
// never be valid, such as F7, gives -1 at once. In full_pair_room 'a' takes 2 of the 5 bytes; the
// pair needs 4 and finds 3, so nothing of it is written and get stays 1. bad_before_full shows
// that invalid input is reported even with no room at all.
INSTANTIATE_TEST_SUITE_P(
    Table, SiconvBytes,
    ::testing::Values(
        ByteCase{ "empty", U8, U16, {}, 0, 0, {}, 256 },
        ByteCase{ "utf8_cut_e2", U8, U16, { 'a', 0xE2 }, -2, 1, { 'a', 0 }, 256 },
        ByteCase{ "utf8_cut_bad_tail", U8, U16, { 0xE2, 0x41 }, -2, 0, {}, 256 },
        ByteCase{ "utf8_c0_80", U8, U16, { 0xC0, 0x80 }, -1, 0, {}, 256 },
        ByteCase{ "utf8_e0_overlong", U8, U16, { 0xE0, 0x80, 0x80 }, -1, 0, {}, 256 },
        ByteCase{ "utf8_surrogate", U8, U16, { 'x', 0xED, 0xA0, 0x80 }, -1, 1, { 'x', 0 }, 256 },
        ByteCase{ "utf8_f0_overlong", U8, U16, { 0xF0, 0x80, 0x80, 0x80 }, -1, 0, {}, 256 },
        ByteCase{ "utf8_above_10ffff", U8, U32, { 0xF4, 0x90, 0x80, 0x80 }, -1, 0, {}, 256 },
        ByteCase{ "utf8_f5_lead", U8, U32, { 0xF5, 0x80, 0x80, 0x80 }, -1, 0, {}, 256 },
        ByteCase{ "utf8_f7_lead_short", U8, U8 + 1, { 0xF7 }, -1, 0, {}, 256 },
        ByteCase{ "utf8_f4_cut", U8, U32, { 0xF4, 0x8F }, -2, 0, {}, 256 },
        ByteCase{ "utf8_max", U8, U32, { 0xF4, 0x8F, 0xBF, 0xBF }, 0, 4, { 0xFF, 0xFF, 0x10, 0 }, 256 },
        ByteCase{ "euro_latin1", U8, L1, { 0xE2, 0x82, 0xAC }, 0, 3, { 0x1A }, 256 },
        ByteCase{ "euro_cp1252", U8, W, { 0xE2, 0x82, 0xAC }, 0, 3, { 0x80 }, 256 },
        ByteCase{ "euro_utf16le", U8, U16, { 0xE2, 0x82, 0xAC }, 0, 3, { 0xAC, 0x20 }, 256 },
        ByteCase{ "euro_utf16be", U8, U16B, { 0xE2, 0x82, 0xAC }, 0, 3, { 0x20, 0xAC }, 256 },
        ByteCase{ "euro_utf32be", U8, U32B, { 0xE2, 0x82, 0xAC }, 0, 3, { 0, 0, 0x20, 0xAC }, 256 },
        ByteCase{ "latin1_e9", L1, U8, { 0xE9 }, 0, 1, { 0xC3, 0xA9 }, 256 },
        ByteCase{ "cp1252_80", W, U8, { 0x80 }, 0, 1, { 0xE2, 0x82, 0xAC }, 256 },
        ByteCase{ "cp1252_81", W, U16, { 0x81 }, 0, 1, { 0x81, 0x00 }, 256 },
        ByteCase{ "cp1252_to_latin1", W, L1, { 0x80, 0x81, 0xE9, 0x9F }, 0, 4, { 0x1A, 0x81, 0xE9, 0x1A }, 256 },
        ByteCase{ "latin1_to_cp1252", L1, W, { 0x80, 0x81, 0x8D, 0x9D, 0xFF }, 0, 5, { 0x1A, 0x81, 0x8D, 0x9D, 0xFF }, 256 },
        ByteCase{ "cp1252_specials", U16, W, { 0x52, 0x01, 0x92, 0x01, 0xC6, 0x02, 0x22, 0x21, 0x3A, 0x20, 0x00, 0x30 }, 0, 12,
                  { 0x8C, 0x83, 0x88, 0x99, 0x9B, 0x1A }, 256 },
        ByteCase{ "utf16_pair", U16, U8, { 0x3D, 0xD8, 0x00, 0xDE }, 0, 4, { 0xF0, 0x9F, 0x98, 0x80 }, 256 },
        ByteCase{ "utf16_pair_cut", U16, U8, { 0x3D, 0xD8 }, -2, 0, {}, 256 },
        ByteCase{ "utf16_odd_byte", U16, U8, { 'a', 0, 'b' }, -2, 2, { 'a' }, 256 },
        ByteCase{ "utf16_lone_low", U16, U8, { 'a', 0, 0x00, 0xDC, 'b', 0 }, -1, 2, { 'a' }, 256 },
        ByteCase{ "utf16_high_then_bmp", U16, U8, { 0x00, 0xD8, 'b', 0 }, -1, 0, {}, 256 },
        ByteCase{ "utf16be_odd", U16B, U8, { 0, 'a', 0, 'b', 0 }, -2, 4, { 'a', 'b' }, 256 },
        ByteCase{ "utf16be_pair", U16B, U8, { 0xD8, 0x3D, 0xDE, 0x00 }, 0, 4, { 0xF0, 0x9F, 0x98, 0x80 }, 256 },
        ByteCase{ "utf16be_lone_low", U16B, L1, { 0, 'a', 0xDC, 0 }, -1, 2, { 'a' }, 256 },
        ByteCase{ "utf32_surrogate", U32, U8, { 0x00, 0xD8, 0, 0 }, -1, 0, {}, 256 },
        ByteCase{ "utf32_above_10ffff", U32, U8, { 0x00, 0x00, 0x11, 0 }, -1, 0, {}, 256 },
        ByteCase{ "utf32_200000", U32, U8, { 0x00, 0x00, 0x20, 0 }, -1, 0, {}, 256 },
        ByteCase{ "utf32_cut", U32, U8, { 'a', 0, 0, 0, 'b', 0 }, -2, 4, { 'a' }, 256 },
        ByteCase{ "utf32be", U32B, U8, { 0, 0x01, 0xF6, 0x00 }, 0, 4, { 0xF0, 0x9F, 0x98, 0x80 }, 256 },
        ByteCase{ "full_before_pair", U8, U8 + 5, { 'a', 0xC3, 0xA9 }, 0, 3, { 'a', 0xE9 }, 256 },
        ByteCase{ "full_one_byte_room", L1, U8, { 'a', 0xE9 }, -3, 1, { 'a' }, 2 },
        ByteCase{ "full_pair_room", U8, U16, { 'a', 0xF0, 0x9F, 0x98, 0x80 }, -3, 1, { 'a', 0 }, 5 },
        ByteCase{ "full_be_writer", L1, U16B, { 'a', 'b' }, -3, 1, { 0, 'a' }, 3 },
        ByteCase{ "bad_before_full", U8, U16, { 0xFF }, -1, 0, {}, 0 }),
    [](const ::testing::TestParamInfo<ByteCase>& i) { return std::string(i.param.name); });

TEST(Siconv, TablesAndNames)
{
    // siconv_size gives an upper bound in bytes: ten ASCII bytes become ten 4-byte units. An
    // encoding number past the last one gives -1.
    EXPECT_EQ(40, siconv_size(U8, U32, 10));
    EXPECT_EQ(-1, siconv_size(7, U8, 10));
    EXPECT_EQ(-1, siconv_size(U8, 7, 10));
    // 20 bytes are 10 UTF-16 units, each at most 3 UTF-8 bytes; a surrogate pair needs only 4 for
    // its two units.
    EXPECT_EQ(30, siconv_size(U16, U8, 20));
    EXPECT_EQ(20, siconv_size(L1, U8, 10)); // two UTF-8 bytes per Latin-1 byte at worst
    EXPECT_EQ(30, siconv_size(W, U8, 10));  // three per Windows-1252 byte at worst
    // The result must not pass through a 32-bit type: twice 0x300000000 is 0x600000000.
    EXPECT_EQ(0x600000000L, siconv_size(U8, U16, 0x300000000UL));

    // Names match without regard to case, with or without the hyphen, and plain "utf-16" means
    // little-endian. Unknown and null names give -1.
    EXPECT_EQ(0, str2siconv("UTF8"));
    EXPECT_EQ(5, str2siconv("ISO-8859-1"));
    EXPECT_EQ(1, str2siconv("utf-16"));
    EXPECT_EQ(4, str2siconv("Utf32BE"));
    EXPECT_EQ(6, str2siconv("MS-ANSI"));
    EXPECT_EQ(-1, str2siconv("utf-7"));
    EXPECT_EQ(-1, str2siconv(nullptr));

    // Not every pair has a converter: a null result marks a missing pair, the same encoding on
    // both sides or a number out of range. Loops over all pairs have to test for it.
    EXPECT_EQ(nullptr, siconv_proc(U16, U32));
    EXPECT_EQ(nullptr, siconv_proc(U8, U8));
    EXPECT_EQ(nullptr, siconv_proc(7, U8));
    int count = 0;
    for (unsigned f = 0; f < SICONV_COUNT; ++f)
        for (unsigned t = 0; t < SICONV_COUNT; ++t)
            count += siconv_proc(f, t) != nullptr;
    // 24 of the 49 combinations exist; adding a converter changes this number.
    EXPECT_EQ(24, count);
    EXPECT_STREQ("CP1252", siconv_name[6]);
    EXPECT_EQ(nullptr, siconv_name[7]);
    EXPECT_STREQ("OUTPUT_FULL", siconv_errname[3]);
    EXPECT_EQ(4, siconv_unit[U32B]);
}

// ---- random valid text, converted by both paths and by ICU ----

const char* IcuName(unsigned e)
{
    // Indexed by the SICONV_ numbers, so the order must follow them.
    static const char* const names[] = { "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", "ISO-8859-1", "windows-1252" };
    return names[e];
}

Bytes IcuConvert(unsigned from, unsigned to, const Bytes& in)
{
    // ICU functions do nothing when the status passed in already holds an error, so it has to
    // start as success.
    UErrorCode status = U_ZERO_ERROR;
    // Four output bytes per input byte is the worst growth here, one ASCII byte to one UTF-32
    // unit. The constant keeps the buffer non-empty for empty input.
    Bytes out(in.size() * 4 + 16);
    int32_t n = ucnv_convert(IcuName(to), IcuName(from), reinterpret_cast<char*>(out.data()), static_cast<int32_t>(out.size()),
                             reinterpret_cast<const char*>(in.data()), static_cast<int32_t>(in.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Text whose runs (ASCII, two-byte, three-byte, four-byte, Latin-1 range)
// are long enough to engage the vector paths and short enough to cut them.
std::u32string RandomText(std::mt19937& rng, size_t chars, bool latin1Only)
{
    std::u32string s;
    std::uniform_int_distribution<int> kind(0, latin1Only ? 1 : 4), runLen(1, 40);
    // The length is tested only between runs, so the text can end up to 39 characters longer than
    // asked.
    while (s.size() < chars) {
        int k = kind(rng), n = runLen(rng);
        for (int i = 0; i < n; ++i) {
            char32_t c;
            switch (k) {
            case 0: c = std::uniform_int_distribution<char32_t>(0x01, 0x7F)(rng); break;
            // Starts at 0xA0 because Latin-1 and Windows-1252 agree from there up; the kinds for
            // latin1Only therefore fit both.
            case 1: c = std::uniform_int_distribution<char32_t>(0xA0, 0xFF)(rng); break;
            case 2: c = std::uniform_int_distribution<char32_t>(0x80, 0x7FF)(rng); break;
            // Stops below the surrogates, which are not valid characters by themselves.
            case 3: c = std::uniform_int_distribution<char32_t>(0x800, 0xD7FF)(rng); break;
            default: c = std::uniform_int_distribution<char32_t>(0x10000, 0x10FFFF)(rng); break;
            }
            s.push_back(c);
        }
    }
    return s;
}

// Writes the low byte first whatever the host's byte order, which is the layout of U32: U+20AC
// becomes AC 20 00 00.
Bytes AsUtf32(const std::u32string& s)
{
    Bytes b;
    for (char32_t c : s)
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(c >> (8 * i)));
    return b;
}

// Converts in pieces: each time the output is full it gets a few more bytes.
Bytes ConvertPiecewise(SICONV_PROC proc, const Bytes& in, std::mt19937& rng)
{
    Bytes src(in), dst(in.size() * 4 + 64);
    BUF bin = { src.data(), src.size(), BUF_MAPPED, 0, src.size() };
    // The whole output is allocated, but its stated size starts at 0 and grows, so the converter
    // meets a full buffer at many different points.
    BUF bout = { dst.data(), 0, BUF_MAPPED, 0, 0 };
    std::uniform_int_distribution<size_t> more(1, 80);
    for (;;) {
        // An increase may be too small for the next character. The call then returns full again
        // without progress, and the loop still ends because the size keeps growing towards a
        // capacity that holds any result.
        bout.size = std::min<uint64_t>(dst.size(), bout.size + more(rng));
        int rc = proc(&bin, &bout);
        if (rc == SICONV_OUTPUT_FULL)
            continue;
        EXPECT_EQ(0, rc);
        break;
    }
    EXPECT_EQ(bin.put, bin.get);
    return Bytes(dst.begin(), dst.begin() + static_cast<long>(bout.put));
}

TEST(Siconv, VectorAndScalarAgreeWithIcuOnRandomText)
{
    // A fixed seed, so a failure comes back with the same text on the next run.
    std::mt19937 rng(20261216);
    for (int round = 0; round < 6; ++round) {
        std::u32string full = RandomText(rng, 3000, false), latin = RandomText(rng, 3000, true);
        for (unsigned from = 0; from < SICONV_COUNT; ++from) {
            for (unsigned to = 0; to < SICONV_COUNT; ++to) {
                SICONV_PROC proc = siconv_proc(from, to);
                if (!proc)
                    continue;
                SCOPED_TRACE(std::string(siconv_name[from]) + " -> " + siconv_name[to]);
                // ICU is the oracle where the target can hold every character
                // (its substitution uses best-fit fallbacks that ours does not);
                // both paths are compared on the full text in every case.
                bool lossy = to == L1 || to == W;
                bool singleByteSource = from == L1 || from == W;
                for (const std::u32string* text : { &full, &latin }) {
                    // A single-byte source cannot express the full text, so it gets the Latin-1
                    // range only.
                    if (singleByteSource && text == &full)
                        continue;
                    Bytes in = IcuConvert(U32, from, AsUtf32(*text));
                    // Inserted as raw bytes, because RandomText leaves out the range 0x80 to 0x9F
                    // where the two single-byte sets differ.
                    if (from == W) // the printable Windows-1252 specials
                        for (unsigned char b : { 0x80, 0x8A, 0x99, 0x9F, 0x82, 0x41 })
                            in.insert(in.begin() + static_cast<long>(rng() % in.size()), b);
                    siconv_vector = 1;
                    Outcome vec = Convert(proc, in, in.size() * 4 + 64);
                    siconv_vector = 0;
                    Outcome scalar = Convert(proc, in, in.size() * 4 + 64);
                    // Set back before the checks, so ConvertPiecewise below runs with the vector
                    // kernels on.
                    siconv_vector = 1;
                    EXPECT_EQ(0, vec.rc);
                    EXPECT_EQ(in.size(), vec.get);
                    // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of
                    // bytes.
                    EXPECT_TRUE(vec.out == scalar.out);
                    EXPECT_TRUE(ConvertPiecewise(proc, in, rng) == vec.out);
                    if (!lossy || text == &latin) {
                        EXPECT_TRUE(vec.out == IcuConvert(from, to, in));
                    }
                    // Ties siconv_size to real conversions: a buffer of that size must hold the
                    // whole result.
                    EXPECT_LE(static_cast<long>(vec.out.size()), siconv_size(from, to, in.size()));
                }
            }
        }
    }
}

TEST(Siconv, BigEndianReaderBlocksSplitPairs)
{
    // A small stack block makes the reader cut the input into pieces,
    // some of which end inside a surrogate pair.
    std::mt19937 rng(7);
    Bytes be = IcuConvert(U32, U16B, AsUtf32(RandomText(rng, 5000, false)));
    Bytes expected = IcuConvert(U16B, U8, be);
    unsigned long saved = buf_local_max;
    // From blocks far smaller than the text to one larger than all of it, which is at most 5,039
    // characters of 4 bytes.
    for (unsigned long block : { 8ul, 14ul, 1000ul, 131072ul }) {
        buf_local_max = block;
        // Twice the input is enough room, since a 2-byte unit gives at most 3 UTF-8 bytes.
        Outcome r = Convert(utf16be_utf8, be, be.size() * 2);
        EXPECT_EQ(0, r.rc);
        EXPECT_EQ(be.size(), r.get);
        EXPECT_TRUE(r.out == expected) << block;
    }
    Bytes be32 = IcuConvert(U32, U32B, AsUtf32(RandomText(rng, 40000, false)));
    buf_local_max = 100;
    Outcome r = Convert(utf32be_utf8, be32, be32.size());
    EXPECT_EQ(0, r.rc);
    EXPECT_TRUE(r.out == IcuConvert(U32B, U8, be32));
    buf_local_max = saved;
}

TEST(Siconv, VectorPathStopsAtBadInput)
{
    // Bad bytes after long plain runs: the result and position must be those
    // of the one-sequence path.
    for (size_t at : { 0u, 15u, 16u, 17u, 31u, 32u, 47u, 100u }) {
        Bytes in(at, 'a');
        // C3 announces a second byte that 41 cannot be. The 40 bytes after it keep whole vector
        // blocks available beyond the error, so the kernel really does load across it.
        in.push_back(0xC3);
        in.push_back(0x41);
        in.insert(in.end(), 40, 'b');
        for (int vector : { 1, 0 }) {
            siconv_vector = vector;
            Outcome r = Convert(utf8_utf16, in, 1024);
            EXPECT_EQ(-1, r.rc);
            EXPECT_EQ(at, r.get);
            // Each 'a' before the error has become one 2-byte unit, and nothing after it was
            // written.
            EXPECT_EQ(2 * at, r.out.size());
        }
        siconv_vector = 1;
    }
}

TEST(Siconv, WideSourcesStopAtBadInputAfterMixedText)
{
    // Text that mixes scripts word by word makes the 16- and 32-bit readers pause
    // the kernels for long stretches; a bad unit inside or after such a stretch must
    // stop them where the one-sequence path stops.
    std::u32string mixed;
    for (int word = 0; word < 400; ++word)
        mixed += word % 2 ? U"\u043F\u0440\u0438 " : U"the ";
    mixed += std::u32string(100, U'a'); // 1700 characters
    for (size_t at : { 37u, 901u, 1610u, 1699u }) {
        // All characters lie below U+10000, so character number at starts at byte 2 * at here and
        // at byte 4 * at in the UTF-32 copy.
        Bytes in16 = IcuConvert(U32, U16, AsUtf32(mixed));
        in16[2 * at] = 0x00;
        in16[2 * at + 1] = 0xDC; // a low surrogate alone
        Bytes in32 = IcuConvert(U32, U32, AsUtf32(mixed));
        // The third byte holds bits 16 to 23, so 0x11 there makes a value of at least 0x110000.
        in32[4 * at + 2] = 0x11; // above U+10FFFF
        for (int vector : { 1, 0 }) {
            siconv_vector = vector;
            Outcome r16 = Convert(utf16_utf8, in16, in16.size() * 2);
            Outcome r32 = Convert(utf32_utf8, in32, in32.size());
            EXPECT_EQ(-1, r16.rc);
            EXPECT_EQ(2 * at, r16.get) << at;
            EXPECT_EQ(-1, r32.rc);
            EXPECT_EQ(4 * at, r32.get) << at;
        }
        siconv_vector = 1;
    }
}

} // namespace
