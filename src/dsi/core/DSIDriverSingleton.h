#ifndef KELVRA_DSI_DSIDRIVERSINGLETON_H
#define KELVRA_DSI_DSIDRIVERSINGLETON_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IDriver;

/// The slot of the process-wide DSI driver (not owned here: the shared start-up
/// owns it) and the data-chunk limits read from it when it is installed.
class DSIDriverSingleton
{
public:
    /// Installs the driver; a non-null driver gets the instance id and its
    /// properties 9, 8 and 7 are read into the chunk limits (a missing one
    /// raises "DSIDriverPropNotFound" and nothing is installed). A null driver
    /// clears the slot and keeps the limits.
    static void SetInstance(IDriver* driver, uint64_t instanceId);
    static IDriver* GetDSIDriver();

    static int32_t m_maxRetrieveDataChunkSize;
    static int32_t m_maxPushParamDataChunkSize;
    static int32_t m_maxExtraRetrieveDataChunkSize;

private:
    static IDriver* s_dsiDriver;
};

} // namespace DSI
} // namespace Kelvra

#endif
