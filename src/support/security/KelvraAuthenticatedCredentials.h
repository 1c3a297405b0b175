#ifndef KELVRA_SUPPORT_SECURITY_KELVRAAUTHENTICATEDCREDENTIALS_H
#define KELVRA_SUPPORT_SECURITY_KELVRAAUTHENTICATEDCREDENTIALS_H

#include "support/security/KelvraCredentials.h"

namespace Kelvra {
namespace Support {

/// A client authenticated on the server side: it owns the accepted context and
/// tells the client's name. It acts for nobody: handles, contexts and
/// ExecuteAs are refused with "InvalidOperation".
class KelvraAuthenticatedCredentials : public KelvraCredentials
{
public:
    KelvraAuthenticatedCredentials(ILogger* log, GSSAPIWrapper* wrapper, gss_ctx_id_t context);
    ~KelvraAuthenticatedCredentials() override;

    KelvraAuthenticatedCredentials(const KelvraAuthenticatedCredentials&) = delete;
    KelvraAuthenticatedCredentials& operator=(const KelvraAuthenticatedCredentials&) = delete;

    gss_cred_id_t GetCredentialHandle() override;
    gss_cred_id_t GetCredentialHandle(const kelvra_wstring& principal) override;
    ISecurityContext* GetSecurityContext(const kelvra_wstring& target) override;
    ISecurityContext* GetSecurityContext(const kelvra_wstring& principal, const kelvra_wstring& target) override;
    /// The client's display name; "FailedToAcquireCredentials" when it cannot
    /// be read.
    kelvra_wstring GetName() override;
    void ExecuteAs(PrivilegedAction& action) override;

private:
    [[noreturn]] static void Refuse(const char* operation, int line);

    gss_ctx_id_t m_context;
};

} // namespace Support
} // namespace Kelvra

#endif
