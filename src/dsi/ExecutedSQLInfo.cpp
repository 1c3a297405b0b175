/*
 * Defines the shared statement-kind constants, each pairing a code from the ODBC headers with its
 * text. They are built by constructors that run when the program or library is loaded, in the
 * order written here. A static initializer in another source file may run before them and must not
 * read them. A new kind needs its declaration in the class and its definition here.
 */
#include "dsi/ExecutedSQLInfo.h"

#include <sqlext.h>

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

// The description is left to its own default constructor; UNKNOWN_STATEMENT is built this way.
ExecutedSQLInfo::ExecutedSQLInfo() : m_code(0) {}

// The code and text are stored as given, with no check that they belong together. The member is an
// object, not a reference, so a temporary made from a literal may be passed.
ExecutedSQLInfo::ExecutedSQLInfo(int16_t code, const kelvra_wstring& description)
    : m_code(code), m_description(description)
{
}

// The codes are the driver manager's own; the two index codes have no SQL-92
// number and are negative there as well.
static_assert(SQL_DIAG_CREATE_INDEX == -1 && SQL_DIAG_DROP_INDEX == -2, "index codes");

const ExecutedSQLInfo ExecutedSQLInfo::ALTER_DOMAIN(SQL_DIAG_ALTER_DOMAIN, "ALTER DOMAIN");
const ExecutedSQLInfo ExecutedSQLInfo::ALTER_TABLE(SQL_DIAG_ALTER_TABLE, "ALTER TABLE");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_ASSERTION(SQL_DIAG_CREATE_ASSERTION, "CREATE ASSERTION");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_CHARACTER_SET(SQL_DIAG_CREATE_CHARACTER_SET, "CREATE CHARACTER SET");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_COLLATION(SQL_DIAG_CREATE_COLLATION, "CREATE COLLATION");
// A negative code is a valid kind here, so a test for a known statement must compare with 0, not
// look at the sign.
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_INDEX(SQL_DIAG_CREATE_INDEX, "CREATE INDEX");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_TABLE(SQL_DIAG_CREATE_TABLE, "CREATE TABLE");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_VIEW(SQL_DIAG_CREATE_VIEW, "CREATE VIEW");
// The kind ODBC reports for a query, whether or not the application names a cursor.
const ExecutedSQLInfo ExecutedSQLInfo::SELECT_CURSOR(SQL_DIAG_SELECT_CURSOR, "SELECT CURSOR");
// This is the positioned delete, through a cursor; DELETE_WHERE is the searched one. The two
// update kinds divide in the same way.
const ExecutedSQLInfo ExecutedSQLInfo::DYNAMIC_DELETE_CURSOR(SQL_DIAG_DYNAMIC_DELETE_CURSOR, "DYNAMIC DELETE CURSOR");
const ExecutedSQLInfo ExecutedSQLInfo::DELETE_WHERE(SQL_DIAG_DELETE_WHERE, "DELETE WHERE");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_DOMAIN(SQL_DIAG_CREATE_DOMAIN, "CREATE DOMAIN");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_ASSERTION(SQL_DIAG_DROP_ASSERTION, "DROP ASSERTION");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_CHARACTER_SET(SQL_DIAG_DROP_CHARACTER_SET, "DROP CHARACTER SET");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_COLLATION(SQL_DIAG_DROP_COLLATION, "DROP COLLATION");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_DOMAIN(SQL_DIAG_DROP_DOMAIN, "DROP DOMAIN");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_INDEX(SQL_DIAG_DROP_INDEX, "DROP INDEX");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_SCHEMA(SQL_DIAG_DROP_SCHEMA, "DROP SCHEMA");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_TABLE(SQL_DIAG_DROP_TABLE, "DROP TABLE");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_TRANSLATION(SQL_DIAG_DROP_TRANSLATION, "DROP TRANSLATION");
const ExecutedSQLInfo ExecutedSQLInfo::DROP_VIEW(SQL_DIAG_DROP_VIEW, "DROP VIEW");
const ExecutedSQLInfo ExecutedSQLInfo::GRANT(SQL_DIAG_GRANT, "GRANT");
const ExecutedSQLInfo ExecutedSQLInfo::INSERT(SQL_DIAG_INSERT, "INSERT");
const ExecutedSQLInfo ExecutedSQLInfo::CALL(SQL_DIAG_CALL, "CALL");
const ExecutedSQLInfo ExecutedSQLInfo::REVOKE(SQL_DIAG_REVOKE, "REVOKE");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_SCHEMA(SQL_DIAG_CREATE_SCHEMA, "CREATE SCHEMA");
const ExecutedSQLInfo ExecutedSQLInfo::CREATE_TRANSLATION(SQL_DIAG_CREATE_TRANSLATION, "CREATE TRANSLATION");
const ExecutedSQLInfo ExecutedSQLInfo::DYNAMIC_UPDATE_CURSOR(SQL_DIAG_DYNAMIC_UPDATE_CURSOR, "DYNAMIC UPDATE CURSOR");
const ExecutedSQLInfo ExecutedSQLInfo::UPDATE_WHERE(SQL_DIAG_UPDATE_WHERE, "UPDATE WHERE");
// Built without arguments, it has code 0, the value ODBC's headers give
// SQL_DIAG_UNKNOWN_STATEMENT.
const ExecutedSQLInfo ExecutedSQLInfo::UNKNOWN_STATEMENT;

} // namespace DSI
} // namespace Kelvra
