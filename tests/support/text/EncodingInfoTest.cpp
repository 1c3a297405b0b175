/*
 * Checks how encoding names, encoding numbers and size limits fit together. Names go through
 * EncodingInfo, which throws for an unknown name, or through the ICUUtils lookups, which return -1
 * for one; both sides are tested against the same numbers. The tables below write many encodings
 * as plain numbers, so a change in the order of ICUUtils::s_encodings shows up in several tests.
 * The tests share no fixture; the two helpers read the thrown ErrorException, and the locale test
 * puts the thread's locale back itself.
 */
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/text/ICUUtils.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra::Support;

namespace {

// Gives the key as a UTF-8 std::string, so that a test can compare it with a literal.
std::string KeyOf(const ErrorException& e)
{
    return e.GetMessageKeyOrText().GetAsAnsiString(ENC_UTF_8);
}

// ADD_FAILURE throws nothing, so a lookup that wrongly succeeds is recorded and does not reach the
// catch. An exception of another type leaves the helper and fails the calling test. The quotes in
// the trace keep the empty name visible.
void ExpectNotRecognised(const std::string& name)
{
    SCOPED_TRACE("'" + name + "'");
    try
    {
        EncodingInfo::GetEncodingEnum(name);
        ADD_FAILURE() << "no error";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("EncodingNotRecog", KeyOf(e));
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        EXPECT_FALSE(e.HasMessageParams());
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
}

} // namespace

// Pins numbers to names. A row inserted in the middle would shift the ones after it, which the
// entries up to 139 would show.
TEST(EncodingInfo, TableNamesAtFixedNumbers)
{
    const struct
    {
        EncodingType encoding;
        const char* name;
    } cases[] = {
        { ENC_UTF_8, "UTF-8" },
        { ENC_UTF_16LE, "UTF-16LE" },
        { ENC_UTF_16BE, "UTF-16BE" },
        { ENC_UTF_32LE, "UTF-32LE" },
        { ENC_UTF_32BE, "UTF-32BE" },
        { ENC_LATIN1, "latin1" },
        { ENC_CP1252, "cp1252" },
        { ENC_US_ASCII, "US-ASCII" },
        { static_cast<EncodingType>(17), "ISO_2022,locale=ja,version=1" },
        { static_cast<EncodingType>(66), "KOI8-R" },
        { static_cast<EncodingType>(112), "ibm-1363_P11B-1998" },
        { static_cast<EncodingType>(119), "td_kanjieuc_0u" },
        { static_cast<EncodingType>(139), "td_tchinese950_8r0" },
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.name, EncodingInfo::GetEncodingName(c.encoding));
    }
}

// A lookup has two stages, the map and then ICU's aliases, so one character can change the result:
// "Shift-JIS" is in the map and gives 18, while "Shift_JIS" is not and reaches 37 through an
// alias.
TEST(EncodingInfo, NameLookup)
{
    const struct
    {
        const char* name;
        int expected;
    } cases[] = {
        { "utf-8", 0 },         { "UTF-8", 0 },
        { "latin1", 5 },        { "LATIN1", 5 },
        { "Shift-JIS", 18 },    { "TIS-620", 90 },
        { "windows-936", 113 }, { "JIS_Encoding", 17 },
        { "jis_encoding", 17 }, { "iso-2022-jp", 24 },
        { "ibm-1363", 112 },    { "td_Latin1_0A", 131 },
        // Not in the map: resolved through ICU's aliases of the name.
        { "utf8", 0 },          { "ISO-8859-1", 5 },
        { "ISO_8859-1", 5 },    { "UTF 8", 0 },
        // The first alias, in ICU's order, that the map knows wins, which need not
        // be the encoding of the same name: ibm-5348 and windows-31j come first.
        { "windows-1252", 96 }, { "Shift_JIS", 37 },
        { "x-mac-roman", 40 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, static_cast<int>(EncodingInfo::GetEncodingEnum(c.name)));
    }
    // Each table name must lead back to its own index; a name listed twice would fail for one of
    // its two rows.
    for (int i = 0; i < ENCODING_TYPE_COUNT; ++i)
    {
        EXPECT_EQ(i, ICUUtils::GetEncodingEnum_Internal(ICUUtils::s_encodings[i]));
    }
    // The map also holds names that the table does not, such as "JIS_Encoding" for 17, so adding
    // or removing one changes this count. It is read after lookups that missed, which must not
    // have added entries.
    EXPECT_EQ(152u, ICUUtils::s_encodingNameToEnumMap.size());

    // The map alone ignores case but not punctuation.
    EXPECT_EQ(-1, ICUUtils::GetEncodingEnum_Internal("UTF8"));
    EXPECT_EQ(-1, ICUUtils::GetEncodingEnum_Internal("SHIFT_JIS"));
    EXPECT_EQ(-1, ICUUtils::GetEncodingEnum_Internal(""));

    ExpectNotRecognised("no-such-encoding");
    ExpectNotRecognised("");
    ExpectNotRecognised("ibm-943"); // ICU knows it, the map none of its aliases
    // The length of 7 keeps the embedded null and the x after it. A lookup that stopped at the
    // null would see "UTF-8" and succeed.
    ExpectNotRecognised(std::string("UTF-8\0x", 7));
}

// Unlike GetEncodingEnum, this lookup reports an unknown name with -1 and does not throw. It also
// differs for ASCII: the table has ENC_US_ASCII, yet the code set gives ENC_UTF_8.
TEST(EncodingInfo, ALocalesCodeSetNamesTheApplicationEncoding)
{
    // The code sets as nl_langinfo(CODESET) names them in glibc's locales.
    const struct
    {
        const char* codeSet;
        int expected;
    } cases[] = {
        { "UTF-8", ENC_UTF_8 },
        { "ISO-8859-1", ENC_LATIN1 },
        { "ISO-8859-9", ENC_ISO_8859_9 },
        { "ISO-8859-15", ENC_ISO_8859_15 },
        { "EUC-JP", ENC_EUC_JP },
        { "EUC-KR", ENC_EUC_KR },
        { "KOI8-R", ENC_KOI8_R },
        { "CP1251", ENC_CP1251 },
        { "GBK", ENC_GBK },
        { "BIG5", ENC_BIG5 },
        // Plain ASCII (the C and POSIX locales), under any of its names, is
        // read as UTF-8, which contains it.
        { "ANSI_X3.4-1968", ENC_UTF_8 },
        { "US-ASCII", ENC_UTF_8 },
        { "ISO_646.irv:1991", ENC_UTF_8 },
        // Code sets of glibc's locales without an encoding of the table.
        { "GB18030", -1 },
        { "KOI8-U", -1 },
        { "BIG5-HKSCS", -1 },
        { "no-such-code-set", -1 },
        { "", -1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, ICUUtils::GetCodeSetEncoding(c.codeSet)) << "'" << c.codeSet << "'";
    }
}

TEST(EncodingInfo, DefaultAnsiEncodingIsTheCallingThreadsLocalesCodeSet)
{
    // Debian's ICU names UTF-8 for its default converter in every locale; the
    // code set is the locale's own. The thread takes each locale in turn.
    const struct
    {
        const char* locale;
        const char* codeSet;
    } cases[] = {
        { "C", "ANSI_X3.4-1968" },
        { "C.UTF-8", "UTF-8" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        locale_t locale = newlocale(LC_CTYPE_MASK, c.locale, static_cast<locale_t>(0));
        ASSERT_NE(static_cast<locale_t>(0), locale);
        // uselocale changes the calling thread alone. Both results are taken while the locale is
        // in force, and the previous one is restored before freelocale, since a locale still in
        // use must not be freed.
        const locale_t previous = uselocale(locale);
        const std::string codeSet = ICUUtils::GetLocaleCodeSet();
        const EncodingType encoding = ICUUtils::GetDefaultAnsiEncoding();
        uselocale(previous);
        freelocale(locale);
        EXPECT_EQ(c.codeSet, codeSet);
        EXPECT_EQ(ENC_UTF_8, encoding);
    }
}

TEST(EncodingInfo, ConcurrentFirstLookupsAgree)
{
    std::vector<std::thread> threads;
    // -2 is neither an encoding nor the -1 of a failed lookup, so a slot that no thread wrote
    // stands out. Each thread writes its own element and the vector is not resized, so no lock is
    // needed; the joins come before the reads.
    std::vector<int> results(8, -2);
    for (size_t i = 0; i < results.size(); ++i)
    {
        threads.emplace_back([&results, i] { results[i] = ICUUtils::GetEncodingEnum_Internal("cp1252"); });
    }
    for (std::thread& t : threads)
    {
        t.join();
    }
    for (int r : results)
    {
        EXPECT_EQ(6, r);
    }
}

TEST(EncodingInfo, CheckEncodingType)
{
    EXPECT_EQ(139, static_cast<int>(EncodingInfo::CheckEncodingType(139)));
    EXPECT_EQ(0, static_cast<int>(EncodingInfo::CheckEncodingType(0)));
    // 140 is the first number past the last valid one, 139; the others are negative or at the ends
    // of int16_t.
    for (int16_t bad : { int16_t(140), int16_t(-1), int16_t(INT16_MIN), int16_t(INT16_MAX) })
    {
        SCOPED_TRACE(bad);
        try
        {
            EncodingInfo::CheckEncodingType(bad);
            ADD_FAILURE() << "no error";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("EncodingNotRecog", KeyOf(e));
        }
    }
}

// In each row maxBytes is bytesInUnit times maxUnits: UTF-16LE has 2 * 2 = 4. One byte per
// character does not imply ASCII compatibility, as 66 (KOI8-R) shows. 500 lies outside the table
// and gets the fallback 1, 2, 2, false without an error.
TEST(EncodingInfo, PerEncodingFacts)
{
    const struct
    {
        int encoding;
        int bytesInUnit;
        int maxUnits;
        int maxBytes;
        bool ascii;
    } cases[] = {
        { 0, 1, 4, 4, true },    { 1, 2, 2, 4, false },   { 2, 2, 2, 4, false },  { 3, 4, 1, 4, false },
        { 4, 4, 1, 4, false },   { 5, 1, 1, 1, true },    { 6, 1, 1, 1, true },   { 7, 1, 1, 1, true },
        { 16, 1, 2, 2, true },   { 19, 1, 3, 3, false },  { 53, 1, 2, 2, false }, { 66, 1, 1, 1, false },
        { 84, 1, 1, 1, false },  { 90, 1, 2, 2, false },  { 91, 1, 1, 1, true },  { 108, 1, 1, 1, true },
        { 109, 1, 2, 2, false }, { 119, 1, 3, 3, false }, { 120, 1, 2, 2, false }, { 139, 1, 2, 2, false },
        { 500, 1, 2, 2, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.encoding);
        const EncodingType e = static_cast<EncodingType>(c.encoding);
        EXPECT_EQ(c.bytesInUnit, EncodingInfo::GetNumBytesInCodeUnit(e));
        EXPECT_EQ(c.maxUnits, EncodingInfo::GetMaxCodeUnitsInCodePoint(e));
        EXPECT_EQ(c.maxBytes, EncodingInfo::GetMaxBytesInCodePoint(e));
        EXPECT_EQ(c.ascii, EncodingInfo::IsAsciiCompatible(e));
    }
    EXPECT_EQ(2, EncodingInfo::GetMaxCodeUnitsInCodePoint(static_cast<EncodingType>(-1)));
    // 108 is the last number reported as ASCII compatible; from 109 to the end of the table none
    // is.
    for (int i = 109; i < ENCODING_TYPE_COUNT; ++i)
    {
        EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(static_cast<EncodingType>(i))) << i;
    }
}

// Each expected size is the length times the target's maxBytes, divided by the source's
// bytesInUnit, rounded up and capped at the largest size_t. Ten bytes of UTF-16LE (1) to UTF-8 (0)
// give 10 * 4 / 2 = 20. Half of the odd allOnes rounds up to allOnes / 2 + 1.
TEST(EncodingInfo, SizeBounds)
{
    const size_t allOnes = std::numeric_limits<size_t>::max();
    const struct
    {
        size_t length;
        int source;
        int target;
        size_t expected;
    } cases[] = {
        { 10, 1, 0, 20 },
        { 10, 0, 1, 40 },
        { 10, 5, 5, 10 },
        { 7, 1, 5, 4 }, // ratio 0.5, ceiling of 3.5
        { 8, 3, 0, 8 },
        { allOnes, 5, 5, allOnes },
        { allOnes / 2, 5, 0, allOnes },
        { allOnes, 1, 5, allOnes / 2 + 1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, EncodingInfo::GetMaxBytesAfterConversion(c.length, static_cast<EncodingType>(c.source),
                                                                       static_cast<EncodingType>(c.target)))
            << c.length << " " << c.source << " -> " << c.target;
    }
    // 2^63 * 4 does not fit in 64 bits and would wrap to 0, so the bound must stay at the maximum.
    // The shift itself needs a 64-bit size_t.
    EXPECT_EQ(allOnes, EncodingInfo::GetMaxCodeUnitsAfterConversion(size_t(1) << 63, ENC_UTF_8));
    EXPECT_EQ(40u, EncodingInfo::GetMaxCodeUnitsAfterConversion(10, ENC_UTF_8));
    EXPECT_EQ(10u, EncodingInfo::GetMaxCodeUnitsAfterConversion(10, ENC_UTF_32LE));
}
