// GUID values: text forms accepted and refused, printing, validity, order, hash.
#include "support/types/MurmurHashUtility.h"
#include "support/types/TDWGuid.h"
#include "TypedValueErrorCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using namespace Kelvra::Support;
using TypedValueTest::Capture;

namespace
{

const char* const TEXT = "12345678-9ABC-DEF0-1234-56789ABCDEF0";

TEST(GuidTest, ParsesIntoTheOdbcLayout)
{
    const TDWGuid guid(TEXT, true);
    EXPECT_TRUE(guid.IsValid());
    EXPECT_EQ(0x12345678U, guid.Data1);
    EXPECT_EQ(0x9ABC, guid.Data2);
    EXPECT_EQ(0xDEF0, guid.Data3);
    const uint8_t expected[8] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    EXPECT_EQ(0, std::memcmp(expected, guid.Data4, 8));
    EXPECT_EQ(TEXT, guid.ToString());
}

TEST(GuidTest, AcceptedSpellingsPrintUpperCaseWithoutBraces)
{
    for (const char* text : {"12345678-9abc-def0-1234-56789abcdef0", "   12345678-9ABC-DEF0-1234-56789ABCDEF0  ",
                             "{12345678-9ABC-DEF0-1234-56789ABCDEF0}", " {12345678-9abc-DEF0-1234-56789ABCDEF0} "})
    {
        const TDWGuid guid(text, true);
        EXPECT_TRUE(guid.IsValid()) << text;
        EXPECT_EQ(TEXT, guid.ToString()) << text;
    }
    EXPECT_EQ(TEXT, TDWGuid(kelvra_wstring(TEXT), true).ToString());
    EXPECT_EQ(TEXT, TDWGuid(std::string(TEXT), true).ToString());
    EXPECT_FALSE(TDWGuid(std::string(TEXT) + "junk", false).IsValid());
    EXPECT_TRUE(TDWGuid((std::string(TEXT) + "junk").c_str(), 36, true).IsValid());
}

TEST(GuidTest, RefusedSpellings)
{
    const std::string text = TEXT;
    const std::string noHyphen = text.substr(0, 8) + "0" + text.substr(9);
    const std::string withG = text.substr(0, 35) + "G";
    const std::string shortText = text.substr(0, 35);
    const std::string inner = "{" + text + " }";
    for (const std::string& bad : {"{" + text, text + "}", noHyphen, withG, shortText, inner, std::string("   "),
                                   std::string("{}"), std::string("{")})
    {
        const TypedValueTest::RaisedError raised = Capture([&] { TDWGuid(bad, true); });
        EXPECT_EQ("InvalidGuidValue", raised.key) << bad;
        EXPECT_FALSE(TDWGuid(bad, false).IsValid()) << bad;
    }
    // The parameter is the text without its outer blanks; a null text is empty.
    EXPECT_EQ("1-2", Capture([] { TDWGuid("  1-2 ", true); }).param);
    const TypedValueTest::RaisedError null = Capture([] { TDWGuid(static_cast<const char*>(nullptr), true); });
    EXPECT_EQ("InvalidGuidValue", null.key);
    EXPECT_EQ("", null.param);
}

TEST(GuidTest, ValidityFlagInEqualityAndCopies)
{
    const TDWGuid empty;
    const TDWGuid nil("00000000-0000-0000-0000-000000000000", true);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_NE(empty, nil);
    const TDWGuid copy(empty);
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy, nil);

    TDWGuid assigned(nil);
    assigned = empty;
    EXPECT_FALSE(assigned.IsValid());
    // The flag takes no part in the order, but <= and >= also need == or < / >.
    EXPECT_FALSE(assigned < nil);
    EXPECT_FALSE(assigned > nil);
    EXPECT_FALSE(assigned <= nil);
    EXPECT_TRUE(copy <= nil);
}

TEST(GuidTest, OrderAndPrintingForms)
{
    const uint8_t low[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    const uint8_t high[8] = {0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_LT(TDWGuid(1, 2, 3, low), TDWGuid(1, 2, 3, high));
    EXPECT_LT(TDWGuid(1, 2, 3, high), TDWGuid(1, 2, 4, low));
    EXPECT_LT(TDWGuid(1, 0xFFFF, 3, high), TDWGuid(2, 0, 0, low));
    EXPECT_GT(TDWGuid(0xFFFFFFFFU, 0, 0, low), TDWGuid(1, 0, 0, low));

    const TDWGuid guid(TEXT, true);
    char buffer[40];
    std::memset(buffer, 'x', sizeof(buffer));
    guid.ToCharArray(buffer, false);
    EXPECT_EQ('x', buffer[36]);
    guid.ToCharArray(buffer, true);
    EXPECT_STREQ(TEXT, buffer);
    size_t length = 0;
    guid.ToCharArray(buffer, length);
    EXPECT_EQ(36U, length);
    std::unique_ptr<char[]> copy(guid.ToCharArray(length));
    EXPECT_STREQ(TEXT, copy.get());

    EXPECT_EQ(MurmurHashUtility::Hash(&guid, 16, 4), guid.Hash(&guid, 4));
    EXPECT_NE(guid.Hash(&guid, 4), guid.Hash(&guid, 5));
}

} // namespace
