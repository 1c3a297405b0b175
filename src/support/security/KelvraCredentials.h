#ifndef KELVRA_SUPPORT_SECURITY_KELVRACREDENTIALS_H
#define KELVRA_SUPPORT_SECURITY_KELVRACREDENTIALS_H

#include "support/security/GSSAPITypes.h"
#include "support/security/ICredentials.h"

namespace Kelvra {
namespace Support {

class GSSAPIWrapper;
class ILogger;

/// Credentials over GSS-API: the base of the local user's and of an
/// authenticated client's credentials. The log and the wrapper are borrowed.
class KelvraCredentials : public ICredentials
{
public:
    KelvraCredentials(ILogger* log, GSSAPIWrapper* wrapper) : m_log(log), m_wrapper(wrapper) {}

    /// The default principal's credential handle, kept by these credentials.
    virtual gss_cred_id_t GetCredentialHandle() = 0;
    /// The named principal's credential handle, kept by these credentials.
    virtual gss_cred_id_t GetCredentialHandle(const kelvra_wstring& principal) = 0;

protected:
    ILogger* m_log;
    GSSAPIWrapper* m_wrapper;
};

} // namespace Support
} // namespace Kelvra

#endif
