/*
 * Converts the bytes of a binary C parameter into the stored form of its SQL type. BinaryTarget
 * draws the type, byte capacity, precision and scale from the metadata, and Write works from them.
 * Character and binary targets take the bytes as they are; for other types the source must be an
 * exact image of the value, which StoreImage checks as the type requires. The storing helpers
 * return false for a bad image, and Write reports it through the listener.
 */
#include "support/conversions/ctosql/BinaryCToSqlConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/ctosql/SqlIntervalRecords.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <sqlext.h>

#include <cstring>

namespace Kelvra {
namespace Support {
namespace BinaryCToSqlConversion {

namespace {

// The first constant is the largest value allowed, the second the first one refused, so
// StoreInterval adds 1 to the former only.
const std::uint32_t LEADING_FIELD_MAX = 999999999u;
const std::uint32_t FRACTION_LIMIT = 1000000000u;

bool IsCopyTarget(TDWType s)
{
    return (TDW_SQL_CHAR <= s && s <= TDW_SQL_WLONGVARCHAR) || (TDW_SQL_BINARY <= s && s <= TDW_SQL_LONGVARBINARY);
}

std::uint64_t ImageSize(TDWType s)
{
    switch (s)
    {
    case TDW_SQL_BIT:
    case TDW_SQL_STINYINT:
    case TDW_SQL_UTINYINT:
        return 1;
    case TDW_SQL_SSMALLINT:
    case TDW_SQL_USMALLINT:
        return 2;
    case TDW_SQL_SINTEGER:
    case TDW_SQL_UINTEGER:
    case TDW_SQL_REAL:
        return 4;
    case TDW_SQL_SBIGINT:
    case TDW_SQL_UBIGINT:
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return 8;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return sizeof(TDWExactNumericType);
    case TDW_SQL_TYPE_DATE:
        return sizeof(TDWDate);
    case TDW_SQL_TYPE_TIME:
        return sizeof(TDWTime);
    case TDW_SQL_TYPE_TIMESTAMP:
        return sizeof(TDWTimestamp);
    case TDW_SQL_GUID:
        return sizeof(TDWGuid);
    default:
        return SqlIntervalRecords::GetRecordSize(s);
    }
}

// The source length an image must have: TIME travels packed, without its gap.
std::uint64_t RequiredLength(TDWType s)
{
    // Three 16-bit fields and a 32-bit fraction make 3 * 2 + 4 = 10 bytes, whereas ImageSize gives
    // the size of the whole structure.
    return TDW_SQL_TYPE_TIME == s ? 10 : ImageSize(s);
}

// Copies through memcpy because a field may lie at an unaligned address: the fraction of a TIME
// image starts at byte 6. The bytes are taken in the machine's own order.
std::uint32_t ReadU32(const std::uint8_t* bytes)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

std::uint16_t ReadU16(const std::uint8_t* bytes)
{
    std::uint16_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

enum Field
{
    YEAR,
    MONTH,
    DAY,
    HOUR,
    MINUTE,
    SECOND,
    FRACTION
};

// The fields of an interval image in their stored order, and their count.
int IntervalFields(TDWType s, Field* fields)
{
    switch (s)
    {
    case TDW_SQL_INTERVAL_YEAR:
        fields[0] = YEAR;
        return 1;
    case TDW_SQL_INTERVAL_MONTH:
        fields[0] = MONTH;
        return 1;
    case TDW_SQL_INTERVAL_DAY:
        fields[0] = DAY;
        return 1;
    case TDW_SQL_INTERVAL_HOUR:
        fields[0] = HOUR;
        return 1;
    case TDW_SQL_INTERVAL_MINUTE:
        fields[0] = MINUTE;
        return 1;
    case TDW_SQL_INTERVAL_SECOND:
        fields[0] = SECOND;
        fields[1] = FRACTION;
        return 2;
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        fields[0] = YEAR;
        fields[1] = MONTH;
        return 2;
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        fields[0] = DAY;
        fields[1] = HOUR;
        return 2;
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        fields[0] = DAY;
        fields[1] = HOUR;
        fields[2] = MINUTE;
        return 3;
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        fields[0] = DAY;
        fields[1] = HOUR;
        fields[2] = MINUTE;
        fields[3] = SECOND;
        fields[4] = FRACTION;
        return 5;
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        fields[0] = HOUR;
        fields[1] = MINUTE;
        return 2;
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        fields[0] = HOUR;
        fields[1] = MINUTE;
        fields[2] = SECOND;
        fields[3] = FRACTION;
        return 4;
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        fields[0] = MINUTE;
        fields[1] = SECOND;
        fields[2] = FRACTION;
        return 3;
    default:
        return 0;
    }
}

// An interval image: each field within its unit (the leading one within nine digits),
// the sign flag 0 or 1. Stored through the interval structure.
bool StoreInterval(TDWType s, const std::uint8_t* image, void* target)
{
    Field fields[5];
    const int count = IntervalFields(s, fields);
    SQL_INTERVAL_STRUCT value;
    std::memset(&value, 0, sizeof(value));
    for (int i = 0; i < count; ++i)
    {
        const std::uint32_t field = ReadU32(image + 4 * i);
        std::uint32_t limit = 0;
        switch (fields[i])
        {
        case FRACTION:
            limit = FRACTION_LIMIT;
            break;
        case MONTH:
            // Position decides the limit: in INTERVAL_MONTH the months lead and may reach
            // 999999999, in YEAR_TO_MONTH they come second and stop at 11.
            limit = (0 == i) ? LEADING_FIELD_MAX + 1 : 12;
            break;
        case HOUR:
            limit = (0 == i) ? LEADING_FIELD_MAX + 1 : 24;
            break;
        case MINUTE:
        case SECOND:
            limit = (0 == i) ? LEADING_FIELD_MAX + 1 : 60;
            break;
        default:
            limit = LEADING_FIELD_MAX + 1;
            break;
        }
        if (field >= limit)
        {
            return false;
        }
        switch (fields[i])
        {
        case YEAR:
            value.intval.year_month.year = field;
            break;
        case MONTH:
            value.intval.year_month.month = field;
            break;
        case DAY:
            value.intval.day_second.day = field;
            break;
        case HOUR:
            value.intval.day_second.hour = field;
            break;
        case MINUTE:
            value.intval.day_second.minute = field;
            break;
        case SECOND:
            value.intval.day_second.second = field;
            break;
        default:
            value.intval.day_second.fraction = field;
            break;
        }
    }
    // The sign flag is the single byte after the 4-byte fields, so for DAY_TO_SECOND with its five
    // fields it is byte 20.
    const std::uint8_t sign = image[4 * count];
    if (sign > 1)
    {
        return false;
    }
    value.interval_sign = (1 == sign) ? SQL_TRUE : SQL_FALSE;
    SqlIntervalRecords::Store(s, value, target);
    return true;
}

bool StoreDecimal(const std::uint8_t* image, const BinaryTarget& to, void* target)
{
    try
    {
        TDWExactNumericType::Validate(image, sizeof(TDWExactNumericType));
    }
    catch (const ErrorException&)
    {
        // An ErrorException from Validate becomes false here, so that Write posts a conversion
        // result instead of letting the exception escape.
        return false;
    }
    TDWExactNumericType value;
    std::memcpy(static_cast<void*>(&value), image, sizeof(value));
    // The exponent must leave the value printable, and C18's digit rule holds here too.
    if (!value.IsValid() || value.GetExponent() > 134 || value.GetExponent() < -134)
    {
        return false;
    }
    // Only the digits before the decimal point are limited. For precision 5 and scale 2, allowed
    // is 3: a value with precision 5 and scale 1 has 4 such digits and is refused, one with
    // precision 6 and scale 3 has 3 and passes. Negative scales count as 0; a zero value or a
    // target precision of 0 or less skips the test.
    if (to.m_precision > 0 && !value.IsZero())
    {
        const int fraction = value.GetScale() > 0 ? value.GetScale() : 0;
        const int allowed = to.m_precision - (to.m_scale > 0 ? to.m_scale : 0);
        if (value.GetPrecision() - fraction > allowed)
        {
            return false;
        }
    }
    *static_cast<TDWExactNumericType*>(target) = value;
    return true;
}

// Checks an image and stores it at target, returning false if it is not acceptable for the type.
// The cases read fixed offsets, so the source length must already have been matched against
// RequiredLength, and target must be aligned for the type's structure.
bool StoreImage(const std::uint8_t* image, const BinaryTarget& to, void* target)
{
    const TDWType s = to.m_sqlType;
    switch (s)
    {
    case TDW_SQL_BIT:
        if (image[0] > 1)
        {
            return false;
        }
        *static_cast<std::uint8_t*>(target) = image[0];
        return true;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return StoreDecimal(image, to, target);
    case TDW_SQL_TYPE_DATE:
    {
        // The cast restores negative years: the bits 0xFFFF are read as 65535 and become -1.
        const std::int16_t year = static_cast<std::int16_t>(ReadU16(image));
        const std::uint16_t month = ReadU16(image + 2);
        const std::uint16_t day = ReadU16(image + 4);
        if (!TDWDate::Validate(year, month, day))
        {
            return false;
        }
        TDWDate* date = static_cast<TDWDate*>(target);
        date->year = year;
        date->month = month;
        date->day = day;
        return true;
    }
    case TDW_SQL_TYPE_TIME:
    {
        const std::uint16_t hour = ReadU16(image);
        const std::uint16_t minute = ReadU16(image + 2);
        const std::uint16_t second = ReadU16(image + 4);
        const std::uint32_t fraction = ReadU32(image + 6);
        if (!TDWTime::Validate(hour, minute, second, fraction))
        {
            return false;
        }
        TDWTime* time = static_cast<TDWTime*>(target);
        // The packed image carries nothing for the structure's gap, so zeroing gives those bytes a
        // fixed value instead of whatever target held.
        std::memset(static_cast<void*>(time), 0, sizeof(TDWTime));
        time->hour = hour;
        time->minute = minute;
        time->second = second;
        time->fraction = fraction;
        return true;
    }
    case TDW_SQL_TYPE_TIMESTAMP:
    {
        TDWTimestamp stamp;
        stamp.year = static_cast<std::int16_t>(ReadU16(image));
        stamp.month = ReadU16(image + 2);
        stamp.day = ReadU16(image + 4);
        stamp.hour = ReadU16(image + 6);
        stamp.minute = ReadU16(image + 8);
        stamp.second = ReadU16(image + 10);
        stamp.fraction = ReadU32(image + 12);
        if (!TDWTimestamp::Validate(stamp))
        {
            return false;
        }
        *static_cast<TDWTimestamp*>(target) = stamp;
        return true;
    }
    case TDW_SQL_GUID:
    {
        if (1 != image[16])
        {
            return false;
        }
        std::memset(target, 0, sizeof(TDWGuid));
        *static_cast<TDWGuid*>(target) = TDWGuid(ReadU32(image), ReadU16(image + 4), ReadU16(image + 6), image + 8);
        return true;
    }
    default:
        break;
    }
    if (TDW_SQL_INTERVAL_DAY <= s && s <= TDW_SQL_INTERVAL_YEAR_TO_MONTH)
    {
        // Zeroing comes before the field checks, so a refused interval leaves target zeroed,
        // whereas the other types are checked before target is touched.
        std::memset(target, 0, SqlIntervalRecords::GetRecordSize(s));
        return StoreInterval(s, image, target);
    }
    // Integers and floating-point numbers: every bit pattern is a value.
    std::memcpy(target, image, static_cast<std::size_t>(ImageSize(s)));
    return true;
}

} // namespace

BinaryTarget::BinaryTarget(const SqlTypeMetadata& sqlMeta, TDWType sqlType)
    : m_sqlType(sqlType), m_capacity(sqlMeta.GetLengthOrIntervalPrecision()), m_precision(sqlMeta.GetPrecision()),
      m_scale(sqlMeta.GetScale())
{
    // The metadata length of a character type is taken in code units, but the capacity counts
    // bytes: length 10 in an encoding with 2-byte units gives 20. Other lengths are used as they
    // are.
    if (TDW_SQL_CHAR <= sqlType && sqlType <= TDW_SQL_WLONGVARCHAR)
    {
        m_capacity *= EncodingInfo::GetNumBytesInCodeUnit(sqlMeta.GetEncoding());
    }
}

// Works out the stored size from the source length alone. With a capacity of 20, source lengths of
// 7, 35 and -1 give 7, 20 and 0; a type that is not copied gives its ImageSize whatever the source
// length.
std::uint64_t BinaryTarget::TargetLengthFor(long long sourceLength) const
{
    if (!IsCopyTarget(m_sqlType))
    {
        return ImageSize(m_sqlType);
    }
    const std::uint64_t size = static_cast<std::uint64_t>(sourceLength < 0 ? 0 : sourceLength);
    return size < m_capacity ? size : m_capacity;
}

// On entry length is the room at target in bytes, which only copied types are tested against; for
// the others target must hold ImageSize bytes. A negative source length counts as 0.
void Write(const std::uint8_t* source, long long sourceLength, const BinaryTarget& to, void* target,
           long long& length, IConversionListener& listener)
{
    const long long size = sourceLength < 0 ? 0 : sourceLength;
    if (IsCopyTarget(to.m_sqlType))
    {
        // A value too long for either the column or the buffer is refused whole, not cut: nothing
        // is copied and length becomes 0.
        if (static_cast<std::uint64_t>(size) > to.m_capacity || size > length)
        {
            length = 0;
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        // Skipping the call for an empty value avoids handing memcpy a null pointer, which it does
        // not allow even for size 0.
        if (size > 0)
        {
            std::memcpy(target, source, static_cast<std::size_t>(size));
        }
        length = size;
        return;
    }
    length = static_cast<long long>(ImageSize(to.m_sqlType));
    // The length test must come first, since the short circuit keeps StoreImage from reading past
    // a short source. On failure length still holds the image size.
    if (static_cast<std::uint64_t>(size) != RequiredLength(to.m_sqlType) || !StoreImage(source, to, target))
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
    }
}

} // namespace BinaryCToSqlConversion
} // namespace Support
} // namespace Kelvra
