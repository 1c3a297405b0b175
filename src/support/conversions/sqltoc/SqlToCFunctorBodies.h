#ifndef KELVRA_SUPPORT_SQLTOCFUNCTORBODIES_H
#define KELVRA_SUPPORT_SQLTOCFUNCTORBODIES_H

#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/ApproxNumTypesConversion.h"
#include "support/conversions/sqltoc/BinaryTypesConversion.h"
#include "support/conversions/sqltoc/BitTypesConversion.h"
#include "support/conversions/sqltoc/DateTimeTypesConversion.h"
#include "support/conversions/sqltoc/NumericTypesConversion.h"
#include "support/conversions/sqltoc/PrimitiveTypesConversion.h"
#include "support/conversions/sqltoc/VariableTypesConversion.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWType.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {

/// The capacity a converter works with: the C type's fixed size when it has one,
/// else the buffer length that the application gave.
inline long long GetSqlToCTargetCapacity(const SqlCTypeMetadata& target)
{
    if (target.HasFixedCapacity())
    {
        return target.GetFixedCapacity();
    }
    const std::uint64_t length = target.GetOctetLength();
    const std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
    return static_cast<long long>(length > largest ? largest : length);
}

// The bodies of the SQL-to-C functors. Each holds the settings its pair needs, taken
// from the two metadata when the converter is built, and runs one conversion in Run
// with the arguments of the functor contract. SqlToCFunctor<S, C> wraps one of them.
namespace SqlToCFunctorBodies {

/// The C integer type of each C integer type number (C TINYINT, SHORT and LONG are
/// signed).
template <TDWType C>
struct CInteger;
template <> struct CInteger<TDW_SQL_C_STINYINT> { typedef signed char type; };
template <> struct CInteger<TDW_SQL_C_UTINYINT> { typedef unsigned char type; };
template <> struct CInteger<TDW_SQL_C_TINYINT> { typedef signed char type; };
template <> struct CInteger<TDW_SQL_C_SBIGINT> { typedef long long type; };
template <> struct CInteger<TDW_SQL_C_UBIGINT> { typedef unsigned long long type; };
template <> struct CInteger<TDW_SQL_C_SSHORT> { typedef short type; };
template <> struct CInteger<TDW_SQL_C_USHORT> { typedef unsigned short type; };
template <> struct CInteger<TDW_SQL_C_SHORT> { typedef short type; };
template <> struct CInteger<TDW_SQL_C_SLONG> { typedef int type; };
template <> struct CInteger<TDW_SQL_C_ULONG> { typedef unsigned int type; };
template <> struct CInteger<TDW_SQL_C_LONG> { typedef int type; };

/// The stored value type of each SQL integer type number.
template <TDWType S>
struct SqlInteger;
template <> struct SqlInteger<TDW_SQL_STINYINT> { typedef signed char type; };
template <> struct SqlInteger<TDW_SQL_UTINYINT> { typedef unsigned char type; };
template <> struct SqlInteger<TDW_SQL_SSMALLINT> { typedef short type; };
template <> struct SqlInteger<TDW_SQL_USMALLINT> { typedef unsigned short type; };
template <> struct SqlInteger<TDW_SQL_SINTEGER> { typedef int type; };
template <> struct SqlInteger<TDW_SQL_UINTEGER> { typedef unsigned int type; };
template <> struct SqlInteger<TDW_SQL_SBIGINT> { typedef long long type; };
template <> struct SqlInteger<TDW_SQL_UBIGINT> { typedef unsigned long long type; };

/// The interval code of each single-field C interval type number.
template <TDWType C>
struct SingleField;
template <> struct SingleField<TDW_SQL_C_INTERVAL_YEAR> { static constexpr SQLINTERVAL kind = SQL_IS_YEAR; };
template <> struct SingleField<TDW_SQL_C_INTERVAL_MONTH> { static constexpr SQLINTERVAL kind = SQL_IS_MONTH; };
template <> struct SingleField<TDW_SQL_C_INTERVAL_DAY> { static constexpr SQLINTERVAL kind = SQL_IS_DAY; };
template <> struct SingleField<TDW_SQL_C_INTERVAL_HOUR> { static constexpr SQLINTERVAL kind = SQL_IS_HOUR; };
template <> struct SingleField<TDW_SQL_C_INTERVAL_MINUTE> { static constexpr SQLINTERVAL kind = SQL_IS_MINUTE; };
template <> struct SingleField<TDW_SQL_C_INTERVAL_SECOND> { static constexpr SQLINTERVAL kind = SQL_IS_SECOND; };

// A stored date is copied into SQL_C_TYPE_DATE as it is, and a stored timestamp has
// the timestamp structure's layout.
static_assert(sizeof(TDWDate) == sizeof(tagDATE_STRUCT), "a stored date is an ODBC date");
static_assert(sizeof(TDWTimestamp) == sizeof(SQL_TIMESTAMP_STRUCT) &&
                  offsetof(TDWTimestamp, fraction) == offsetof(SQL_TIMESTAMP_STRUCT, fraction),
              "a stored timestamp is an ODBC timestamp");

inline DateTimeTypesConversion::DateTimeFields ReadDate(const void* source)
{
    const TDWDate& date = *static_cast<const TDWDate*>(source);
    return {date.year, date.month, date.day, 0, 0, 0, 0};
}

inline DateTimeTypesConversion::DateTimeFields ReadTime(const void* source)
{
    const TDWTime& time = *static_cast<const TDWTime*>(source);
    return {0, 0, 0, time.hour, time.minute, time.second, time.fraction};
}

inline DateTimeTypesConversion::DateTimeFields ReadTimestamp(const void* source)
{
    const TDWTimestamp& stamp = *static_cast<const TDWTimestamp*>(source);
    return {stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second, stamp.fraction};
}

inline const TDWExactNumericType* Exact(const void* source)
{
    return static_cast<const TDWExactNumericType*>(source);
}

// ---- Settings -----------------------------------------------------------------

struct NoSettings
{
    NoSettings(const SqlTypeMetadata&, const SqlCTypeMetadata&) {}
};

struct CapacitySetting
{
    CapacitySetting(const SqlTypeMetadata&, const SqlCTypeMetadata& c) : m_capacity(GetSqlToCTargetCapacity(c)) {}
    long long m_capacity;
};

/// The driver manager's wide encoding as it stands when the converter is built, then
/// the capacity.
struct ManagerEncodingAndCapacity
{
    ManagerEncodingAndCapacity(const SqlTypeMetadata&, const SqlCTypeMetadata& c)
        : m_encoding(kelvra_wstring::s_driverManagerEncoding), m_capacity(GetSqlToCTargetCapacity(c))
    {
    }
    EncodingType m_encoding;
    long long m_capacity;
};

struct CEncodingSetting
{
    CEncodingSetting(const SqlTypeMetadata&, const SqlCTypeMetadata& c) : m_encoding(c.GetEncoding()) {}
    EncodingType m_encoding;
};

struct CapacityAndCEncoding
{
    CapacityAndCEncoding(const SqlTypeMetadata&, const SqlCTypeMetadata& c)
        : m_capacity(GetSqlToCTargetCapacity(c)), m_encoding(c.GetEncoding())
    {
    }
    long long m_capacity;
    EncodingType m_encoding;
};

struct CLeadingPrecisionAndCPrecision
{
    CLeadingPrecisionAndCPrecision(const SqlTypeMetadata&, const SqlCTypeMetadata& c)
        : m_leadingPrecision(c.GetLengthOrIntervalPrecision()), m_precision(c.GetPrecision())
    {
    }
    std::uint64_t m_leadingPrecision;
    std::int16_t m_precision;
};

struct CPrecisionAndCScale
{
    CPrecisionAndCScale(const SqlTypeMetadata&, const SqlCTypeMetadata& c)
        : m_precision(c.GetPrecision()), m_scale(c.GetScale())
    {
    }
    std::int16_t m_precision;
    std::int16_t m_scale;
};

struct SqlPrecisionCPrecisionCScale
{
    SqlPrecisionCPrecisionCScale(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_sqlPrecision(s.GetPrecision()), m_precision(c.GetPrecision()), m_scale(c.GetScale())
    {
    }
    std::int16_t m_sqlPrecision;
    std::int16_t m_precision;
    std::int16_t m_scale;
};

struct SqlPrecisionAndCPrecision
{
    SqlPrecisionAndCPrecision(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_sqlPrecision(s.GetPrecision()), m_precision(c.GetPrecision())
    {
    }
    std::int16_t m_sqlPrecision;
    std::int16_t m_precision;
};

struct SqlPrecisionCPrecisionCEncoding
{
    SqlPrecisionCPrecisionCEncoding(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_sqlPrecision(s.GetPrecision()), m_precision(c.GetPrecision()), m_encoding(c.GetEncoding())
    {
    }
    std::int16_t m_sqlPrecision;
    std::int16_t m_precision;
    EncodingType m_encoding;
};

struct SqlPrecisionAndCEncoding
{
    SqlPrecisionAndCEncoding(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_sqlPrecision(s.GetPrecision()), m_encoding(c.GetEncoding())
    {
    }
    std::int16_t m_sqlPrecision;
    EncodingType m_encoding;
};

#define KELVRA_SQLTOC_RUN                                                                                    \
    void Run(const void* source, long long sourceLength, void* target, long long& length,                    \
             IConversionListener& listener) const

// ---- Copies and refusals ---------------------------------------------------------

/// Character or binary data into SQL_C_BINARY, byte for byte.
struct BinaryCopy : CapacitySetting
{
    using CapacitySetting::CapacitySetting;
    KELVRA_SQLTOC_RUN
    {
        length = m_capacity;
        VariableTypesConversion::ConvertSqlToCIdent(source, sourceLength, target, length, listener);
    }
};

/// A value whose stored form is the C type's own bytes (N bytes).
template <size_t N>
struct PlainCopy : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        (void)listener;
        length = static_cast<long long>(N);
        if (nullptr != target)
        {
            std::memcpy(target, source, N);
        }
    }
};

/// Numbers into multi-field intervals: always an interval field overflow, the length
/// left as it entered.
struct MultiFieldRefusal : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)source;
        (void)sourceLength;
        (void)target;
        (void)length;
        ApproxNumTypesConversion::RefuseMultiFieldInterval(listener);
    }
};

// ---- Binary and bit sources ----------------------------------------------------

struct BinaryToChar : CapacitySetting
{
    using CapacitySetting::CapacitySetting;
    KELVRA_SQLTOC_RUN
    {
        BinaryTypesConversion::ConvertBinaryToChar(source, sourceLength, target, m_capacity, length, listener);
    }
};

struct BinaryToWChar : ManagerEncodingAndCapacity
{
    using ManagerEncodingAndCapacity::ManagerEncodingAndCapacity;
    KELVRA_SQLTOC_RUN
    {
        BinaryTypesConversion::ConvertBinaryToWChar(source, sourceLength, target, m_capacity, length, m_encoding,
                                                    listener);
    }
};

struct BitToChar : CapacitySetting
{
    using CapacitySetting::CapacitySetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        BitTypesConversion::ConvertBitToChar(source, target, m_capacity, length, listener);
    }
};

struct BitToWChar : ManagerEncodingAndCapacity
{
    using ManagerEncodingAndCapacity::ManagerEncodingAndCapacity;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        BitTypesConversion::ConvertBitToWChar(source, target, m_capacity, length, m_encoding, listener);
    }
};

template <typename N>
struct BitToNumber : CapacitySetting
{
    using CapacitySetting::CapacitySetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        BitTypesConversion::ConvertBitToNumber<N>(source, target, m_capacity, length, listener);
    }
};

struct BitToNumeric : CapacitySetting
{
    using CapacitySetting::CapacitySetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        BitTypesConversion::ConvertBitToNumeric(source, target, m_capacity, length, listener);
    }
};

template <TDWType C>
struct BitToInterval : CLeadingPrecisionAndCPrecision
{
    using CLeadingPrecisionAndCPrecision::CLeadingPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        BitTypesConversion::ConvertBitToSingleFieldInterval(source, target, length, SingleField<C>::kind,
                                                            m_leadingPrecision, listener);
    }
};

// ---- Integer sources -------------------------------------------------------------

template <typename T>
struct IntegerToChar : CapacitySetting
{
    using CapacitySetting::CapacitySetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        length = m_capacity;
        PrimitiveTypesConversion::ConvertIntToChar<T>(source, target, length, listener);
    }
};

template <typename T>
struct IntegerToWChar : CapacityAndCEncoding
{
    using CapacityAndCEncoding::CapacityAndCEncoding;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        PrimitiveTypesConversion::ConvertIntToWChar<T>(source, target, m_capacity, length, m_encoding, listener);
    }
};

// ---- Exact numeric sources -------------------------------------------------------

struct ExactToChar : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        NumericTypesConversion::ConvertExactNumericToChar(Exact(source), sourceLength, static_cast<char*>(target),
                                                          length, listener, true);
    }
};

struct ExactToWChar : CEncodingSetting
{
    using CEncodingSetting::CEncodingSetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        NumericTypesConversion::ConvertExactNumericToWChar(Exact(source), target, length, length, m_encoding,
                                                           listener);
    }
};

struct ExactToBit : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        NumericTypesConversion::ConvertExactNumericToBit(Exact(source), target, length, listener);
    }
};

template <typename I>
struct ExactToInteger : CEncodingSetting
{
    using CEncodingSetting::CEncodingSetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        NumericTypesConversion::ConvertExactNumericToInteger<I>(Exact(source), target, length, listener);
    }
};

template <typename F>
struct ExactToFloat : CEncodingSetting
{
    using CEncodingSetting::CEncodingSetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        NumericTypesConversion::ConvertExactNumericToFloat<F>(Exact(source), target, length, listener);
    }
};

struct ExactToNumeric : SqlPrecisionCPrecisionCScale
{
    using SqlPrecisionCPrecisionCScale::SqlPrecisionCPrecisionCScale;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        NumericTypesConversion::ConvertExactNumericToNumeric(Exact(source), target, length, m_precision, m_scale,
                                                             listener);
    }
};

template <TDWType C>
struct ExactToInterval : CLeadingPrecisionAndCPrecision
{
    using CLeadingPrecisionAndCPrecision::CLeadingPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        SQL_INTERVAL_STRUCT* out = static_cast<SQL_INTERVAL_STRUCT*>(target);
        if (SQL_IS_SECOND == SingleField<C>::kind)
        {
            NumericTypesConversion::ConvertExactNumToSingleFieldInterval<SQL_IS_SECOND>(
                Exact(source), out, length, m_precision, m_leadingPrecision, listener);
        }
        else
        {
            NumericTypesConversion::ConvertExactNumToSingleFieldInterval(Exact(source), out, length,
                                                                         SingleField<C>::kind,
                                                                         m_leadingPrecision, listener);
        }
    }
};

// ---- Approximate numeric sources (T = float for REAL, double otherwise) ----------

template <typename T>
struct ApproxToChar : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN { ApproxNumTypesConversion::ConvertToChar<T>(source, sourceLength, target, length, listener); }
};

template <typename T>
struct ApproxToWChar : CEncodingSetting
{
    using CEncodingSetting::CEncodingSetting;
    KELVRA_SQLTOC_RUN
    {
        ApproxNumTypesConversion::ConvertToWChar<T>(source, sourceLength, target, length, m_encoding, listener);
    }
};

template <typename T>
struct ApproxToBit : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        ApproxNumTypesConversion::ConvertToBit<T>(source, target, length, listener);
    }
};

template <typename T, typename I>
struct ApproxToInteger : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        ApproxNumTypesConversion::ConvertToInteger<T, I>(source, target, length, listener);
    }
};

/// SQL FLOAT or DOUBLE into SQL_C_FLOAT: rounded and range-checked.
struct DoubleToFloat : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        ApproxNumTypesConversion::ConvertDoubleToFloat(source, target, length, listener);
    }
};

/// REAL into SQL_C_FLOAT or SQL_C_DOUBLE, FLOAT or DOUBLE into SQL_C_DOUBLE: exact.
template <typename T, typename C>
struct ApproxToWiderFloat : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        (void)listener;
        ApproxNumTypesConversion::ConvertToWiderFloat<T, C>(source, target, length);
    }
};

template <typename T>
struct ApproxToNumeric : CPrecisionAndCScale
{
    using CPrecisionAndCScale::CPrecisionAndCScale;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        ApproxNumTypesConversion::ConvertToNumeric<T>(source, target, length, m_precision, m_scale, listener);
    }
};

template <typename T, TDWType C>
struct ApproxToInterval : CLeadingPrecisionAndCPrecision
{
    using CLeadingPrecisionAndCPrecision::CLeadingPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        ApproxNumTypesConversion::ConvertToSingleFieldInterval<T>(source, target, length, SingleField<C>::kind,
                                                                  m_leadingPrecision, m_precision, listener);
    }
};

// ---- Date, time and timestamp sources --------------------------------------------

struct DateToChar : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        const DateTimeTypesConversion::DateTimeFields date = ReadDate(source);
        DateTimeTypesConversion::ConvertDateToChar(date.year, date.month, date.day, static_cast<char*>(target),
                                                   length, listener);
    }
};

struct DateToWChar : CEncodingSetting
{
    using CEncodingSetting::CEncodingSetting;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        const DateTimeTypesConversion::DateTimeFields date = ReadDate(source);
        DateTimeTypesConversion::ConvertDateToWChar(date.year, date.month, date.day, target, length, m_encoding,
                                                    listener);
    }
};

struct DateToTimestamp : NoSettings
{
    using NoSettings::NoSettings;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        (void)listener;
        DateTimeTypesConversion::ConvertDateToTimestamp(ReadDate(source), target, length);
    }
};

/// TIME into text uses the column's precision.
struct TimeToChar : SqlPrecisionAndCPrecision
{
    using SqlPrecisionAndCPrecision::SqlPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        const DateTimeTypesConversion::DateTimeFields time = ReadTime(source);
        DateTimeTypesConversion::ConvertTimeToChar(time.hour, time.minute, time.second, time.fraction,
                                                   m_sqlPrecision, static_cast<char*>(target), length, listener);
    }
};

struct TimeToWChar : SqlPrecisionCPrecisionCEncoding
{
    using SqlPrecisionCPrecisionCEncoding::SqlPrecisionCPrecisionCEncoding;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        const DateTimeTypesConversion::DateTimeFields time = ReadTime(source);
        DateTimeTypesConversion::ConvertTimeToWChar(time.hour, time.minute, time.second, time.fraction,
                                                    m_sqlPrecision, target, length, m_encoding, listener);
    }
};

struct TimeToTime : SqlPrecisionAndCPrecision
{
    using SqlPrecisionAndCPrecision::SqlPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        DateTimeTypesConversion::ConvertTimeToTime(ReadTime(source), target, length, listener);
    }
};

/// TIME into a timestamp structure cuts the fraction to the buffer's precision.
struct TimeToTimestamp : SqlPrecisionAndCPrecision
{
    using SqlPrecisionAndCPrecision::SqlPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        DateTimeTypesConversion::ConvertTimeToTimestamp(ReadTime(source), m_precision, target, length, listener);
    }
};

struct TimestampToChar : SqlPrecisionAndCPrecision
{
    using SqlPrecisionAndCPrecision::SqlPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        const DateTimeTypesConversion::DateTimeFields v = ReadTimestamp(source);
        DateTimeTypesConversion::ConvertTimestampToChar(v.year, v.month, v.day, v.hour, v.minute, v.second,
                                                        v.fraction, m_sqlPrecision, static_cast<char*>(target),
                                                        length, listener);
    }
};

struct TimestampToWChar : SqlPrecisionAndCEncoding
{
    using SqlPrecisionAndCEncoding::SqlPrecisionAndCEncoding;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        DateTimeTypesConversion::ConvertTimestampToWChar(ReadTimestamp(source), m_sqlPrecision, target, length,
                                                         m_encoding, listener);
    }
};

struct TimestampToDate : SqlPrecisionAndCPrecision
{
    using SqlPrecisionAndCPrecision::SqlPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        DateTimeTypesConversion::ConvertTimestampToDate(ReadTimestamp(source), target, length, listener);
    }
};

struct TimestampToTime : SqlPrecisionAndCPrecision
{
    using SqlPrecisionAndCPrecision::SqlPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        DateTimeTypesConversion::ConvertTimestampToTime(ReadTimestamp(source), target, length, listener);
    }
};

/// TIMESTAMP into a timestamp structure cuts the fraction to the column's precision.
struct TimestampToTimestamp : SqlPrecisionAndCPrecision
{
    using SqlPrecisionAndCPrecision::SqlPrecisionAndCPrecision;
    KELVRA_SQLTOC_RUN
    {
        (void)sourceLength;
        DateTimeTypesConversion::ConvertTimestampToTimestamp(ReadTimestamp(source), m_sqlPrecision, target, length,
                                                             listener);
    }
};

#undef KELVRA_SQLTOC_RUN

} // namespace SqlToCFunctorBodies
} // namespace Support
} // namespace Kelvra

#endif
