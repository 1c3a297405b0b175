#ifndef KELVRA_SUPPORT_ODBCTYPECODES_H
#define KELVRA_SUPPORT_ODBCTYPECODES_H

// The ODBC type codes, taken from the driver manager's own headers so that the
// numbers the driver compares against are exactly the ones applications send.
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

static_assert(ODBCVER >= 0x0380, "the type tables assume the ODBC 3.80 code set");

namespace Kelvra {
namespace Support {

/// The code tables cover the ODBC codes from this value ...
constexpr int ODBC_TYPE_CODE_MIN = SQL_C_UTINYINT;
/// ... to this one, inclusive.
constexpr int ODBC_TYPE_CODE_MAX = SQL_INTERVAL_MINUTE_TO_SECOND;
/// Number of entries of each code table.
constexpr int ODBC_TYPE_CODE_COUNT = ODBC_TYPE_CODE_MAX - ODBC_TYPE_CODE_MIN + 1;

static_assert(ODBC_TYPE_CODE_MIN == -28 && ODBC_TYPE_CODE_MAX == 113 && ODBC_TYPE_CODE_COUNT == 142,
              "code tables span the ODBC codes -28 to 113");

/// The first driver-defined C type code (codes below it belong to ODBC).
constexpr int ODBC_FIRST_CUSTOM_C_TYPE = SQL_DRIVER_C_TYPE_BASE;
static_assert(ODBC_FIRST_CUSTOM_C_TYPE == 16384, "driver-defined C codes start at 16384");
/// SQL codes above ODBC's own and below this bound are offered to the process-wide hook.
constexpr int ODBC_LAST_PROCESS_SQL_TYPE = SQL_DRIVER_SQL_TYPE_BASE - 1;

} // namespace Support
} // namespace Kelvra

#endif
