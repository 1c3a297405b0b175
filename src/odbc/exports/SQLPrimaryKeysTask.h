#ifndef KELVRA_ODBC_EXPORTS_SQLPRIMARYKEYSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLPRIMARYKEYSTASK_H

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

/// SQLPrimaryKeys (false) and SQLPrimaryKeysW (true): the names are copied when the call is
/// made, so a task running later never reads the application's buffers.
template <bool Wide> class SQLPrimaryKeysTask : public StatementTask<SQLPrimaryKeysTask<Wide>>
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
    };
    struct CachedParameters
    {
        Support::kelvra_wstring catalog;
        Support::kelvra_wstring schema;
        Support::kelvra_wstring table;
    };

    static const int KIND = TASK_PRIMARY_KEYS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPRIMARYKEYS;
    static constexpr const char* TASK_NAME = "SQLPrimaryKeysTask";

    SQLPrimaryKeysTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLPrimaryKeysTask<Wide>>(statement), m_parameters(parameters)
    {
        CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), m_cached);
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        CachedParameters cached;
        CacheParameters(parameters, statement.GetParentConnection().GetAppCharEncoding(), cached);
        return DoPrimaryKeys(statement, cached);
    }

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog = CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding);
        cached.schema = CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding);
        cached.table = CatalogArguments::Name<Wide>(parameters.table, parameters.tableLength, encoding);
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

    SQLRETURN RunTask(Statement& statement) { return DoPrimaryKeys(statement, m_cached); }

    /// The names as the task holds them.
    const CachedParameters& GetCachedParameters() const { return m_cached; }

private:
    TaskParameters m_parameters;
    CachedParameters m_cached;
};

} // namespace ODBC
} // namespace Kelvra

#endif
