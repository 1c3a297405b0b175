#include "zorbel/rest/Utils.h"

#include "support/exceptions/DiagState.h"
#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/http/CallScope.h"
#include "zorbel/http/CurlGlobal.h"
#include "zorbel/http/HttpTransport.h"
#include "zorbel/http/ProxySettings.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::DIAG_UNABLE_TO_CONNECT;
using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::RecordingLogger;
using Kelvra::Testing::ServiceEmulator;
using zorbel::ServiceEndpoint;

namespace {

std::string Base64(const std::string& text)
{
    static const char* const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3)
    {
        unsigned value = static_cast<unsigned char>(text[i]) << 16;
        value |= i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) << 8 : 0;
        value |= i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        out += ALPHABET[(value >> 18) & 63];
        out += ALPHABET[(value >> 12) & 63];
        out += i + 1 < text.size() ? ALPHABET[(value >> 6) & 63] : '=';
        out += i + 2 < text.size() ? ALPHABET[value & 63] : '=';
    }
    return out;
}

// ---- Text helpers: tables of input and output.

struct JsonifyCase
{
    const char* m_name;
    std::string m_text;
    std::string m_escaped;
};

void PrintTo(const JsonifyCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class JsonifyTest : public ::testing::TestWithParam<JsonifyCase>
{
};

TEST_P(JsonifyTest, EscapesForTheInsideOfAJsonString)
{
    EXPECT_EQ(GetParam().m_escaped, Utils::Jsonify(GetParam().m_text));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonifyTest,
    ::testing::Values(JsonifyCase{"Plain", "select 1", "select 1"},
                      JsonifyCase{"Backslash", "a\\b", "a\\\\b"},
                      JsonifyCase{"DoubleQuote", "say \"hi\"", "say \\\"hi\\\""},
                      JsonifyCase{"Tab", "a\tb", "a\\tb"},
                      JsonifyCase{"LineFeed", "a\nb", "a\\nb"},
                      // CR LF stays two characters: the service reads the text as written.
                      JsonifyCase{"CarriageReturnLineFeed", "x\r\ny", "x\\r\\ny"},
                      JsonifyCase{"LoneCarriageReturn", "x\ry", "x\\ry"},
                      JsonifyCase{"Nul", std::string("a\0b", 3), "a\\u0000b"},
                      JsonifyCase{"OtherControlBytes", "\x01\x1f\x0b", "\\u0001\\u001f\\u000b"},
                      JsonifyCase{"ApostropheAndUtf8Stay", "it's \xc3\xa9", "it's \xc3\xa9"},
                      JsonifyCase{"BackslashBeforeQuote", "\\\"", "\\\\\\\""}),
    [](const ::testing::TestParamInfo<JsonifyCase>& info) { return std::string(info.param.m_name); });

TEST(UtilsTextTest, ReplaceAllNeverSearchesTheInsertedText)
{
    struct
    {
        std::string m_text, m_search, m_replacement, m_expected;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
        {"a--b--", "--", "-", "a-b-"},
        {"", "a", "b", ""},
        {"it's", "'", "\\'", "it\\'s"},
    };
    for (const auto& c : cases)
    {
        std::string text = c.m_text;
        Utils::replaceAll(text, c.m_search, c.m_replacement);
        EXPECT_EQ(c.m_expected, text) << c.m_text << " / " << c.m_search;
    }
}

TEST(UtilsTextTest, EndsWith)
{
    EXPECT_TRUE(Utils::endsWith("abc", ""));
    EXPECT_TRUE(Utils::endsWith("abc", "bc"));
    EXPECT_TRUE(Utils::endsWith("abc", "abc"));
    EXPECT_FALSE(Utils::endsWith("bc", "abc"));
    EXPECT_FALSE(Utils::endsWith("abc", "ab"));
    EXPECT_TRUE(Utils::endsWith(".</font>\n", ".</font>\n"));
}

TEST(UtilsTextTest, PercentEncodeMakesOneSegment)
{
    EXPECT_EQ("default", Utils::PercentEncode("default"));
    EXPECT_EQ("a-b_c.d~e", Utils::PercentEncode("a-b_c.d~e"));
    EXPECT_EQ("x%26label%3Dy%2F..%3F%23%20%25", Utils::PercentEncode("x&label=y/..?# %"));
    EXPECT_EQ("%C3%A9", Utils::PercentEncode("\xc3\xa9"));
}

TEST(UtilsTextTest, ProxyTypeNamesAreExact)
{
    // The names the connection warns about are exactly those that fall back to HTTP.
    struct
    {
        const char* m_name;
        int m_type;
        bool m_known;
    } cases[] = {
        {"HTTP_1_0", CURLPROXY_HTTP_1_0, true},
        {"SOCKS4", CURLPROXY_SOCKS4, true},
        {"SOCKS4A", CURLPROXY_SOCKS4A, true},
        {"SOCKS5", CURLPROXY_SOCKS5, true},
        {"SOCKS5_HOSTNAME", CURLPROXY_SOCKS5_HOSTNAME, true},
        {"HTTP", CURLPROXY_HTTP, true},
        {"socks5", CURLPROXY_HTTP, false},
        {"", CURLPROXY_HTTP, false},
        {"SOCKS5 ", CURLPROXY_HTTP, false},
        {"SOCKS9", CURLPROXY_HTTP, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_type, Utils::getProxyType(c.m_name)) << '"' << c.m_name << '"';
        EXPECT_EQ(c.m_known, zorbel::HttpTransport::IsProxyTypeName(c.m_name)) << '"' << c.m_name << '"';
    }
}

TEST(UtilsTextTest, ReplyExcerptIsShortPrintableAndNothingOfCredentials)
{
    EXPECT_EQ("", Utils::ReplyExcerpt("api/v1.2/about", ""));
    EXPECT_EQ("<h1>?bad?</h1>", Utils::ReplyExcerpt("api/v1.2/about", "<h1>\nbad\x01</h1>"));
    const std::string longText(500, 'x');
    EXPECT_EQ(std::string(200, 'x') + "...", Utils::ReplyExcerpt("api/v1.2/about", longText));
    for (const char* path : {"api/v1.2/account", "api/v1.2/accounts/get_creds", "api/v1.2/accounts/creds?x=1"})
    {
        EXPECT_EQ("(a reply of 13 bytes)", Utils::ReplyExcerpt(path, "secret=AKIA42")) << path;
    }
}

// ---- Requests against the emulator.

class UtilsRequestTest : public ::testing::Test
{
protected:
    UtilsRequestTest()
    {
        m_service.m_baseUrl = ServiceEmulator::Instance().HttpUrl();
        m_service.m_apiToken = m_account.Token();
        // Generous: a loaded machine running sanitized tests can take seconds over a TLS handshake.
        m_service.m_http.m_connectTimeoutSeconds = 30;
        m_service.m_http.m_lowSpeedTimeoutSeconds = 5;
    }

    CaughtError GetJson(const std::string& path, rapidjson::Document& document)
    {
        return CatchError([&] { Utils::GetAsJson(path, &document, m_service, &m_log); });
    }

    const rapidjson::Value& LastRequest(rapidjson::Document& requests)
    {
        requests = m_account.Requests();
        EXPECT_TRUE(requests.IsArray() && requests.Size() > 0);
        return requests[requests.Size() - 1];
    }

    zorbel::CurlGlobal m_curl;
    EmulatorAccount m_account;
    ServiceEndpoint m_service;
    RecordingLogger m_log;
};

struct OutcomeCase
{
    const char* m_name;
    std::string m_fault; // JSON members of the fault on "api/v1.2/about", empty for none
    std::string m_key;   // empty: the call succeeds
    Kelvra::Support::DiagState m_state;
    std::vector<std::string> m_parameters; // expected leading parameters
};

void PrintTo(const OutcomeCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class UtilsOutcomeTest : public UtilsRequestTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(UtilsOutcomeTest, ReplyDecidesTheOutcome)
{
    // Read as a copy and in place alike: the same outcome, and errors show the
    // reply as it came. A stall never reaches the parser and is waited out once.
    const OutcomeCase& c = GetParam();
    m_service.m_http.m_lowSpeedTimeoutSeconds = 1;
    for (const bool inPlace : {false, true})
    {
        if (inPlace && c.m_state == Kelvra::Support::DIAG_TIMEOUT_EXPIRED)
        {
            continue;
        }
        if (!c.m_fault.empty())
        {
            m_account.AddFault("{\"path\": \"^/api/v1\\\\.2/about\", " + c.m_fault + "}");
        }
        rapidjson::Document document;
        std::string replyText;
        const CaughtError error =
            inPlace ? CatchError([&] {
                Utils::GetAsJsonInPlace("api/v1.2/about", replyText, &document, m_service, &m_log);
            })
                    : GetJson("api/v1.2/about", document);
        if (c.m_key.empty())
        {
            EXPECT_FALSE(error.m_raised) << error << (inPlace ? " in place" : "");
            continue;
        }
        ASSERT_TRUE(error.m_raised) << (inPlace ? "in place" : "");
        EXPECT_EQ(c.m_key, error.m_key) << error;
        EXPECT_EQ(c.m_state, error.m_state) << error;
        for (size_t i = 0; i < c.m_parameters.size(); ++i)
        {
            EXPECT_EQ(0u, error.Parameter(i).find(c.m_parameters[i])) << "parameter " << i << ": " << error;
        }
    }
}

// A reply of arrays nested `depth` deep (inside an "error" member when asked).
std::string Nested(size_t depth, bool inError = false)
{
    const std::string arrays = std::string(depth, '[') + std::string(depth, ']');
    return "\"action\": \"reply\", \"body\": \"" + (inError ? "{\\\"error\\\": " + arrays + "}" : arrays) +
           "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, UtilsOutcomeTest,
    ::testing::Values(
        // Nesting is bounded (no reply can overflow a thread's stack), at a
        // depth no service reply comes near.
        OutcomeCase{"NestedAsDeepAsAllowed", Nested(256), "", DIAG_GENERAL_ERROR, {}},
        OutcomeCase{"NestedTooDeep", Nested(257), "ZReplyTooDeep", DIAG_GENERAL_ERROR, {"256", "[[[["}},
        OutcomeCase{"ErrorMemberNestedTooDeep", Nested(300, true), "ZReplyTooDeep", DIAG_GENERAL_ERROR,
                    {"256", "{\"error\": [[["}},
        OutcomeCase{"PlainObject", "", "", DIAG_GENERAL_ERROR, {}},
        OutcomeCase{"ErrorNull", "\"action\": \"reply\", \"body\": \"{\\\"error\\\": null, \\\"a\\\": 1}\"", "",
                    DIAG_GENERAL_ERROR, {}},
        OutcomeCase{"Array", "\"action\": \"reply\", \"body\": \"[1, 2]\"", "", DIAG_GENERAL_ERROR, {}},
        OutcomeCase{"EmptyReply", "\"action\": \"reply\", \"body\": \"\"", "JSONParseFailure", DIAG_GENERAL_ERROR,
                    {""}},
        OutcomeCase{"NotJson", "\"action\": \"reply\", \"body\": \"hello\"", "JSONParseFailure",
                    DIAG_GENERAL_ERROR, {"hello"}},
        // JSON has no raw NUL: what follows one is not ignored.
        OutcomeCase{"NulInsideReply", "\"action\": \"reply\", \"body\": \"{\\\"a\\\": 1}\\u0000junk\"",
                    "JSONParseFailure", DIAG_GENERAL_ERROR, {}},
        OutcomeCase{"TruncatedJson", "\"action\": \"truncated_json\"", "JSONParseFailure", DIAG_GENERAL_ERROR,
                    {"{\"version"}},
        // A page that is not the service's: its status, where from, and a short excerpt.
        OutcomeCase{"Html500", "\"action\": \"non_json_500\"", "ZServerError", DIAG_UNABLE_TO_CONNECT,
                    {"500", "http://127.0.0.1:"}},
        OutcomeCase{"ErrorObject4xx",
                    "\"action\": \"error\", \"status\": 403, \"error\": {\"error_code\": 7, \"error_message\": "
                    "\"denied\"}",
                    "ZServerError", DIAG_UNABLE_TO_CONNECT, {"7", "denied"}},
        OutcomeCase{"ErrorObjectWithout4xx",
                    "\"action\": \"error\", \"error\": {\"error_code\": 12, \"error_message\": \"busy\"}",
                    "ZServerError", DIAG_UNABLE_TO_CONNECT, {"12", "busy"}},
        OutcomeCase{"ErrorWithoutCode", "\"action\": \"error\", \"error\": {\"error_message\": \"no code\"}",
                    "ZServerError", DIAG_UNABLE_TO_CONNECT, {"-1", "no code"}},
        OutcomeCase{"ErrorAsText", "\"action\": \"error\", \"error\": \"just text\"", "ZServerError",
                    DIAG_UNABLE_TO_CONNECT, {"-1", "just text"}},
        OutcomeCase{"StatusWithoutErrorObject",
                    "\"action\": \"status\", \"status\": 403, \"body\": \"{\\\"keys\\\": []}\"", "ZServerError",
                    DIAG_UNABLE_TO_CONNECT, {"403", "{\"keys\": []}"}},
        OutcomeCase{"EmptyFailureStatus", "\"action\": \"status\", \"status\": 502, \"body\": \"\"", "ZServerError",
                    DIAG_UNABLE_TO_CONNECT, {"502", "HTTP status 502"}},
        OutcomeCase{"TooManyFilesRaises",
                    "\"action\": \"error\", \"error\": {\"error_code\": 3, \"error_message\": \"Too many files to "
                    "process: 20001\"}",
                    "ZServerError", DIAG_UNABLE_TO_CONNECT, {"3", "Too many files to process"}},
        OutcomeCase{"TooManyFilesLowerCase",
                    "\"action\": \"error\", \"error\": {\"error_code\": 3, \"error_message\": \"too many files to "
                    "process\"}",
                    "ZServerError", DIAG_UNABLE_TO_CONNECT, {"3"}},
        OutcomeCase{"RefusedToken", "\"action\": \"error\", \"status\": 401, \"error\": {\"error_code\": 401, "
                    "\"error_message\": \"Invalid API token\"}",
                    "ZTokenRefused", Kelvra::Support::DIAG_INVALID_AUTH_SPEC, {"401"}},
        // Outside a connect a lost connection is a communication link failure.
        OutcomeCase{"ConnectionReset", "\"action\": \"reset\"", "ZServiceUnreachable",
                    Kelvra::Support::DIAG_COMM_LINK_FAILURE, {"http://127.0.0.1:"}},
        OutcomeCase{"BodyCutShort", "\"action\": \"short_body\"", "ZServiceUnreachable",
                    Kelvra::Support::DIAG_COMM_LINK_FAILURE, {}},
        OutcomeCase{"Stall", "\"action\": \"delay\", \"seconds\": 4", "ZRequestTimedOut",
                    Kelvra::Support::DIAG_TIMEOUT_EXPIRED, {}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.m_name); });

TEST_F(UtilsRequestTest, ClosedPortIsATransferError)
{
    m_service.m_baseUrl = "http://127.0.0.1:1/";
    rapidjson::Document document;
    const CaughtError error = GetJson("api/v1.2/about", document);
    EXPECT_EQ("ZServiceUnreachable", error.m_key) << error;
    EXPECT_NE(std::string::npos, error.Parameter(0).find("127.0.0.1")) << error;
    ASSERT_FALSE(m_log.m_lines.empty());
    EXPECT_NE(std::string::npos, m_log.m_lines.back().find("utils::Get: Error: ")) << m_log.m_lines.back();
}

// A request ends with the call it belongs to: at its time limit (whichever
// the application set), or at once when the call is cancelled, except a
// command's submission, whose id must come back so that it can be killed.
TEST_F(UtilsRequestTest, RequestsEndWithTheirCall)
{
    m_account.AddFault("{\"path\": \"about\", \"action\": \"stall\", \"seconds\": 30, \"times\": null}");
    rapidjson::Document document;
    const struct
    {
        zorbel::TimeLimit m_limit;
        std::string m_key;
        Kelvra::Support::DiagState m_state;
    } limits[] = {{zorbel::TimeLimit::QUERY, "ZTimeoutExpired", Kelvra::Support::DIAG_TIMEOUT_EXPIRED},
                  {zorbel::TimeLimit::CONNECTION, "ZTimeoutExpired", Kelvra::Support::DIAG_CONN_TIMEOUT_EXPIRED}};
    for (const auto& limit : limits)
    {
        const zorbel::CallScope call(limit.m_limit, 1);
        const auto before = std::chrono::steady_clock::now();
        const CaughtError error = GetJson("api/v1.2/about", document);
        EXPECT_EQ(limit.m_key, error.m_key) << error;
        EXPECT_EQ(limit.m_state, error.m_state) << error;
        // Far from the stall's 30 seconds, with room for a loaded machine;
        // the key tells the call's limit from the request's own.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20));
    }

    std::atomic<bool> cancelled(true);
    zorbel::CallLimits cancelledCall;
    cancelledCall.m_cancel = &cancelled;
    const zorbel::CallScope call(cancelledCall);
    const rapidjson::SizeType sent = m_account.Requests().Size();
    const CaughtError read = GetJson("api/v1.2/clusters", document);
    EXPECT_EQ(Kelvra::Support::DIAG_OPERATION_CANCELED, read.m_state) << read;
    EXPECT_EQ(sent, m_account.Requests().Size());
    const CaughtError submitted = CatchError([&] {
        Utils::PostAsJson("api/v1.2/commands?command_type=HiveCommand", "{\"query\": \"select 1\"}", &document,
                          m_service, &m_log);
    });
    EXPECT_FALSE(submitted.m_raised) << submitted;
    EXPECT_TRUE(document.HasMember("id"));
}

TEST_F(UtilsRequestTest, EveryMethodSendsTheThreeHeaders)
{
    std::string reply;
    Utils::Get("api/v1.2/about", reply, m_service, &m_log);
    Utils::Post("api/v1.2/about", "{}", reply, m_service, &m_log);
    Utils::Put("api/v1.2/about", "{}", reply, m_service, &m_log);
    rapidjson::Document requests = m_account.Requests();
    ASSERT_EQ(3u, requests.Size());
    const char* methods[] = {"GET", "POST", "PUT"};
    for (rapidjson::SizeType i = 0; i < 3; ++i)
    {
        const rapidjson::Value& request = requests[i];
        EXPECT_STREQ(methods[i], request["method"].GetString());
        const rapidjson::Value& headers = request["headers"];
        EXPECT_EQ(m_account.Token(), std::string(headers["X-AUTH-TOKEN"].GetString()));
        EXPECT_STREQ("application/json", headers["Content-Type"].GetString());
        EXPECT_STREQ("application/json", headers["Accept"].GetString());
        EXPECT_FALSE(headers.HasMember("Expect"));
    }
}

TEST_F(UtilsRequestTest, BodiesArriveByteForByte)
{
    // Quote, backslash, tab, CR, LF, NUL and other control bytes, and UTF-8.
    static const char BODY[] = "{\"q\": \"a'\\\"\\\\\t\r\n\0\x01\x1f\xc3\xa9\"}";
    const std::string body(BODY, sizeof(BODY) - 1);
    std::string reply;
    Utils::Post("api/v1.2/about", body, reply, m_service, &m_log);
    Utils::Put("api/v1.2/about", body, reply, m_service, &m_log);
    rapidjson::Document requests = m_account.Requests();
    ASSERT_EQ(2u, requests.Size());
    for (const rapidjson::Value& request : requests.GetArray())
    {
        EXPECT_EQ(body, Kelvra::Testing::FromHex(request["body_hex"].GetString())) << request["method"].GetString();
    }
}

TEST_F(UtilsRequestTest, CredentialRepliesNeverReachErrorsOrTheLog)
{
    const std::string secret = "AKIAPLANTEDSECRET42";
    m_account.AddFault("{\"path\": \"account$\", \"times\": null, \"action\": \"reply\", \"body\": \"key=" + secret +
                       "\"}");
    m_account.AddFault("{\"path\": \"get_creds$\", \"times\": null, \"action\": \"status\", \"status\": 500, "
                       "\"body\": \"<p>" + secret + "</p>\"}");
    rapidjson::Document document;
    const CaughtError notJson = GetJson("api/v1.2/account", document);
    const CaughtError failed = GetJson("api/v1.2/accounts/get_creds", document);
    EXPECT_EQ("JSONParseFailure", notJson.m_key);
    EXPECT_EQ("(a reply of 23 bytes)", notJson.Parameter(0));
    EXPECT_EQ("ZServerError", failed.m_key);
    for (const CaughtError& error : {notJson, failed})
    {
        for (const std::string& parameter : error.m_parameters)
        {
            EXPECT_EQ(std::string::npos, parameter.find(secret)) << error;
        }
    }
    for (const std::string& line : m_log.m_lines)
    {
        EXPECT_EQ(std::string::npos, line.find(secret)) << line;
    }
}

// ---- Proxy and TLS.

TEST_F(UtilsRequestTest, ProxyGetsCredentialsOnlyWithAUserName)
{
    const std::string port = std::to_string(ServiceEmulator::Instance().ProxyPort());
    const ZorbelODBC::ProxySettings withUser("127.0.0.1", port, "proxy-user", "pa:ss word", "HTTP");
    const ZorbelODBC::ProxySettings withoutUser("127.0.0.1", port, "", "lonely-password", "HTTP");
    rapidjson::Document document;

    m_service.m_proxy = &withUser;
    ASSERT_FALSE(GetJson("api/v1.2/about", document).m_raised);
    m_service.m_proxy = &withoutUser;
    ASSERT_FALSE(GetJson("api/v2/clusters/default", document).m_raised);

    rapidjson::Document seen = m_account.ProxyRequests();
    ASSERT_EQ(2u, seen.Size());
    EXPECT_NE(std::string::npos, std::string(seen[0]["target"].GetString()).find("/api/v1.2/about"));
    EXPECT_EQ("Basic " + Base64("proxy-user:pa:ss word"), std::string(seen[0]["proxy_authorization"].GetString()));
    EXPECT_TRUE(seen[1]["proxy_authorization"].IsNull());
    for (const std::string& line : m_log.m_lines)
    {
        EXPECT_EQ(std::string::npos, line.find("pa:ss word")) << line;
    }
}

TEST_F(UtilsRequestTest, BadProxyPortFailsBeforeSending)
{
    for (const char* port : {"80a", "", "0", "65536", "-1", " 80"})
    {
        const ZorbelODBC::ProxySettings proxy("127.0.0.1", port, "", "", "HTTP");
        m_service.m_proxy = &proxy;
        rapidjson::Document document;
        const CaughtError error = GetJson("api/v1.2/about", document);
        EXPECT_EQ("ZInvalidProxyPort", error.m_key) << '"' << port << "\": " << error;
        EXPECT_EQ(port, error.Parameter(0));
    }
    EXPECT_EQ(0u, m_account.Requests().Size());
}

TEST_F(UtilsRequestTest, HttpsVerifiesAgainstTheSystemAndTheExtraCa)
{
    rapidjson::Document document;
    for (const char* host : {"127.0.0.1", "localhost"})
    {
        m_service.m_baseUrl = ServiceEmulator::Instance().HttpsUrl(host);
        m_service.m_http.m_caFile = ServiceEmulator::Instance().CaFile();
        EXPECT_FALSE(GetJson("api/v1.2/about", document).m_raised) << host;

        // Without the test CA the emulator's certificate is not trusted.
        m_service.m_http.m_caFile.clear();
        const CaughtError untrusted = GetJson("api/v1.2/about", document);
        EXPECT_EQ("ZServiceUnreachable", untrusted.m_key) << host;
        EXPECT_NE(std::string::npos, untrusted.Parameter(1).find("certificate")) << untrusted;
    }
    m_service.m_http.m_caFile = "/nonexistent/ca.pem";
    EXPECT_EQ("ZCurlErr", GetJson("api/v1.2/about", document).m_key);
}

TEST_F(UtilsRequestTest, HttpsThroughTheProxyTunnel)
{
    const ZorbelODBC::ProxySettings proxy("127.0.0.1", std::to_string(ServiceEmulator::Instance().ProxyPort()),
                                          Kelvra::Testing::UniqueTestName("tunnel"), "secret", "HTTP");
    m_service.m_proxy = &proxy;
    m_service.m_baseUrl = ServiceEmulator::Instance().HttpsUrl("localhost");
    m_service.m_http.m_caFile = ServiceEmulator::Instance().CaFile();
    rapidjson::Document document;
    ASSERT_FALSE(GetJson("api/v1.2/about", document).m_raised);
    rapidjson::Document seen = EmulatorAccount::ProxyRequestsOfUser(proxy.m_userName);
    ASSERT_EQ(1u, seen.Size());
    EXPECT_STREQ("CONNECT", seen[0]["method"].GetString());
}

} // namespace
