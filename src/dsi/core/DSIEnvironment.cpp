#include "dsi/core/DSIEnvironment.h"

#include "dsi/core/DSIErrors.h"
#include "dsi/core/IDriver.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"

#include <memory>

namespace Kelvra {
namespace DSI {

using Support::AttributeData;
using Support::CriticalSectionLock;
using Support::kelvra_wstring;

DSIEnvironment::DSIEnvironment(IDriver* parent) :
    m_properties("DSIEnvPropNotFound", "Kelvra::DSI::DSIEnvironment::SetProperty"),
    m_warningListener(nullptr),
    m_parentDriver(parent)
{
    SetProperty(DSI_ENV_OUTPUT_NTS, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_ENV_MAX_DRIVER_CONNECTIONS, AttributeData::MakeNewUInt16AttributeData(0));
    SetProperty(DSI_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(3));
    SetProperty(DSI_ENV_ATTR_203, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("")));
    SetProperty(DSI_ENV_ATTR_204, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("")));
}

DSIEnvironment::~DSIEnvironment()
{
}

Support::SharedPtr<Support::IMessageSource> DSIEnvironment::GetMessageSource()
{
    return m_parentDriver->GetMessageSource();
}

Support::IWarningListener* DSIEnvironment::GetWarningListener()
{
    return m_warningListener;
}

void DSIEnvironment::RegisterWarningListener(Support::IWarningListener* listener)
{
    m_warningListener = listener;
}

IConnection* DSIEnvironment::CreateConnection(Support::ICredentials* credentials)
{
    // The base has no way to connect with local credentials; a driver that
    // offers them overrides this. The caller keeps the credentials.
    (void)credentials;
    DSIErrors::Raise("FuncNotSupported");
}

Support::ILogger* DSIEnvironment::GetLog()
{
    return m_parentDriver->GetDriverLog();
}

IDriver* DSIEnvironment::GetParentDriver()
{
    return m_parentDriver;
}

AttributeData* DSIEnvironment::GetProperty(DSIEnvPropertyKey key)
{
    CriticalSectionLock lock(m_propertyLock);
    return m_properties.Get(key);
}

void DSIEnvironment::SetProperty(DSIEnvPropertyKey key, AttributeData* value)
{
    std::unique_ptr<AttributeData> owned(value);
    if (owned == nullptr)
    {
        DSIErrors::RaiseNullValue("Kelvra::DSI::DSIEnvironment::SetProperty");
    }
    CriticalSectionLock lock(m_propertyLock);
    if (key == DSI_ENV_OUTPUT_NTS && m_properties.Contains(key))
    {
        // Every string the driver returns is terminated: the switch can only
        // stay on. Any other value leaves the stored one in place (which may be
        // the very object handed in again: it must survive).
        if (owned.get() == m_properties.Find(key))
        {
            owned.release();
            return;
        }
        int64_t requested = 0;
        if (!DSIAttributeValues::TryGetSigned(*owned, requested) ||
            static_cast<int32_t>(requested) == 0)
        {
            KLTHROW(Support::ErrorException(Support::DIAG_OPTL_FEAT_NOT_IMPLD, Support::DSI_ERROR,
                                            kelvra_wstring("EnvAttrOutputNtsNotSupported"), -1, -1));
        }
        return;
    }
    m_properties.Set(key, owned.release());
}

} // namespace DSI
} // namespace Kelvra
