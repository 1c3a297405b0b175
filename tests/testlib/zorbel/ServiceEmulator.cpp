/*
 * Finds or starts the service emulator and talks to its control API over HTTP. The single instance
 * first reads the state file of the test command's emulator; failing that, it starts a private one
 * in a temporary directory, which an exit handler stops and removes. Control sends each request,
 * and ControlJson parses its reply. EmulatorAccount builds on both, putting a unique token in its
 * paths to keep the records of tests apart.
 */
#include "testlib/zorbel/ServiceEmulator.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace Kelvra {
namespace Testing {

namespace {

// Empty unless the constructor made a directory for a private emulator; the exit handler needs it
// to know what to stop.
std::string s_privateDirectory;

// Runs at exit. The directory is removed only if the stop command succeeds, so after a failure its
// files remain to be looked at.
void StopPrivateEmulator()
{
    if (!s_privateDirectory.empty())
    {
        const std::string command = std::string(KELVRA_SOURCE_DIR) + "/tests/emulator/emulatorctl.sh stop '" +
                                    s_privateDirectory + "' && rm -rf '" + s_privateDirectory + "'";
        if (std::system(command.c_str()) != 0)
        {
            std::fprintf(stderr, "could not stop the private emulator in %s\n", s_privateDirectory.c_str());
        }
    }
}

// Write callback for curl, called once for each piece of the body. It must return the full byte
// count, as curl takes any other number for an error and aborts the transfer.
size_t Append(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

ServiceEmulator& ServiceEmulator::Instance()
{
    // Never deleted, so code that runs during exit can still use it. The static's initialization
    // also makes threads that arrive together wait for one constructor.
    static ServiceEmulator* instance = new ServiceEmulator();
    return *instance;
}

ServiceEmulator::ServiceEmulator()
{
    curl_global_init(CURL_GLOBAL_ALL);
    if (ReadState(ZORBEL_EMULATOR_DIR))
    {
        return;
    }
    // No emulator from the test command (a test program run on its own): start one.
    char pattern[] = "/tmp/zorbel_emulator_XXXXXX";
    // mkdtemp overwrites the X's in place, hence the writable array. The result points into that
    // local array and is copied into s_privateDirectory, which outlives the constructor.
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
    {
        ADD_FAILURE() << "cannot make a directory for the emulator";
        return;
    }
    s_privateDirectory = made;
    const std::string command =
        std::string(KELVRA_SOURCE_DIR) + "/tests/emulator/emulatorctl.sh start '" + s_privateDirectory + "'";
    if (std::system(command.c_str()) != 0 || !ReadState(s_privateDirectory))
    {
        ADD_FAILURE() << "the service emulator did not start";
    }
    // Registered even when the start failed, so that a half-started emulator and its directory are
    // cleaned up too.
    std::atexit(StopPrivateEmulator);
}

// Returns false, with the fields untouched, when the state file is absent, is not a JSON object,
// has no pid or names a process that cannot be signalled.
bool ServiceEmulator::ReadState(const std::string& directory)
{
    std::ifstream in(directory + "/state.json");
    if (!in)
    {
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document state;
    state.Parse(text.str().c_str());
    // Signal 0 delivers nothing and only checks that the process exists, so a state file left by
    // an ended emulator is not taken for a running one.
    if (state.HasParseError() || !state.IsObject() || !state.HasMember("pid") ||
        kill(static_cast<pid_t>(state["pid"].GetInt()), 0) != 0)
    {
        return false;
    }
    m_httpPort = state["http_port"].GetInt();
    m_httpsPort = state["https_port"].GetInt();
    m_proxyPort = state["proxy_port"].GetInt();
    m_caFile = state["ca_file"].GetString();
    // These three members come as a group: bmc_port alone is tested, and the other two must then
    // be present.
    if (state.HasMember("bmc_port"))
    {
        m_bmcPort = state["bmc_port"].GetInt();
        m_opcPort = state["opc_port"].GetInt();
        m_oracleKeyFile = state["oracle_key_file"].GetString();
    }
    m_stores = state.HasMember("stores") && state["stores"].IsBool() && state["stores"].GetBool();
    if (m_stores)
    {
        m_azuritePort = state["azurite_port"].GetInt();
        m_azuriteAccount = state["azurite_account"].GetString();
        m_azuriteKey = state["azurite_key"].GetString();
    }
    return true;
}

std::string ServiceEmulator::HttpUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_httpPort) + "/";
}

std::string ServiceEmulator::AzuriteBlobUrl() const
{
    return "https://127.0.0.1:" + std::to_string(m_azuritePort) + "/" + m_azuriteAccount;
}

std::string ServiceEmulator::HttpsUrl(const std::string& host) const
{
    return "https://" + host + ":" + std::to_string(m_httpsPort) + "/";
}

// Failures are reported with EXPECT, so the caller still gets the reply, possibly empty. Any
// status other than 200 fails the test as well.
std::string ServiceEmulator::Control(const std::string& method, const std::string& path,
                                     const std::string& body) const
{
    std::string reply;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, (HttpUrl() + "__control/" + path).c_str());
    // An empty proxy string turns off proxies named in the environment, which could otherwise
    // catch these local requests.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (!body.empty())
    {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        // curl keeps the pointer and does not copy the body, which therefore has to live until
        // curl_easy_perform returns. The method set above still applies, although POSTFIELDS by
        // itself would mean POST.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    }
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 30L);
    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(handle);
    EXPECT_EQ(CURLE_OK, code) << curl_easy_strerror(code) << " for " << path;
    EXPECT_EQ(200, status) << path << ": " << reply;
    return reply;
}

rapidjson::Document ServiceEmulator::ControlJson(const std::string& method, const std::string& path,
                                                 const std::string& body) const
{
    rapidjson::Document document;
    const std::string reply = Control(method, path, body);
    document.Parse(reply.data(), reply.size());
    EXPECT_FALSE(document.HasParseError()) << reply;
    return document;
}

EmulatorAccount::EmulatorAccount(const std::string& spec) : m_token(UniqueTestName("token"))
{
    // `spec` is joined on behind the token: "\"provider\": \"aws\"" gives {"token": "...",
    // "provider": "aws"}. An empty spec adds no comma, which keeps the JSON valid.
    ServiceEmulator::Instance().Control("POST", "accounts",
                                        "{\"token\": \"" + m_token + "\"" + (spec.empty() ? "" : ", " + spec) + "}");
}

void EmulatorAccount::AddScenario(const std::string& json) const
{
    ServiceEmulator::Instance().Control("POST", "accounts/" + m_token + "/scenarios", json);
}

void EmulatorAccount::AddFault(const std::string& json) const
{
    ServiceEmulator::Instance().Control("POST", "accounts/" + m_token + "/faults", json);
}

rapidjson::Document EmulatorAccount::Requests() const
{
    return ServiceEmulator::Instance().ControlJson("GET", "accounts/" + m_token + "/requests");
}

rapidjson::Document EmulatorAccount::Commands() const
{
    return ServiceEmulator::Instance().ControlJson("GET", "accounts/" + m_token + "/commands");
}

rapidjson::Document EmulatorAccount::ProxyRequests() const
{
    // The token needs no URL escaping, because UniqueTestName leaves only letters, digits, '-' and
    // '_'.
    return ServiceEmulator::Instance().ControlJson("GET", "proxy/requests?token=" + m_token);
}

rapidjson::Document EmulatorAccount::ProxyRequestsOfUser(const std::string& user)
{
    // `user` goes into the query as it is, so it must hold only characters that need no escaping.
    return ServiceEmulator::Instance().ControlJson("GET", "proxy/requests?user=" + user);
}

std::string UniqueTestName(const std::string& prefix)
{
    static std::atomic<int> counter(0);
    std::string name = prefix;
    // Null outside a running test; the name then consists of prefix, process and counter only.
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
    {
        name += std::string("-") + test->test_suite_name() + "-" + test->name();
    }
    // The process id separates test programs running side by side, the counter separates calls
    // within one. The first call in process 42, for test Foo.Bar with prefix "token", gives
    // "token-Foo-Bar-42-1".
    name += "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    for (char& c : name)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain)
        {
            c = '_';
        }
    }
    return name;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Takes two digits at a time: "0aff" gives the bytes 0x0A and 0xFF. A single digit left at the
    // end is ignored, and empty text gives no bytes.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

} // namespace Testing
} // namespace Kelvra
