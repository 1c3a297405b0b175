#include "support/text/ICUCallGuard.h"

namespace Kelvra {
namespace Support {

ForkHeldSharedMutex& ICUCallGuard::Calls()
{
    static ForkHeldSharedMutex* const calls = new ForkHeldSharedMutex(FORK_RANK_LIBRARY_CALLS);
    return *calls;
}

} // namespace Support
} // namespace Kelvra
