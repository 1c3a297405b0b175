#include "zorbel/storage/s3/AwsKeyCache.h"

#include "support/threads/ForkHeldMutex.h"

#include <mutex>

namespace zorbel {

namespace {

// Held across a fork, so that a child finds the keys whole.
Kelvra::Support::ForkHeldMutex s_lock;
std::string s_endpoint;
std::string s_apiToken;
AwsKeyCache::Entry s_entry;

} // namespace

bool AwsKeyCache::Find(const std::string& endpoint, const std::string& apiToken, Entry& entry)
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_endpoint != endpoint || s_apiToken != apiToken || s_entry.m_accessKey.empty() ||
        s_entry.m_secretKey.empty() || s_entry.m_defaultLocation.empty())
    {
        return false;
    }
    entry = s_entry;
    return true;
}

void AwsKeyCache::Store(const std::string& endpoint, const std::string& apiToken, const Entry& entry)
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_endpoint = endpoint;
    s_apiToken = apiToken;
    s_entry = entry;
}

void AwsKeyCache::Clear()
{
    std::lock_guard<std::mutex> lock(s_lock);
    s_endpoint.clear();
    s_apiToken.clear();
    s_entry = Entry();
}

} // namespace zorbel
