/*
 * Checks the converter that turns bytes of many encodings into UTF-16 strings and back, through
 * direct routines for some encodings and pooled ICU converters for others. FromUnits and Units
 * move raw code units in and out, while IcuDecode and IcuEncode call ICU directly to supply
 * expected results. Fixed tables cover lengths, terminators and broken input; seeded random text
 * compares both directions with ICU. The last tests look at the pools: how many converters stay
 * idle, whether they come back reset, use from several threads, and an encoding that cannot be
 * opened.
 */
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/text/WideStringConverter.h"
#include "testlib/SqlwcharTestUtil.h"
#include "tools/kelvra_siconv.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <sql.h>

#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::Support;

namespace {

using SqlwcharTest::Units;

// Copies code units into the buffer without decoding, so an unpaired surrogate arrives as it is.
// Buffer sizes are in bytes, hence twice the unit count.
kelvra_wstring FromUnits(const std::u16string& units)
{
    kelvra_wstring result(' ', 0);
    if (!units.empty())
    {
        UChar* buffer = result.GetWritableBuffer(static_cast<int>(units.size() * 2));
        std::copy(units.begin(), units.end(), buffer);
        result.ReleaseWritableBuffer(static_cast<int>(units.size() * 2));
    }
    return result;
}

std::vector<unsigned char> B(std::initializer_list<int> bytes)
{
    std::vector<unsigned char> v;
    for (int b : bytes)
    {
        v.push_back(static_cast<unsigned char>(b));
    }
    return v;
}

// ICU's own decoding of the bytes: the oracle for every direct path.
std::u16string IcuDecode(const std::vector<unsigned char>& bytes, EncodingType encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(EncodingInfo::GetEncodingName(encoding), &status);
    std::u16string out(bytes.size() * 2 + 4, u'\0');
    // Clears what ucnv_open may have left, such as a warning about the name. A failed open still
    // shows, as the call below sets an error for a null converter.
    status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(&out[0]), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(cnv);
    EXPECT_TRUE(U_SUCCESS(status));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string IcuEncode(const std::u16string& text, EncodingType encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(EncodingInfo::GetEncodingName(encoding), &status);
    // Four bytes a unit cover the widest target, UTF-32; the result is cut to the length ICU
    // reports.
    std::string out(text.size() * 4 + 4, '\0');
    status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(cnv, &out[0], static_cast<int32_t>(out.size()),
                                reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
    ucnv_close(cnv);
    EXPECT_TRUE(U_SUCCESS(status));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Random valid text with ASCII runs, Latin-1, BMP and supplementary characters.
std::u16string RandomText(std::mt19937& rng, size_t codePoints, bool latin1Only)
{
    std::u16string s;
    for (size_t i = 0; i < codePoints; ++i)
    {
        // Of ten picks six give ASCII from 0x20 to 0x7E, two Latin-1, one the BMP from 0x100 to
        // 0xD7FF and one a character beyond it; with `latin1Only` the last four are Latin-1.
        const unsigned pick = rng() % 10;
        char32_t c;
        if (pick < 6)
        {
            c = 0x20 + rng() % 0x5F;
        }
        else if (pick < 8 || latin1Only)
        {
            // Starting at 0xA0 leaves out 0x80 to 0x9F, where CP1252 and Latin-1 differ, so the
            // same text suits both.
            c = 0xA0 + rng() % 0x60;
        }
        else if (pick < 9)
        {
            c = 0x100 + rng() % 0xD700; // below the surrogates
        }
        else
        {
            c = 0x10000 + rng() % 0xFFFFF;
        }
        if (c < 0x10000)
        {
            s.push_back(static_cast<char16_t>(c));
        }
        else
        {
            // The 20 bits left are split into two halves of 10: U+1F600 leaves 0xF600, which gives
            // 0xD83D and 0xDE00.
            c -= 0x10000;
            s.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            s.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return s;
}

std::string WideErrorKey(const ErrorException& e)
{
    return e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8);
}

} // namespace

TEST(WideStringConverter, RoutineCodes)
{
    EXPECT_EQ(0u, WideStringConverter::GetRoutineCode(ENC_UTF_8));
    EXPECT_EQ(6u, WideStringConverter::GetRoutineCode(ENC_CP1252));
    EXPECT_EQ(6u, WideStringConverter::GetRoutineCode(ENC_IBM_5348));
    EXPECT_EQ(7u, WideStringConverter::GetRoutineCode(ENC_US_ASCII));
    EXPECT_EQ(7u, WideStringConverter::GetRoutineCode(ENC_SJIS));
}

TEST(WideStringConverter, DecodesTable)
{
    WideStringConverter conv;
    // `length` stands apart from the bytes so that it can be 0, negative or SQL_NTS. SQL_NTS is
    // itself negative, so the converter must tell it from -7, which means no text.
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
        int length;
        EncodingType encoding;
        // Taken from ICU where the number of substitutes for broken input is ICU's choice. An odd
        // byte at the end of UTF-16 is dropped, while a cut UTF-8 sequence becomes U+FFFD.
        std::u16string expected;
    } cases[] = {
        { "utf16le odd byte ignored", B({ 0x61, 0x00, 0x62 }), 3, ENC_UTF_16LE, u"a" },
        { "utf16le single byte", B({ 0x61 }), 1, ENC_UTF_16LE, u"" },
        { "length 0", B({ 0x61 }), 0, ENC_UTF_8, u"" },
        { "negative length", B({ 0x61 }), -7, ENC_UTF_8, u"" },
        { "utf8 nts", B({ 'a', 'b', 'c', 0 }), SQL_NTS, ENC_UTF_8, u"abc" },
        { "utf8 cut short goes to ICU", B({ 0x61, 0xC3 }), 2, ENC_UTF_8, u"a\uFFFD" },
        { "utf8 above U+10FFFF", B({ 0xF4, 0x90, 0x80, 0x80, 0x62 }), 5, ENC_UTF_8, IcuDecode(B({ 0xF4, 0x90, 0x80, 0x80, 0x62 }), ENC_UTF_8) },
        { "utf8 encoded surrogate", B({ 0xED, 0xA0, 0x80 }), 3, ENC_UTF_8, IcuDecode(B({ 0xED, 0xA0, 0x80 }), ENC_UTF_8) },
        { "latin1", B({ 0xE9, 0x41 }), 2, ENC_LATIN1, u"\u00E9A" },
        { "cp1252 euro", B({ 0x80 }), 1, ENC_CP1252, u"\u20AC" },
        { "ibm-5348 like cp1252", B({ 0x80, 0x9F }), 2, ENC_IBM_5348, IcuDecode(B({ 0x80, 0x9F }), ENC_IBM_5348) },
        { "utf16be nts", B({ 0x00, 0x41, 0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x00 }), SQL_NTS, ENC_UTF_16BE, u"A\U0001F600" },
        { "utf32le", B({ 0x00, 0xF6, 0x01, 0x00, 0x41, 0, 0, 0 }), 8, ENC_UTF_32LE, u"\U0001F600A" },
        { "utf32le above U+10FFFF", B({ 0x00, 0x00, 0x11, 0x00 }), 4, ENC_UTF_32LE, u"\uFFFD" },
        { "sjis", B({ 0x82, 0xA0 }), 2, ENC_SJIS, u"\u3042" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        kelvra_wstring out;
        conv.ConvertToWString(c.bytes.data(), c.length, c.encoding, out);
        EXPECT_EQ(c.expected, Units(out));
    }

    // Old text in the target must not survive: a null source makes it null, even with a length of
    // 5.
    kelvra_wstring out("old");
    conv.ConvertToWString(nullptr, 5, ENC_UTF_8, out);
    EXPECT_TRUE(out.IsNull());
}

TEST(WideStringConverter, DecodedTextNeverHoldsBrokenSurrogates)
{
    // Bytes that are no valid text in any width: whatever comes out pairs every surrogate.
    WideStringConverter conv;
    // A fixed seed gives the same bytes on each run, so the round printed on failure can be
    // repeated.
    std::mt19937 rng(7);
    const EncodingType encodings[] = { ENC_UTF_8, ENC_UTF_16BE, ENC_UTF_32LE, ENC_UTF_32BE };
    for (int round = 0; round < 300; ++round)
    {
        std::vector<unsigned char> bytes(rng() % 40);
        for (unsigned char& b : bytes)
        {
            // About a quarter of the bytes is forced into 0xD8 to 0xDF, the high bytes of
            // surrogates; by chance alone one in 32 would fall there.
            b = static_cast<unsigned char>(rng() % 4 == 0 ? 0xD8 + rng() % 8 : rng());
        }
        for (EncodingType encoding : encodings)
        {
            kelvra_wstring out;
            conv.ConvertToWString(bytes.data(), static_cast<int>(bytes.size()), encoding, out);
            const std::u16string u = Units(out);
            for (size_t i = 0; i < u.size(); ++i)
            {
                if (u[i] >= 0xD800 && u[i] < 0xDC00)
                {
                    ASSERT_TRUE(i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) << round;
                    // Steps over the low half just checked, so a low half met by the other branch
                    // has no partner.
                    ++i;
                }
                else
                {
                    ASSERT_FALSE(u[i] >= 0xDC00 && u[i] < 0xE000) << round;
                }
            }
        }
    }
}

TEST(WideStringConverter, RandomTextAgreesWithIcuBothWays)
{
    WideStringConverter conv;
    std::mt19937 rng(42);
    const EncodingType encodings[] = { ENC_UTF_8, ENC_UTF_16BE, ENC_UTF_32LE, ENC_UTF_32BE, ENC_LATIN1, ENC_CP1252 };
    for (int round = 0; round < 60; ++round)
    {
        for (EncodingType encoding : encodings)
        {
            // The one-byte encodings get Latin-1 text alone; most other characters have no byte
            // there and would come out as substitutes.
            const bool narrow = encoding == ENC_LATIN1 || encoding == ENC_CP1252;
            const std::u16string text = RandomText(rng, rng() % 300, narrow);
            const std::string bytes = IcuEncode(text, encoding);
            const std::vector<unsigned char> raw(bytes.begin(), bytes.end());

            kelvra_wstring decoded;
            // An empty vector may return a null pointer, which would ask for the null string; an
            // empty literal keeps this a text of length 0.
            const unsigned char* start = raw.empty() ? reinterpret_cast<const unsigned char*>("") : raw.data();
            conv.ConvertToWString(start, static_cast<int>(raw.size()), encoding, decoded);
            ASSERT_EQ(IcuDecode(raw, encoding), Units(decoded)) << round << " " << encoding;

            kelvra_wstring w = FromUnits(text);
            // The bound may exceed the exact length but not fall short, since a buffer of that
            // size must take the whole text.
            const int bound = conv.GetUpperBoundLengthAsEncoding(w, encoding);
            ASSERT_GE(bound, static_cast<int>(bytes.size()));
            ASSERT_EQ(static_cast<int>(bytes.size()), conv.GetLengthAsEncoding(w, encoding));
            std::string out(static_cast<size_t>(bound), '\0');
            bool truncated = true;
            const int n = conv.ConvertFromWString(w, reinterpret_cast<unsigned char*>(&out[0]), bound, encoding, truncated);
            EXPECT_FALSE(truncated);
            out.resize(static_cast<size_t>(n));
            ASSERT_EQ(bytes, out) << round << " " << encoding;
        }
    }
}

TEST(WideStringConverter, NulTerminatedLengths)
{
    WideStringConverter conv;
    const unsigned char be16[] = { 0x00, 0x41, 0x00, 0x42, 0x00, 0x00 };
    EXPECT_EQ(4u, conv.GetNulTerminatedStringLength(be16, ENC_UTF_16BE));
    const unsigned char le32[] = { 'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(8u, conv.GetNulTerminatedStringLength(le32, ENC_UTF_32LE));
    // A zero byte inside a wide unit does not end the text; only a whole zero unit does.
    const unsigned char le16[] = { 0x00, 0x01, 'x', 0x00, 0x00, 0x00 };
    // The zeros at offsets 3 and 4 are neighbours but belong to different units; the unit at 4 is
    // the first whole zero one, so the length is 4 bytes.
    EXPECT_EQ(4u, conv.GetNulTerminatedStringLength(le16, ENC_UTF_16LE));
    EXPECT_EQ(2u, conv.GetNulTerminatedStringLength("ab", ENC_LATIN1));
}

TEST(WideStringConverter, EncodesWithTruncation)
{
    WideStringConverter conv;
    const kelvra_wstring abc("abc");
    unsigned char out[8] = {};
    bool truncated = false;
    // 5 bytes hold two whole units, so 4 is the count written. On this path the return value is
    // what was written, on the ICU path below what would have been needed.
    EXPECT_EQ(4, conv.ConvertFromWString(abc, out, 5, ENC_UTF_16LE, truncated));
    EXPECT_TRUE(truncated);
    EXPECT_EQ(6, conv.ConvertFromWString(abc, out, 6, ENC_UTF_16LE, truncated));
    EXPECT_FALSE(truncated);

    // Through ICU (no routine): the full length needed comes back with the flag.
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(3, conv.ConvertFromWString(abc, out, 2, ENC_ISO_8859_2, truncated));
    EXPECT_TRUE(truncated);
    EXPECT_EQ('a', out[0]);
    EXPECT_EQ('b', out[1]);
    // The filler is intact: nothing is written past the 2 bytes offered, although the return value
    // is 3.
    EXPECT_EQ(0xEE, out[2]);

    // A routine pair with a buffer below its bound goes to ICU and reports the cut.
    EXPECT_EQ(3, conv.ConvertFromWString(abc, out, 3, ENC_UTF_8, truncated));
    EXPECT_FALSE(truncated);
    EXPECT_EQ(3, conv.ConvertFromWString(abc, out, 2, ENC_UTF_8, truncated));
    EXPECT_TRUE(truncated);

    // The UTF-16LE copy never ends on the first half of a surrogate pair.
    const kelvra_wstring pair = FromUnits(u"a\U0001F600");
    // The whole text needs 6 bytes; 5 would take "a" and the first half 0xD83D, and that half is
    // given up, leaving 2 bytes.
    EXPECT_EQ(2, conv.ConvertFromWString(pair, out, 5, ENC_UTF_16LE, truncated));
    EXPECT_TRUE(truncated);

    // Unpaired surrogates into UTF-8 are substituted by ICU, not written as such.
    const kelvra_wstring lone = FromUnits(u"a\xD800" u"b");
    std::string utf8(16, '\0');
    const int n = conv.ConvertFromWString(lone, reinterpret_cast<unsigned char*>(&utf8[0]), 16, ENC_UTF_8, truncated);
    utf8.resize(static_cast<size_t>(n));
    EXPECT_EQ(IcuEncode(u"a\xD800" u"b", ENC_UTF_8), utf8);

    EXPECT_EQ(0, conv.ConvertFromWString(kelvra_wstring(), out, 8, ENC_UTF_8, truncated));
    EXPECT_FALSE(truncated);
    EXPECT_EQ(0, conv.GetLengthAsEncoding(kelvra_wstring(), ENC_SJIS));
    EXPECT_EQ(0, conv.GetUpperBoundLengthAsEncoding(kelvra_wstring(), ENC_SJIS));
    EXPECT_EQ(6, conv.GetUpperBoundLengthAsEncoding(abc, ENC_UTF_16LE));
    EXPECT_EQ(12, conv.GetUpperBoundLengthAsEncoding(abc, ENC_UTF_32LE));
    EXPECT_EQ(3, conv.GetUpperBoundLengthAsEncoding(abc, ENC_SJIS)); // exact: no size factor
}

TEST(WideStringConverter, AsciiWidenAndNarrow)
{
    WideStringConverter conv;
    unsigned char out[8];
    std::memset(out, 0xEE, sizeof out);
    // Room is needed for the terminator too: 3 units of 2 bytes make 6, and byte 6 stays
    // untouched. With 5 the call fails and zeroes the target instead of leaving half a text.
    EXPECT_TRUE(conv.ConvertFromASCIIString("ab", 2, out, 6, ENC_UTF_16BE, true));
    EXPECT_EQ(B({ 0x00, 0x61, 0x00, 0x62, 0x00, 0x00, 0xEE }), std::vector<unsigned char>(out, out + 7));
    std::memset(out, 0xEE, sizeof out);
    EXPECT_FALSE(conv.ConvertFromASCIIString("ab", 2, out, 5, ENC_UTF_16BE, true));
    EXPECT_EQ(B({ 0, 0, 0, 0, 0, 0xEE }), std::vector<unsigned char>(out, out + 6));
    std::memset(out, 0xEE, sizeof out);
    EXPECT_TRUE(conv.ConvertFromASCIIString("a", 1, out, 8, ENC_UTF_32LE, true));
    EXPECT_EQ(B({ 0x61, 0, 0, 0, 0, 0, 0, 0 }), std::vector<unsigned char>(out, out + 8));
    EXPECT_TRUE(conv.ConvertFromASCIIString("a", -1, out, 0, ENC_UTF_8, true));

    const unsigned char le16[] = { 0x61, 0x00, 0x01, 0x01 };
    char narrow[4] = { 'x', 'x', 'x', 'x' };
    // 0x0101 is not ASCII and is cut to its low byte 0x01; the text is still written, and false
    // reports the loss. When the target is too short, as below, the first byte keeps its filler.
    EXPECT_FALSE(conv.ConvertToASCIIString(le16, 4, ENC_UTF_16LE, narrow, 3));
    EXPECT_EQ(std::string("a\x01", 3), std::string(narrow, 3));
    std::memset(narrow, 'x', sizeof narrow);
    EXPECT_FALSE(conv.ConvertToASCIIString(le16, 4, ENC_UTF_16LE, narrow, 2));
    EXPECT_EQ('x', narrow[0]);
    const unsigned char be32[] = { 0, 0, 0, 'o', 0, 0, 0, 'k' };
    EXPECT_TRUE(conv.ConvertToASCIIString(be32, 8, ENC_UTF_32BE, narrow, 3));
    EXPECT_STREQ("ok", narrow);
}

TEST(WideStringConverter, PoolsKeepAsManyConvertersAsWereLentAtOnce)
{
    WideStringConverter conv;
    EXPECT_EQ(0u, conv.GetIdleConverterCount(ENC_SJIS));
    {
        // Two loans open at once cannot share a converter, so a second one is made; both return to
        // the pool when the scope ends, and the next conversion reuses one.
        WideStringConverter::AutoPoolConverter first(conv, ENC_SJIS);
        WideStringConverter::AutoPoolConverter second(conv, ENC_SJIS);
        EXPECT_NE(first.Get(), second.Get());
        EXPECT_EQ(0u, conv.GetIdleConverterCount(ENC_SJIS));
    }
    EXPECT_EQ(2u, conv.GetIdleConverterCount(ENC_SJIS));
    kelvra_wstring out;
    const unsigned char sjis[] = { 0x82, 0xA0 };
    conv.ConvertToWString(sjis, 2, ENC_SJIS, out);
    EXPECT_EQ(2u, conv.GetIdleConverterCount(ENC_SJIS));

    // Converters come back clean after a conversion that ended in overflow.
    bool truncated = false;
    unsigned char small[1];
    // Four bytes are needed and one is offered, so the conversion stops halfway. Left-over state
    // would show as extra bytes before the "a" of the next call.
    conv.ConvertFromWString(FromUnits(u"\u3042\u3044"), small, 1, ENC_SJIS, truncated);
    EXPECT_TRUE(truncated);
    std::string full(8, '\0');
    const int n = conv.ConvertFromWString(FromUnits(u"a"), reinterpret_cast<unsigned char*>(&full[0]), 8, ENC_SJIS, truncated);
    EXPECT_EQ(std::string("a"), full.substr(0, static_cast<size_t>(n)));
}

TEST(WideStringConverter, ThreadsConvertInParallel)
{
    WideStringConverter conv;
    const std::u16string text = u"\u3042\u3044\u3046 abc \u6F22\u5B57";
    const std::string sjis = IcuEncode(text, ENC_SJIS);
    std::vector<std::thread> threads;
    // One slot for each thread, so the counting needs no lock; the slots are read after the joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
    {
        // `t` is captured by value, since the loop goes on changing it while the thread runs; the
        // objects taken by reference outlive the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i)
            {
                kelvra_wstring out;
                conv.ConvertToWString(reinterpret_cast<const unsigned char*>(sjis.data()), static_cast<int>(sjis.size()),
                                      ENC_SJIS, out);
                if (Units(out) != text)
                {
                    ++failures[t];
                }
            }
        });
    }
    for (std::thread& t : threads)
    {
        t.join();
    }
    EXPECT_EQ(std::vector<int>(4, 0), failures);
    // Four threads borrow at most four converters at once; how many really overlapped depends on
    // timing, so a range is checked.
    EXPECT_GE(conv.GetIdleConverterCount(ENC_SJIS), 1u);
    EXPECT_LE(conv.GetIdleConverterCount(ENC_SJIS), 4u);
}

TEST(WideStringConverter, MissingConverterRaisesWithItsName)
{
    WideStringConverter conv;
    kelvra_wstring out;
    const unsigned char bytes[] = { 'a' };
    try
    {
        conv.ConvertToWString(bytes, 1, ENC_TD_EBCDIC, out);
        FAIL() << "no error";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("ICUCreateUConverterErr", WideErrorKey(e));
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("td_ebcdic", e.GetMessageParams()[0].GetAsAnsiString(ENC_UTF_8));
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
    }
    // The failed opening must not leave an entry in the pool.
    EXPECT_EQ(0u, conv.GetIdleConverterCount(ENC_TD_EBCDIC));
}
