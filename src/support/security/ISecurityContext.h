#ifndef KELVRA_SUPPORT_SECURITY_ISECURITYCONTEXT_H
#define KELVRA_SUPPORT_SECURITY_ISECURITYCONTEXT_H

#include "support/platform/AutoArrayPtr.h"

namespace Kelvra {
namespace Support {

/// The client side of establishing a security context with a service: the
/// caller sends each token it gets to the service and hands the service's
/// answer back, until it gets an empty token (the context is established).
class ISecurityContext
{
public:
    virtual ~ISecurityContext() {}

    /// The first token to send.
    virtual AutoArrayPtr<unsigned char> GetToken() = 0;
    /// The next token to send for the service's answer; empty once the context
    /// is established.
    virtual AutoArrayPtr<unsigned char> UpdateToken(AutoArrayPtr<unsigned char> inputToken) = 0;
    /// Request flags; refused once the exchange has begun.
    virtual void SetRequestMutualAuthentication(bool request) = 0;
    virtual bool GetRequestMutualAuthentication() const = 0;
    virtual void SetRequestDelegation(bool request) = 0;
    virtual bool GetRequestDelegation() const = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
