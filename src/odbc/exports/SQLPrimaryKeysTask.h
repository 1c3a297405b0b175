#ifndef KELVRA_ODBC_EXPORTS_SQLPRIMARYKEYSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLPRIMARYKEYSTASK_H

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

/// The arguments of SQLPrimaryKeys as the application passes them.
struct SQLPrimaryKeysTaskParameters
{
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* table;
    SQLSMALLINT tableLength;
};

/// The names of SQLPrimaryKeys as the task keeps them.
struct SQLPrimaryKeysTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring table;
};

/// SQLPrimaryKeys (false) and SQLPrimaryKeysW (true).
template <bool Wide>
class SQLPrimaryKeysTask : public CatalogTask<SQLPrimaryKeysTask<Wide>, SQLPrimaryKeysTaskParameters, SQLPrimaryKeysTaskNames>
{
public:
    using TaskParameters = SQLPrimaryKeysTaskParameters;
    using CachedParameters = SQLPrimaryKeysTaskNames;
    using CatalogTask<SQLPrimaryKeysTask<Wide>, SQLPrimaryKeysTaskParameters, SQLPrimaryKeysTaskNames>::CatalogTask;

    static const int KIND = TASK_PRIMARY_KEYS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPRIMARYKEYS;
    static constexpr const char* TASK_NAME = "SQLPrimaryKeysTask";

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

    static SQLRETURN DoPrimaryKeys(Statement& statement, const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_PRIMARY_KEYS,
                                                                      Arguments(statement, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters&, const CachedParameters& cached)
    {
        return DoPrimaryKeys(statement, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
