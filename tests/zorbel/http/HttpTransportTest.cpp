#include "zorbel/http/HttpTransport.h"

#include "zorbel/http/HttpSettings.h"

#include "testlib/zorbel/CaughtError.h"

#include <gtest/gtest.h>

#include <string>

using Kelvra::Testing::CatchError;

namespace {

// A header value that would start a header of its own, or cut its line, is
// refused before anything is sent, whoever built it.
TEST(HttpTransportTest, HeaderValuesWithControlCharactersAreNeverSent)
{
    zorbel::HttpSettings settings;
    zorbel::HttpTransport transport(nullptr, settings);
    for (const std::string& value : {std::string("u\r\nX-Injected: yes"), std::string("u\nx"), std::string("u\0x", 3),
                                    std::string("u\x7f")})
    {
        zorbel::HttpRequest request;
        request.m_url = "http://127.0.0.1:1/";
        request.m_headers.push_back("X-Storage-User: " + value);
        const Kelvra::Testing::CaughtError error = CatchError([&] { transport.Perform(request); });
        ASSERT_TRUE(error.m_raised);
        EXPECT_EQ("ZSettingControlCharacter", error.m_key);
        EXPECT_EQ("The value of the request header X-Storage-User", error.Parameter(0));
    }
    EXPECT_EQ(0u, transport.RequestCount());
    EXPECT_EQ(0u, transport.ConnectionCount());
}

} // namespace
