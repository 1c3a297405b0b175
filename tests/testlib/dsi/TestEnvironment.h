#ifndef KELVRA_TESTLIB_DSI_TESTENVIRONMENT_H
#define KELVRA_TESTLIB_DSI_TESTENVIRONMENT_H

#include "dsi/core/DSIEnvironment.h"

namespace Kelvra {
namespace Testing {

/// A DSI environment whose connections are TestConnections.
class TestEnvironment : public DSI::DSIEnvironment
{
public:
    explicit TestEnvironment(DSI::IDriver* parent) : DSI::DSIEnvironment(parent) {}

    DSI::IConnection* CreateConnection() override;
    using DSI::DSIEnvironment::CreateConnection;
};

} // namespace Testing
} // namespace Kelvra

#endif
