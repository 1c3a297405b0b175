#ifndef KELVRA_DSI_IDRIVER_H
#define KELVRA_DSI_IDRIVER_H

#include "dsi/properties/DSIDriverPropertyKey.h"
#include "support/interfaces/ILogger.h"
#include "support/interfaces/IMessageSource.h"
#include "support/text/kelvra_wstring.h"
#include "support/settings/AttributeData.h"
#include "support/threads/SharedPtr.h"
#include "support/threads/ThreadPool.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class ICredentialFactory;
class UtilityFactory;
} // namespace Support

namespace DSI {

class IEnvironment;

/// The data-store side of the whole driver: one per process, installed by the
/// shared start-up. Answers the driver-level information items, carries the
/// numbered switches that tune the ODBC layer, owns the message source and the
/// driver log, and creates environments.
class IDriver
{
public:
    virtual ~IDriver() {}

    /// A new environment, owned by the caller.
    virtual IEnvironment* CreateEnvironment() = 0;
    /// Owned by the driver.
    virtual Support::ILogger* GetDriverLog() = 0;
    /// Told of call starts and ends of the exported functions and pool threads;
    /// null when the driver does not listen.
    virtual Support::ThreadEventHandler GetEventHandler() = 0;
    virtual uint64_t GetInstanceID() = 0;
    virtual Support::SharedPtr<Support::IMessageSource> GetMessageSource() = 0;
    /// Still owned by the driver; an absent key raises "DSIDriverPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIDriverPropertyKey key) = 0;
    virtual bool IsDriverUnloading() = 0;
    virtual void SetDriverUnloadingFlag() = 0;
    virtual void SetInstanceID(uint64_t instanceId) = 0;
    /// Owned by the caller.
    virtual Support::UtilityFactory* CreateUtilityFactory() = 0;
    /// Owned by the caller; null when no integrated-security service is available.
    virtual Support::ICredentialFactory* CreateCredentialFactory() = 0;
    virtual const Support::kelvra_wstring& GetDriverLocation() const = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
