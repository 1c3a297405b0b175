#ifndef KELVRA_ODBC_STATEMENT_CATALOGFUNCTIONINFO_H
#define KELVRA_ODBC_STATEMENT_CATALOGFUNCTIONINFO_H

#include "dsi/metadata/DSIMetadataTableID.h"
#include "odbc/statement/CatalogFunctionId.h"

namespace Kelvra {
namespace ODBC {

/// The display name of each catalog function id and the DSI metadata table
/// it reads. Constant; built at load time.
class CatalogFunctionInfo
{
public:
    /// "SQLTables", "SQLColumns", ...; "Unknown catalog function" outside the table.
    static const char* GetString(CatalogFunctionId id);
    static DSI::DSIMetadataTableID GetMetadataTableId(CatalogFunctionId id);
    /// The same for ids of the table only; any other raises
    /// "MetadataTableIDNotFoundForCatalogFunctionId".
    static DSI::DSIMetadataTableID GetDSIMetadataTableIdForCatalogFunctionId(CatalogFunctionId id);
};

} // namespace ODBC
} // namespace Kelvra

#endif
