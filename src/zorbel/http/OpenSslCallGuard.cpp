#include "zorbel/http/OpenSslCallGuard.h"

namespace zorbel {

Kelvra::Support::ForkHeldSharedMutex& OpenSslCallGuard::Calls()
{
    static Kelvra::Support::ForkHeldSharedMutex* const calls =
        new Kelvra::Support::ForkHeldSharedMutex(Kelvra::Support::FORK_RANK_LIBRARY_CALLS);
    return *calls;
}

} // namespace zorbel
