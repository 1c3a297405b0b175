#include "support/conversions/sqltosql/BinaryCvt.h"
#include "support/conversions/sqltosql/BitCvt.h"
#include "support/conversions/sqltosql/FixedToBinaryCvt.h"
#include "support/conversions/sqltosql/IdentFixedLenCvt.h"
#include "support/conversions/sqltosql/IdentVarLenCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"
#include "support/conversions/sqltosql/VarLenToBinCvt.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

void FillIdentityBitBinaryCells(SqlToSqlTable table)
{
    // Copies between equal types (the integer types' copies come with the integer rule).
    Set<IdentFixedLenCvt<unsigned char>>(table, TDW_SQL_BIT, TDW_SQL_BIT);
    Set<IdentFixedLenCvt<float>>(table, TDW_SQL_REAL, TDW_SQL_REAL);
    Set<IdentFixedLenCvt<double>>(table, DOUBLE_TYPES, DOUBLE_TYPES);
    Set<IdentFixedLenCvt<TDWGuid>>(table, TDW_SQL_GUID, TDW_SQL_GUID);
    Set<IdentFixedLenCvt<TDWDate>>(table, TDW_SQL_TYPE_DATE, TDW_SQL_TYPE_DATE);
    Set<IdentVarLenCvt>(table, BINARY_TYPES, BINARY_TYPES);

    // BIT sources.
    ForEachInteger([table](auto n) {
        Set<BitCvt<IntegerValueType<decltype(n)::value>>>(table, TDW_SQL_BIT, IntegerType(n));
    });
    Set<BitCvt<float>>(table, TDW_SQL_BIT, TDW_SQL_REAL);
    Set<BitCvt<double>>(table, TDW_SQL_BIT, DOUBLE_TYPES);
    Set<BitCvt<TDWExactNumericType>>(table, TDW_SQL_BIT, EXACT_TYPES);
    Set<BitCvt<unsigned char*>>(table, TDW_SQL_BIT, BINARY_TYPES);
    Set<BitCvt<char*>>(table, TDW_SQL_BIT, CHAR_TYPES);
    Set<BitCvt<wchar_t*>>(table, TDW_SQL_BIT, WCHAR_TYPES);

    // Binary data as hexadecimal text, and back.
    Set<BinaryCvt<char*>>(table, BINARY_TYPES, CHAR_TYPES);
    Set<BinaryCvt<wchar_t*>>(table, BINARY_TYPES, WCHAR_TYPES);
    Set<VarLenToBinCvt<char*>>(table, CHAR_TYPES, BINARY_TYPES);
    Set<VarLenToBinCvt<wchar_t*>>(table, WCHAR_TYPES, BINARY_TYPES);

    // Images of fixed-size values.
    Set<FixedToBinaryCvt<TDWExactNumericType>>(table, EXACT_TYPES, BINARY_TYPES);
    ForEachInteger([table](auto n) {
        Set<FixedToBinaryCvt<IntegerValueType<decltype(n)::value>>>(table, IntegerType(n), BINARY_TYPES);
    });
    Set<FixedToBinaryCvt<float>>(table, TDW_SQL_REAL, BINARY_TYPES);
    Set<FixedToBinaryCvt<double>>(table, DOUBLE_TYPES, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWDate>>(table, TDW_SQL_TYPE_DATE, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWTime>>(table, TDW_SQL_TYPE_TIME, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWTimestamp>>(table, TDW_SQL_TYPE_TIMESTAMP, BINARY_TYPES);
    const std::array<TDWType, 5> singleFields = {TDW_SQL_INTERVAL_DAY, TDW_SQL_INTERVAL_HOUR, TDW_SQL_INTERVAL_MINUTE,
                                                 TDW_SQL_INTERVAL_MONTH, TDW_SQL_INTERVAL_YEAR};
    Set<FixedToBinaryCvt<TDWSingleFieldInterval>>(table, singleFields, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWSecondInterval>>(table, TDW_SQL_INTERVAL_SECOND, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWYearMonthInterval>>(table, TDW_SQL_INTERVAL_YEAR_TO_MONTH, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWDayHourInterval>>(table, TDW_SQL_INTERVAL_DAY_TO_HOUR, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWDayMinuteInterval>>(table, TDW_SQL_INTERVAL_DAY_TO_MINUTE, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWDaySecondInterval>>(table, TDW_SQL_INTERVAL_DAY_TO_SECOND, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWHourMinuteInterval>>(table, TDW_SQL_INTERVAL_HOUR_TO_MINUTE, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWHourSecondInterval>>(table, TDW_SQL_INTERVAL_HOUR_TO_SECOND, BINARY_TYPES);
    Set<FixedToBinaryCvt<TDWMinuteSecondInterval>>(table, TDW_SQL_INTERVAL_MINUTE_TO_SECOND, BINARY_TYPES);
}

} // namespace Support
} // namespace Kelvra
