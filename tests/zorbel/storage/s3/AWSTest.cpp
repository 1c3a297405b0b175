#include "zorbel/storage/s3/AWS.h"

#include "S3Fixture.h"

#include <gtest/gtest.h>

#include <utility>

using Kelvra::Testing::CatchError;
using Kelvra::Testing::CaughtError;
using Kelvra::Testing::EmulatorAccount;

namespace ZorbelS3Test {

namespace {

class AWSTest : public S3Fixture
{
protected:
    std::unique_ptr<AWS> MakeAws(const EmulatorAccount& account, const std::string& keyId, const std::string& secret,
                                 const std::string& token = "")
    {
        AWS::Keys keys;
        keys.m_accessKey = keyId;
        keys.m_secretKey = secret;
        keys.m_sessionToken = token;
        const zorbel::ServiceEndpoint service = Service(account);
        std::unique_ptr<AWS> aws(new AWS(keys, service, "", &m_log, m_accounts.For(service, &m_log)));
        aws->SetRetryPause(std::chrono::milliseconds(1));
        return aws;
    }

    /// 1,000 bytes: "0123456789" a hundred times.
    static std::string Thousand()
    {
        std::string text;
        for (int i = 0; i < 100; ++i)
        {
            text += "0123456789";
        }
        return text;
    }
};

TEST_F(AWSTest, SignedRequestsAreAcceptedAndAWrongSecretIsRefused)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"dir/a b.txt\", \"body\": \"hello\\n\"}]");
    std::string text;
    EXPECT_EQ(6, MakeAws(*account, FixedKeyId(), FixedSecret())->GetObject("s3://" + m_bucket + "/dir/a b.txt", text,
                                                                            -1, -1));
    EXPECT_EQ("hello\n", text);

    const CaughtError error = CatchError(
        [&] { MakeAws(*account, FixedKeyId(), "not-the-secret")->GetObject(m_bucket + "/dir/a b.txt", text, 0, 5); });
    EXPECT_EQ("ZStoreError", error.m_key);
    EXPECT_EQ("SignatureDoesNotMatch", error.Parameter(3));
    EXPECT_EQ("403", error.Parameter(4));
    EXPECT_EQ(2, CountS3Requests(*account)); // refused once, not tried again
    EXPECT_TRUE(text.empty());
}

TEST_F(AWSTest, RangesHeadSizesAndLocations)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"r/thousand\", \"body\": \"" + Thousand() + "\"}, {\"key\": \"r/ten\", \"body\": "
               "\"0123456789\"}]");
    std::unique_ptr<AWS> aws = MakeAws(*account, FixedKeyId(), FixedSecret());
    const struct
    {
        long long m_first;
        long long m_last;
        std::string m_expected;
    } ranges[] = {{0, 99, Thousand().substr(0, 100)},
                  {-1, -1, Thousand()},
                  {999, 999, "9"},
                  {100, 199, Thousand().substr(100, 100)},
                  {990, 1500, "0123456789"}};
    for (const auto& range : ranges)
    {
        std::string text;
        EXPECT_EQ(static_cast<long long>(range.m_expected.size()),
                  aws->GetObject("s3://" + m_bucket + "/r/thousand", text, range.m_first, range.m_last))
            << range.m_first;
        EXPECT_EQ(range.m_expected, text) << range.m_first;
    }

    std::string key = "/r/ten/";
    EXPECT_EQ(10, aws->GetObjectMData(m_bucket, key));
    EXPECT_EQ("r/ten", key);
    std::string missing = "r/none";
    const CaughtError error = CatchError([&] { aws->GetObjectMData(m_bucket, missing); });
    EXPECT_EQ("ZStoreError", error.m_key);
    EXPECT_EQ("404", error.Parameter(4));

    // A location without a key is refused before any request.
    for (const char* location : {"s3://bucket-only", "bucket-only", "s3:///key"})
    {
        std::string text;
        EXPECT_EQ("ZInvalidStorageLocation", CatchError([&] { aws->GetObject(location, text, 0, 9); }).m_key)
            << location;
    }
}

TEST_F(AWSTest, ListingFollowsEveryPageAndSkipsEmptyObjects)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"big/\", \"body\": \"\"}, {\"key\": \"bigger/x\", \"body\": \"x\"}]", "big/f", 2500, 2);
    std::unique_ptr<AWS> aws = MakeAws(*account, FixedKeyId(), FixedSecret());
    ZResultFileQueue files;
    aws->GetFilesWithPrefix("s3://" + m_bucket + "/big/", files);
    ASSERT_EQ(2500u, files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        char expected[32];
        std::snprintf(expected, sizeof(expected), "/big/f%05zu", i);
        ASSERT_EQ(m_bucket + expected, files[i].first);
        ASSERT_EQ(2, files[i].second);
    }

    rapidjson::Document requests = account->Requests();
    std::vector<std::string> queries;
    for (const rapidjson::Value& request : requests.GetArray())
    {
        queries.push_back(request["query"].GetString());
    }
    ASSERT_EQ(3u, queries.size());
    // The marker object "big/" fills the first page too.
    EXPECT_EQ("prefix=big%2F", queries[0]); // "bigger/x" is not in the directory
    EXPECT_EQ("marker=big%2Ff00998&prefix=big%2F", queries[1]);
    EXPECT_EQ("marker=big%2Ff01998&prefix=big%2F", queries[2]);
}

TEST_F(AWSTest, RefusedKeysAreRenewedThroughTheService)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, true);
    PutObjects("[{\"key\": \"k/file\", \"body\": \"abc\\n\"}]");
    // A key id that s3rver does not know: "InvalidAccessKeyId", then the
    // temporary keys with their session token.
    std::unique_ptr<AWS> aws = MakeAws(*account, "AKUNKNOWN" + m_prefix, "whatever");
    std::string text;
    EXPECT_EQ(4, aws->GetObject(m_bucket + "/k/file", text, -1, -1));
    EXPECT_EQ(TemporaryKeyId(), aws->CurrentKeys().m_accessKey);
    EXPECT_EQ(SessionToken(), aws->CurrentKeys().m_sessionToken);
    EXPECT_EQ(1, CountRequests(*account, "/api/v1.2/accounts/get_creds"));

    // An expired session token: renewed the same way.
    std::unique_ptr<AWS> fixed = MakeAws(*account, FixedKeyId(), FixedSecret());
    account->AddFault("{\"path\": \"^/__s3/\", \"action\": \"expired_token\"}");
    EXPECT_EQ(4, fixed->GetObject(m_bucket + "/k/file", text, -1, -1));
    EXPECT_EQ(TemporaryKeyId(), fixed->CurrentKeys().m_accessKey);
    EXPECT_EQ(2, CountRequests(*account, "/api/v1.2/accounts/get_creds"));
}

TEST_F(AWSTest, FaultsAreRetriedThenRaised)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"f/thousand\", \"body\": \"" + Thousand() + "\"}]");
    std::unique_ptr<AWS> aws = MakeAws(*account, FixedKeyId(), FixedSecret());
    const std::string expected = Thousand().substr(100, 100);
    for (const char* action : {"reset", "slowdown", "ignore_range", "truncate", "reset_mid_body"})
    {
        // Once: the next attempt reads the range.
        account->AddFault(std::string("{\"path\": \"^/__s3/\", \"action\": \"") + action + "\", \"times\": 1}");
        std::string text;
        EXPECT_EQ(100, aws->GetObject(m_bucket + "/f/thousand", text, 100, 199)) << action;
        EXPECT_EQ(expected, text) << action;

        // Always: six attempts, then an error; never a shorter range.
        account->AddFault(std::string("{\"path\": \"^/__s3/\", \"action\": \"") + action + "\", \"times\": 6}");
        const int before = CountS3Requests(*account);
        text = "stale";
        const CaughtError error = CatchError([&] { aws->GetObject(m_bucket + "/f/thousand", text, 100, 199); });
        EXPECT_EQ("ZStoreError", error.m_key) << action;
        EXPECT_EQ(6, CountS3Requests(*account) - before) << action;
        EXPECT_TRUE(text.empty()) << action;
    }

    // Listing requests are tried the same way.
    account->AddFault("{\"path\": \"^/__s3/[^/]+/?\\\\?\", \"action\": \"slowdown\", \"times\": 6}");
    ZResultFileQueue files;
    const CaughtError error = CatchError([&] { aws->GetFilesWithPrefix(m_bucket + "/f/", files); });
    EXPECT_EQ("ZStoreError", error.m_key);
    EXPECT_EQ("SlowDown", error.Parameter(3));
    EXPECT_EQ("503", error.Parameter(4));
    EXPECT_TRUE(files.empty());
}

// A range read as it arrives: a failed attempt after some bytes goes on from
// the next byte (none handed twice, none lost), and a sink that asks for no
// more stops the read there, the rest read by a later call.
TEST_F(AWSTest, StreamedRangeResumesAtTheNextByte)
{
    std::unique_ptr<EmulatorAccount> account = MakeAccount(true, false);
    PutObjects("[{\"key\": \"f/thousand\", \"body\": \"" + Thousand() + "\"}]");
    std::unique_ptr<AWS> aws = MakeAws(*account, FixedKeyId(), FixedSecret());
    const std::string expected = Thousand().substr(100, 800);
    std::string text;
    const zorbel::ResultFileSource::RangeSink collect = [&text](const char* data, size_t size) {
        text.append(data, size);
        return true;
    };
    for (const char* action : {"", "reset", "truncate", "reset_mid_body"})
    {
        if (*action != '\0')
        {
            account->AddFault(std::string("{\"path\": \"^/__s3/\", \"action\": \"") + action + "\", \"times\": 1}");
        }
        text.clear();
        EXPECT_EQ(800, aws->StreamObject(m_bucket + "/f/thousand", 100, 899, collect)) << action;
        EXPECT_EQ(expected, text) << action;

        // Always: an error after what came before it, never a shorter range.
        account->AddFault(std::string("{\"path\": \"^/__s3/\", \"action\": \"") + (*action ? action : "reset_mid_body") +
                          "\", \"times\": 6}");
        text.clear();
        const CaughtError error = CatchError([&] { aws->StreamObject(m_bucket + "/f/thousand", 100, 899, collect); });
        EXPECT_EQ("ZStoreError", error.m_key) << action;
        EXPECT_EQ(expected.substr(0, text.size()), text) << action;
    }

    // A sink that takes one piece and asks for no more.
    text.clear();
    bool once = true;
    const long long first = aws->StreamObject(m_bucket + "/f/thousand", 100, 899, [&](const char* data, size_t size) {
        text.append(data, size);
        return !std::exchange(once, false);
    });
    ASSERT_LT(0, first);
    EXPECT_EQ(static_cast<size_t>(first), text.size());
    EXPECT_EQ(800 - first, aws->StreamObject(m_bucket + "/f/thousand", 100 + first, 899, collect));
    EXPECT_EQ(expected, text);
}

} // namespace

} // namespace ZorbelS3Test
