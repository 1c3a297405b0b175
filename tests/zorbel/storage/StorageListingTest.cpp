#include "zorbel/storage/StorageListing.h"

#include "testlib/zorbel/CaughtError.h"
#include "zorbel/storage/StoreCrypto.h"
#include "zorbel/storage/StoreXml.h"

#include <gtest/gtest.h>

using Kelvra::Testing::CatchError;
using zorbel::StorageListing;

namespace {

TEST(StorageListingTest, ARangeMustBeTheRangeAskedFor)
{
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
        {0, 99, 200, "", 50, false},
        {0, 99, 416, "", 0, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_accepted,
                  StorageListing::CheckRange(c.m_offset, c.m_end, c.m_status, c.m_contentRange, c.m_bodySize).empty())
            << c.m_offset << "-" << c.m_end << " " << c.m_status << " " << c.m_contentRange << " " << c.m_bodySize;
    }
}

TEST(StorageListingTest, OneOrTwoLocations)
{
    StorageListing::RequireOneOrTwo({"s3://b/f"});
    StorageListing::RequireOneOrTwo({"s3://b/f", "s3://b/f.dir/"});
    for (const std::vector<std::string>& locations :
         {std::vector<std::string>{}, std::vector<std::string>{"s3://b/1", "s3://b/2", "s3://b/3"}})
    {
        const Kelvra::Testing::CaughtError error = CatchError([&] { StorageListing::RequireOneOrTwo(locations); });
        EXPECT_EQ("ZUnexpectedLocationCount", error.m_key);
        EXPECT_EQ(std::to_string(locations.size()), error.Parameter(0));
    }
}

TEST(StoreXmlTest, PathsTextsAndBadDocuments)
{
    std::vector<std::string> seen;
    std::string problem;
    EXPECT_TRUE(zorbel::StoreXml::Parse(
        "<?xml version=\"1.0\"?><R><C><K>a&amp;b</K><S>1</S></C><T>true</T></R>",
        [&](const std::string& path, const std::string& text) { seen.push_back(path + "=" + text); }, problem));
    EXPECT_EQ((std::vector<std::string>{"R/C/K=a&b", "R/C/S=1", "R/C=", "R/T=true", "R="}), seen);
    EXPECT_EQ("NoSuchKey", zorbel::StoreXml::FirstText("<Error><Code>NoSuchKey</Code></Error>", "Error/Code"));

    for (const char* bad : {"<R><C></R>", "", "not xml",
                            "<!DOCTYPE R [<!ENTITY e \"x\">]><R>&e;</R>"})
    {
        EXPECT_FALSE(zorbel::StoreXml::Parse(bad, [](const std::string&, const std::string&) {}, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
}

TEST(StoreCryptoTest, Base64RoundTripsAndRefusesOtherText)
{
    for (const std::string& bytes : {std::string(""), std::string("f"), std::string("fo"), std::string("foo"),
                                    std::string("\x00\xff\x10 binary", 10)})
    {
        std::string decoded;
        EXPECT_TRUE(zorbel::StoreCrypto::Base64Decode(zorbel::StoreCrypto::Base64Encode(bytes), decoded));
        EXPECT_EQ(bytes, decoded);
    }
    std::string decoded;
    EXPECT_EQ("Zm9vYg==", zorbel::StoreCrypto::Base64Encode("foob"));
    for (const char* bad : {"Zm9v!", "Z", "Zm9v YmFy", "Zm9vY==="})
    {
        EXPECT_FALSE(zorbel::StoreCrypto::Base64Decode(bad, decoded)) << bad;
    }
}

} // namespace
