#ifndef KELVRA_ODBC_EXPORTS_STATEMENTTASK_H
#define KELVRA_ODBC_EXPORTS_STATEMENTTASK_H

#include "odbc/exports/ODBCTask.h"
#include "odbc/statement/Statement.h"

namespace Kelvra {
namespace ODBC {

/// The base of the task classes of statement functions.
template <typename T>
class StatementTask : public ODBCTask<Statement, T>
{
public:
    explicit StatementTask(Statement& statement) : ODBCTask<Statement, T>(statement) {}
};

} // namespace ODBC
} // namespace Kelvra

#endif
