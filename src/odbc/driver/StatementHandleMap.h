#ifndef KELVRA_ODBC_DRIVER_STATEMENTHANDLEMAP_H
#define KELVRA_ODBC_DRIVER_STATEMENTHANDLEMAP_H

#include "odbc/driver/HandleMap.h"

namespace Kelvra {
namespace ODBC {

class Statement;

/// The statements of a driver; a statement takes its handle before it is built.
class StatementHandleMap : public HandleMap<Statement*>
{
public:
    explicit StatementHandleMap(HandleGenerator<void*>& generator) : HandleMap<Statement*>(generator) {}

    /// Under a handle from GenerateStatementHandle (the statement keeps its own handle).
    void AddStatement(void* handle, Statement* statement) { Add(handle, statement); }
    Statement* MapStatementHandle(void* handle) { return Find(handle); }
    void RemoveStatement(void* handle) { Remove(handle); }
    void* GenerateStatementHandle() { return GenerateHandle(); }
};

} // namespace ODBC
} // namespace Kelvra

#endif
