#ifndef KELVRA_SUPPORT_SECURITY_ICREDENTIALFACTORY_H
#define KELVRA_SUPPORT_SECURITY_ICREDENTIALFACTORY_H

#include "support/platform/AutoArrayPtr.h"

namespace Kelvra {
namespace Support {

class ICredentials;

/// Makes credentials: the local user's, and on the server side those of a
/// client authenticated through a token exchange.
class ICredentialFactory
{
public:
    virtual ~ICredentialFactory() {}

    /// The local user's credentials (owned by the caller); null when there are
    /// none to offer.
    virtual ICredentials* GetLocalCredentials() = 0;
    /// One server-side step of authenticating a client: outputToken receives
    /// the token to send back (or is emptied); the result is the client's
    /// credentials once the exchange is complete (owned by the caller), null
    /// while it goes on.
    virtual ICredentials* GetAuthenticatedCredentials(AutoArrayPtr<unsigned char> inputToken,
                                                      AutoArrayPtr<unsigned char>& outputToken) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
