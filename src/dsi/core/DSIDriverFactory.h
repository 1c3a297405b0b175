#ifndef KELVRA_DSI_DSIDRIVERFACTORY_H
#define KELVRA_DSI_DSIDRIVERFACTORY_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IDriver;

/// Supplied by the concrete driver and resolved when the driver library is
/// linked: makes the process's DSI driver (owned by the caller) and sets
/// `instanceId`. The shared start-up calls it once per start-up.
IDriver* DSIDriverFactory(uint64_t& instanceId);

} // namespace DSI
} // namespace Kelvra

#endif
