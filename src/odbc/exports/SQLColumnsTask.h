#ifndef KELVRA_ODBC_EXPORTS_SQLCOLUMNSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLCOLUMNSTASK_H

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

/// The arguments of SQLColumns as the application passes them.
struct SQLColumnsTaskParameters
{
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* table;
    SQLSMALLINT tableLength;
    const void* column;
    SQLSMALLINT columnLength;
};

/// The names of SQLColumns as the task keeps them.
struct SQLColumnsTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring table;
    Support::kelvra_wstring column;
};

/// SQLColumns (false) and SQLColumnsW (true).
template <bool Wide>
class SQLColumnsTask : public CatalogTask<SQLColumnsTask<Wide>, SQLColumnsTaskParameters, SQLColumnsTaskNames>
{
public:
    using TaskParameters = SQLColumnsTaskParameters;
    using CachedParameters = SQLColumnsTaskNames;
    using CatalogTask<SQLColumnsTask<Wide>, SQLColumnsTaskParameters, SQLColumnsTaskNames>::CatalogTask;

    static const int KIND = TASK_COLUMNS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLCOLUMNS;
    static constexpr const char* TASK_NAME = "SQLColumnsTask";

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog =
            CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding, "CatalogName");
        cached.schema =
            CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding, "SchemaName");
        cached.table = CatalogArguments::Name<Wide>(parameters.table, parameters.tableLength, encoding, "TableName");
        cached.column =
            CatalogArguments::Name<Wide>(parameters.column, parameters.columnLength, encoding, "ColumnName");
    }

    /// The values handed to the connection, one per argument, in order.
    static std::vector<Support::Variant> Arguments(Statement& statement, const CachedParameters& cached)
    {
        std::vector<Support::Variant> arguments;
        arguments.reserve(4);
        CatalogArguments::AddCatalogParameter(statement, cached.catalog, false, arguments);
        CatalogArguments::AddName(cached.schema, arguments);
        CatalogArguments::AddName(cached.table, arguments);
        CatalogArguments::AddName(cached.column, arguments);
        return arguments;
    }

    static SQLRETURN DoColumns(Statement& statement, const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_COLUMNS,
                                                                      Arguments(statement, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters&, const CachedParameters& cached)
    {
        return DoColumns(statement, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
