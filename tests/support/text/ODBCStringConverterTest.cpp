/*
 * Checks ODBCStringConverter, which moves text between kelvra_wstring and SQLWCHAR or SQLCHAR
 * buffers, at both widths of SQLWCHAR. For output, CheckAgainstModel runs one conversion into a
 * guarded buffer and compares it with the result that Model computes for the same text and size. A
 * fixed table, a sweep over buffer sizes and a test with several threads all rely on that model.
 * One converter serves many calls, so several tests look for state left behind by a truncated
 * conversion. The input tests cover measured, counted, null and malformed text.
 */
#include "testlib/SqlwcharTestUtil.h"

#include "support/exceptions/ErrorException.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/WideStringConverter.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <cstring>
#include <random>
#include <thread>

using namespace Kelvra::Support;
using namespace SqlwcharTest;

namespace {

std::string ErrorKey(const ErrorException& e)
{
    return e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8);
}

// Every SQLWCHAR rule runs once with UTF-16LE (unixODBC) and once with UTF-32LE (iODBC).
class ODBCStringConverterTest : public ::testing::TestWithParam<EncodingType>
{
protected:
    ODBCStringConverterTest() : m_converter(GetParam(), m_wide), m_w(Width(GetParam())) {}

    // Must stay declared before m_converter: members are built in declaration order, and the
    // constructor of m_converter is handed this object.
    WideStringConverter m_wide;
    ODBCStringConverter m_converter;
    // Bytes in one SQLWCHAR: 2 for UTF-16LE and 4 for UTF-32LE.
    const unsigned m_w;
};

// Converts into a buffer of bufferLength (bytes or units) surrounded by guard bytes
// and checks the result against the model: whole characters, a terminator, the
// truncation flag, nothing written outside the buffer.
void CheckAgainstModel(ODBCStringConverter& converter, const std::u32string& text, int bufferLength, bool inBytes,
                       EncodingType encoding)
{
    const unsigned w = Width(encoding);
    // The model works in bytes, so a length in units is scaled first: 3 units are 6 bytes in
    // UTF-16 and 12 in UTF-32.
    const long long bufferBytes = inBytes ? bufferLength : static_cast<long long>(bufferLength) * w;
    const size_t guard = 16;
    // The buffer sits between two guards of 16 bytes. The fill value 0xEE makes a stray write
    // visible, including a stray zero terminator.
    std::vector<unsigned char> memory(static_cast<size_t>(bufferBytes) + 2 * guard, 0xEE);
    unsigned char* buffer = memory.data() + guard;
    bool truncated = false;
    const int result =
        converter.ConvertWStringToSQLWCHARString(FromCodePoints(text), buffer, bufferLength, inBytes, truncated);
    const Expected e = Model(text, bufferBytes, encoding);
    // A failed ASSERT leaves only this helper, so the calling loop goes on with its next case.
    ASSERT_EQ(e.truncated, truncated);
    // The result is counted in the same measure as bufferLength and leaves out the terminator.
    ASSERT_EQ(static_cast<int>(inBytes ? e.bytes.size() : e.bytes.size() / w), result);
    ASSERT_EQ(e.bytes, std::vector<unsigned char>(buffer, buffer + e.bytes.size()));
    if (e.writesTerminator)
    {
        ASSERT_EQ(std::vector<unsigned char>(w, 0),
                  std::vector<unsigned char>(buffer + e.bytes.size(), buffer + e.bytes.size() + w));
    }
    else
    {
        // A buffer too small for even a terminator must be left exactly as it was.
        ASSERT_EQ(std::vector<unsigned char>(static_cast<size_t>(bufferBytes), 0xEE),
                  std::vector<unsigned char>(buffer, buffer + bufferBytes));
    }
    for (size_t i = 0; i < guard; ++i)
    {
        ASSERT_EQ(0xEE, memory[i]);
        ASSERT_EQ(0xEE, memory[memory.size() - 1 - i]);
    }
}

} // namespace

// Lengths in bytes are derived from m_w so that each row means the same at both widths. For odd
// bytes that is 7 in UTF-16, one short of the 8 that abc and its terminator need. For the pair at
// the cut, three UTF-16 units leave two beside the terminator: a fits, and the pair is dropped
// whole because only half of it would.
TEST_P(ODBCStringConverterTest, OutputTable)
{
    const EncodingType enc = GetParam();
    struct Case
    {
        const char* name;
        std::u32string text;
        int length;
        bool inBytes;
    } cases[] = {
        { "fits with terminator", U"abc", 4, false },
        { "no room for terminator", U"abc", 3, false },
        { "odd bytes", U"abc", 4 * static_cast<int>(m_w) - 1, true },
        { "exact bytes", U"abc", 4 * static_cast<int>(m_w), true },
        { "pair at the cut", U"a\U0001F600b", 3, false },
        { "pair at the cut in bytes", U"a\U0001F600b", 3 * static_cast<int>(m_w) + 1, true },
        { "only terminator room", U"abc", 1, false },
        { "less than one unit", U"abc", static_cast<int>(m_w) - 1, true },
        { "empty text", U"", 1, false },
        { "bmp and astral mix", U"\u00E9\u6F22\U0001F600x", 5, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CheckAgainstModel(m_converter, c.text, c.length, c.inBytes, enc);
    }
}

TEST_P(ODBCStringConverterTest, EveryBufferSizeMatchesTheRule)
{
    // Sizes around both the character-at-a-time tail and the bulk step, in bytes
    // and in units, with a truncated conversion before every next one.
    std::mt19937 rng(11);
    for (int round = 0; round < 6; ++round)
    {
        std::u32string text;
        const size_t count = round == 0 ? 3 : 5 + rng() % 40;
        for (size_t i = 0; i < count; ++i)
        {
            const unsigned pick = rng() % 4;
            // Mixes ASCII, Latin-1 letters, Chinese characters and characters above U+FFFF, so the
            // cut falls at times between single units and at times inside a pair.
            text.push_back(pick == 0 ? U'a' + rng() % 26 : pick == 1 ? 0xE0 + rng() % 32 : pick == 2 ? 0x4E00 + rng() % 512 : 0x1F600 + rng() % 64);
        }
        // UTF-32 needs four bytes for each character and four for the terminator. The extra 8
        // takes the sweep past the first size at which everything fits.
        const int maxBytes = static_cast<int>(text.size() * 4 + 8);
        for (int length = 0; length <= maxBytes; ++length)
        {
            SCOPED_TRACE(::testing::Message() << "round " << round << " length " << length);
            CheckAgainstModel(m_converter, text, length, true, GetParam());
            // In units the sweep stops at the same number of bytes, so a wider SQLWCHAR gets fewer
            // steps.
            if (length <= maxBytes / static_cast<int>(m_w))
            {
                CheckAgainstModel(m_converter, text, length, false, GetParam());
            }
        }
    }
}

TEST_P(ODBCStringConverterTest, NullAndZeroAndNegativeLengths)
{
    unsigned char buffer[16];
    std::memset(buffer, 0xEE, sizeof buffer);
    // Preset to true, so the first call has to clear the flag and cannot merely leave it alone.
    bool truncated = true;
    // The null string is written as an empty one: a terminator, length 0 and no truncation.
    EXPECT_EQ(0, m_converter.ConvertWStringToSQLWCHARString(kelvra_wstring(), buffer, 1, false, truncated));
    EXPECT_FALSE(truncated);
    EXPECT_EQ(std::vector<unsigned char>(m_w, 0), std::vector<unsigned char>(buffer, buffer + m_w));
    EXPECT_EQ(0xEE, buffer[m_w]);

    std::memset(buffer, 0xEE, sizeof buffer);
    // With no room at all nothing is written, not even a terminator, and the text counts as
    // truncated.
    EXPECT_EQ(0, m_converter.ConvertWStringToSQLWCHARString(kelvra_wstring("abc"), buffer, 0, false, truncated));
    EXPECT_TRUE(truncated);
    EXPECT_EQ(0xEE, buffer[0]);

    // An output buffer is never measured by its old contents: SQL_NTS and other
    // negative lengths are HY090 and nothing is written.
    std::memset(buffer, 'x', sizeof buffer);
    for (int length : { SQL_NTS, -1, -100 })
    {
        try
        {
            m_converter.ConvertWStringToSQLWCHARString(kelvra_wstring("abc"), buffer, length, true, truncated);
            FAIL() << length;
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, e.GetStateKey());
            EXPECT_EQ("InvalidStrOrBuffLen", ErrorKey(e));
        }
    }
    // Looked at after all three lengths, to show that none of the refused calls wrote to the
    // buffer.
    EXPECT_EQ('x', buffer[0]);
}

TEST_P(ODBCStringConverterTest, ResetAfterTruncation)
{
    unsigned char buffer[64];
    bool truncated = false;
    // Cut inside a pair with the bulk step, then a short text into a small buffer.
    m_converter.ConvertWStringToSQLWCHARString(FromCodePoints(U"\U0001F600\U0001F601\U0001F602\U0001F603\U0001F604"),
                                               buffer, 3 * m_w + 1, true, truncated);
    EXPECT_TRUE(truncated);
    // Refilled so that bytes from the truncated conversion cannot pass for the new result.
    std::memset(buffer, 0xEE, sizeof buffer);
    // Two units are exactly enough for z and its terminator. Anything kept from the cut pair would
    // lengthen the result or set the flag.
    EXPECT_EQ(1, m_converter.ConvertWStringToSQLWCHARString(kelvra_wstring("z"), buffer, 2, false, truncated));
    EXPECT_FALSE(truncated);
    std::vector<unsigned char> expected = Encode(U"z", GetParam());
    // Adds one zero unit after the encoded z, which is the expected terminator.
    expected.resize(2 * m_w, 0);
    EXPECT_EQ(expected, std::vector<unsigned char>(buffer, buffer + 2 * m_w));
    m_converter.FlushConverter();
    EXPECT_EQ(1, m_converter.GetLengthAsSQLWCHARString(kelvra_wstring("z"), false));
}

TEST_P(ODBCStringConverterTest, UnpairedSurrogatesAreSubstituted)
{
    std::u16string units = u"a";
    // Added as a number because a surrogate cannot be written as a universal character name in a
    // literal.
    units.push_back(0xD800);
    kelvra_wstring text(' ', 0);
    // Four bytes hold the two units, a and the lone surrogate.
    UChar* b = text.GetWritableBuffer(4);
    std::copy(units.begin(), units.end(), b);
    text.ReleaseWritableBuffer(4);
    unsigned char buffer[32];
    bool truncated = true;
    // The substitute U+FFFD is one unit at either width, so the count is 2 in both runs.
    EXPECT_EQ(2, m_converter.ConvertWStringToSQLWCHARString(text, buffer, 8, false, truncated));
    EXPECT_FALSE(truncated);
    EXPECT_EQ(Encode(U"a\uFFFD", GetParam()), std::vector<unsigned char>(buffer, buffer + 2 * m_w));
}

TEST_P(ODBCStringConverterTest, Lengths)
{
    const kelvra_wstring text = FromCodePoints(U"a\U0001F600");
    // In UTF-16 the count is one unit for a and two for the pair; in UTF-32 each character is one
    // unit.
    const int units = m_w == 2 ? 3 : 2;
    EXPECT_EQ(units, m_converter.GetLengthAsSQLWCHARString(text, false));
    EXPECT_EQ(units * static_cast<int>(m_w), m_converter.GetLengthAsSQLWCHARString(text, true));
    // Null and empty both measure zero, so the length cannot tell them apart.
    EXPECT_EQ(0, m_converter.GetLengthAsSQLWCHARString(kelvra_wstring(), true));
    EXPECT_EQ(0, m_converter.GetLengthAsSQLWCHARString(kelvra_wstring(' ', 0), true));

    const unsigned char* abc = reinterpret_cast<const unsigned char*>("abc");
    // The results allow four bytes for each input byte and for the terminator when it is counted.
    // Here (3 + 1) * 4 gives 16 bytes at either width. Without the terminator, 12 bytes are 6
    // units of UTF-16 or 3 of UTF-32.
    EXPECT_EQ(16, m_converter.GetSQLCHARToSQLWCHARMaxBufferLength(abc, SQL_NTS, true, true));
    EXPECT_EQ(m_w == 2 ? 6 : 3, m_converter.GetSQLCHARToSQLWCHARMaxBufferLength(abc, SQL_NTS, false, false));
    EXPECT_EQ(m_w == 2 ? 4 : 2, m_converter.GetSQLCHARToSQLWCHARMaxBufferLength(abc, 1, false, true));
    try
    {
        // A null pointer with a positive length is an error here, whereas the conversions in
        // InputTable turn a null pointer into a null string.
        m_converter.GetSQLCHARToSQLWCHARMaxBufferLength(nullptr, 3, true, true);
        FAIL();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("InvalidNullParam", ErrorKey(e));
    }

    // The count of 3 keeps the zero in the text, so the encoded data ends with a terminator of the
    // right width.
    const std::vector<unsigned char> nts = Encode(std::u32string(U"xy\0", 3), GetParam());
    // The length comes back in bytes and excludes the terminator.
    EXPECT_EQ(2u * m_w, m_converter.GetSQLWCHARStringLength(nts.data()));
}

TEST_P(ODBCStringConverterTest, InputTable)
{
    const EncodingType enc = GetParam();
    // The count of 5 keeps the zero and the letters behind it, which the conversions below must
    // not reach.
    std::vector<unsigned char> five = Encode(std::u32string(U"ab\0cd", 5), enc);
    kelvra_wstring out;
    // A given length is only an upper limit for SQLWCHAR input: the text ends at the first zero
    // unit, so units, bytes and SQL_NTS all give ab.
    m_converter.ConvertSQLWCHARCharsToWString(five.data(), 5, false, out);
    EXPECT_EQ(u"ab", Units(out));
    m_converter.ConvertSQLWCHARCharsToWString(five.data(), static_cast<int>(five.size()), true, out);
    EXPECT_EQ(u"ab", Units(out));
    m_converter.ConvertSQLWCHARCharsToWString(five.data(), SQL_NTS, false, out);
    EXPECT_EQ(u"ab", Units(out));
    m_converter.ConvertSQLWCHARCharsToWString(five.data(), 0, false, out);
    EXPECT_EQ(u"", Units(out));
    m_converter.ConvertSQLWCHARCharsToWString(nullptr, 5, false, out);
    EXPECT_TRUE(out.IsNull());
    // A negative length other than SQL_NTS gives empty text on input, while on output it raises an
    // error.
    m_converter.ConvertSQLWCHARCharsToWString(five.data(), -5, false, out);
    EXPECT_EQ(u"", Units(out));

    std::vector<unsigned char> astral = Encode(U"\U0001F600z", enc);
    m_converter.ConvertSQLWCHARCharsToWString(astral.data(), static_cast<int>(astral.size()), true, out);
    EXPECT_EQ(u"\U0001F600z", Units(out));

    // A byte count that is not whole code units.
    try
    {
        m_converter.ConvertSQLWCHARCharsToWString(astral.data(), static_cast<int>(m_w) + (m_w == 4 ? 2 : 1), true, out);
        FAIL();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("StrByteAlignErr", ErrorKey(e));
    }

    // Invalid units: a value above U+10FFFF (UTF-32) or an unpaired surrogate
    // become U+FFFD, never half a pair.
    std::vector<unsigned char> bad = m_w == 4 ? std::vector<unsigned char>{ 0, 0, 0x11, 0, 'q', 0, 0, 0 }
                                               : std::vector<unsigned char>{ 0x00, 0xD8, 'q', 0 };
    // Two units at either width: the invalid one and then q, which must survive the substitution.
    m_converter.ConvertSQLWCHARCharsToWString(bad.data(), 2, false, out);
    EXPECT_EQ(u"\uFFFDq", Units(out));

    const unsigned char latin1[] = { 'a', 0xE9, 0, 'b' };
    // For SQLCHAR input a given length is exact, so the zero stays in the text and four units
    // result; SQL_NTS stops in front of it.
    m_converter.ConvertSQLCHARCharsToWString(latin1, ENC_LATIN1, 4, false, out);
    EXPECT_EQ(std::u16string(u"a\u00E9\0b", 4), Units(out));
    m_converter.ConvertSQLCHARCharsToWString(latin1, ENC_LATIN1, SQL_NTS, false, out);
    EXPECT_EQ(u"a\u00E9", Units(out));
    m_converter.ConvertSQLCHARCharsToWString(nullptr, ENC_LATIN1, SQL_NTS, false, out);
    EXPECT_TRUE(out.IsNull());
    const unsigned char utf8[] = { 0xC3, 0xA9, 0 };
    m_converter.ConvertSQLCHARCharsToWString(utf8, SQL_NTS, false, out); // application encoding (UTF-8 here)
    EXPECT_EQ(u"\u00E9", Units(out));
}

INSTANTIATE_TEST_SUITE_P(BothWidths, ODBCStringConverterTest, ::testing::Values(ENC_UTF_16LE, ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<EncodingType>& info) {
                             // The name becomes part of the test name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return info.param == ENC_UTF_16LE ? std::string("Utf16") : std::string("Utf32");
                         });

TEST(ODBCStringConverterThreads, SharedConverterKeepsEachCallWhole)
{
    // One converter for all threads, as the platform hands it out: truncating and
    // fitting conversions interleave without leaking state into each other.
    WideStringConverter wide;
    for (EncodingType enc : { ENC_UTF_16LE, ENC_UTF_32LE })
    {
        // Declared outside the threads and joined before the end of this block, so the converter
        // outlives each call made on it.
        ODBCStringConverter converter(enc, wide);
        // One counter for each thread, so no two threads write the same element and no lock is
        // needed.
        std::vector<int> failures(4, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
            // t is captured by value because the loop changes it while the threads run. The other
            // captures are references to objects that last until the join.
            threads.emplace_back([&, t] {
                const std::u32string text = t % 2 ? U"\U0001F600\u00E9\U0001F601abc" : U"xyz\u6F22";
                const kelvra_wstring w = FromCodePoints(text);
                for (int i = 0; i < 2000; ++i)
                {
                    // Sizes run from 1 to 24 and stay within the buffer of 32. As 7 and 24 share
                    // no factor, each thread meets every size within 24 steps, among them some
                    // that cut the text.
                    const long long bytes = 1 + (i * 7 + t) % 24;
                    unsigned char buffer[32];
                    bool truncated = false;
                    const int n = converter.ConvertWStringToSQLWCHARString(w, buffer, static_cast<int>(bytes), true,
                                                                           truncated);
                    const Expected e = Model(text, bytes, enc);
                    // The count is compared first, so the bytes are read only when n is the
                    // expected length.
                    if (truncated != e.truncated || n != static_cast<int>(e.bytes.size()) ||
                        std::vector<unsigned char>(buffer, buffer + n) != e.bytes)
                    {
                        ++failures[t];
                    }
                }
            });
        }
        for (std::thread& th : threads)
        {
            th.join();
        }
        // Read after the joins, when no thread can still be counting.
        EXPECT_EQ(std::vector<int>(4, 0), failures) << enc;
    }
}
