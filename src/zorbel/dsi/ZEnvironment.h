#ifndef ZORBEL_DSI_ZENVIRONMENT_H
#define ZORBEL_DSI_ZENVIRONMENT_H

#include "dsi/core/DSIEnvironment.h"

namespace ZorbelODBC {

/// The service driver's environment: the framework's, with ZConnections.
class ZEnvironment : public Kelvra::DSI::DSIEnvironment
{
public:
    explicit ZEnvironment(Kelvra::DSI::IDriver* driver);
    ~ZEnvironment() override;

    Kelvra::DSI::IConnection* CreateConnection() override;
    using Kelvra::DSI::DSIEnvironment::CreateConnection;
};

} // namespace ZorbelODBC

#endif
