#ifndef KELVRA_ODBC_EXPORTS_SQLSTATISTICSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLSTATISTICSTASK_H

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

/// The arguments of SQLStatistics as the application passes them.
struct SQLStatisticsTaskParameters
{
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* table;
    SQLSMALLINT tableLength;
    SQLUSMALLINT unique;
    SQLUSMALLINT reserved;
};

/// The names of SQLStatistics as the task keeps them.
struct SQLStatisticsTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring table;
};

/// SQLStatistics (false) and SQLStatisticsW (true).
template <bool Wide>
class SQLStatisticsTask : public CatalogTask<SQLStatisticsTask<Wide>, SQLStatisticsTaskParameters, SQLStatisticsTaskNames>
{
public:
    using TaskParameters = SQLStatisticsTaskParameters;
    using CachedParameters = SQLStatisticsTaskNames;
    using CatalogTask<SQLStatisticsTask<Wide>, SQLStatisticsTaskParameters, SQLStatisticsTaskNames>::CatalogTask;

    static const int KIND = TASK_STATISTICS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLSTATISTICS;
    static constexpr const char* TASK_NAME = "SQLStatisticsTask";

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
        arguments.reserve(5);
        CatalogArguments::AddCatalogParameter(statement, cached.catalog, false, arguments);
        CatalogArguments::AddName(cached.schema, arguments);
        CatalogArguments::AddName(cached.table, arguments);
        arguments.push_back(Support::Variant(parameters.unique));
        arguments.push_back(Support::Variant(parameters.reserved));
        return arguments;
    }

    static SQLRETURN DoStatistics(Statement& statement, const TaskParameters& parameters,
                                  const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_STATISTICS,
                                                                      Arguments(statement, parameters, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters& parameters, const CachedParameters& cached)
    {
        return DoStatistics(statement, parameters, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
