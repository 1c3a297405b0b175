#ifndef KELVRA_SUPPORT_TYPENAMECONSTANTS_H
#define KELVRA_SUPPORT_TYPENAMECONSTANTS_H

#include "support/text/kelvra_wstring.h"

#include <string>

namespace Kelvra {
namespace Support {

/// Texts written for, and recognised as, floating-point values that are not finite numbers.
extern const std::string POS_INF_STR;
extern const std::string NEG_INF_STR;
extern const std::string NAN_STR;
extern const kelvra_wstring POS_INF_WSTR;
extern const kelvra_wstring NEG_INF_WSTR;
extern const kelvra_wstring NAN_WSTR;

/// The ODBC names of the SQL types, as the catalog functions report them.
extern const kelvra_wstring TN_BIGINT;
extern const kelvra_wstring TN_BINARY;
extern const kelvra_wstring TN_BIT;
extern const kelvra_wstring TN_CHAR;
extern const kelvra_wstring TN_DATE;
extern const kelvra_wstring TN_DECIMAL;
extern const kelvra_wstring TN_DOUBLE;
extern const kelvra_wstring TN_FLOAT;
extern const kelvra_wstring TN_GUID;
extern const kelvra_wstring TN_INTEGER;
extern const kelvra_wstring TN_INTERVAL_DAY;
extern const kelvra_wstring TN_INTERVAL_DAY_TO_HOUR;
extern const kelvra_wstring TN_INTERVAL_DAY_TO_MINUTE;
extern const kelvra_wstring TN_INTERVAL_DAY_TO_SECOND;
extern const kelvra_wstring TN_INTERVAL_HOUR;
extern const kelvra_wstring TN_INTERVAL_HOUR_TO_MINUTE;
extern const kelvra_wstring TN_INTERVAL_HOUR_TO_SECOND;
extern const kelvra_wstring TN_INTERVAL_MINUTE;
extern const kelvra_wstring TN_INTERVAL_MINUTE_TO_SECOND;
extern const kelvra_wstring TN_INTERVAL_MONTH;
extern const kelvra_wstring TN_INTERVAL_SECOND;
extern const kelvra_wstring TN_INTERVAL_YEAR;
extern const kelvra_wstring TN_INTERVAL_YEAR_TO_MONTH;
extern const kelvra_wstring TN_LONGVARBINARY;
extern const kelvra_wstring TN_LONGVARCHAR;
extern const kelvra_wstring TN_NUMERIC;
extern const kelvra_wstring TN_REAL;
extern const kelvra_wstring TN_SMALLINT;
extern const kelvra_wstring TN_TIME;
extern const kelvra_wstring TN_TIMESTAMP;
extern const kelvra_wstring TN_TINYINT;
extern const kelvra_wstring TN_TYPE_DATE;
extern const kelvra_wstring TN_TYPE_TIME;
extern const kelvra_wstring TN_TYPE_TIMESTAMP;
extern const kelvra_wstring TN_VARBINARY;
extern const kelvra_wstring TN_VARCHAR;
extern const kelvra_wstring TN_WCHAR;
extern const kelvra_wstring TN_WLONGVARCHAR;
extern const kelvra_wstring TN_WVARCHAR;
extern const kelvra_wstring TN_UNKNOWN;

/// The local type names of the SQL types (the signed and unsigned integers apart).
extern const kelvra_wstring LTN_SBIGINT;
extern const kelvra_wstring LTN_UBIGINT;
extern const kelvra_wstring LTN_BINARY;
extern const kelvra_wstring LTN_BIT;
extern const kelvra_wstring LTN_CHAR;
extern const kelvra_wstring LTN_DECIMAL;
extern const kelvra_wstring LTN_DOUBLE;
extern const kelvra_wstring LTN_FLOAT;
extern const kelvra_wstring LTN_GUID;
extern const kelvra_wstring LTN_SINTEGER;
extern const kelvra_wstring LTN_UINTEGER;
extern const kelvra_wstring LTN_INTERVAL_DAY;
extern const kelvra_wstring LTN_INTERVAL_DAY_TO_HOUR;
extern const kelvra_wstring LTN_INTERVAL_DAY_TO_MINUTE;
extern const kelvra_wstring LTN_INTERVAL_DAY_TO_SECOND;
extern const kelvra_wstring LTN_INTERVAL_HOUR;
extern const kelvra_wstring LTN_INTERVAL_HOUR_TO_MINUTE;
extern const kelvra_wstring LTN_INTERVAL_HOUR_TO_SECOND;
extern const kelvra_wstring LTN_INTERVAL_MINUTE;
extern const kelvra_wstring LTN_INTERVAL_MINUTE_TO_SECOND;
extern const kelvra_wstring LTN_INTERVAL_MONTH;
extern const kelvra_wstring LTN_INTERVAL_SECOND;
extern const kelvra_wstring LTN_INTERVAL_YEAR;
extern const kelvra_wstring LTN_INTERVAL_YEAR_TO_MONTH;
extern const kelvra_wstring LTN_LONGVARBINARY;
extern const kelvra_wstring LTN_LONGVARCHAR;
extern const kelvra_wstring LTN_NUMERIC;
extern const kelvra_wstring LTN_REAL;
extern const kelvra_wstring LTN_SSMALLINT;
extern const kelvra_wstring LTN_USMALLINT;
extern const kelvra_wstring LTN_STINYINT;
extern const kelvra_wstring LTN_UTINYINT;
extern const kelvra_wstring LTN_DATE;
extern const kelvra_wstring LTN_TIME;
extern const kelvra_wstring LTN_TIMESTAMP;
extern const kelvra_wstring LTN_TYPE_DATE;
extern const kelvra_wstring LTN_TYPE_TIME;
extern const kelvra_wstring LTN_TYPE_TIMESTAMP;
extern const kelvra_wstring LTN_VARBINARY;
extern const kelvra_wstring LTN_VARCHAR;
extern const kelvra_wstring LTN_WCHAR;
extern const kelvra_wstring LTN_WLONGVARCHAR;
extern const kelvra_wstring LTN_WVARCHAR;

/// The create-parameter texts of SQLGetTypeInfo.
extern const kelvra_wstring CP_LENGTH;
extern const kelvra_wstring CP_MAX_LENGTH;
extern const kelvra_wstring CP_PREC_SCALE;
extern const kelvra_wstring CP_PRECISION;

extern const kelvra_wstring EMPTY_WSTR;
extern const kelvra_wstring SINGLE_QUOTE_WSTR;
extern const kelvra_wstring BINARY_LITERAL_PREFIX_WSTR;

} // namespace Support
} // namespace Kelvra

#endif
