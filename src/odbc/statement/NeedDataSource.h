#ifndef KELVRA_ODBC_STATEMENT_NEEDDATASOURCE_H
#define KELVRA_ODBC_STATEMENT_NEEDDATASOURCE_H

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// How a data-at-execution sequence started, which decides the state it
/// leaves to: on a cancel or a failure, and once the execution completes.
enum NeedDataSource : int32_t
{
    /// SQLExecDirect: back to S1; S5 with a result set, else S4.
    NEED_DATA_FROM_EXEC_DIRECT = 1,
    /// SQLExecute of a prepared statement with a result set: S3; S5.
    NEED_DATA_FROM_EXECUTE_WITH_RESULT = 2,
    /// SQLExecute of a prepared statement without one: S2; S4.
    NEED_DATA_FROM_EXECUTE_WITHOUT_RESULT = 3
};

} // namespace ODBC
} // namespace Kelvra

#endif
