#include "dsi/core/DSIDriverFactory.h"

#include "zorbel/dsi/ZDriver.h"

namespace Kelvra {
namespace DSI {

// The framework's hook into the service driver; alone in its file so that a
// program linking the driver's library only gets it when it asks for it.
IDriver* DSIDriverFactory(uint64_t& instanceId)
{
    return ZorbelODBC::ZDriver::Create(instanceId);
}

} // namespace DSI
} // namespace Kelvra
