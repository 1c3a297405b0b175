#ifndef ZORBEL_STORAGE_S3_AWSKEYCACHE_H
#define ZORBEL_STORAGE_S3_AWSKEYCACHE_H

#include <string>

namespace zorbel {

/// The process-wide cache of an account's fixed S3 keys and default location,
/// so that later connections of the same account send no account request. It
/// holds one account at a time, recorded with the service endpoint and API
/// token the keys were fetched with; a connection with another endpoint or
/// token never sees them. Every access takes the cache's mutex.
class AwsKeyCache
{
public:
    struct Entry
    {
        std::string m_accessKey;
        std::string m_secretKey;
        std::string m_defaultLocation;
    };

    /// True, with the entry, when keys were stored for this endpoint and token
    /// and all three texts are set.
    static bool Find(const std::string& endpoint, const std::string& apiToken, Entry& entry);
    static void Store(const std::string& endpoint, const std::string& apiToken, const Entry& entry);
    /// Empties the cache (tests).
    static void Clear();
};

} // namespace zorbel

#endif
