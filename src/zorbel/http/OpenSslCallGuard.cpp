#include "zorbel/http/OpenSslCallGuard.h"

namespace zorbel {

Kelvra::Support::ForkHeldSharedMutex OpenSslCallGuard::s_calls(Kelvra::Support::FORK_RANK_LIBRARY_CALLS);

} // namespace zorbel
