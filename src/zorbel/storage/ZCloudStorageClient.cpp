#include "zorbel/storage/ZCloudStorageClient.h"

namespace {

// The account of a client that was given none: the service tells nothing.
class NoAccount : public zorbel::StoreAccount
{
public:
    zorbel::StoreCredentials GetCredentials(Credentials) override { return zorbel::StoreCredentials(); }
    bool HasClusterLabel(const std::string&, bool) override { return false; }
};

NoAccount s_noAccount;

} // namespace

ZCloudStorageClient::ZCloudStorageClient() : m_account(&s_noAccount), m_listingPause(1000)
{
}

ZCloudStorageClient::~ZCloudStorageClient()
{
}

void ZCloudStorageClient::SetAccount(zorbel::StoreAccount* account)
{
    m_account = account != nullptr ? account : &s_noAccount;
}

void ZCloudStorageClient::SetCommandPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_commandPathLock);
    commandPath = path;
}

std::string ZCloudStorageClient::GetCommandPath() const
{
    std::lock_guard<std::mutex> lock(m_commandPathLock);
    return commandPath;
}
