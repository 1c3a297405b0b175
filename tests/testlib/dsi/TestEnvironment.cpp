#include "testlib/dsi/TestEnvironment.h"

#include "testlib/dsi/TestConnection.h"

namespace Kelvra {
namespace Testing {

DSI::IConnection* TestEnvironment::CreateConnection()
{
    return new TestConnection(this);
}

} // namespace Testing
} // namespace Kelvra
