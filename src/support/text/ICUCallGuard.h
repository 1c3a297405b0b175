#ifndef KELVRA_SUPPORT_ICUCALLGUARD_H
#define KELVRA_SUPPORT_ICUCALLGUARD_H

#include "support/threads/LibraryCallGuard.h"

namespace Kelvra {
namespace Support {

/// Held around each of the driver's calls into ICU that can take one of ICU's
/// process-wide locks: opening and closing a converter that ICU loads from
/// its data (the converter cache's lock; the algorithmic ones such as UTF-8
/// may skip it, but which are is ICU's to decide), and reading the default
/// locale (its own lock).
using ICUCallGuard = LibraryCallGuard<struct ICULibrary>;

} // namespace Support
} // namespace Kelvra

#endif
