#ifndef KELVRA_ODBC_DRIVER_CONNECTIONHANDLEMAP_H
#define KELVRA_ODBC_DRIVER_CONNECTIONHANDLEMAP_H

#include "odbc/driver/HandleMap.h"

namespace Kelvra {
namespace ODBC {

class Connection;

/// The connections of a driver; the handle is made when one is added.
class ConnectionHandleMap : public HandleMap<Connection*>
{
public:
    explicit ConnectionHandleMap(HandleGenerator<void*>& generator) : HandleMap<Connection*>(generator) {}

    /// Returns the new handle.
    void* AddConnection(Connection* connection) { return AddNew(connection); }
    Connection* MapConnectionHandle(void* handle) { return Find(handle); }
    void RemoveConnection(void* handle) { Remove(handle); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
