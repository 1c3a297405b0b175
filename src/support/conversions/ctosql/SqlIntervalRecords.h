#ifndef KELVRA_SUPPORT_SQLINTERVALRECORDS_H
#define KELVRA_SUPPORT_SQLINTERVALRECORDS_H

#include "support/types/TDWType.h"

#include <sqltypes.h>

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The SQL interval value records (TDW*Interval) seen from their SQL type number:
/// their sizes, and how the fields of an ODBC interval structure go into them.
namespace SqlIntervalRecords {

/// The record size of the SQL interval type (65 to 77); 0 for any other type.
std::uint32_t GetRecordSize(TDWType sqlType);

/// Writes the fields of `value` that the interval type keeps, and its sign, into the
/// record at `target` (padding zeroed); a zero value is never negative. The fields are
/// not checked: the callers do. The structure's own interval code is not read.
void Store(TDWType sqlType, const SQL_INTERVAL_STRUCT& value, void* target);

} // namespace SqlIntervalRecords
} // namespace Support
} // namespace Kelvra

#endif
