/*
 * Defines the fixed texts for type names, special floating-point values and literal syntax, so
 * that code elsewhere shares one spelling. The header has to be included first: a const object at
 * namespace scope is otherwise private to its source file and other files could not link to it.
 * The strings are constructed at load time, so static initializers in other files should not read
 * them.
 */
#include "support/types/TypeNameConstants.h"

namespace Kelvra {
namespace Support {

// The narrow strings repeat the text of the wide ones below; a change to one set has to be made in
// the other to keep them equal.
const std::string POS_INF_STR("INFINITY");
const std::string NEG_INF_STR("-INFINITY");
// Mixed case, unlike the infinities, which matters to any case-sensitive comparison.
const std::string NAN_STR("NaN");
const kelvra_wstring POS_INF_WSTR("INFINITY");
const kelvra_wstring NEG_INF_WSTR("-INFINITY");
const kelvra_wstring NAN_WSTR("NaN");

// The TN_ texts carry the SQL_ prefix of the ODBC constants. TypeConversionInfo refers to them by
// name in a table of its own, so their order here has no effect on lookups.
const kelvra_wstring TN_BIGINT("SQL_BIGINT");
const kelvra_wstring TN_BINARY("SQL_BINARY");
const kelvra_wstring TN_BIT("SQL_BIT");
const kelvra_wstring TN_CHAR("SQL_CHAR");
// Not used for message names by type number: those take TN_TYPE_DATE, so a column described with
// the older SQL_DATE code is reported as SQL_TYPE_DATE. TN_TIME and TN_TIMESTAMP are passed over
// in the same way.
const kelvra_wstring TN_DATE("SQL_DATE");
const kelvra_wstring TN_DECIMAL("SQL_DECIMAL");
const kelvra_wstring TN_DOUBLE("SQL_DOUBLE");
const kelvra_wstring TN_FLOAT("SQL_FLOAT");
const kelvra_wstring TN_GUID("SQL_GUID");
// One text for both signednesses, as with the other integer names in this group.
const kelvra_wstring TN_INTEGER("SQL_INTEGER");
const kelvra_wstring TN_INTERVAL_DAY("SQL_INTERVAL_DAY");
const kelvra_wstring TN_INTERVAL_DAY_TO_HOUR("SQL_INTERVAL_DAY_TO_HOUR");
const kelvra_wstring TN_INTERVAL_DAY_TO_MINUTE("SQL_INTERVAL_DAY_TO_MINUTE");
const kelvra_wstring TN_INTERVAL_DAY_TO_SECOND("SQL_INTERVAL_DAY_TO_SECOND");
const kelvra_wstring TN_INTERVAL_HOUR("SQL_INTERVAL_HOUR");
const kelvra_wstring TN_INTERVAL_HOUR_TO_MINUTE("SQL_INTERVAL_HOUR_TO_MINUTE");
const kelvra_wstring TN_INTERVAL_HOUR_TO_SECOND("SQL_INTERVAL_HOUR_TO_SECOND");
const kelvra_wstring TN_INTERVAL_MINUTE("SQL_INTERVAL_MINUTE");
const kelvra_wstring TN_INTERVAL_MINUTE_TO_SECOND("SQL_INTERVAL_MINUTE_TO_SECOND");
const kelvra_wstring TN_INTERVAL_MONTH("SQL_INTERVAL_MONTH");
const kelvra_wstring TN_INTERVAL_SECOND("SQL_INTERVAL_SECOND");
const kelvra_wstring TN_INTERVAL_YEAR("SQL_INTERVAL_YEAR");
const kelvra_wstring TN_INTERVAL_YEAR_TO_MONTH("SQL_INTERVAL_YEAR_TO_MONTH");
const kelvra_wstring TN_LONGVARBINARY("SQL_LONGVARBINARY");
const kelvra_wstring TN_LONGVARCHAR("SQL_LONGVARCHAR");
const kelvra_wstring TN_NUMERIC("SQL_NUMERIC");
const kelvra_wstring TN_REAL("SQL_REAL");
const kelvra_wstring TN_SMALLINT("SQL_SMALLINT");
const kelvra_wstring TN_TIME("SQL_TIME");
const kelvra_wstring TN_TIMESTAMP("SQL_TIMESTAMP");
const kelvra_wstring TN_TINYINT("SQL_TINYINT");
const kelvra_wstring TN_TYPE_DATE("SQL_TYPE_DATE");
const kelvra_wstring TN_TYPE_TIME("SQL_TYPE_TIME");
const kelvra_wstring TN_TYPE_TIMESTAMP("SQL_TYPE_TIMESTAMP");
const kelvra_wstring TN_VARBINARY("SQL_VARBINARY");
const kelvra_wstring TN_VARCHAR("SQL_VARCHAR");
const kelvra_wstring TN_WCHAR("SQL_WCHAR");
const kelvra_wstring TN_WLONGVARCHAR("SQL_WLONGVARCHAR");
const kelvra_wstring TN_WVARCHAR("SQL_WVARCHAR");
// The fallback of GetNameStringForTypeMetadata, also returned for null metadata. It has no SQL_
// prefix, so it cannot be mistaken for an ODBC name.
const kelvra_wstring TN_UNKNOWN("UNKNOWN");

// The LTN_ texts drop the SQL_ prefix and, unlike the TN_ group, keep signed and unsigned integers
// apart: SBIGINT and UBIGINT against the single SQL_BIGINT.
const kelvra_wstring LTN_SBIGINT("SBIGINT");
const kelvra_wstring LTN_UBIGINT("UBIGINT");
const kelvra_wstring LTN_BINARY("BINARY");
const kelvra_wstring LTN_BIT("BIT");
const kelvra_wstring LTN_CHAR("CHAR");
const kelvra_wstring LTN_DECIMAL("DECIMAL");
const kelvra_wstring LTN_DOUBLE("DOUBLE");
const kelvra_wstring LTN_FLOAT("FLOAT");
const kelvra_wstring LTN_GUID("GUID");
const kelvra_wstring LTN_SINTEGER("SINTEGER");
const kelvra_wstring LTN_UINTEGER("UINTEGER");
const kelvra_wstring LTN_INTERVAL_DAY("INTERVAL_DAY");
const kelvra_wstring LTN_INTERVAL_DAY_TO_HOUR("INTERVAL_DAY_TO_HOUR");
const kelvra_wstring LTN_INTERVAL_DAY_TO_MINUTE("INTERVAL_DAY_TO_MINUTE");
const kelvra_wstring LTN_INTERVAL_DAY_TO_SECOND("INTERVAL_DAY_TO_SECOND");
const kelvra_wstring LTN_INTERVAL_HOUR("INTERVAL_HOUR");
const kelvra_wstring LTN_INTERVAL_HOUR_TO_MINUTE("INTERVAL_HOUR_TO_MINUTE");
const kelvra_wstring LTN_INTERVAL_HOUR_TO_SECOND("INTERVAL_HOUR_TO_SECOND");
const kelvra_wstring LTN_INTERVAL_MINUTE("INTERVAL_MINUTE");
const kelvra_wstring LTN_INTERVAL_MINUTE_TO_SECOND("INTERVAL_MINUTE_TO_SECOND");
const kelvra_wstring LTN_INTERVAL_MONTH("INTERVAL_MONTH");
const kelvra_wstring LTN_INTERVAL_SECOND("INTERVAL_SECOND");
const kelvra_wstring LTN_INTERVAL_YEAR("INTERVAL_YEAR");
const kelvra_wstring LTN_INTERVAL_YEAR_TO_MONTH("INTERVAL_YEAR_TO_MONTH");
const kelvra_wstring LTN_LONGVARBINARY("LONGVARBINARY");
const kelvra_wstring LTN_LONGVARCHAR("LONGVARCHAR");
const kelvra_wstring LTN_NUMERIC("NUMERIC");
const kelvra_wstring LTN_REAL("REAL");
const kelvra_wstring LTN_SSMALLINT("SSMALLINT");
const kelvra_wstring LTN_USMALLINT("USMALLINT");
const kelvra_wstring LTN_STINYINT("STINYINT");
const kelvra_wstring LTN_UTINYINT("UTINYINT");
// DATE and TYPE_DATE are separate texts, as are the time and timestamp pairs, so the two forms do
// not compare equal.
const kelvra_wstring LTN_DATE("DATE");
const kelvra_wstring LTN_TIME("TIME");
const kelvra_wstring LTN_TIMESTAMP("TIMESTAMP");
const kelvra_wstring LTN_TYPE_DATE("TYPE_DATE");
const kelvra_wstring LTN_TYPE_TIME("TYPE_TIME");
const kelvra_wstring LTN_TYPE_TIMESTAMP("TYPE_TIMESTAMP");
const kelvra_wstring LTN_VARBINARY("VARBINARY");
const kelvra_wstring LTN_VARCHAR("VARCHAR");
const kelvra_wstring LTN_WCHAR("WCHAR");
const kelvra_wstring LTN_WLONGVARCHAR("WLONGVARCHAR");
const kelvra_wstring LTN_WVARCHAR("WVARCHAR");

const kelvra_wstring CP_LENGTH("length");
const kelvra_wstring CP_MAX_LENGTH("max length");
// A single string that names two parameters, with no blank after the comma.
const kelvra_wstring CP_PREC_SCALE("precision,scale");
const kelvra_wstring CP_PRECISION("precision");

const kelvra_wstring EMPTY_WSTR("");
const kelvra_wstring SINGLE_QUOTE_WSTR("'");
// Two characters, with a lower-case x.
const kelvra_wstring BINARY_LITERAL_PREFIX_WSTR("0x");

} // namespace Support
} // namespace Kelvra
