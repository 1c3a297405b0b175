#ifndef ZORBEL_TESTS_STORAGE_AZURE_AZUREFIXTURE_H
#define ZORBEL_TESTS_STORAGE_AZURE_AZUREFIXTURE_H

#include "testlib/RecordingLogger.h"
#include "testlib/SkipUnlessStrict.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceAccounts.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/http/CurlGlobal.h"
#include "zorbel/http/ServiceEndpoint.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

namespace ZorbelAzureTest {

using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::ServiceEmulator;

/// A test against azurite (its development account) with a container of its own.
class AzureFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ServiceEmulator::Instance().HasStores())
        {
            KELVRA_SKIP_UNLESS_STRICT("azurite is not installed (scripts/setup-deps.sh runs npm ci)");
        }
        std::string name = Kelvra::Testing::UniqueTestName("c");
        for (char& c : name)
        {
            c = std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
        }
        // Container names: 3 to 63 of a-z, 0-9 and single '-', starting with a letter or digit.
        std::string container;
        for (char c : name)
        {
            if (c != '-' || (!container.empty() && container.back() != '-'))
            {
                container += c;
            }
        }
        if (container.size() > 60)
        {
            container = "c" + container.substr(container.size() - 59);
        }
        while (!container.empty() && container.back() == '-')
        {
            container.pop_back();
        }
        m_container = container;
    }

    /// An account whose results go to Azure; `config` is the JSON text of its
    /// "storage_config" (the development account by default, "null" for none).
    std::unique_ptr<EmulatorAccount> MakeAccount(const std::string& config = "", const std::string& extra = "")
    {
        const std::string storage =
            config.empty() ? "{\"account_name\": \"" + ServiceEmulator::Instance().AzuriteAccount() +
                                 "\", \"access_key\": \"" + ServiceEmulator::Instance().AzuriteKey() + "\"}"
                           : config;
        return std::unique_ptr<EmulatorAccount>(new EmulatorAccount(
            "\"provider\": \"azure\", \"storage_location\": \"" + m_container + "@" +
            ServiceEmulator::Instance().AzuriteAccount() + ".blob.core.windows.net\", \"storage_config\": " +
            storage + (extra.empty() ? "" : ", " + extra)));
    }

    zorbel::ServiceEndpoint Service(const EmulatorAccount& account) const
    {
        zorbel::ServiceEndpoint service;
        service.m_baseUrl = ServiceEmulator::Instance().HttpUrl();
        service.m_apiToken = account.Token();
        service.m_http.m_caFile = ServiceEmulator::Instance().CaFile();
        service.m_http.m_azureBlobEndpoint = ServiceEmulator::Instance().AzuriteBlobUrl();
        return service;
    }

    /// A real-looking location of the test's container.
    std::string Location(const std::string& path) const
    {
        return "wasb://" + m_container + "@" + ServiceEmulator::Instance().AzuriteAccount() +
               ".blob.core.windows.net/" + path;
    }

    /// Writes blobs into the test's container: `blobs` is JSON text of
    /// [{"key": …, "body": …}], and `count` more blobs "<prefix>00000"… of
    /// `size` bytes each.
    void PutBlobs(const std::string& blobs, const std::string& prefix = "", int count = 0, int size = 1) const
    {
        const std::string reply = ServiceEmulator::Instance().Control(
            "POST", "azure/blobs",
            "{\"container\": \"" + m_container + "\", \"objects\": " + blobs + ", \"prefix\": \"" + prefix +
                "\", \"count\": " + std::to_string(count) + ", \"size\": " + std::to_string(size) + "}");
        ASSERT_NE(std::string::npos, reply.find("written")) << reply;
    }

    zorbel::CurlGlobal m_curl;
    Kelvra::Testing::RecordingLogger m_log;
    /// What the storage clients of the test learn from the service.
    Kelvra::Testing::ServiceAccounts m_accounts;
    std::string m_container;
};

} // namespace ZorbelAzureTest

#endif
