#ifndef ZORBEL_TESTS_STORAGE_S3_S3FIXTURE_H
#define ZORBEL_TESTS_STORAGE_S3_S3FIXTURE_H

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

namespace ZorbelS3Test {

using Kelvra::Testing::EmulatorAccount;
using Kelvra::Testing::ServiceEmulator;

/// A test against s3rver through the emulator's signature-checking S3 route:
/// an account of its own whose keys only this test uses, and a bucket of its own.
class S3Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!ServiceEmulator::Instance().HasStores())
        {
            KELVRA_SKIP_UNLESS_STRICT("s3rver is not installed (scripts/setup-deps.sh runs npm ci)");
        }
        m_prefix = Kelvra::Testing::UniqueTestName("k");
        m_bucket = BucketName(m_prefix);
    }

    /// An account with fixed keys, temporary keys (with a session token), or
    /// both; `extra` adds members (JSON text without braces).
    std::unique_ptr<EmulatorAccount> MakeAccount(bool fixed, bool temporary, const std::string& extra = "")
    {
        std::string s3 = "\"s3\": {";
        if (fixed)
        {
            s3 += "\"fixed\": {\"id\": \"" + FixedKeyId() + "\", \"secret\": \"" + FixedSecret() + "\"}";
        }
        if (temporary)
        {
            s3 += std::string(fixed ? ", " : "") + "\"temporary\": {\"id\": \"" + TemporaryKeyId() +
                  "\", \"secret\": \"" + TemporarySecret() + "\", \"token\": \"" + SessionToken() + "\"}";
        }
        s3 += "}";
        return std::unique_ptr<EmulatorAccount>(new EmulatorAccount(
            "\"provider\": \"aws\", \"storage_location\": \"" + m_bucket + "/defloc/\", " + s3 +
            (extra.empty() ? "" : ", " + extra)));
    }

    std::string FixedKeyId() const { return "AKFIX" + m_prefix; }
    std::string FixedSecret() const { return "fixed-secret-" + m_prefix; }
    std::string TemporaryKeyId() const { return "AKTMP" + m_prefix; }
    std::string TemporarySecret() const { return "temporary-secret-" + m_prefix; }
    std::string SessionToken() const { return "session-token-" + m_prefix; }

    /// The endpoint of the account's service calls, with the S3 route and
    /// the test CA.
    zorbel::ServiceEndpoint Service(const EmulatorAccount& account) const
    {
        zorbel::ServiceEndpoint service;
        service.m_baseUrl = ServiceEmulator::Instance().HttpUrl();
        service.m_apiToken = account.Token();
        service.m_http.m_caFile = ServiceEmulator::Instance().CaFile();
        service.m_http.m_s3Endpoint = ServiceEmulator::Instance().S3Url();
        return service;
    }

    /// Writes objects into the test's bucket: `objects` is JSON text of
    /// [{"key": …, "body": …}], and `count` more objects "<prefix>00000"… of
    /// `size` bytes each.
    void PutObjects(const std::string& objects, const std::string& prefix = "", int count = 0, int size = 1) const
    {
        const std::string reply = ServiceEmulator::Instance().Control(
            "POST", "s3/objects",
            "{\"bucket\": \"" + m_bucket + "\", \"objects\": " + objects + ", \"prefix\": \"" + prefix +
                "\", \"count\": " + std::to_string(count) + ", \"size\": " + std::to_string(size) + "}");
        ASSERT_NE(std::string::npos, reply.find("written")) << reply;
    }

    /// The requests of the account that reached the S3 route.
    static int CountS3Requests(const EmulatorAccount& account, const std::string& method = "")
    {
        rapidjson::Document requests = account.Requests();
        int count = 0;
        for (const rapidjson::Value& request : requests.GetArray())
        {
            const std::string path = request["path"].GetString();
            if (path.compare(0, 6, "/__s3/") == 0 && (method.empty() || method == request["method"].GetString()))
            {
                ++count;
            }
        }
        return count;
    }

    static int CountRequests(const EmulatorAccount& account, const std::string& path)
    {
        rapidjson::Document requests = account.Requests();
        int count = 0;
        for (const rapidjson::Value& request : requests.GetArray())
        {
            count += path == request["path"].GetString() ? 1 : 0;
        }
        return count;
    }

    /// A valid bucket name from a test name: lower case, '-' for anything else.
    static std::string BucketName(const std::string& name)
    {
        std::string bucket = "t-";
        for (char c : name)
        {
            bucket += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
        }
        if (bucket.size() > 63)
        {
            bucket = bucket.substr(bucket.size() - 63);
            bucket[0] = 't';
        }
        return bucket;
    }

    zorbel::CurlGlobal m_curl;
    Kelvra::Testing::RecordingLogger m_log;
    /// What the storage clients of the test learn from the service.
    Kelvra::Testing::ServiceAccounts m_accounts;
    std::string m_prefix;
    std::string m_bucket;
};

} // namespace ZorbelS3Test

#endif
