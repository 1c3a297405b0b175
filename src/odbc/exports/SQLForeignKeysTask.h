#ifndef KELVRA_ODBC_EXPORTS_SQLFOREIGNKEYSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLFOREIGNKEYSTASK_H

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

/// The arguments of SQLForeignKeys as the application passes them.
struct SQLForeignKeysTaskParameters
{
    const void* primaryCatalog;
    SQLSMALLINT primaryCatalogLength;
    const void* primarySchema;
    SQLSMALLINT primarySchemaLength;
    const void* primaryTable;
    SQLSMALLINT primaryTableLength;
    const void* foreignCatalog;
    SQLSMALLINT foreignCatalogLength;
    const void* foreignSchema;
    SQLSMALLINT foreignSchemaLength;
    const void* foreignTable;
    SQLSMALLINT foreignTableLength;
};

/// The names of SQLForeignKeys as the task keeps them.
struct SQLForeignKeysTaskNames
{
    Support::kelvra_wstring primaryCatalog;
    Support::kelvra_wstring primarySchema;
    Support::kelvra_wstring primaryTable;
    Support::kelvra_wstring foreignCatalog;
    Support::kelvra_wstring foreignSchema;
    Support::kelvra_wstring foreignTable;
};

/// SQLForeignKeys (false) and SQLForeignKeysW (true).
template <bool Wide>
class SQLForeignKeysTask : public CatalogTask<SQLForeignKeysTask<Wide>, SQLForeignKeysTaskParameters, SQLForeignKeysTaskNames>
{
public:
    using TaskParameters = SQLForeignKeysTaskParameters;
    using CachedParameters = SQLForeignKeysTaskNames;
    using CatalogTask<SQLForeignKeysTask<Wide>, SQLForeignKeysTaskParameters, SQLForeignKeysTaskNames>::CatalogTask;

    static const int KIND = TASK_FOREIGN_KEYS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLFOREIGNKEYS;
    static constexpr const char* TASK_NAME = "SQLForeignKeysTask";

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.primaryCatalog =
            CatalogArguments::Name<Wide>(parameters.primaryCatalog, parameters.primaryCatalogLength, encoding, "PKCatalogName");
        cached.primarySchema =
            CatalogArguments::Name<Wide>(parameters.primarySchema, parameters.primarySchemaLength, encoding, "PKSchemaName");
        cached.primaryTable =
            CatalogArguments::Name<Wide>(parameters.primaryTable, parameters.primaryTableLength, encoding, "PKTableName");
        cached.foreignCatalog =
            CatalogArguments::Name<Wide>(parameters.foreignCatalog, parameters.foreignCatalogLength, encoding, "FKCatalogName");
        cached.foreignSchema =
            CatalogArguments::Name<Wide>(parameters.foreignSchema, parameters.foreignSchemaLength, encoding, "FKSchemaName");
        cached.foreignTable =
            CatalogArguments::Name<Wide>(parameters.foreignTable, parameters.foreignTableLength, encoding, "FKTableName");
    }

    /// The values handed to the connection, one per argument, in order; both
    /// catalogs as given, never the current one.
    static std::vector<Support::Variant> Arguments(Statement&, const CachedParameters& cached)
    {
        std::vector<Support::Variant> arguments;
        arguments.reserve(6);
        CatalogArguments::AddName(cached.primaryCatalog, arguments);
        CatalogArguments::AddName(cached.primarySchema, arguments);
        CatalogArguments::AddName(cached.primaryTable, arguments);
        CatalogArguments::AddName(cached.foreignCatalog, arguments);
        CatalogArguments::AddName(cached.foreignSchema, arguments);
        CatalogArguments::AddName(cached.foreignTable, arguments);
        return arguments;
    }

    static SQLRETURN DoForeignKeys(Statement& statement, const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_FOREIGN_KEYS,
                                                                      Arguments(statement, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters&, const CachedParameters& cached)
    {
        return DoForeignKeys(statement, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
