#ifndef KELVRA_SUPPORT_SECURITY_KELVRACREDENTIALFACTORY_H
#define KELVRA_SUPPORT_SECURITY_KELVRACREDENTIALFACTORY_H

#include "support/security/GSSAPITypes.h"
#include "support/security/ICredentialFactory.h"

namespace Kelvra {
namespace Support {

class GSSAPIWrapper;
class ILogger;
class KelvraLocalCredentials;

/// Makes Kerberos credentials: the local user's, and on the server side
/// drives the accepting exchange of one client at a time until it yields that
/// client's credentials. The log and the wrapper are borrowed. One thread at a
/// time.
class KelvraCredentialFactory : public ICredentialFactory
{
public:
    KelvraCredentialFactory(ILogger* log, GSSAPIWrapper* wrapper);
    ~KelvraCredentialFactory() override;

    KelvraCredentialFactory(const KelvraCredentialFactory&) = delete;
    KelvraCredentialFactory& operator=(const KelvraCredentialFactory&) = delete;

    /// New initiating credentials; nothing is acquired yet.
    ICredentials* GetLocalCredentials() override;
    /// One accepting step; "IntegratedSecurityAuthFailed" when it fails. The
    /// exchange is complete when GSS-API reports it complete; the next call
    /// starts a new one.
    ICredentials* GetAuthenticatedCredentials(AutoArrayPtr<unsigned char> inputToken,
                                              AutoArrayPtr<unsigned char>& outputToken) override;

private:
    ILogger* m_log;
    GSSAPIWrapper* m_wrapper;
    KelvraLocalCredentials* m_serverCredentials;
    gss_ctx_id_t m_context;

    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "KelvraCredentialFactory";
};

} // namespace Support
} // namespace Kelvra

#endif
