#ifndef KELVRA_ODBC_EXPORTS_SQLPROCEDURESTASK_H
#define KELVRA_ODBC_EXPORTS_SQLPROCEDURESTASK_H

#include "odbc/exports/CatalogArguments.h"
#include "odbc/exports/CatalogTask.h"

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

/// The arguments of SQLProcedures as the application passes them.
struct SQLProceduresTaskParameters
{
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* procedure;
    SQLSMALLINT procedureLength;
};

/// The names of SQLProcedures as the task keeps them.
struct SQLProceduresTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring procedure;
};

/// SQLProcedures (false) and SQLProceduresW (true).
template <bool Wide>
class SQLProceduresTask : public CatalogTask<SQLProceduresTask<Wide>, SQLProceduresTaskParameters, SQLProceduresTaskNames>
{
public:
    using TaskParameters = SQLProceduresTaskParameters;
    using CachedParameters = SQLProceduresTaskNames;
    using CatalogTask<SQLProceduresTask<Wide>, SQLProceduresTaskParameters, SQLProceduresTaskNames>::CatalogTask;

    static const int KIND = TASK_PROCEDURES;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPROCEDURES;
    static constexpr const char* TASK_NAME = "SQLProceduresTask";

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog =
            CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding, "CatalogName");
        cached.schema =
            CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding, "SchemaName");
        cached.procedure =
            CatalogArguments::Name<Wide>(parameters.procedure, parameters.procedureLength, encoding, "ProcName");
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

    static SQLRETURN Run(Statement& statement, const TaskParameters&, const CachedParameters& cached)
    {
        return DoProcedures(statement, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
