#include "zorbel/dsi/ZEnvironment.h"

#include "zorbel/dsi/ZConnection.h"

namespace ZorbelODBC {

ZEnvironment::ZEnvironment(Kelvra::DSI::IDriver* driver) : Kelvra::DSI::DSIEnvironment(driver)
{
}

ZEnvironment::~ZEnvironment()
{
}

Kelvra::DSI::IConnection* ZEnvironment::CreateConnection()
{
    return new ZConnection(this);
}

} // namespace ZorbelODBC
