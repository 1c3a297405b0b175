#ifndef KELVRA_ODBC_EXPORTS_SQLPROCEDURECOLUMNSTASK_H
#define KELVRA_ODBC_EXPORTS_SQLPROCEDURECOLUMNSTASK_H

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

/// The arguments of SQLProcedureColumns as the application passes them.
struct SQLProcedureColumnsTaskParameters
{
    const void* catalog;
    SQLSMALLINT catalogLength;
    const void* schema;
    SQLSMALLINT schemaLength;
    const void* procedure;
    SQLSMALLINT procedureLength;
    const void* column;
    SQLSMALLINT columnLength;
};

/// The names of SQLProcedureColumns as the task keeps them.
struct SQLProcedureColumnsTaskNames
{
    Support::kelvra_wstring catalog;
    Support::kelvra_wstring schema;
    Support::kelvra_wstring procedure;
    Support::kelvra_wstring column;
};

/// SQLProcedureColumns (false) and SQLProcedureColumnsW (true).
template <bool Wide>
class SQLProcedureColumnsTask : public CatalogTask<SQLProcedureColumnsTask<Wide>, SQLProcedureColumnsTaskParameters, SQLProcedureColumnsTaskNames>
{
public:
    using TaskParameters = SQLProcedureColumnsTaskParameters;
    using CachedParameters = SQLProcedureColumnsTaskNames;
    using CatalogTask<SQLProcedureColumnsTask<Wide>, SQLProcedureColumnsTaskParameters, SQLProcedureColumnsTaskNames>::CatalogTask;

    static const int KIND = TASK_PROCEDURE_COLUMNS;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLPROCEDURECOLUMNS;
    static constexpr const char* TASK_NAME = "SQLProcedureColumnsTask";

    static void CacheParameters(const TaskParameters& parameters, Support::EncodingType encoding,
                                CachedParameters& cached)
    {
        cached.catalog =
            CatalogArguments::Name<Wide>(parameters.catalog, parameters.catalogLength, encoding, "CatalogName");
        cached.schema =
            CatalogArguments::Name<Wide>(parameters.schema, parameters.schemaLength, encoding, "SchemaName");
        cached.procedure =
            CatalogArguments::Name<Wide>(parameters.procedure, parameters.procedureLength, encoding, "ProcName");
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
        CatalogArguments::AddName(cached.procedure, arguments);
        CatalogArguments::AddName(cached.column, arguments);
        return arguments;
    }

    static SQLRETURN DoProcedureColumns(Statement& statement, const CachedParameters& cached)
    {
        return statement.GetParentConnection().ExecuteCatalogFunction(&statement, CATALOG_PROCEDURE_COLUMNS,
                                                                      Arguments(statement, cached));
    }

    static SQLRETURN Run(Statement& statement, const TaskParameters&, const CachedParameters& cached)
    {
        return DoProcedureColumns(statement, cached);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
