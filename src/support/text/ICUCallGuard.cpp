#include "support/text/ICUCallGuard.h"

namespace Kelvra {
namespace Support {

ForkHeldSharedMutex ICUCallGuard::s_calls(FORK_RANK_LIBRARY_CALLS);

} // namespace Support
} // namespace Kelvra
