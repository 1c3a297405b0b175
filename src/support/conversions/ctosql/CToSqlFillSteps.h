#ifndef KELVRA_SUPPORT_CTOSQLFILLSTEPS_H
#define KELVRA_SUPPORT_CTOSQLFILLSTEPS_H

#include "support/conversions/SqlConverterFactory.h"

namespace Kelvra {
namespace Support {

// The C-to-SQL table is filled one source group at a time. Each step writes the
// builders of its rows, and only those: each lives in its own translation unit, the
// only one that instantiates that group's functors.

/// Rows SQL_C_CHAR and SQL_C_WCHAR: all 40 SQL types each.
void FillCharSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);

/// Rows SQL_C_BIT, SQL_C_NUMERIC, the eleven integer types, SQL_C_FLOAT and
/// SQL_C_DOUBLE: 26 SQL types each.
void FillNumberSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);

/// Rows SQL_C_TYPE_DATE, SQL_C_TYPE_TIME, SQL_C_TYPE_TIMESTAMP and SQL_C_GUID.
void FillDateTimeSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);

/// The thirteen interval rows: text, integers and decimals (single-field sources only)
/// and the intervals of their class.
void FillIntervalSourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);

/// Row SQL_C_BINARY: all 40 SQL types.
void FillBinarySourceCToSqlCells(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);

} // namespace Support
} // namespace Kelvra

#endif
