#ifndef KELVRA_SUPPORT_SECURITY_KELVRALOCALCREDENTIALS_H
#define KELVRA_SUPPORT_SECURITY_KELVRALOCALCREDENTIALS_H

#include "support/security/KelvraCredentials.h"

#include <map>

namespace Kelvra {
namespace Support {

/// The local user's Kerberos credentials: to initiate contexts (client) or to
/// accept them (server). Handles are acquired on first need and cached per
/// principal, names compared without regard to case; the default principal's
/// handle is cached under its display name, so a later request for that name
/// shares it. All cached handles are released with the credentials, which
/// must outlive the contexts made from them. One thread at a time.
class KelvraLocalCredentials : public KelvraCredentials
{
public:
    KelvraLocalCredentials(ILogger* log, GSSAPIWrapper* wrapper, bool isServer);
    ~KelvraLocalCredentials() override;

    KelvraLocalCredentials(const KelvraLocalCredentials&) = delete;
    KelvraLocalCredentials& operator=(const KelvraLocalCredentials&) = delete;

    /// Raises "FailedToAcquireCredentials" (with the library's texts) when the
    /// credentials cannot be acquired, e.g. without a Kerberos ticket.
    gss_cred_id_t GetCredentialHandle() override;
    gss_cred_id_t GetCredentialHandle(const kelvra_wstring& principal) override;

    ISecurityContext* GetSecurityContext(const kelvra_wstring& target) override;
    ISecurityContext* GetSecurityContext(const kelvra_wstring& principal, const kelvra_wstring& target) override;
    kelvra_wstring GetName() override;
    /// The display name of the handle's principal; "FailedToGetUsername" when
    /// it cannot be read.
    kelvra_wstring GetName(gss_cred_id_t handle);
    /// Runs the action on the calling thread under its own identity.
    void ExecuteAs(PrivilegedAction& action) override;

    size_t GetCachedHandleCount() const { return m_handles.size(); }

private:
    /// Acquires a handle: the default principal's for a null name.
    gss_cred_id_t DelayAcquireCredentials(const kelvra_wstring& principal);

    bool m_isServer;
    gss_cred_id_t m_defaultHandle;
    std::map<kelvra_wstring, gss_cred_id_t, kelvra_wstring::CaseInsensitiveComparator> m_handles;

    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "KelvraLocalCredentials";
};

} // namespace Support
} // namespace Kelvra

#endif
