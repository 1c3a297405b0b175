/*
 * Exercises kelvra_wstring, a string of UTF-16 code units that can also be null, through its
 * constructors, operators, comparisons and conversions. Bytes in a named encoding go in through a
 * constructor, are held as UTF-16, and are checked either unit by unit with Units or by encoding
 * them out again. W puts code units straight into the buffer, so a test can hold text that no
 * decoder would produce. The default encodings are static members shared by the whole process, so
 * a test that changes one has to put it back. Bad input is expected to become a substitute
 * character, while an encoding without a converter raises ErrorException.
 */
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/text/ICUUtils.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/SqlwcharTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace {

// Passed in place of a length, this asks for the text to be measured up to its first zero code
// unit. It has the value of SQL_NTS in ODBC.
const int NTS = -3;

// The code units of a string, for exact comparisons; "<null>" marks the null string.
using SqlwcharTest::Units;

// Builds a string from raw code units with no decoding step, so a lone surrogate such as 0xD800
// arrives unchanged. The text is measured to its first zero unit, so an embedded zero cannot be
// passed this way.
kelvra_wstring W(const char16_t* text)
{
    std::u16string units(text);
    kelvra_wstring result;
    // Buffer sizes are in bytes, not units: a, U+1F600 and b are four units, so eight bytes are
    // requested.
    UChar* buffer = result.GetWritableBuffer(static_cast<int>(units.size() * 2));
    std::copy(units.begin(), units.end(), buffer);
    // The release sets the final length, again in bytes. Until it is called the string gives no
    // readable buffer, so it must come before the return.
    result.ReleaseWritableBuffer(static_cast<int>(units.size() * 2));
    return result;
}

// Restores the application encoding that a test changes.
class AppEncodingGuard
{
public:
    // The old value is taken in the initialiser list, which runs before the body overwrites the
    // static.
    explicit AppEncodingGuard(EncodingType encoding) : m_saved(kelvra_wstring::s_appCharEncoding)
    {
        kelvra_wstring::s_appCharEncoding = encoding;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or
    // an exception. Otherwise later tests in the process would run with the changed encoding.
    ~AppEncodingGuard() { kelvra_wstring::s_appCharEncoding = m_saved; }

private:
    EncodingType m_saved;
};

} // namespace

// Holds only while no earlier test in the same process has left one of these statics changed.
TEST(KelvraWString, EncodingsStartAsUtf8)
{
    EXPECT_EQ(ENC_UTF_8, kelvra_wstring::s_appCharEncoding);
    EXPECT_EQ(ENC_UTF_8, kelvra_wstring::s_driverManagerEncoding);
    EXPECT_EQ(ENC_UTF_8, kelvra_wstring::s_databaseWCharEncoding);
    EXPECT_EQ(ENC_UTF_8, kelvra_wstring::s_databaseCharEncoding);
    EXPECT_STREQ("UTF-16LE", kelvra_wstring::GetEncodingName(ENC_UTF_16LE));
}

// Null and empty both have length zero, but null has no buffer and empty has one. Null equals only
// null and sorts before empty.
TEST(KelvraWString, NullAndEmptyStayDistinct)
{
    const kelvra_wstring null1;
    const kelvra_wstring null2(static_cast<const char*>(nullptr));
    const kelvra_wstring empty("");
    // Pointers are kept so that the two strings are tested as they were built, not as copies.
    const std::vector<const kelvra_wstring*> nulls = {
        &null1,
        &null2,
    };
    // A null pointer gives the null string even when a positive length comes with it, and the sum
    // of two null strings is null.
    const kelvra_wstring nullCopies[] = {
        kelvra_wstring(null1),
        kelvra_wstring(static_cast<const wchar_t*>(nullptr)),
        kelvra_wstring(static_cast<const char*>(nullptr), 3),
        kelvra_wstring(static_cast<const unsigned char*>(nullptr), 3),
        kelvra_wstring(static_cast<const unsigned char*>(nullptr), 3, ENC_UTF_16LE),
        kelvra_wstring(static_cast<const wchar_t*>(nullptr), 2),
        null1 + null2,
    };
    for (const kelvra_wstring& n : nullCopies)
    {
        EXPECT_TRUE(n.IsNull());
    }

    for (const kelvra_wstring* n : nulls)
    {
        EXPECT_TRUE(n->IsNull());
        EXPECT_EQ(0, n->GetLength());
        EXPECT_EQ(0, n->GetLengthInBytes());
        EXPECT_EQ(0, n->GetLengthInCodePoints());
        EXPECT_EQ(0, n->GetBufferLength());
        EXPECT_EQ(nullptr, n->GetConstBuffer());
        EXPECT_EQ("", n->GetAsAnsiString(ENC_UTF_8));
        EXPECT_EQ(L"", n->GetAsPlatformWString());
        EXPECT_FALSE(*n == empty);
        EXPECT_TRUE(*n != empty);
        EXPECT_TRUE(*n == null1);
        EXPECT_TRUE(*n < empty);
        EXPECT_FALSE(empty < *n);
        EXPECT_FALSE(*n < null1);
        EXPECT_EQ(0, n->Compare(null1, true));
        EXPECT_EQ(-1, n->Compare(empty, false));
        EXPECT_EQ(1, empty.Compare(*n, true));
        // The null rule comes before the length and the range: null against empty is -1 here,
        // although neither side has any text to compare.
        EXPECT_EQ(-1, n->Compare(empty, 3));
        EXPECT_EQ(-1, n->Compare(empty, 3, false));
        EXPECT_EQ(-1, n->Compare(empty, 0, 3));
        EXPECT_FALSE(n->IsEqual(empty, false));
        // Null neither has a prefix nor is one, whereas empty starts with itself.
        EXPECT_FALSE(n->StartsWith(empty));
        EXPECT_FALSE(empty.StartsWith(*n));
    }

    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(0, empty.GetLength());
    EXPECT_NE(nullptr, empty.GetConstBuffer());
    EXPECT_EQ("", empty.GetAsAnsiString(ENC_UTF_8));
    EXPECT_TRUE(empty.StartsWith(empty));
    EXPECT_EQ(1, kelvra_wstring("a").Compare(null1, true));

    // Operations that keep or create each value.
    EXPECT_FALSE(kelvra_wstring(empty).IsNull());
    // The standard string types have no null state, so an empty one becomes the empty string.
    EXPECT_FALSE(kelvra_wstring(std::string()).IsNull());
    EXPECT_FALSE(kelvra_wstring(std::wstring()).IsNull());
    EXPECT_FALSE(kelvra_wstring(L"").IsNull());
    // A valid pointer with length zero is empty; it is the pointer, not the length, that decides
    // null.
    EXPECT_FALSE(kelvra_wstring("abc", 0).IsNull());
    EXPECT_FALSE(kelvra_wstring('x', 0).IsNull());
    // A sum is null only when both operands are, so one empty operand is enough to make it empty.
    EXPECT_FALSE((null1 + empty).IsNull());
    EXPECT_FALSE((empty + null1).IsNull());

    kelvra_wstring s("text");
    s.Clear();
    EXPECT_TRUE(s.IsNull());
    s = "again";
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsNull());
    s = L"again";
    s = static_cast<const wchar_t*>(nullptr);
    EXPECT_TRUE(s.IsNull());
    s = "again";
    s = null1;
    EXPECT_TRUE(s.IsNull());
    // Appending follows the same rule as the sum: null to null stays null, then appending empty
    // turns it into empty.
    s += null1;
    EXPECT_TRUE(s.IsNull());
    s += empty;
    EXPECT_FALSE(s.IsNull());
    s.SetImpl(nullptr);
    EXPECT_TRUE(s.IsNull());
    // Unlike the constructors and assignments above, this call turns a null pointer into the empty
    // string and ignores the length of 4.
    s.SetFromUTF8(nullptr, 4);
    EXPECT_FALSE(s.IsNull());
    EXPECT_EQ(0, s.GetLength());

    kelvra_wstring writable;
    // Without a size the call opens the buffer the string already has, and the null string has
    // none.
    EXPECT_EQ(nullptr, writable.GetWritableBuffer());
    writable.ReleaseWritableBuffer(4); // nothing to release on the null string
    EXPECT_TRUE(writable.IsNull());
}

TEST(KelvraWString, ConcatenationKeepsOperandsAndNullRules)
{
    const kelvra_wstring ab("ab");
    const kelvra_wstring null;
    EXPECT_EQ(u"ab", Units(ab + null));
    EXPECT_EQ(u"ab", Units(null + ab));
    EXPECT_EQ(u"abab", Units(ab + ab));
    EXPECT_EQ(u"xab", Units("x" + ab));
    EXPECT_EQ(u"xab", Units(std::string("x") + ab));
    EXPECT_EQ(u"\u00E9ab", Units(L"\u00E9" + ab));
    // A null char pointer on the left counts as the null string and adds nothing.
    EXPECT_EQ(u"ab", Units(static_cast<const char*>(nullptr) + ab));

    kelvra_wstring s(ab);
    // Source and target are the same object here, so the old text has to survive until it has been
    // copied behind itself.
    s += s;
    EXPECT_EQ(u"abab", Units(s));
    kelvra_wstring n;
    n += ab;
    EXPECT_EQ(u"ab", Units(n));
    EXPECT_EQ(u"ab", Units(ab)); // the operands are untouched
}

// Each copy owns its text. If b shared storage with a, the exclamation mark appended to b would
// show up in a.
TEST(KelvraWString, CopyAssignSwapAreDeep)
{
    kelvra_wstring a("alpha");
    kelvra_wstring b(a);
    b += kelvra_wstring("!");
    EXPECT_EQ(u"alpha", Units(a));
    kelvra_wstring c("x");
    c = a;
    EXPECT_EQ(u"alpha", Units(c));
    EXPECT_NE(a.GetConstBuffer(), c.GetConstBuffer());

    // The address is taken before the swap, to show below that the same buffer changes owner.
    const UChar* before = a.GetConstBuffer();
    kelvra_wstring null;
    a.Swap(null);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(before, null.GetConstBuffer()); // pointers exchanged, text untouched
    // After the member Swap, a is null. The first of these two calls gives alpha back to a and the
    // second takes it away again, so if just one of them did nothing, the checks below would fail.
    swap(a, null);
    std::swap(a, null);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(u"alpha", Units(null));

    // The check covers the target alone and expects nothing of b afterwards.
    kelvra_wstring moved(std::move(b));
    EXPECT_EQ(u"alpha!", Units(moved));
}

// One row gives the result for left against right; the loop derives the opposite direction by
// negating it. Results are compared exactly, so Compare has to return -1, 0 or 1 and not just a
// sign.
struct CompareCase
{
    const char* left;
    const char* right;
    bool caseSensitive;
    int expected;
};

// Folding works on whole strings and may change their length: Straße folds to strasse, six units
// becoming seven, and so equals STRASSE. With case kept, the second letters decide: t (0x74) is
// above T (0x54), which gives 1.
TEST(KelvraWString, CompareFoldsCaseFully)
{
    const CompareCase cases[] = {
        { "Straße", "STRASSE", true, 1 },
        { "Straße", "STRASSE", false, 0 },
        { "Driver", "DRIVER", true, 1 },
        { "Driver", "DRIVER", false, 0 },
        { "ß", "ST", false, -1 },      // 'ss' before 'st' after folding
        { "ß", "S", false, 1 },        // folding lengthens the left operand
        { "\uFB03", "FFI", false, 0 }, // the ligature folds to three letters
        { "ς", "Σ", false, 0 },        // final sigma
        { "I", "ı", false, -1 },       // dotless i folds only in the Turkic variant
        { "abc", "abd", false, -1 },
        { "abc", "ab", false, 1 },
        { "", "", false, 0 },
        { "a", "", true, 1 },
    };
    for (const CompareCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        kelvra_wstring left(c.left);
        kelvra_wstring right(c.right);
        EXPECT_EQ(c.expected, left.Compare(right, c.caseSensitive));
        EXPECT_EQ(-c.expected, right.Compare(left, c.caseSensitive));
        // IsEqual must agree with a zero from Compare under the same case setting.
        EXPECT_EQ(c.expected == 0, left.IsEqual(right, c.caseSensitive));
    }
    EXPECT_FALSE(kelvra_wstring("Driver") == kelvra_wstring("DRIVER"));
}

// Keys that differ only in case share one entry, so five assignments leave three: driver, strasse
// and null. A later assignment replaces the value, which is why Driver ends up as 2.
TEST(KelvraWString, CaseInsensitiveComparatorMergesKeys)
{
    std::map<kelvra_wstring, int, kelvra_wstring::CaseInsensitiveComparator> settings;
    settings[kelvra_wstring("Driver")] = 1;
    settings[kelvra_wstring("DRIVER")] = 2;
    settings[kelvra_wstring("STRASSE")] = 3;
    settings[kelvra_wstring("straße")] = 4;
    settings[kelvra_wstring()] = 5;
    // The size is checked before the lookups below, because operator[] inserts a key it does not
    // find.
    ASSERT_EQ(3u, settings.size());
    EXPECT_EQ(2, settings[kelvra_wstring("driver")]);
    EXPECT_EQ(4, settings[kelvra_wstring("Strasse")]);
    EXPECT_TRUE(settings.begin()->first.IsNull()); // the null key orders first
}

// U+10000 is stored as the pair D800 DC00, and its first unit is below E000. The order therefore
// follows code units and differs from code point order.
TEST(KelvraWString, CodeUnitOrderPutsSupplementaryBeforePrivateUse)
{
    const kelvra_wstring supplementary(W(u"\U00010000"));
    const kelvra_wstring privateUse(W(u"\uE000"));
    EXPECT_TRUE(supplementary < privateUse);
    EXPECT_FALSE(privateUse < supplementary);
    EXPECT_TRUE(kelvra_wstring("ab") < kelvra_wstring("abc"));
    // A string must not be less than itself, or it could not serve as a key in an ordered map.
    EXPECT_FALSE(kelvra_wstring("abc") < kelvra_wstring("abc"));
}

// At most length units of the text are compared with the whole of other. Only the text is cut: ABC
// against ABCx at length 3 gives -1, because other still has a unit left.
struct PartialCase
{
    const char* other;
    int length;
    bool caseSensitive;
    int expected;
};

TEST(KelvraWString, PartialCompare)
{
    const kelvra_wstring text("ABCdef");
    const PartialCase cases[] = {
        { "ABC", 3, true, 0 },
        { "ABCx", 3, true, -1 },
        { "abcx", 3, false, 0 },
        { "abc", 3, false, 0 },
        { "ABCdefgh", 100, true, -1 }, // the whole string, shorter than other
        { "ABCDEF", 100, false, 0 },
        { "", -1, false, 0 }, // a negative length compares nothing
        { "x", -1, false, 0 },
    };
    for (const PartialCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.other) + " " + std::to_string(c.length));
        EXPECT_EQ(c.expected, text.Compare(kelvra_wstring(c.other), c.length, c.caseSensitive));
    }
    EXPECT_EQ(0, text.Compare(kelvra_wstring("ABC"), 3));
    EXPECT_EQ(1, text.Compare(kelvra_wstring("AB"), 3));

    // A range from start, clipped to the string, against the whole other.
    EXPECT_EQ(0, text.Compare(kelvra_wstring("Cde"), 2, 3));
    // Only three units remain from position 3, so the length of 100 is clipped and def is
    // compared.
    EXPECT_EQ(0, text.Compare(kelvra_wstring("def"), 3, 100));
    // A start beyond the six units leaves an empty range, which sorts before x.
    EXPECT_EQ(-1, text.Compare(kelvra_wstring("x"), 100, 3));

    EXPECT_TRUE(text.StartsWith(kelvra_wstring("ABC")));
    EXPECT_FALSE(text.StartsWith(kelvra_wstring("abc")));
    EXPECT_FALSE(text.StartsWith(kelvra_wstring("ABCdefg")));
}

// U+1F600 takes two units but is one code point: 1 + 2 + 1 gives four units, three code points and
// eight bytes.
TEST(KelvraWString, LengthsCountUnitsPointsAndBytes)
{
    const kelvra_wstring s(W(u"a\U0001F600b"));
    EXPECT_EQ(4, s.GetLength());
    EXPECT_EQ(3, s.GetLengthInCodePoints());
    EXPECT_EQ(8, s.GetLengthInBytes());
    EXPECT_EQ(u"xxx", Units(kelvra_wstring('x', 3)));
    // A negative repeat count gives the empty string.
    EXPECT_EQ(u"", Units(kelvra_wstring('x', -2)));
    EXPECT_EQ(3, kelvra_wstring::WideCharStringLength(L"abc"));
    // The second argument caps the count, so two is returned for a text of three.
    EXPECT_EQ(2, kelvra_wstring::WideCharStringLength(L"abc", 2));
    EXPECT_EQ(0, kelvra_wstring::WideCharStringLength(nullptr));
}

TEST(KelvraWString, WritableBuffer)
{
    kelvra_wstring s;
    UChar* buffer = s.GetWritableBuffer(5);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(nullptr, s.GetConstBuffer()); // closed while open for writing
    EXPECT_GE(s.GetBufferLength(), 6);
    // Each letter is followed by its high byte, zero, which is how UTF-16 units lie in memory on a
    // little-endian machine.
    const char bytes[5] = { 'h', 0, 'i', 0, 'X' };
    std::memcpy(buffer, bytes, 5);
    s.ReleaseWritableBuffer(5); // the odd last byte is not part of the text
    EXPECT_EQ(u"hi", Units(s));

    // Without a size the current text is opened for overwriting. It is two units long, so indexes
    // 0 and 1 lie within it.
    UChar* again = s.GetWritableBuffer();
    ASSERT_NE(nullptr, again);
    again[0] = u'o';
    again[1] = 0;
    s.ReleaseWritableBuffer(NTS); // up to the first zero code unit
    EXPECT_EQ(u"o", Units(s));
}

// The bytes are a std::string because several inputs contain zeros that a plain char pointer would
// cut off.
struct DecodeCase
{
    const char* name;
    std::string bytes;
    int length; // -1: use bytes.size()
    EncodingType encoding;
    std::u16string expected;
};

// Ill-formed UTF-8 gives one U+FFFD for each part that cannot continue. A lead byte cut short at
// the end gives one, but ED A0 80 gives three, since A0 may not follow ED and each byte then fails
// by itself.
TEST(KelvraWString, DecodesEveryUnicodeFormAndBadBytes)
{
    using namespace std::string_literals;
    // The s suffix keeps embedded zeros in the length. In the utf16le row the bytes 41 00 3D D8 00
    // DE read as 0041, D83D and DE00, the last two being the pair for U+1F600.
    const DecodeCase cases[] = {
        { "utf8", "a\xC3\xA9\xF0\x9F\x98\x80", -1, ENC_UTF_8, u"a\u00E9\U0001F600" },
        { "utf8 bad byte", "a\xFF" "b", -1, ENC_UTF_8, u"a\uFFFDb" },
        { "utf8 cut short", "a\xC3", -1, ENC_UTF_8, u"a\uFFFD" },
        { "utf8 lone trail", "\x80", -1, ENC_UTF_8, u"\uFFFD" },
        { "utf8 overlong", "\xC0\xAF", -1, ENC_UTF_8, u"\uFFFD\uFFFD" },
        { "utf8 surrogate", "\xED\xA0\x80", -1, ENC_UTF_8, u"\uFFFD\uFFFD\uFFFD" },
        { "utf8 above U+10FFFF", "\xF4\x90\x80\x80", -1, ENC_UTF_8, u"\uFFFD\uFFFD\uFFFD\uFFFD" },
        { "utf8 embedded zero", "a\0b"s, -1, ENC_UTF_8, u"a\0b"s },
        { "utf8 nts", "ab\0cd"s, NTS, ENC_UTF_8, u"ab" },
        { "latin1", "caf\xE9", -1, ENC_LATIN1, u"caf\u00E9" },
        { "cp1252", "\x80", -1, ENC_CP1252, u"\u20AC" },
        { "utf16le", "A\0=\xD8\0\xDE"s, -1, ENC_UTF_16LE, u"A\U0001F600" },
        { "utf16be", "\0A\xD8=\xDE\0"s, -1, ENC_UTF_16BE, u"A\U0001F600" },
        { "utf16le lone surrogate", "=\xD8" "A\0"s, -1, ENC_UTF_16LE, u"\uFFFDA" },
        { "utf16be nts", "\0A\0B\0\0\0C"s, NTS, ENC_UTF_16BE, u"AB" },
        { "utf32le", "A\0\0\0\0\xF6\x01\0"s, -1, ENC_UTF_32LE, u"A\U0001F600" },
        { "utf32be", "\0\0\0A\0\x01\xF6\0"s, -1, ENC_UTF_32BE, u"A\U0001F600" },
        { "utf32le above U+10FFFF", "\0\0\x11\0"s, -1, ENC_UTF_32LE, u"\uFFFD" },
        { "utf32be surrogate", "\0\0\xD8\0"s, -1, ENC_UTF_32BE, u"\uFFFD" },
        { "utf32le nts", "a\0\0\0b\0\0\0\0\0\0\0"s, NTS, ENC_UTF_32LE, u"ab" },
        { "zero length", "abc", 0, ENC_UTF_16LE, u"" },
    };
    for (const DecodeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The -1 is a marker of this table and is replaced here; NTS and zero go through to the
        // constructor.
        const int length = c.length == -1 ? static_cast<int>(c.bytes.size()) : c.length;
        // With NTS the end is a zero code unit of the given encoding, not a zero byte. In the
        // utf16be row the zero before A is half of a unit, and the text ends at the two zeros
        // after B.
        kelvra_wstring s(reinterpret_cast<const unsigned char*>(c.bytes.c_str()), length, c.encoding);
        EXPECT_EQ(c.expected, Units(s));
    }
}

TEST(KelvraWString, EightBitTextIsTheDriversOwnUtf8WhateverTheApplicationEncoding)
{
    {
        // The driver's own text (literals, settings, the service's replies)
        // stays UTF-8 in an application of another encoding; the application's
        // text names its encoding.
        AppEncodingGuard latin1(ENC_LATIN1);
        // Read as Latin-1, these two bytes would give two characters, U+00C3 and U+00A9.
        EXPECT_EQ(u"\u00E9", Units(kelvra_wstring("\xC3\xA9")));
        // The length counts bytes: two cover the whole of é and leave out the x.
        EXPECT_EQ(u"\u00E9", Units(kelvra_wstring("\xC3\xA9x", 2)));
        EXPECT_EQ(u"\u00E9", Units(kelvra_wstring(std::string("\xC3\xA9"))));
        kelvra_wstring assigned;
        assigned = "\xC3\xA9";
        EXPECT_EQ(u"\u00E9", Units(assigned));
        assigned = std::string("\xC3\xA9");
        EXPECT_EQ(u"\u00E9", Units(assigned));
        // The single byte E9 is é in Latin-1 but an incomplete sequence in UTF-8, so this works
        // only because the encoding is passed along.
        const kelvra_wstring application(reinterpret_cast<const unsigned char*>("\xE9"), 1,
                                         kelvra_wstring::s_appCharEncoding);
        EXPECT_EQ(u"\u00E9", Units(application));
        EXPECT_EQ("\xE9", application.GetAsAnsiString(kelvra_wstring::s_appCharEncoding));
        // wchar_t text is UTF-32 whatever the application encoding.
        kelvra_wstring wide;
        wide = std::wstring(L"\u00E9\U0001F600");
        EXPECT_EQ(u"\u00E9\U0001F600", Units(wide));
    }
    EXPECT_EQ(u"\uFFFD", Units(kelvra_wstring("\xFF")));
    EXPECT_EQ(u"\u00E9", Units(kelvra_wstring("\xC3\xA9")));
    kelvra_wstring utf8;
    utf8.SetFromUTF8(std::string("\xC3\xA9\xFF"));
    EXPECT_EQ(u"\u00E9\uFFFD", Units(utf8));
}

// The pair for U+1F600 must come out as one character: four bytes in UTF-8, one unit in UTF-32 and
// a single substitute in Latin-1.
TEST(KelvraWString, EncodesOut)
{
    const kelvra_wstring s(W(u"A\u00E9\U0001F600"));
    EXPECT_EQ("A\xC3\xA9\xF0\x9F\x98\x80", s.GetAsAnsiString(ENC_UTF_8));
    // The explicit size of 8 is needed because the literal contains zeros.
    EXPECT_EQ(std::string("A\0\xE9\0=\xD8\0\xDE", 8), s.GetAsAnsiString(ENC_UTF_16LE));
    EXPECT_EQ(std::string("\0\0\0A\0\0\0\xE9\0\x01\xF6\0", 12), s.GetAsAnsiString(ENC_UTF_32BE));
    EXPECT_EQ("A\xE9\x1A", s.GetAsAnsiString(ENC_LATIN1)); // no Latin-1 form: substitution
    const std::wstring wide = s.GetAsPlatformWString();
    // Three elements for three code points: wchar_t holds a whole code point here, not half a
    // pair.
    ASSERT_EQ(3u, wide.size());
    EXPECT_EQ(static_cast<wchar_t>(0x1F600), wide[2]);
    EXPECT_EQ("", kelvra_wstring("").GetAsAnsiString(ENC_UTF_16BE));

    // A lone surrogate has no encoded form: each encoding writes its substitute.
    const kelvra_wstring lone(W(u"a\xD800" u"b"));
    // The literal is split before b because b is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ("a\xEF\xBF\xBD" "b", lone.GetAsAnsiString(ENC_UTF_8));
    EXPECT_EQ(std::string("\0\0\0a\0\0\xFF\xFD\0\0\0b", 12), lone.GetAsAnsiString(ENC_UTF_32BE));
}

// Walks the encoding values as indexes from zero, so it relies on them being contiguous up to
// ENCODING_TYPE_COUNT.
TEST(KelvraWString, EveryTableConverterOpensExceptTheMissingOnes)
{
    // One byte is less than a code unit in UTF-16 and UTF-32, so the loop checks that the
    // converter opens and not what text results.
    const unsigned char byte = 'A';
    for (int i = 0; i < ENCODING_TYPE_COUNT; ++i)
    {
        const EncodingType encoding = static_cast<EncodingType>(i);
        const std::string name = EncodingInfo::GetEncodingName(encoding);
        SCOPED_TRACE(name);
        if (name.compare(0, 3, "td_") != 0)
        {
            EXPECT_NO_THROW(kelvra_wstring(&byte, 1, encoding));
            continue;
        }
        // The ICU data in use has no converters under these names.
        try
        {
            kelvra_wstring(&byte, 1, encoding);
            // ADD_FAILURE does not leave the test, so the remaining encodings are still tried.
            ADD_FAILURE() << "no error for " << name;
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
            EXPECT_EQ("ICUCreateUConverterErr", e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8));
            // An ASSERT is used because the next line reads element 0.
            ASSERT_EQ(1u, e.GetMessageParams().size());
            EXPECT_EQ(name, e.GetMessageParams()[0].GetAsAnsiString(ENC_UTF_8));
        }
        // Encoding out needs the same converter, so it must fail as well.
        EXPECT_THROW(kelvra_wstring("A").GetAsAnsiString(encoding), ErrorException);
    }
}
