#ifndef ZORBEL_STORAGE_STOREACCOUNT_H
#define ZORBEL_STORAGE_STOREACCOUNT_H

#include <map>
#include <string>

namespace zorbel {

/// The text members of one of the account's credential replies, as a storage
/// client reads them. The texts are secrets: never logged, never in an error.
struct StoreCredentials
{
    /// False when the reply has no such object (not an object at all, or no
    /// "storage_config" object where that is where the texts stand).
    bool m_present = false;
    std::map<std::string, std::string> m_texts;

    /// The member's text; empty when it is missing or no string.
    std::string Text(const std::string& name) const
    {
        const std::map<std::string, std::string>::const_iterator found = m_texts.find(name);
        return found == m_texts.end() ? std::string() : found->second;
    }
};

/// What a storage client learns about its account from outside its store:
/// the store's credentials and whether a cluster label exists. The service
/// client answers it (rest/ServiceAccount); a storage client never speaks to
/// the service itself. Errors of the answers reach the caller.
class StoreAccount
{
public:
    enum Credentials
    {
        /// The account's fixed S3 keys and default location ("api/v1.2/account").
        ACCOUNT_KEYS,
        /// Temporary S3 keys with a session token ("api/v1.2/accounts/get_creds").
        TEMPORARY_KEYS,
        /// The "storage_config" object of the other stores' credentials
        /// ("api/v1.2/accounts/creds").
        STORAGE_CONFIG
    };

    virtual ~StoreAccount() {}

    /// One credential reply of the account.
    virtual StoreCredentials GetCredentials(Credentials which) = 0;
    /// Whether the service knows a cluster with this non-empty label: in the
    /// cluster list of S3 accounts (`inClusterList`), else by the label's own
    /// path (a "no such cluster" reply is false).
    virtual bool HasClusterLabel(const std::string& label, bool inClusterList) = 0;
};

} // namespace zorbel

#endif
