#ifndef KELVRA_SUPPORT_SECURITY_ICREDENTIALS_H
#define KELVRA_SUPPORT_SECURITY_ICREDENTIALS_H

#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace Support {

class ISecurityContext;

/// Credentials of a principal: the local user's (to initiate contexts) or an
/// authenticated client's. A connection made with credentials owns them.
class ICredentials
{
public:
    /// Work to run under the credentials' identity.
    class PrivilegedAction
    {
    public:
        virtual ~PrivilegedAction() {}
        virtual void Run() = 0;
    };

    virtual ~ICredentials() {}

    /// A new context towards the target service (owned by the caller), with
    /// the default principal's credentials.
    virtual ISecurityContext* GetSecurityContext(const kelvra_wstring& target) = 0;
    /// The same with the named principal's credentials.
    virtual ISecurityContext* GetSecurityContext(const kelvra_wstring& principal, const kelvra_wstring& target) = 0;
    /// The principal's display name.
    virtual kelvra_wstring GetName() = 0;
    virtual void ExecuteAs(PrivilegedAction& action) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
