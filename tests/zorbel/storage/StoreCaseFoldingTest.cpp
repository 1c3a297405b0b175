// The object stores' names (header names, account names) fold and compare by
// ASCII's rules under the Turkish locales too, set as an application sets them
// (setlocale(LC_ALL, ...) and ICU's default locale): a signature over a header
// name that the locale lower-cased otherwise, or an account name with a letter
// of the locale's 8-bit code set, would differ from the store's.
#include "testlib/LocaleUnderTest.h"
#include "testlib/SkipUnlessStrict.h"
#include "zorbel/storage/azure/AzureConnectionString.h"
#include "zorbel/storage/oracle/RestResponse.h"
#include "zorbel/storage/s3/AwsSigV4.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The header lines of a canonical request: after the method, path and query
// lines, up to the blank line.
std::string CanonicalHeaders()
{
    zorbel::AwsSigV4::Request request;
    request.m_method = "GET";
    request.m_path = "/";
    request.m_payloadHash = zorbel::AwsSigV4::EMPTY_PAYLOAD_HASH;
    request.m_headers["Host"] = "b.s3.amazonaws.com";
    request.m_headers["X-Amz-Meta-Id"] = "7";
    const std::string canonical = zorbel::AwsSigV4::CanonicalRequest(request);
    size_t begin = 0;
    for (int line = 0; line < 3; ++line)
    {
        begin = canonical.find('\n', begin) + 1;
    }
    return canonical.substr(begin, canonical.find("\n\n", begin) - begin);
}

std::string HeaderByAnyCase()
{
    RestAction::Response response;
    response.headers["opc-request-id"] = "r1";
    const std::string* found = response.Header("OPC-REQUEST-ID");
    return found != nullptr ? *found : "none";
}

std::string AccountOf(const std::string& name)
{
    zorbel::AzureConnectionString connection;
    std::string problem;
    return connection.Parse("AccountName=" + name + ";AccountKey=a2V5", problem) ? connection.AccountName()
                                                                                : "refused";
}

class StoreCaseFolding : public ::testing::TestWithParam<const char*>
{
};

TEST_P(StoreCaseFolding, StoreNamesFoldAsInTheCLocale)
{
    KelvraTest::LocaleUnderTest locale(GetParam());
    if (!locale.Ready())
    {
        KELVRA_SKIP_UNLESS_STRICT(locale.Problem());
    }
    ASSERT_NE('i', std::tolower('I')) << "the locale should lower-case I as Turkish does";

    EXPECT_EQ("host:b.s3.amazonaws.com\nx-amz-meta-id:7", CanonicalHeaders());
    EXPECT_EQ("r1", HeaderByAnyCase());
    EXPECT_EQ("Istanbul1", AccountOf("Istanbul1"));
    // \xE9 and \xFD are letters of ISO-8859-9 (e acute, dotless i), not of an account name.
    EXPECT_EQ("refused", AccountOf("caf\xE9"));
    EXPECT_EQ("refused", AccountOf("\xFDstanbul"));
}

INSTANTIATE_TEST_SUITE_P(TurkishLocales, StoreCaseFolding, ::testing::Values("tr_TR.UTF-8", "tr_TR.ISO-8859-9"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("UTF") != std::string::npos ? "Utf8" : "Latin5";
                         });

} // namespace
