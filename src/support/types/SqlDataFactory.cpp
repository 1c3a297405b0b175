/*
 * Picks the C++ holder class for a value from the type number in its metadata. CreateNewSqlData
 * checks the metadata, lets the custom hook answer first, and only then goes through the built-in
 * types. Character, wide-character and binary types go to CreateVariableLengthHolder, which looks
 * at buffer ownership; the other known types get an SqlFixedLengthType around a matching value
 * type. A number that fits none of these ends in an exception, so a normal return from the
 * built-in path carries a new object that the caller must delete.
 */
#include "support/types/SqlDataFactory.h"

#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/exceptions/SupportException.h"
#include "support/types/SqlFixedLengthType.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlVarLengthAttachedType.h"
#include "support/types/SqlVarLengthOwnedType.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWType.h"
#include "support/types/TDWYearMonthInterval.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// Only TDW_BUFFER_OWNED yields a holder with its own storage. Any other ownership value gives an
// attached holder, which takes its bytes from a buffer supplied through AttachBuffer.
SqlData* CreateVariableLengthHolder(SqlTypeMetadata* metadata)
{
    if (TDW_BUFFER_OWNED != metadata->GetBufferOwnership())
    {
        return new SqlVarLengthAttachedType(metadata);
    }
    return new SqlVarLengthOwnedType(metadata);
}

// Being declared noreturn lets CreateNewSqlData end with this call and no return statement. The
// message parameter is the type number in decimal, for instance "79" for TDW_SQL_NOTYPE.
[[noreturn]] void RaiseUnsupportedType(std::int32_t type)
{
    std::vector<kelvra_wstring> msgParams;
    msgParams.push_back(kelvra_wstring(std::to_string(type)));
    KLTHROW(SupportException(SupportError(KL_ERR_INVALID_SQL_TDW_TYPE), msgParams));
}

} // namespace

SqlDataFactory::SqlDataFactory()
{
}

SqlDataFactory::~SqlDataFactory()
{
}

SqlData* SqlDataFactory::CreateNewSqlData(SqlTypeMetadata* metadata)
{
    if (nullptr == metadata)
    {
        std::vector<kelvra_wstring> msgParams;
        msgParams.push_back(kelvra_wstring("in_metadata"));
        msgParams.push_back(kelvra_wstring(__FILE__));
        msgParams.push_back(kelvra_wstring(std::to_string(__LINE__)));
        KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG_PARAM), msgParams));
    }
    // The hook runs after the null check, so an override can rely on having metadata. Because it
    // runs before the switch, it can also replace the holder of a built-in type; returning null
    // hands the choice back to the switch.
    SqlData* custom = CreateNewCustomSqlData(metadata);
    if (nullptr != custom)
    {
        return custom;
    }

    const TDWType type = metadata->GetTDWType();
    switch (type)
    {
        case TDW_SQL_CHAR:
        case TDW_SQL_VARCHAR:
        case TDW_SQL_LONGVARCHAR:
        case TDW_SQL_WCHAR:
        case TDW_SQL_WVARCHAR:
        case TDW_SQL_WLONGVARCHAR:
        case TDW_SQL_BINARY:
        case TDW_SQL_VARBINARY:
        case TDW_SQL_LONGVARBINARY:
            return CreateVariableLengthHolder(metadata);

        // Bit values share the one-byte unsigned holder with unsigned tiny integers, so only the
        // metadata tells the two apart.
        case TDW_SQL_BIT:
        case TDW_SQL_UTINYINT:
            return new SqlFixedLengthType<unsigned char>(metadata);
        case TDW_SQL_STINYINT:
            return new SqlFixedLengthType<signed char>(metadata);
        case TDW_SQL_SSMALLINT:
            return new SqlFixedLengthType<short>(metadata);
        case TDW_SQL_USMALLINT:
            return new SqlFixedLengthType<unsigned short>(metadata);
        case TDW_SQL_SINTEGER:
            return new SqlFixedLengthType<int>(metadata);
        case TDW_SQL_UINTEGER:
            return new SqlFixedLengthType<unsigned int>(metadata);
        case TDW_SQL_SBIGINT:
            return new SqlFixedLengthType<long long>(metadata);
        case TDW_SQL_UBIGINT:
            return new SqlFixedLengthType<unsigned long long>(metadata);
        case TDW_SQL_REAL:
            return new SqlFixedLengthType<float>(metadata);
        // FLOAT is held in double precision like DOUBLE; only REAL uses a four-byte float.
        case TDW_SQL_FLOAT:
        case TDW_SQL_DOUBLE:
            return new SqlFixedLengthType<double>(metadata);
        case TDW_SQL_NUMERIC:
        case TDW_SQL_DECIMAL:
            return new SqlFixedLengthType<TDWExactNumericType>(metadata);
        case TDW_SQL_TYPE_DATE:
            return new SqlFixedLengthType<TDWDate>(metadata);
        case TDW_SQL_TYPE_TIME:
            return new SqlFixedLengthType<TDWTime>(metadata);
        case TDW_SQL_TYPE_TIMESTAMP:
            return new SqlFixedLengthType<TDWTimestamp>(metadata);
        case TDW_SQL_GUID:
            return new SqlFixedLengthType<TDWGuid>(metadata);

        // Intervals with one whole-number field share a holder type, so which field it is must be
        // read from the metadata. SECOND is kept apart below with a value type of its own.
        case TDW_SQL_INTERVAL_DAY:
        case TDW_SQL_INTERVAL_HOUR:
        case TDW_SQL_INTERVAL_MINUTE:
        case TDW_SQL_INTERVAL_MONTH:
        case TDW_SQL_INTERVAL_YEAR:
            return new SqlFixedLengthType<TDWSingleFieldInterval>(metadata);
        case TDW_SQL_INTERVAL_DAY_TO_HOUR:
            return new SqlFixedLengthType<TDWDayHourInterval>(metadata);
        case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
            return new SqlFixedLengthType<TDWDayMinuteInterval>(metadata);
        case TDW_SQL_INTERVAL_DAY_TO_SECOND:
            return new SqlFixedLengthType<TDWDaySecondInterval>(metadata);
        case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
            return new SqlFixedLengthType<TDWHourMinuteInterval>(metadata);
        case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
            return new SqlFixedLengthType<TDWHourSecondInterval>(metadata);
        case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
            return new SqlFixedLengthType<TDWMinuteSecondInterval>(metadata);
        case TDW_SQL_INTERVAL_SECOND:
            return new SqlFixedLengthType<TDWSecondInterval>(metadata);
        case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
            return new SqlFixedLengthType<TDWYearMonthInterval>(metadata);

        // TDW_SQL_NOTYPE and TDW_SQL_CUSTOM arrive here too: a custom type has a holder only if
        // the hook above made one.
        default:
            break;
    }
    RaiseUnsupportedType(type);
}

SqlData* SqlDataFactory::CreateNewCustomSqlData(SqlTypeMetadata*)
{
    return nullptr;
}

} // namespace Support
} // namespace Kelvra
