#ifndef KELVRA_DSI_IENVIRONMENT_H
#define KELVRA_DSI_IENVIRONMENT_H

#include "dsi/core/IWarningSource.h"
#include "dsi/properties/DSIEnvPropertyKey.h"
#include "support/interfaces/ILogger.h"
#include "support/settings/AttributeData.h"

namespace Kelvra {
namespace Support {
class ICredentials;
} // namespace Support

namespace DSI {

class IConnection;
class IDriver;

/// The data-store side of one ODBC environment handle: stores the environment
/// attributes that reach the driver and creates connections.
class IEnvironment : public IWarningSource
{
public:
    virtual ~IEnvironment() {}

    /// A new connection, owned by the caller.
    virtual IConnection* CreateConnection() = 0;
    /// The same with local credentials, which the connection then owns.
    virtual IConnection* CreateConnection(Support::ICredentials* credentials) = 0;
    virtual Support::ILogger* GetLog() = 0;
    virtual IDriver* GetParentDriver() = 0;
    /// Still owned by the environment; an absent key raises "DSIEnvPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIEnvPropertyKey key) = 0;
    /// Takes ownership of the value, also when the call fails.
    virtual void SetProperty(DSIEnvPropertyKey key, Support::AttributeData* value) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
