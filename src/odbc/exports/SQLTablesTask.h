#ifndef KELVRA_ODBC_EXPORTS_SQLTABLESTASK_H
#define KELVRA_ODBC_EXPORTS_SQLTABLESTASK_H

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

/// SQLTables (false) and SQLTablesW (true): the names are copied when the call is
/// made, so a task running later never reads the application's buffers.
template <bool Wide> class SQLTablesTask : public StatementTask<SQLTablesTask<Wide>>
{
public:
    struct TaskParameters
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
    struct CachedParameters
    {
        Support::kelvra_wstring catalog;
        Support::kelvra_wstring schema;
        Support::kelvra_wstring table;
        Support::kelvra_wstring tableTypes;
    };

    static const int KIND = TASK_TABLES;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLTABLES;
    static constexpr const char* TASK_NAME = "SQLTablesTask";

    SQLTablesTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLTablesTask<Wide>>(statement), m_parameters(parameters)
    {
        CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), m_cached);
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        CachedParameters cached;
        CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), cached);
        return DoTables(statement, cached);
    }

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog = CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding);
        cached.schema = CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding);
        cached.table = CatalogArguments::Name<Wide>(parameters.table, parameters.tableLength, encoding);
        cached.tableTypes = CatalogArguments::Name<Wide>(parameters.tableTypes, parameters.tableTypesLength, encoding);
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

    SQLRETURN RunTask(Statement& statement) { return DoTables(statement, m_cached); }

    /// The names as the task holds them.
    const CachedParameters& GetCachedParameters() const { return m_cached; }

private:
    TaskParameters m_parameters;
    CachedParameters m_cached;
};

} // namespace ODBC
} // namespace Kelvra

#endif
