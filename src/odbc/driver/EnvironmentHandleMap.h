#ifndef KELVRA_ODBC_DRIVER_ENVIRONMENTHANDLEMAP_H
#define KELVRA_ODBC_DRIVER_ENVIRONMENTHANDLEMAP_H

#include "odbc/driver/HandleMap.h"

namespace Kelvra {
namespace ODBC {

class Environment;

/// The environments of a driver; the handle is made when one is added.
class EnvironmentHandleMap : public HandleMap<Environment*>
{
public:
    explicit EnvironmentHandleMap(HandleGenerator<void*>& generator) : HandleMap<Environment*>(generator) {}

    /// Returns the new handle.
    void* AddEnvironment(Environment* environment) { return AddNew(environment); }
    Environment* MapEnvironmentHandle(void* handle) { return Find(handle); }
    void RemoveEnvironment(void* handle) { Remove(handle); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
