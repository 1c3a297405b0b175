#ifndef KELVRA_DSI_DSIENVIRONMENT_H
#define KELVRA_DSI_DSIENVIRONMENT_H

#include "dsi/core/IEnvironment.h"
#include "dsi/properties/PropertyMap.h"
#include "support/threads/CriticalSection.h"

namespace Kelvra {
namespace DSI {

/// The framework's environment: everything but CreateConnection(). Property
/// reads and writes take the environment's lock; a pointer returned by
/// GetProperty stays valid until the same key is set again.
class DSIEnvironment : public IEnvironment
{
public:
    /// Stores the defaults of every key but DSI_ENV_API_KIND through the
    /// virtual SetProperty; DSI_ENV_API_KIND stays unset until the ODBC layer
    /// stores it.
    explicit DSIEnvironment(IDriver* parent);
    virtual ~DSIEnvironment();

    DSIEnvironment(const DSIEnvironment&) = delete;
    DSIEnvironment& operator=(const DSIEnvironment&) = delete;

    Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;
    Support::IWarningListener* GetWarningListener() override;
    void RegisterWarningListener(Support::IWarningListener* listener) override;

    /// Refused ("FuncNotSupported"); the credentials are deleted.
    IConnection* CreateConnection(Support::ICredentials* credentials) override;
    using IEnvironment::CreateConnection;

    Support::ILogger* GetLog() override;
    IDriver* GetParentDriver() override;
    Support::AttributeData* GetProperty(DSIEnvPropertyKey key) override;
    /// Output NTS can only stay on: storing 0 under DSI_ENV_OUTPUT_NTS raises HYC00 and keeps 1.
    void SetProperty(DSIEnvPropertyKey key, Support::AttributeData* value) override;

private:
    Support::CriticalSection m_propertyLock;
    PropertyMap<DSIEnvPropertyKey> m_properties;
    Support::IWarningListener* m_warningListener;
    IDriver* m_parentDriver;
};

} // namespace DSI
} // namespace Kelvra

#endif
