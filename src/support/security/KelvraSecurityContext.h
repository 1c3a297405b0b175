#ifndef KELVRA_SUPPORT_SECURITY_KELVRASECURITYCONTEXT_H
#define KELVRA_SUPPORT_SECURITY_KELVRASECURITYCONTEXT_H

#include "support/security/GSSAPITypes.h"
#include "support/security/ISecurityContext.h"
#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace Support {

class GSSAPIWrapper;
class ILogger;

/// The client side of a Kerberos security context towards a target service.
///
/// The context counts as established only when GSS-API reports it complete;
/// when mutual authentication was requested, the flags GSS-API returns must
/// grant it, else the step fails ("IntegratedSecurityAuthFailed"). A complete
/// step may still yield a last token for the service; the step after it (or a
/// complete step without output) returns the empty token that tells the caller
/// the context is established. A continuing step that yields no token fails.
///
/// The credential handle belongs to the credentials that made the context. One
/// thread at a time.
class KelvraSecurityContext : public ISecurityContext
{
public:
    /// Imports the target name at once; "IntegratedSecurityAuthFailed" when
    /// it cannot be imported.
    KelvraSecurityContext(ILogger* log, GSSAPIWrapper* wrapper, gss_cred_id_t credential,
                          const kelvra_wstring& target);
    ~KelvraSecurityContext() override;

    KelvraSecurityContext(const KelvraSecurityContext&) = delete;
    KelvraSecurityContext& operator=(const KelvraSecurityContext&) = delete;

    AutoArrayPtr<unsigned char> GetToken() override;
    AutoArrayPtr<unsigned char> UpdateToken(AutoArrayPtr<unsigned char> inputToken) override;
    /// Both refused with "SecurityContextInProgress" once the exchange began.
    void SetRequestMutualAuthentication(bool request) override;
    bool GetRequestMutualAuthentication() const override { return m_requestMutualAuthentication; }
    void SetRequestDelegation(bool request) override;
    bool GetRequestDelegation() const override { return m_requestDelegation; }

    bool IsEstablished() const { return m_isEstablished; }

private:
    void CheckNotStarted();

    ILogger* m_log;
    GSSAPIWrapper* m_wrapper;
    gss_cred_id_t m_credential;
    gss_name_t m_targetName;
    gss_ctx_id_t m_context;
    bool m_requestMutualAuthentication;
    bool m_requestDelegation;
    bool m_isEstablished;

    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "KelvraSecurityContext";
};

} // namespace Support
} // namespace Kelvra

#endif
