#ifndef KELVRA_ODBC_EXPORTS_SQLTABLESTASK_H
#define KELVRA_ODBC_EXPORTS_SQLTABLESTASK_H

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

/// The arguments of SQLTables as the application passes them.
struct SQLTablesTaskParameters
{
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* table;
    SQLSMALLINT tableLength;
    const void* tableTypes;
    SQLSMALLINT tableTypesLength;
};

/// The names of SQLTables as the task keeps them.
struct SQLTablesTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring table;
    Support::kelvra_wstring tableTypes;
};

/// SQLTables (false) and SQLTablesW (true).
template <bool Wide>
class SQLTablesTask : public CatalogTask<SQLTablesTask<Wide>, SQLTablesTaskParameters, SQLTablesTaskNames>
{
public:
    using TaskParameters = SQLTablesTaskParameters;
    using CachedParameters = SQLTablesTaskNames;
    using CatalogTask<SQLTablesTask<Wide>, SQLTablesTaskParameters, SQLTablesTaskNames>::CatalogTask;

    static const int KIND = TASK_TABLES;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLTABLES;
    static constexpr const char* TASK_NAME = "SQLTablesTask";

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog =
            CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding, "CatalogName");
        cached.schema =
            CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding, "SchemaName");
        cached.table = CatalogArguments::Name<Wide>(parameters.table, parameters.tableLength, encoding, "TableName");
        cached.tableTypes =
            CatalogArguments::Name<Wide>(parameters.tableTypes, parameters.tableTypesLength, encoding, "TableType");
    }

    /// The values handed to the connection, one per argument, in order.
    static std::vector<Support::Variant> Arguments(Statement& statement, const CachedParameters& cached)
    {
        std::vector<Support::Variant> arguments;
        arguments.reserve(4);
        CatalogArguments::AddCatalogParameter(statement, cached.catalog, CatalogArguments::EscapesForTables(statement),
                                              arguments);
        CatalogArguments::AddName(cached.schema, arguments);
        CatalogArguments::AddName(cached.table, arguments);
        CatalogArguments::AddName(cached.tableTypes, arguments);
        return arguments;
    }

    static SQLRETURN DoTables(Statement& statement, const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_TABLES,
                                                                      Arguments(statement, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters&, const CachedParameters& cached)
    {
        return DoTables(statement, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
