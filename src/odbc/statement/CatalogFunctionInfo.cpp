#include "odbc/statement/CatalogFunctionInfo.h"

#include "odbc/diagnostics/ODBCInternalException.h"

namespace Kelvra {
namespace ODBC {

namespace {

const char* const NAMES[] = {"SQLTables",          "SQLTables (catalogs)", "SQLTables (schemas)",
                             "SQLTables (table types)", "SQLTablePrivileges", "SQLColumns",
                             "SQLColumnPrivileges", "SQLForeignKeys",   "SQLPrimaryKeys",
                             "SQLSpecialColumns",  "SQLStatistics",      "SQLProcedures",
                             "SQLProcedureColumns", "SQLGetTypeInfo"};

bool IsKnown(CatalogFunctionId id)
{
    return id >= CATALOG_TABLES && id <= CATALOG_TYPE_INFO;
}

} // namespace

const char* CatalogFunctionInfo::GetString(CatalogFunctionId id)
{
    return IsKnown(id) ? NAMES[id] : "Unknown catalog function";
}

DSI::DSIMetadataTableID CatalogFunctionInfo::GetMetadataTableId(CatalogFunctionId id)
{
    return static_cast<DSI::DSIMetadataTableID>(static_cast<int>(id));
}

DSI::DSIMetadataTableID CatalogFunctionInfo::GetDSIMetadataTableIdForCatalogFunctionId(CatalogFunctionId id)
{
    if (!IsKnown(id))
    {
        throw ODBCInternalException(Support::kelvra_wstring("MetadataTableIDNotFoundForCatalogFunctionId"));
    }
    return GetMetadataTableId(id);
}

} // namespace ODBC
} // namespace Kelvra
