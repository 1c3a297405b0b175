#ifndef KELVRA_ODBC_DRIVER_IMPLDESCRIPTORHANDLEMAP_H
#define KELVRA_ODBC_DRIVER_IMPLDESCRIPTORHANDLEMAP_H

#include "odbc/driver/HandleMap.h"

namespace Kelvra {
namespace ODBC {

class Descriptor;

/// The implementation descriptors (IPD and IRD) of the statements of a driver.
class ImplDescriptorHandleMap : public HandleMap<Descriptor*>
{
public:
    explicit ImplDescriptorHandleMap(HandleGenerator<void*>& generator) : HandleMap<Descriptor*>(generator) {}

    /// Under a handle from the application map's GenerateDescriptorHandle.
    void AddDescriptor(void* handle, Descriptor* descriptor) { Add(handle, descriptor); }
    Descriptor* MapDescriptorHandle(void* handle) { return Find(handle); }
    void RemoveDescriptor(void* handle) { Remove(handle); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
