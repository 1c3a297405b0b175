#include "zorbel/http/PutData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PutDataTest, HandsTheBodyOutInPiecesThenNothing)
{
    const std::string body = "{\"status\": \"kill\"}"; // 18 bytes
    zorbel::PutData source(body.c_str());
    char buffer[16];
    std::string received;

    ASSERT_EQ(16u, source.read_callback(buffer, 1, sizeof(buffer)));
    received.append(buffer, 16);
    ASSERT_EQ(2u, source.read_callback(buffer, 4, 4));
    received.append(buffer, 2);
    EXPECT_EQ(0u, source.read_callback(buffer, 1, sizeof(buffer)));
    EXPECT_EQ(body, received);
}

TEST(PutDataTest, ExplicitLengthKeepsNulBytes)
{
    const std::string body("a\0b\0c", 5);
    zorbel::PutData source(body.data(), body.size());
    char buffer[8];
    ASSERT_EQ(5u, zorbel::PutData::ReadFunction(buffer, 1, sizeof(buffer), &source));
    EXPECT_EQ(body, std::string(buffer, 5));
    EXPECT_EQ(0u, zorbel::PutData::ReadFunction(buffer, 1, sizeof(buffer), &source));
}

TEST(PutDataTest, NoBodyAndEmptyBodyGiveNothing)
{
    char buffer[4];
    zorbel::PutData none(nullptr);
    EXPECT_EQ(0u, none.read_callback(buffer, 1, sizeof(buffer)));
    zorbel::PutData empty("");
    EXPECT_EQ(0u, empty.read_callback(buffer, 1, sizeof(buffer)));
}

} // namespace
