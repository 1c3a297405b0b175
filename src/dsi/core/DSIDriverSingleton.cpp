#include "dsi/core/DSIDriverSingleton.h"

#include "dsi/core/IDriver.h"

namespace Kelvra {
namespace DSI {

IDriver* DSIDriverSingleton::s_dsiDriver = nullptr;
int32_t DSIDriverSingleton::m_maxRetrieveDataChunkSize = 65532;
int32_t DSIDriverSingleton::m_maxPushParamDataChunkSize = 65532;
int32_t DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize = 65532;

void DSIDriverSingleton::SetInstance(IDriver* driver, uint64_t instanceId)
{
    if (driver == nullptr)
    {
        s_dsiDriver = nullptr;
        return;
    }
    driver->SetInstanceID(instanceId);
    // Read all three before anything changes, so that a driver lacking one
    // leaves neither a half-updated set of limits nor itself installed.
    const int32_t retrieve = driver->GetProperty(DSI_DRIVER_MAX_RETRIEVE_DATA_CHUNK)->GetInt32Value();
    const int32_t push = driver->GetProperty(DSI_DRIVER_MAX_PUSH_PARAM_DATA_CHUNK)->GetInt32Value();
    const int32_t extra = driver->GetProperty(DSI_DRIVER_MAX_EXTRA_RETRIEVE_DATA_CHUNK)->GetInt32Value();
    m_maxRetrieveDataChunkSize = retrieve;
    m_maxPushParamDataChunkSize = push;
    m_maxExtraRetrieveDataChunkSize = extra;
    s_dsiDriver = driver;
}

IDriver* DSIDriverSingleton::GetDSIDriver()
{
    return s_dsiDriver;
}

} // namespace DSI
} // namespace Kelvra
