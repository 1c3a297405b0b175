#ifndef KELVRA_ODBC_EXPORTS_CONNECTIONTASK_H
#define KELVRA_ODBC_EXPORTS_CONNECTIONTASK_H

#include "odbc/connection/Connection.h"
#include "odbc/exports/ODBCTask.h"

namespace Kelvra {
namespace ODBC {

/// The base of the task classes of connection functions.
template <typename T>
class ConnectionTask : public ODBCTask<Connection, T>
{
public:
    explicit ConnectionTask(Connection& connection) : ODBCTask<Connection, T>(connection) {}
};

} // namespace ODBC
} // namespace Kelvra

#endif
