#ifndef KELVRA_ODBC_EXPORTS_SQLGETTYPEINFOTASK_H
#define KELVRA_ODBC_EXPORTS_SQLGETTYPEINFOTASK_H

#include "odbc/exports/StatementTask.h"

#include "odbc/connection/Connection.h"
#include "odbc/statement/CatalogFunctionId.h"
#include "odbc/statement/Statement.h"

#include "odbc/driver/AsyncConfig.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

#include <vector>

namespace Kelvra
{
namespace ODBC
{

/// SQLGetTypeInfo and SQLGetTypeInfoW (no text): the data type goes to the
/// connection as a signed 16-bit value, so SQL_BIT (-7) keeps its sign.
class SQLGetTypeInfoTask : public StatementTask<SQLGetTypeInfoTask>
{
public:
    struct TaskParameters
    {
        SQLSMALLINT dataType;
    };

    static const int KIND = TASK_GET_TYPE_INFO;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLGETTYPEINFO;
    static constexpr const char* TASK_NAME = "SQLGetTypeInfoTask";

    SQLGetTypeInfoTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLGetTypeInfoTask>(statement), m_parameters(parameters)
    {
    }

    static std::vector<Support::Variant> Arguments(const TaskParameters& parameters)
    {
        return std::vector<Support::Variant>(1, Support::Variant(static_cast<short>(parameters.dataType)));
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_TYPE_INFO,
                                                                      Arguments(parameters));
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

private:
    TaskParameters m_parameters;
};

} // namespace ODBC
} // namespace Kelvra

#endif
