#ifndef ZORBEL_HTTP_OPENSSLCALLGUARD_H
#define ZORBEL_HTTP_OPENSSLCALLGUARD_H

#include "support/threads/LibraryCallGuard.h"

namespace zorbel {

/// Held around each of the driver's own calls that can take one of OpenSSL's
/// process-wide locks: the store signatures' hashes, keyed hashes and RSA
/// signing (algorithm look-ups, readers of a lock whose first look-up of an
/// algorithm writes), and libcurl's making and cleaning up of handles outside
/// a transfer (TLS objects made and freed, under OpenSSL's lock of their
/// extra data), and curl_easy_init's own global lock. (A transfer itself
/// cannot be held up for a fork: the TLS library's locks inside a handshake
/// stay the README's to name.)
using OpenSslCallGuard = Kelvra::Support::LibraryCallGuard<struct OpenSslLibrary>;

} // namespace zorbel

#endif
