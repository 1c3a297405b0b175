#include "OracleStores.h"

#include "testlib/SkipUnlessStrict.h"
#include "zorbel/http/CurlGlobal.h"
#include "zorbel/http/ProxySettings.h"
#include "zorbel/storage/oracle/BMCObjectStorageClient.h"
#include "zorbel/storage/oracle/OPCObjectStorageClient.h"
#include "zorbel/storage/oracle/RestConnection.h"
#include "zorbel/storage/oracle/RestUtilities.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <regex>

using RestAction::Response;
using RestAction::Utilities;

namespace {

std::string Hex(const std::string& bytes)
{
    static const char* const DIGITS = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes)
    {
        hex += DIGITS[c >> 4];
        hex += DIGITS[c & 15];
    }
    return hex;
}

/// Whether the Base64 signature verifies over the data with the PEM key's public half.
bool Verifies(const std::string& data, const std::string& base64Signature, const std::string& pemKey)
{
    BIO* bio = BIO_new_mem_buf(pemKey.data(), static_cast<int>(pemKey.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    std::string signature(base64Signature.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(&signature[0]),
                                       reinterpret_cast<const unsigned char*>(base64Signature.data()),
                                       static_cast<int>(base64Signature.size()));
    signature.resize(length > 0 ? static_cast<size_t>(length) - (base64Signature.size() - base64Signature.find_last_not_of('=') - 1) : 0);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool good = key != nullptr && EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                      EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                                       signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                                       data.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return good;
}

std::string PemOf(EVP_PKEY* key, const char* passphrase = nullptr)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, passphrase ? EVP_aes_128_cbc() : nullptr,
                             reinterpret_cast<const unsigned char*>(passphrase),
                             passphrase ? static_cast<int>(strlen(passphrase)) : 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    const std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    return pem;
}

zorbel::HttpSettings TestHttp()
{
    zorbel::HttpSettings http;
    http.m_caFile = OracleTest::Emulator().CaFile();
    http.m_connectTimeoutSeconds = 5;
    http.m_lowSpeedTimeoutSeconds = 5;
    return http;
}

} // namespace

TEST(RestUtilitiesTest, EncodingsAndDigest)
{
    EXPECT_EQ("", Utilities::Base64Encode(""));
    EXPECT_EQ("YWJj", Utilities::Base64Encode("abc"));
    EXPECT_EQ("YQ==", Utilities::Base64Encode("a"));
    const std::string hundred = Utilities::Base64Encode(std::string(100, '\xff'));
    EXPECT_EQ(136u, hundred.size());
    EXPECT_EQ(std::string::npos, hundred.find('\n'));
    EXPECT_EQ("//////", hundred.substr(0, 6));

    const struct
    {
        const char* text;
        const char* encoded;
    } uris[] = {{"a b/c", "a%20b%2Fc"}, {"AZaz09-._~", "AZaz09-._~"}, {"?#&=+", "%3F%23%26%3D%2B"},
                {"\xc3\xa4", "%C3%A4"}, {"", ""}};
    for (const auto& row : uris)
    {
        EXPECT_EQ(row.encoded, Utilities::URIEncode(row.text, nullptr)) << row.text;
    }

    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
              Hex(Utilities::CalculateSHA256("abc")));
}

TEST(RestUtilitiesTest, HeaderLinesAreTrimmedAndTheStatusLineIsPresent)
{
    Response response;
    const char* lines[] = {"HTTP/1.1 206 Partial Content\r\n", "Content-Length: 1234\r\n",
                           " \tX-Odd :  a : b \v\f\r\n", "X-Twice: first\r\n", "X-Twice: second\r\n", "\r\n"};
    for (const char* line : lines)
    {
        std::string copy(line);
        EXPECT_EQ(copy.size(), Utilities::HeaderCallback(&copy[0], 1, copy.size(), &response));
    }
    const std::map<std::string, std::string> expected{{"HTTP/1.1 206 Partial Content", "present"},
                                                      {"Content-Length", "1234"},
                                                      {"X-Odd", "a : b"},
                                                      {"X-Twice", "second"}};
    EXPECT_EQ(expected, response.headers);
    ASSERT_NE(nullptr, response.Header("content-length"));
    EXPECT_EQ("1234", *response.Header("CONTENT-LENGTH"));
    EXPECT_EQ(nullptr, response.Header("Content-Range"));

    std::string body("abc");
    EXPECT_EQ(3u, Utilities::WriteCallback(&body[0], 1, 3, &response));
    EXPECT_EQ(6u, Utilities::WriteCallback(&body[0], 3, 1, &response) * 2);
    EXPECT_EQ("abcabc", response.body);
}

TEST(RestUtilitiesTest, SignaturesVerifyWithThePublicKeyAndBadKeysGiveNone)
{
    EVP_PKEY* rsa = EVP_RSA_gen(2048);
    ASSERT_NE(nullptr, rsa);
    const std::string pem = PemOf(rsa);
    const std::string data = "date: Thu, 01 Jan 1970 00:00:00 GMT\n(request-target): get /n/ns/b/bkt/o?prefix=p\nhost: H";
    const std::string signature = Utilities::GetSignature(data, pem);
    EXPECT_EQ(344u, signature.size()); // 256 bytes
    EXPECT_TRUE(Verifies(data, signature, pem));
    EXPECT_FALSE(Verifies(data + "x", signature, pem));
    // PKCS #1 v1.5 is deterministic.
    EXPECT_EQ(signature, Utilities::GetSignature(data, pem));

    EVP_PKEY* ec = EVP_EC_gen("P-256");
    ASSERT_NE(nullptr, ec);
    const struct
    {
        const char* what;
        std::string pem;
    } unusable[] = {{"empty", ""},
                    {"not PEM", "-----BEGIN RSA PRIVATE KEY-----\nnot a key\n-----END RSA PRIVATE KEY-----\n"},
                    {"with a pass phrase (must not prompt)", PemOf(rsa, "secret")},
                    {"not RSA", PemOf(ec)}};
    for (const auto& row : unusable)
    {
        std::vector<unsigned char> bytes{1, 2, 3};
        Utilities::GenerateRSASHA256Signature(data, row.pem, bytes);
        EXPECT_TRUE(bytes.empty()) << row.what;
        EXPECT_EQ("", Utilities::GetSignature(data, row.pem)) << row.what;
    }
    EVP_PKEY_free(ec);
    EVP_PKEY_free(rsa);
}

TEST(RestUtilitiesTest, SigningStringAndAuthorization)
{
    EXPECT_EQ("date: D\n(request-target): get /n/ns/b/bkt/o?prefix=p\nhost: H",
              BMCObjectStorageClient::GenerateSigningString("get /n/ns/b/bkt/o?prefix=p", "H", "D"));

    const std::string key = OracleTest::TrustedKey();
    const std::string signingString = BMCObjectStorageClient::GenerateSigningString("get /x", "H", "D");
    const std::string authorization = BMCObjectStorageClient::GetAuthorization("t1", "u1", "f1", signingString, key);
    const std::string head = "Signature version=\"1\",headers=\"date (request-target) host\",keyId=\"t1/u1/f1\","
                             "algorithm=\"rsa-sha256\",signature=\"";
    ASSERT_EQ(head, authorization.substr(0, head.size()));
    ASSERT_EQ('"', authorization.back());
    EXPECT_TRUE(Verifies(signingString, authorization.substr(head.size(), authorization.size() - head.size() - 1), key));
    EXPECT_EQ(3, std::count(authorization.begin(), authorization.end(), ' '));

    // The same bytes as the openssl command signs them (PKCS #1 v1.5 is deterministic).
    const std::string command = "printf 'date: D\\n(request-target): get /x\\nhost: H' | openssl dgst -sha256 -sign '" +
                                OracleTest::Emulator().OracleKeyFile() + "' | openssl base64 -A";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string expected;
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
    {
        expected.append(buffer, n);
    }
    ASSERT_EQ(0, pclose(pipe));
    EXPECT_EQ(head + expected + "\"", authorization);
}

TEST(RestUtilitiesTest, DatesUseEnglishNamesWhateverTheLocale)
{
    EXPECT_EQ("Thu, 01 Jan 1970 00:00:00 GMT", BMCObjectStorageClient::FormatDate(0));
    EXPECT_EQ("Tue, 05 Jun 2018 14:03:59 GMT", BMCObjectStorageClient::FormatDate(1528207439));
    EXPECT_EQ("Sun, 31 Dec 2034 23:59:59 GMT", BMCObjectStorageClient::FormatDate(2051222399));

    char folder[] = "/tmp/oracle-locale-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string command = std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (0 != std::system(command.c_str()))
    {
        KELVRA_SKIP_UNLESS_STRICT("localedef cannot build a German locale here (the locales package is missing)");
    }
    setenv("LOCPATH", folder, 1);
    ASSERT_NE(nullptr, std::setlocale(LC_TIME, "de_DE.UTF-8"));
    char probe[32];
    const std::time_t tuesday = 1528207439;
    struct tm parts;
    std::strftime(probe, sizeof(probe), "%a %b", gmtime_r(&tuesday, &parts));
    EXPECT_STREQ("Di Jun", probe) << "the locale should name days in German";
    const std::string date = BMCObjectStorageClient::GetDate();
    std::setlocale(LC_TIME, "C");
    EXPECT_TRUE(std::regex_match(date, std::regex("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d "
                                                  "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} "
                                                  "\\d\\d:\\d\\d:\\d\\d GMT")))
        << date;
}

TEST(RestUtilitiesTest, PathsAndParameters)
{
    zorbel::CurlGlobal curl;
    RestAction::Connection connection("h", nullptr, zorbel::HttpSettings());
    EXPECT_EQ("", connection.addParams({}));
    EXPECT_EQ("?prefix=a%20b%2Fc", connection.addParams({{"prefix", "a b/c"}}));
    EXPECT_EQ("?prefix=p&start=s%3Ft", connection.addParams({{"start", "s?t"}, {"prefix", "p"}}));
    EXPECT_EQ("get /n/x/b/y/o?prefix=p", connection.GenerateRequestTarget("get", "/n/x/b/y/o", {{"prefix", "p"}}));
    EXPECT_EQ("ZorbelODBC", connection.GetUserAgent());
    connection.SetUserAgent("Oracle BMC");
    EXPECT_EQ("Oracle BMC ZorbelODBC", connection.GetUserAgent());
    connection.AppendHeader("b", "1");
    connection.AppendHeader("a", "2");
    connection.AppendHeader("b", "3");
    connection.DeleteHeader("absent");
    EXPECT_EQ((std::map<std::string, std::string>{{"a", "2"}, {"b", "3"}}), connection.GetHeaders());

    const struct
    {
        const char* name;
        const char* path;
    } objects[] = {{"dir/sub/file.txt", "/n/ns/b/bkt/o/dir%2Fsub%2Ffile.txt"},
                   {"file.txt", "/n/ns/b/bkt/o/file.txt"},
                   {"a b/c#d", "/n/ns/b/bkt/o/a%20b%2Fc%23d"}};
    for (const auto& row : objects)
    {
        EXPECT_EQ(row.path, BMCObjectStorageClient::ObjectPath("ns", "bkt", row.name)) << row.name;
    }

    const struct
    {
        const char* user;
        const char* account;
        const char* storeUser;
    } users[] = {{"/Storage-a/joe", "Storage-a/", "Storage-a:joe"}, {"/Storage-a", "", "Storage-a"}, {"", "", ""}};
    for (const auto& row : users)
    {
        EXPECT_EQ(row.account, OPCObjectStorageClient::AccountOf(row.user)) << row.user;
        EXPECT_EQ(row.storeUser, OPCObjectStorageClient::StoreUserOf(row.user)) << row.user;
    }
    EXPECT_EQ("dir/a%20b%3F%23.txt", OPCObjectStorageClient::EncodeObjectName("dir/a b?#.txt"));
    EXPECT_EQ("plain", OPCObjectStorageClient::EncodeObjectName("plain"));
}

TEST(RestConnectionTest, TransportFailuresComeBackAsStatuses)
{
    zorbel::CurlGlobal curl;
    const std::string store = OracleTest::BmcHost();
    const struct
    {
        const char* what;
        std::string host;
        std::string target;
        int timeout;
        bool trustTestCa;
        int32_t status;
        const char* body;
    } rows[] = {
        {"answered", store, "/__stall?seconds=0", 0, true, 200, "late"},
        {"unreachable host", "127.0.0.1:1", "/", 0, true, Response::STATUS_FAILED, "Failed to query."},
        {"stalled route", store, "/__stall?seconds=3", 1, true, Response::STATUS_TIMEOUT, "Operation Timeout."},
        {"untrusted certificate", store, "/__stall?seconds=0", 0, false, Response::STATUS_FAILED, "Failed to query."},
        {"host not in the certificate", "127.0.0.2:" + std::to_string(OracleTest::Emulator().BmcPort()),
         "/__stall?seconds=0", 0, true, Response::STATUS_FAILED, "Failed to query."},
    };
    for (const auto& row : rows)
    {
        zorbel::HttpSettings http = TestHttp();
        if (!row.trustTestCa)
        {
            http.m_caFile.clear();
        }
        RestAction::Connection connection(row.host, nullptr, http);
        connection.SetTimeout(row.timeout);
        const Response response = connection.Get(row.target);
        EXPECT_EQ(row.status, response.status) << row.what;
        EXPECT_EQ(row.body, response.body) << row.what;
    }
}

TEST(RestConnectionTest, EachRequestStartsCleanAndKeepsTheProxy)
{
    zorbel::CurlGlobal curl;
    RestAction::Connection connection(OracleTest::BmcHost(), nullptr, TestHttp());
    const Response head = connection.Head("/__stall?seconds=0");
    EXPECT_EQ(200, head.status);
    EXPECT_EQ("", head.body);
    ASSERT_NE(nullptr, head.Header("Content-Length"));
    EXPECT_EQ("4", *head.Header("Content-Length"));
    const Response get = connection.Get("/__stall?seconds=0");
    EXPECT_EQ(200, get.status);
    EXPECT_EQ("late", get.body) << "the request after a HEAD is a GET with a body";

    // A proxy where nothing listens: every request of the connection must try
    // it, the second as the first; a request past it would succeed.
    ZorbelODBC::ProxySettings proxy("127.0.0.1", "1", "", "", "HTTP");
    RestAction::Connection proxied(OracleTest::BmcHost(), &proxy, TestHttp());
    EXPECT_EQ(Response::STATUS_FAILED, proxied.Get("/__stall?seconds=0").status);
    EXPECT_EQ(Response::STATUS_FAILED, proxied.Get("/__stall?seconds=0").status);
}

TEST(RestConnectionTest, InitAndCleanShareTheLibraryCount)
{
    const int before = zorbel::CurlGlobal::HolderCount();
    EXPECT_FALSE(RestAction::Init());
    EXPECT_FALSE(RestAction::Init());
    EXPECT_EQ(before + 2, zorbel::CurlGlobal::HolderCount());
    RestAction::Clean();
    RestAction::Clean();
    EXPECT_EQ(before, zorbel::CurlGlobal::HolderCount());
}
