#ifndef KELVRA_TESTLIB_ZORBEL_SERVICEEMULATOR_H
#define KELVRA_TESTLIB_ZORBEL_SERVICEEMULATOR_H

#include <rapidjson/document.h>

#include <string>

namespace Kelvra {
namespace Testing {

/// The running service emulator (tests/emulator): the one the test command
/// started (its state file in the build tree), or, when a test program runs
/// on its own, a private one started on first use and stopped at exit.
class ServiceEmulator
{
public:
    static ServiceEmulator& Instance();

    /// "http://127.0.0.1:<port>/".
    std::string HttpUrl() const;
    /// "https://<host>:<port>/" (the certificate names 127.0.0.1 and localhost).
    std::string HttpsUrl(const std::string& host = "127.0.0.1") const;
    int ProxyPort() const { return m_proxyPort; }
    /// The PEM file of the test CA that signed the emulator's certificate.
    const std::string& CaFile() const { return m_caFile; }
    /// The HTTPS ports of the two Oracle object stores (tests/emulator/zemu/oracle.py),
    /// and the PEM file of the RSA key whose public half the BMC store trusts.
    int BmcPort() const { return m_bmcPort; }
    int OpcPort() const { return m_opcPort; }
    const std::string& OracleKeyFile() const { return m_oracleKeyFile; }

    /// Whether s3rver and azurite run beside the emulator (npm installed them).
    bool HasStores() const { return m_stores; }
    /// The emulator's S3 route, which checks each signature and forwards to
    /// s3rver: "https://127.0.0.1:<port>/__s3/".
    std::string S3Url() const { return HttpsUrl() + "__s3/"; }
    /// azurite's blob endpoint of its development account:
    /// "https://127.0.0.1:<port>/devstoreaccount1".
    std::string AzuriteBlobUrl() const;
    /// The development account's name and key, which azurite knows.
    const std::string& AzuriteAccount() const { return m_azuriteAccount; }
    const std::string& AzuriteKey() const { return m_azuriteKey; }

    /// One request to the control API; fails the test on a transport error.
    /// Returns the reply body.
    std::string Control(const std::string& method, const std::string& path, const std::string& body = "") const;
    rapidjson::Document ControlJson(const std::string& method, const std::string& path,
                                    const std::string& body = "") const;

private:
    ServiceEmulator();
    bool ReadState(const std::string& directory);

    int m_httpPort = 0;
    int m_httpsPort = 0;
    int m_proxyPort = 0;
    std::string m_caFile;
    int m_bmcPort = 0;
    int m_opcPort = 0;
    std::string m_oracleKeyFile;
    bool m_stores = false;
    int m_azuritePort = 0;
    std::string m_azuriteAccount;
    std::string m_azuriteKey;
};

/// One test's account on the emulator, under an API token of its own, so that
/// tests running at the same time never share scenarios, faults or logs.
class EmulatorAccount
{
public:
    /// `spec` holds further members of the account as JSON text without the
    /// braces (e.g. "\"provider\": \"aws\""); empty for the defaults (no
    /// provider, one cluster "default").
    explicit EmulatorAccount(const std::string& spec = "");

    const std::string& Token() const { return m_token; }

    /// Scripts the commands whose SQL text matches: JSON text of a scenario.
    void AddScenario(const std::string& json) const;
    /// Scripts a fault on the requests whose path matches: JSON text.
    void AddFault(const std::string& json) const;

    /// Every request the emulator received with this token, in order.
    rapidjson::Document Requests() const;
    /// The commands submitted with this token, with the SQL text as decoded.
    rapidjson::Document Commands() const;
    /// What the proxy saw of requests carrying this token (plain HTTP only).
    rapidjson::Document ProxyRequests() const;
    /// What the proxy saw of requests from a proxy user (any scheme).
    static rapidjson::Document ProxyRequestsOfUser(const std::string& user);

private:
    std::string m_token;
};

/// A text no other test uses: the test's name, the process and a counter, in
/// letters, digits, '-' and '_' only.
std::string UniqueTestName(const std::string& prefix);

/// Bytes from lower-case hexadecimal text.
std::string FromHex(const std::string& hex);

} // namespace Testing
} // namespace Kelvra

#endif
