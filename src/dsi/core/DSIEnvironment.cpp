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
    for (std::map<DSIEnvPropertyKey, AttributeData*>::value_type& entry : m_properties)
    {
        delete entry.second;
    }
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
    std::map<DSIEnvPropertyKey, AttributeData*>::const_iterator it = m_properties.find(key);
    if (it == m_properties.end())
    {
        DSIErrors::RaiseForNumber("DSIEnvPropNotFound", key);
    }
    return it->second;
}

void DSIEnvironment::SetProperty(DSIEnvPropertyKey key, AttributeData* value)
{
    std::unique_ptr<AttributeData> owned(value);
    if (owned == nullptr)
    {
        DSIErrors::RaiseNullValue("Kelvra::DSI::DSIEnvironment::SetProperty");
    }
    CriticalSectionLock lock(m_propertyLock);
    std::map<DSIEnvPropertyKey, AttributeData*>::iterator it = m_properties.find(key);
    if (it == m_properties.end())
    {
        m_properties[key] = owned.release();
        return;
    }
    if (key == DSI_ENV_OUTPUT_NTS)
    {
        // Every string the driver returns is terminated: the switch can only
        // stay on. Any other value leaves the stored one in place.
        int64_t requested = 0;
        if (!DSIAttributeValues::TryGetSigned(*owned, requested) ||
            static_cast<int32_t>(requested) == 0)
        {
            KLTHROW(Support::ErrorException(Support::DIAG_OPTL_FEAT_NOT_IMPLD, Support::DSI_ERROR,
                                            kelvra_wstring("EnvAttrOutputNtsNotSupported"), -1, -1));
        }
        return;
    }
    if (it->second != owned.get())
    {
        delete it->second;
        it->second = owned.release();
    }
    else
    {
        owned.release();
    }
}

} // namespace DSI
} // namespace Kelvra
