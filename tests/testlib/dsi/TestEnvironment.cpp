#include "testlib/dsi/TestEnvironment.h"

#include "dsi/core/DSIErrors.h"

namespace Kelvra {
namespace Testing {

DSI::IConnection* TestEnvironment::CreateConnection()
{
    DSI::DSIErrors::Raise("FuncNotSupported");
}

} // namespace Testing
} // namespace Kelvra
