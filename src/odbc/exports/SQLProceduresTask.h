#ifndef KELVRA_ODBC_EXPORTS_SQLPROCEDURESTASK_H
#define KELVRA_ODBC_EXPORTS_SQLPROCEDURESTASK_H

#include "odbc/exports/CatalogArguments.h"
#include "odbc/exports/StatementTask.h"

#include "odbc/connection/Connection.h"
#include "odbc/driver/AsyncConfig.h"
#include "odbc/statement/CatalogFunctionId.h"
#include "odbc/statement/Statement.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <vector>

namespace Kelvra
{
namespace ODBC
{

/// SQLProcedures (false) and SQLProceduresW (true): the names are copied when the call is
/// made, so a task running later never reads the application's buffers.
template <bool Wide> class SQLProceduresTask : public StatementTask<SQLProceduresTask<Wide>>
{
public:
    struct TaskParameters
    {
        const void* catalog;
        SQLSMALLINT catalogLength;
        const void* schema;
        SQLSMALLINT schemaLength;
        const void* procedure;
        SQLSMALLINT procedureLength;
    };
    struct CachedParameters
    {
        Support::kelvra_wstring catalog;
        Support::kelvra_wstring schema;
        Support::kelvra_wstring procedure;
    };

    static const int KIND = TASK_PROCEDURES;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPROCEDURES;
    static constexpr const char* TASK_NAME = "SQLProceduresTask";

    SQLProceduresTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLProceduresTask<Wide>>(statement), m_parameters(parameters)
    {
        CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), m_cached);
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        CachedParameters cached;
        CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), cached);
        return DoProcedures(statement, cached);
    }

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog = CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding);
        cached.schema = CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding);
        cached.procedure = CatalogArguments::Name<Wide>(parameters.procedure, parameters.procedureLength, encoding);
    }

    /// The values handed to the connection, one per argument, in order.
    static std::vector<Support::Variant> Arguments(Statement& statement, const CachedParameters& cached)
    {
        std::vector<Support::Variant> arguments;
        arguments.reserve(3);
        CatalogArguments::AddCatalogParameter(statement, cached.catalog, false, arguments);
        CatalogArguments::AddName(cached.schema, arguments);
        CatalogArguments::AddName(cached.procedure, arguments);
        return arguments;
    }

    static SQLRETURN DoProcedures(Statement& statement, const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_PROCEDURES,
                                                                      Arguments(statement, cached));
    }

    SQLRETURN RunTask(Statement& statement) { return DoProcedures(statement, m_cached); }

    /// The names as the task holds them.
    const CachedParameters& GetCachedParameters() const { return m_cached; }

private:
    TaskParameters m_parameters;
    CachedParameters m_cached;
};

} // namespace ODBC
} // namespace Kelvra

#endif
