#ifndef ZORBEL_HTTP_OPENSSLCALLGUARD_H
#define ZORBEL_HTTP_OPENSSLCALLGUARD_H

#include "support/threads/ForkHeldSharedMutex.h"

namespace zorbel {

/// Held around each of the driver's own calls that can take one of OpenSSL's
/// process-wide locks: the store signatures' hashes, keyed hashes and RSA
/// signing (algorithm look-ups, readers of a lock whose first look-up of an
/// algorithm writes), and libcurl's making and cleaning up of handles outside
/// a transfer (TLS objects made and freed, under OpenSSL's lock of their
/// extra data), and curl_easy_init's own global lock. A fork of the host
/// waits until no thread of the driver is inside such a call, so a child
/// never waits for ever on such a lock that a thread of its parent held.
/// (A transfer itself cannot be held up for a fork: the TLS library's locks
/// inside a handshake stay the README's to name.)
///
/// Held for the one call alone: no lock of the driver is taken under it, and
/// it is never taken twice on one thread (see ForkHeldSharedMutex). Callers
/// never wait for each other on it.
class OpenSslCallGuard
{
public:
    OpenSslCallGuard() { Calls().lock_shared(); }
    ~OpenSslCallGuard() { Calls().unlock_shared(); }

    OpenSslCallGuard(const OpenSslCallGuard&) = delete;
    OpenSslCallGuard& operator=(const OpenSslCallGuard&) = delete;

private:
    /// Made at its first use, which may come from another file's static
    /// initialiser, and never destroyed: a call after the statics went at
    /// exit finds it still.
    static Kelvra::Support::ForkHeldSharedMutex& Calls();
};

} // namespace zorbel

#endif
