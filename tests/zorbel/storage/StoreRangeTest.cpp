/*
 * Checks how a reply to a ranged download is judged and trimmed, how XML from a store becomes
 * pairs of path and text, and how base64 is encoded and decoded. The tests share no state and need
 * no server: they call static functions with literal data. CheckRange answers with the reason for
 * a refusal, empty when the reply is good, and RequireRange throws that same reason as an error.
 */
#include "zorbel/storage/StoreRange.h"

#include "testlib/zorbel/CaughtError.h"
#include "zorbel/storage/StoreCrypto.h"
#include "zorbel/storage/StoreXml.h"

#include <gtest/gtest.h>

using Kelvra::Testing::CatchError;
using zorbel::StoreRange;

namespace {

TEST(StoreRangeTest, ARangeMustBeTheRangeAskedFor)
{
    // Both ends of a range are inclusive, so 100 to 199 asks for 100 bytes. In the 990 to 1500
    // case the Content-Range stops at 999 of 1000, so 10 bytes are the complete answer.
    const struct
    {
        long long m_offset;
        long long m_end;
        long m_status;
        const char* m_contentRange;
        size_t m_bodySize;
        bool m_accepted;
    } cases[] = {
        {0, 99, 206, "bytes 0-99/1000", 100, true},
        {100, 199, 206, "bytes 100-199/1000", 100, true},
        {990, 1500, 206, "bytes 990-999/1000", 10, true},  // the object ends first
        {0, 99, 200, "", 1000, true},                       // the whole object holds the range
        {100, 199, 200, "", 1000, false},                   // Range ignored: the rows would repeat
        {100, 199, 206, "bytes 0-99/1000", 100, false},     // another range
        {100, 199, 206, "bytes 100-199/1000", 60, false},   // cut short
        {100, 199, 206, "", 60, false},
        {0, 99, 200, "", 50, true},                         // the whole object: the listing judges it
        {0, 99, 416, "", 0, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_accepted,
                  StoreRange::CheckRange(c.m_offset, c.m_end, c.m_status, c.m_contentRange, c.m_bodySize).empty())
            << c.m_offset << "-" << c.m_end << " " << c.m_status << " " << c.m_contentRange << " " << c.m_bodySize;
    }
}

TEST(StoreRangeTest, RequireRangeNamesWhatIsWrongAndKeepsOnlyTheRange)
{
    // A 200 reply carries the object from byte 0, so a range that starts at 0 can be cut out of
    // it: for 0 to 3 the first four bytes stay. A 206 body is the range already and is left as it
    // is.
    std::string whole = "0123456789";
    StoreRange::RequireRange(0, 3, 200, "", whole, "d/f");
    EXPECT_EQ("0123", whole);
    std::string part = "3456";
    StoreRange::RequireRange(3, 6, 206, "bytes 3-6/10", part, "d/f");
    EXPECT_EQ("3456", part);

    // The body does hold bytes 3 to 6, yet a 200 reply to a range that starts after 0 is refused,
    // not cut.
    std::string ignored = "0123456789";
    const Kelvra::Testing::CaughtError error =
        CatchError([&] { StoreRange::RequireRange(3, 6, 200, "", ignored, "d/f"); });
    EXPECT_EQ("ZStoreRangeIgnored", error.m_key);
    EXPECT_EQ("d/f", error.Parameter(0));
    EXPECT_EQ(StoreRange::CheckRange(3, 6, 200, "", 10), error.Parameter(1));
}

// The passes over one directory, the command's state moved on by the passes
// themselves: each pass is told which files earlier passes queued.
TEST(StoreXmlTest, PathsTextsAndBadDocuments)
{
    // An element is reported when it closes, so children come before their parent: R/C/K and R/C/S
    // precede R/C, whose own text is empty. Entities are decoded by then, as a&amp;b arrives as
    // a&b.
    std::vector<std::string> seen;
    std::string problem;
    EXPECT_TRUE(zorbel::StoreXml::Parse(
        "<?xml version=\"1.0\"?><R><C><K>a&amp;b</K><S>1</S></C><T>true</T></R>",
        [&](const std::string& path, const std::string& text) { seen.push_back(path + "=" + text); }, problem));
    EXPECT_EQ((std::vector<std::string>{"R/C/K=a&b", "R/C/S=1", "R/C=", "R/T=true", "R="}), seen);
    EXPECT_EQ("NoSuchKey", zorbel::StoreXml::FirstText("<Error><Code>NoSuchKey</Code></Error>", "Error/Code"));

    // The last document is well-formed XML that declares an entity of its own; it must be refused,
    // not expanded.
    for (const char* bad : {"<R><C></R>", "", "not xml",
                            "<!DOCTYPE R [<!ENTITY e \"x\">]><R>&e;</R>"})
    {
        EXPECT_FALSE(zorbel::StoreXml::Parse(bad, [](const std::string&, const std::string&) {}, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }

    // A listing must be one: its root element, and no nesting beyond reason.
    const auto nested = [](size_t depth) {
        std::string open;
        std::string close;
        for (size_t i = 0; i < depth; ++i)
        {
            open += "<R>";
            close += "</R>";
        }
        return open + close;
    };
    // The problem is cleared first, so that a text compared below comes from this call and not
    // from an earlier failure.
    const auto parse = [&](const std::string& document) {
        problem.clear();
        return zorbel::StoreXml::Parse(document, [](const std::string&, const std::string&) {}, problem, "R");
    };
    // The limit is inclusive: 32 open elements pass and the 33rd is refused.
    EXPECT_TRUE(parse(nested(32))) << problem;
    EXPECT_FALSE(parse(nested(33)));
    EXPECT_EQ("elements nested deeper than 32 levels", problem);
    EXPECT_FALSE(parse("<html><body>Sign in</body></html>"));
    EXPECT_EQ("the reply is no R (its root element is html)", problem);
}

TEST(StoreCryptoTest, Base64RoundTripsAndRefusesOtherText)
{
    // Lengths 0 to 3 cover each form of padding: "f" gives two signs, "fo" one and "foo" none. The
    // explicit length of 10 keeps the string from ending at its leading zero byte.
    for (const std::string& bytes : {std::string(""), std::string("f"), std::string("fo"), std::string("foo"),
                                    std::string("\x00\xff\x10 binary", 10)})
    {
        std::string decoded;
        EXPECT_TRUE(zorbel::StoreCrypto::Base64Decode(zorbel::StoreCrypto::Base64Encode(bytes), decoded));
        EXPECT_EQ(bytes, decoded);
    }
    std::string decoded;
    EXPECT_EQ("Zm9vYg==", zorbel::StoreCrypto::Base64Encode("foob"));
    // In turn: a character outside the alphabet, a lone character whose 6 bits make no byte, a
    // space between groups, and three padding signs where two are the maximum.
    for (const char* bad : {"Zm9v!", "Z", "Zm9v YmFy", "Zm9vY==="})
    {
        EXPECT_FALSE(zorbel::StoreCrypto::Base64Decode(bad, decoded)) << bad;
    }
}

} // namespace
