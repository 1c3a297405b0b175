#include "zorbel/storage/s3/AwsSigV4.h"

#include <gtest/gtest.h>

using zorbel::AwsSigV4;

namespace {

// The worked examples of the S3 documentation for Signature Version 4 with an
// Authorization header: bucket "examplebucket", us-east-1, 2013-05-24.
TEST(AwsSigV4Test, PublishedExamples)
{
    AwsSigV4::Credentials credentials;
    credentials.m_accessKey = "AKIAIOSFODNN7EXAMPLE";
    credentials.m_secretKey = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
    const struct
    {
        const char* m_name;
        const char* m_path;
        std::vector<std::pair<std::string, std::string> > m_query;
        bool m_range;
        const char* m_signedHeaders;
        const char* m_signature;
    } cases[] = {
        {"GET Object with a range", "/test.txt", {}, true, "host;range;x-amz-content-sha256;x-amz-date",
         "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
        {"GET Bucket lifecycle", "/", {{"lifecycle", ""}}, false, "host;x-amz-content-sha256;x-amz-date",
         "fea454ca298b7da1c68078a5d1bdbfbbe0d65c699e0f91ac7a200a0136783543"},
        {"GET Bucket (list objects)", "/", {{"prefix", "J"}, {"max-keys", "2"}}, false,
         "host;x-amz-content-sha256;x-amz-date", "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    for (const auto& c : cases)
    {
        AwsSigV4::Request request;
        request.m_method = "GET";
        request.m_path = c.m_path;
        request.m_query = c.m_query;
        request.m_payloadHash = AwsSigV4::EMPTY_PAYLOAD_HASH;
        request.m_headers["Host"] = "examplebucket.s3.amazonaws.com";
        request.m_headers["x-amz-date"] = "20130524T000000Z";
        request.m_headers["x-amz-content-sha256"] = AwsSigV4::EMPTY_PAYLOAD_HASH;
        if (c.m_range)
        {
            request.m_headers["Range"] = "bytes=0-9";
        }
        EXPECT_EQ(std::string("AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request,"
                              "SignedHeaders=") +
                      c.m_signedHeaders + ",Signature=" + c.m_signature,
                  AwsSigV4::Authorization(request, credentials, "20130524T000000Z", "us-east-1"))
            << c.m_name;
    }
}

TEST(AwsSigV4Test, CanonicalFormsOfQueryHeadersAndDates)
{
    EXPECT_EQ("a=&b=x%20y&b=z&marker=dir%2Ff%2B1.txt&prefix=~_-.",
              AwsSigV4::CanonicalQuery({{"prefix", "~_-."}, {"marker", "dir/f+1.txt"}, {"b", "z"}, {"b", "x y"},
                                        {"a", ""}}));
    EXPECT_EQ("a/b%20c/%C3%A9%3F", AwsSigV4::UriEncode("a/b c/\xC3\xA9?", true));
    EXPECT_EQ("a%2Fb", AwsSigV4::UriEncode("a/b", false));
    EXPECT_EQ("20130524T000000Z", AwsSigV4::AmzDate(1369353600));

    AwsSigV4::Request request;
    request.m_method = "HEAD";
    request.m_path = "/b/k";
    request.m_payloadHash = AwsSigV4::UNSIGNED_PAYLOAD;
    request.m_headers["Host"] = "127.0.0.1:9000";
    request.m_headers["X-Amz-Date"] = "20240101T101010Z";
    request.m_headers["x-amz-security-token"] = "  tok  en ";
    EXPECT_EQ("HEAD\n/b/k\n\nhost:127.0.0.1:9000\nx-amz-date:20240101T101010Z\nx-amz-security-token:tok en\n\n"
              "host;x-amz-date;x-amz-security-token\nUNSIGNED-PAYLOAD",
              AwsSigV4::CanonicalRequest(request));
}

} // namespace
