#ifndef KELVRA_ODBC_EXPORTS_SQLTABLEPRIVILEGESTASK_H
#define KELVRA_ODBC_EXPORTS_SQLTABLEPRIVILEGESTASK_H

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

/// The arguments of SQLTablePrivileges as the application passes them.
struct SQLTablePrivilegesTaskParameters
{
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* table;
    SQLSMALLINT tableLength;
};

/// The names of SQLTablePrivileges as the task keeps them.
struct SQLTablePrivilegesTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring table;
};

/// SQLTablePrivileges (false) and SQLTablePrivilegesW (true).
template <bool Wide>
class SQLTablePrivilegesTask : public CatalogTask<SQLTablePrivilegesTask<Wide>, SQLTablePrivilegesTaskParameters, SQLTablePrivilegesTaskNames>
{
public:
    using TaskParameters = SQLTablePrivilegesTaskParameters;
    using CachedParameters = SQLTablePrivilegesTaskNames;
    using CatalogTask<SQLTablePrivilegesTask<Wide>, SQLTablePrivilegesTaskParameters, SQLTablePrivilegesTaskNames>::CatalogTask;

    static const int KIND = TASK_TABLE_PRIVILEGES;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLTABLEPRIVILEGES;
    static constexpr const char* TASK_NAME = "SQLTablePrivilegesTask";

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog =
            CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding, "CatalogName");
        cached.schema =
            CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding, "SchemaName");
        cached.table = CatalogArguments::Name<Wide>(parameters.table, parameters.tableLength, encoding, "TableName");
    }

    /// The values handed to the connection, one per argument, in order.
    static std::vector<Support::Variant> Arguments(Statement& statement, const CachedParameters& cached)
    {
        std::vector<Support::Variant> arguments;
        arguments.reserve(3);
        CatalogArguments::AddCatalogParameter(statement, cached.catalog, false, arguments);
        CatalogArguments::AddName(cached.schema, arguments);
        CatalogArguments::AddName(cached.table, arguments);
        return arguments;
    }

    static SQLRETURN DoTablePrivileges(Statement& statement, const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_TABLE_PRIVILEGES,
                                                                      Arguments(statement, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters&, const CachedParameters& cached)
    {
        return DoTablePrivileges(statement, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
