#ifndef KELVRA_ODBC_EXPORTS_SQLSPECIALCOLUMNSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLSPECIALCOLUMNSTASK_H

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

/// The arguments of SQLSpecialColumns as the application passes them.
struct SQLSpecialColumnsTaskParameters
{
    SQLUSMALLINT identifierType;
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* table;
    SQLSMALLINT tableLength;
    SQLUSMALLINT scope;
    SQLUSMALLINT nullable;
};

/// The names of SQLSpecialColumns as the task keeps them.
struct SQLSpecialColumnsTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring table;
};

/// SQLSpecialColumns (false) and SQLSpecialColumnsW (true).
template <bool Wide>
class SQLSpecialColumnsTask : public CatalogTask<SQLSpecialColumnsTask<Wide>, SQLSpecialColumnsTaskParameters, SQLSpecialColumnsTaskNames>
{
public:
    using TaskParameters = SQLSpecialColumnsTaskParameters;
    using CachedParameters = SQLSpecialColumnsTaskNames;
    using CatalogTask<SQLSpecialColumnsTask<Wide>, SQLSpecialColumnsTaskParameters, SQLSpecialColumnsTaskNames>::CatalogTask;

    static const int KIND = TASK_SPECIAL_COLUMNS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLSPECIALCOLUMNS;
    static constexpr const char* TASK_NAME = "SQLSpecialColumnsTask";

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
    static std::vector<Support::Variant> Arguments(Statement& statement, const TaskParameters& parameters,
                                                   const CachedParameters& cached)
    {
        std::vector<Support::Variant> arguments;
        arguments.reserve(6);
        arguments.push_back(Support::Variant(parameters.identifierType));
        CatalogArguments::AddCatalogParameter(statement, cached.catalog, false, arguments);
        CatalogArguments::AddName(cached.schema, arguments);
        CatalogArguments::AddName(cached.table, arguments);
        arguments.push_back(Support::Variant(parameters.scope));
        arguments.push_back(Support::Variant(parameters.nullable));
        return arguments;
    }

    static SQLRETURN DoSpecialColumns(Statement& statement, const TaskParameters& parameters,
                                      const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_SPECIAL_COLUMNS,
                                                                      Arguments(statement, parameters, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters& parameters, const CachedParameters& cached)
    {
        return DoSpecialColumns(statement, parameters, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
