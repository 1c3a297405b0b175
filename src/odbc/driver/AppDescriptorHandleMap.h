#ifndef KELVRA_ODBC_DRIVER_APPDESCRIPTORHANDLEMAP_H
#define KELVRA_ODBC_DRIVER_APPDESCRIPTORHANDLEMAP_H

#include "odbc/driver/HandleMap.h"

namespace Kelvra {
namespace ODBC {

class AppDescriptor;

/// The application descriptors (explicit and implicit) of a driver.
class AppDescriptorHandleMap : public HandleMap<AppDescriptor*>
{
public:
    explicit AppDescriptorHandleMap(HandleGenerator<void*>& generator) : HandleMap<AppDescriptor*>(generator) {}

    /// Under a handle from GenerateDescriptorHandle.
    void AddDescriptor(void* handle, AppDescriptor* descriptor) { Add(handle, descriptor); }
    AppDescriptor* MapDescriptorHandle(void* handle) { return Find(handle); }
    void RemoveDescriptor(void* handle) { Remove(handle); }
    /// Serves application and implementation descriptors alike.
    void* GenerateDescriptorHandle() { return GenerateHandle(); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
