#ifndef KELVRA_ODBC_STATEMENT_STATEMENTUTILITIES_H
#define KELVRA_ODBC_STATEMENT_STATEMENTUTILITIES_H

#include "dsi/properties/DSIDriverPropertyKey.h"
#include "odbc/statement/CatalogFunctionId.h"
#include "support/settings/Variant.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {
class IConnection;
} // namespace DSI

namespace ODBC {

class Statement;

/// Rules of the statement module that the catalog path and the describing
/// states share.
class StatementUtilities
{
public:
    /// The enumeration forms of SQLTables (catalogs, schemas, table types),
    /// recognised only when identifiers are not taken literally. The arguments
    /// are catalog, schema, table and table type; a null argument matches
    /// neither "%" nor the empty string.
    static CatalogFunctionId CheckForSQLTablesSpecialCases(CatalogFunctionId id,
                                                           const std::vector<Support::Variant>& arguments,
                                                           bool metadataId);

    /// Whether an approximate numeric column's size is reported as its
    /// precision (the driver's choice; yes unless it says otherwise).
    static bool ColumnSizeReturnsBinaryPrecisionForApproxNum(DSI::IConnection& connection);

    /// A property of the DSI driver the statement's connection was made by,
    /// as a signed number; the fallback when it has none (or refuses it).
    static int64_t GetDriverNumber(Statement& statement, DSI::DSIDriverPropertyKey key, int64_t fallback);
};

} // namespace ODBC
} // namespace Kelvra

#endif
