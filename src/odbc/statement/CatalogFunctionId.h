#ifndef KELVRA_ODBC_STATEMENT_CATALOGFUNCTIONID_H
#define KELVRA_ODBC_STATEMENT_CATALOGFUNCTIONID_H

namespace Kelvra {
namespace ODBC {

/// The catalog functions (and SQLGetTypeInfo) as one operation of the
/// statement; each id is also the DSI metadata table id it maps to. The entry
/// points produce 0 and 4 to 13; 1 to 3 are the enumeration forms of SQLTables.
enum CatalogFunctionId
{
    CATALOG_TABLES = 0,
    CATALOG_TABLES_CATALOGS = 1,
    CATALOG_TABLES_SCHEMAS = 2,
    CATALOG_TABLES_TABLE_TYPES = 3,
    CATALOG_TABLE_PRIVILEGES = 4,
    CATALOG_COLUMNS = 5,
    CATALOG_COLUMN_PRIVILEGES = 6,
    CATALOG_FOREIGN_KEYS = 7,
    CATALOG_PRIMARY_KEYS = 8,
    CATALOG_SPECIAL_COLUMNS = 9,
    CATALOG_STATISTICS = 10,
    CATALOG_PROCEDURES = 11,
    CATALOG_PROCEDURE_COLUMNS = 12,
    CATALOG_TYPE_INFO = 13
};

} // namespace ODBC
} // namespace Kelvra

#endif
