#ifndef KELVRA_SUPPORT_SQLTOCBUFFERUTILITIES_H
#define KELVRA_SUPPORT_SQLTOCBUFFERUTILITIES_H

#include "support/text/EncodingInfo.h"
#include "support/text/EncodingType.h"

#include <sql.h>
#include <sqlext.h>
#include <sqltypes.h>

#include <cstdint>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {

static_assert(sizeof(SQL_INTERVAL_STRUCT) == 28, "the interval structure is 28 bytes");
static_assert(sizeof(SQL_NUMERIC_STRUCT) == 19, "the numeric structure is 19 bytes");
static_assert(sizeof(SQL_DATE_STRUCT) == 6 && sizeof(SQL_TIME_STRUCT) == 6, "date and time structures are 6 bytes");
static_assert(sizeof(SQL_TIMESTAMP_STRUCT) == 16, "the timestamp structure is 16 bytes");

/// Small buffer routines that every SQL-to-C conversion into an application buffer
/// shares: reading the length markers of the bulk converters, normalising a capacity,
/// and writing 8-bit text as code units of a wide encoding. Everything here is inline,
/// allocation-free and keeps no state, because it runs once per fetched cell.
class SqlToCBufferUtilities
{
public:
    /// The bulk converters mark null and failed rows with the four most negative
    /// lengths; such a length carries no bytes.
    static bool IsLengthMarker(long long length)
    {
        return length <= std::numeric_limits<long long>::min() + 3;
    }

    /// A capacity as a byte count: a negative capacity counts as its magnitude, the
    /// four marker values as 0.
    static long long NormaliseCapacity(long long capacity)
    {
        if (capacity >= 0)
        {
            return capacity;
        }
        return IsLengthMarker(capacity) ? 0 : -capacity;
    }

    /// Writes `length` 8-bit characters as code units of `encoding`, each byte stored
    /// in the unit's low-order byte, and a zero unit after them when `terminate` is
    /// set. When the units do not fit in `capacity` bytes, the first `capacity` bytes
    /// are zeroed instead and the result is false. A negative length writes nothing
    /// and succeeds.
    static bool WidenAscii(const char* text, long long length, void* target, long long capacity,
                           EncodingType encoding, bool terminate)
    {
        if (length < 0)
        {
            return true;
        }
        const long long unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
        const long long needed = unit * (length + (terminate ? 1 : 0));
        unsigned char* out = static_cast<unsigned char*>(target);
        if (needed > capacity)
        {
            if (capacity > 0)
            {
                std::memset(out, 0, static_cast<size_t>(capacity));
            }
            return false;
        }
        WidenInto(text, length, out, encoding, unit);
        if (terminate)
        {
            std::memset(out + unit * length, 0, static_cast<size_t>(unit));
        }
        return true;
    }

    /// Writes the characters as code units without any check; the caller has made
    /// sure that unit * length bytes fit.
    static void WidenInto(const char* text, long long length, unsigned char* out, EncodingType encoding,
                          long long unit)
    {
        if (1 == unit)
        {
            std::memcpy(out, text, static_cast<size_t>(length));
            return;
        }
        const bool bigEndian = ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding;
        std::memset(out, 0, static_cast<size_t>(unit * length));
        unsigned char* place = out + (bigEndian ? unit - 1 : 0);
        for (long long i = 0; i < length; ++i, place += unit)
        {
            *place = static_cast<unsigned char>(text[i]);
        }
    }

    /// Stores the value of a single-field interval in the field its kind uses.
    static void SetSingleField(SQL_INTERVAL_STRUCT& interval, SQLINTERVAL kind, SQLUINTEGER value)
    {
        switch (kind)
        {
        case SQL_IS_YEAR:
            interval.intval.year_month.year = value;
            break;
        case SQL_IS_MONTH:
            interval.intval.year_month.month = value;
            break;
        case SQL_IS_DAY:
            interval.intval.day_second.day = value;
            break;
        case SQL_IS_HOUR:
            interval.intval.day_second.hour = value;
            break;
        case SQL_IS_MINUTE:
            interval.intval.day_second.minute = value;
            break;
        default:
            interval.intval.day_second.second = value;
            break;
        }
    }
};

} // namespace Support
} // namespace Kelvra

#endif
