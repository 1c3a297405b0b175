/*
 * Fills the table's cells between character types, and between character types and GUID, date,
 * time and timestamp. Most cells are bound to one converter class by Set. Character to character
 * cells instead hold a builder function, which picks the converter from the metadata of both
 * sides.
 */
#include "support/conversions/sqltosql/CharToCharCvt.h"
#include "support/conversions/sqltosql/CharToDateCvt.h"
#include "support/conversions/sqltosql/CharToGuidCvt.h"
#include "support/conversions/sqltosql/CharToTimeCvt.h"
#include "support/conversions/sqltosql/CharToTimestampCvt.h"
#include "support/conversions/sqltosql/GuidToCharCvt.h"
#include "support/conversions/sqltosql/IdentVarLenCvt.h"
#include "support/conversions/sqltosql/SqlToSqlTable.h"
#include "support/conversions/sqltosql/WCharToWCharCvt.h"
#include "support/types/SqlTypeMetadata.h"

namespace Kelvra {
namespace Support {

using namespace SqlToSqlCells;

namespace {

/// Character data into character data: a byte copy when both sides have one
/// encoding, else re-encoding by a converter named after the source's family.
AutoPtr<ISqlToSqlConverter> SqlToSqlIdentCharCvtBuilder(const SqlTypeMetadata& source,
                                                        const SqlTypeMetadata& target)
{
    // Checked first, because equal encodings need no re-encoding whatever the two character types
    // are.
    if (source.GetEncoding() == target.GetEncoding())
    {
        return AutoPtr<ISqlToSqlConverter>(new IdentVarLenCvt());
    }
    if (source.IsWideCharacterType())
    {
        return AutoPtr<ISqlToSqlConverter>(new WCharToWCharCvt<wchar_t*>());
    }
    // Also taken when both sides are 8-bit but their encodings differ. The caller owns the
    // converter returned.
    return AutoPtr<ISqlToSqlConverter>(new CharToCharCvt<unsigned char*>());
}

} // namespace

void FillCharToCharGuidDateTimeCells(SqlToSqlTable table)
{
    for (TDWType source : ANY_CHAR_TYPES)
    {
        for (TDWType target : ANY_CHAR_TYPES)
        {
            // The type pair alone cannot settle the converter, since encodings are in the
            // metadata; so every pair shares this builder and the choice waits until it is called.
            // The source is the first index.
            table[source][target] = &SqlToSqlIdentCharCvtBuilder;
        }
    }
    // The template argument follows the character side, char* for CHAR_TYPES and wchar_t* for
    // WCHAR_TYPES. That side is the source here but the target in the GuidToCharCvt cells;
    // swapping the two would make a converter treat the text with the wrong code unit size.
    Set<CharToGuidCvt<char*>>(table, CHAR_TYPES, TDW_SQL_GUID);
    Set<CharToGuidCvt<wchar_t*>>(table, WCHAR_TYPES, TDW_SQL_GUID);
    Set<GuidToCharCvt<char*>>(table, TDW_SQL_GUID, CHAR_TYPES);
    Set<GuidToCharCvt<wchar_t*>>(table, TDW_SQL_GUID, WCHAR_TYPES);
    Set<CharToDateCvt<char*>>(table, CHAR_TYPES, TDW_SQL_TYPE_DATE);
    Set<CharToDateCvt<wchar_t*>>(table, WCHAR_TYPES, TDW_SQL_TYPE_DATE);
    Set<CharToTimeCvt<char*>>(table, CHAR_TYPES, TDW_SQL_TYPE_TIME);
    Set<CharToTimeCvt<wchar_t*>>(table, WCHAR_TYPES, TDW_SQL_TYPE_TIME);
    Set<CharToTimestampCvt<char*>>(table, CHAR_TYPES, TDW_SQL_TYPE_TIMESTAMP);
    Set<CharToTimestampCvt<wchar_t*>>(table, WCHAR_TYPES, TDW_SQL_TYPE_TIMESTAMP);
}

} // namespace Support
} // namespace Kelvra
