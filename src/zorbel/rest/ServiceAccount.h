#ifndef ZORBEL_REST_SERVICEACCOUNT_H
#define ZORBEL_REST_SERVICEACCOUNT_H

#include "zorbel/http/ServiceEndpoint.h"
#include "zorbel/storage/StoreAccount.h"

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

/// The account as the service tells it to the storage client: its credential
/// replies ("api/v1.2/account", "api/v1.2/accounts/get_creds",
/// "api/v1.2/accounts/creds") and its clusters ("api/v1.2/clusters", or
/// "api/v2/clusters/<label>" with the label one encoded path segment). Errors
/// of the service propagate; replies of the credential paths never reach a
/// log or an error.
class ServiceAccount : public StoreAccount
{
public:
    /// The logger (which may be null) outlives the account.
    ServiceAccount(const ServiceEndpoint& service, Kelvra::Support::ILogger* logger);

    StoreCredentials GetCredentials(Credentials which) override;
    /// In the cluster list: a cluster element whose "label" array holds the
    /// label (exact, case counting). By the label's path: the reply is an
    /// object with an "id"; a 404 reply means no such cluster; other service
    /// errors propagate.
    bool HasClusterLabel(const std::string& label, bool inClusterList) override;

private:
    ServiceEndpoint m_service;
    Kelvra::Support::ILogger* m_logger;
};

} // namespace zorbel

#endif
