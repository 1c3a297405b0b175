#ifndef ZORBEL_DSI_ZDRIVER_H
#define ZORBEL_DSI_ZDRIVER_H

#include "dsi/core/DSIDriver.h"

#include <cstdint>

namespace ZorbelODBC {

/// The service driver's DSI driver: its log "zorbel_driver.log", its messages
/// ("ZMessages", component 101, vendor "Zorbel") and the driver properties
/// through which it tunes the framework.
class ZDriver : public Kelvra::DSI::DSIDriver
{
public:
    /// The driver version the log reports.
    static const char* const VERSION;

    ZDriver();
    ~ZDriver() override;

    Kelvra::DSI::IEnvironment* CreateEnvironment() override;

    /// What the framework's DSIDriverFactory does for this driver: the instance
    /// id is the process id, the configuration file is "zorbel.odbc.ini", and a
    /// new driver (owned by the caller) is returned.
    static ZDriver* Create(uint64_t& instanceId);

private:
    void SetDriverPropertyValues();
};

} // namespace ZorbelODBC

#endif
