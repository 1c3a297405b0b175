#ifndef KELVRA_SUPPORT_VALUEREADERSQLTOCFUNCTORS_H
#define KELVRA_SUPPORT_VALUEREADERSQLTOCFUNCTORS_H

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/sqltoc/BinaryImageFunctorBodies.h"
#include "support/conversions/sqltoc/CharSourceFunctorBodies.h"
#include "support/conversions/sqltoc/IntegerToNumberFunctorBodies.h"
#include "support/conversions/sqltoc/SqlToCFunctorBodies.h"

namespace Kelvra {
namespace Support {

// The SQL-to-C functors of character data read as numbers, bits, dates, times,
// timestamps and GUIDs; of integers into every numeric C type; of fixed-size values
// into SQL_C_BINARY; and of GUID columns. A plain functor has its own call operator;
// one built on SqlToCFunctorHelper reaches its body through the helper's Convert.

#define KELVRA_SQLTOC_PLAIN_PAIR(S, C, ...)                                                                 \
    template <>                                                                                             \
    class SqlToCFunctor<S, C> : public SqlToCFunctorBodies::__VA_ARGS__                                     \
    {                                                                                                       \
    public:                                                                                                 \
        typedef SqlToCFunctorBodies::__VA_ARGS__ Body;                                                      \
        SqlToCFunctor(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata)                \
            : Body(sqlMetadata, cMetadata)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
        void operator()(const void* source, long long sourceLength, void* target, long long& length,        \
                        IConversionListener& listener) const                                                \
        {                                                                                                   \
            Body::Run(source, sourceLength, target, length, listener);                                      \
        }                                                                                                   \
    };

#define KELVRA_SQLTOC_BASE_PAIR(S, C, ...)                                                                  \
    template <>                                                                                             \
    class SqlToCFunctor<S, C> : public SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>,                      \
                                public SqlToCFunctorBodies::__VA_ARGS__                                     \
    {                                                                                                       \
    public:                                                                                                 \
        typedef SqlToCFunctorBodies::__VA_ARGS__ Body;                                                      \
        SqlToCFunctor(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata)                \
            : Body(sqlMetadata, cMetadata)                                                                  \
        {                                                                                                   \
        }                                                                                                   \
    };                                                                                                      \
    template <>                                                                                             \
    inline void SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>::Convert(                                    \
        const void* source, long long sourceLength, void* target, long long& length,                        \
        IConversionListener& listener)                                                                      \
    {                                                                                                       \
        Self().Body::Run(source, sourceLength, target, length, listener);                                   \
    }

KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_BIT, TextToBit<false>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_CHAR, TDW_SQL_C_NUMERIC, CharToNumeric)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_STINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_UTINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_TINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_SBIGINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_UBIGINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_SSHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_USHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_SHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_SLONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_ULONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_LONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_FLOAT, TextToApprox<false, false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_DOUBLE, TextToApprox<false, true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_TYPE_DATE, TextToDate<false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_TYPE_TIME, TextToTime<false>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_CHAR, TDW_SQL_C_TYPE_TIMESTAMP, TextToTimestamp<false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_CHAR, TDW_SQL_C_GUID, CharToGuid)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_BIT, TextToBit<false>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_NUMERIC, CharToNumeric)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_STINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_UTINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_TINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_SBIGINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_UBIGINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_SSHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_USHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_SHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_SLONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_ULONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_LONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_FLOAT, TextToApprox<false, false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_DOUBLE, TextToApprox<false, true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_TYPE_DATE, TextToDate<false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_TYPE_TIME, TextToTime<false>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_TYPE_TIMESTAMP, TextToTimestamp<false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_VARCHAR, TDW_SQL_C_GUID, CharToGuid)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_BIT, TextToBit<false>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_NUMERIC, CharToNumeric)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_STINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_UTINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TINYINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SBIGINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_UBIGINT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SSHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_USHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SHORT, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SLONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_ULONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_LONG, TextToInteger<false, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_FLOAT, TextToApprox<false, false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_DOUBLE, TextToApprox<false, true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TYPE_DATE, TextToDate<false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TYPE_TIME, TextToTime<false>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TYPE_TIMESTAMP, TextToTimestamp<false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_LONGVARCHAR, TDW_SQL_C_GUID, CharToGuid)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_BIT, TextToBit<true>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_NUMERIC, WCharToNumeric)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_STINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_UTINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_TINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_SBIGINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_UBIGINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_SSHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_USHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_SHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_SLONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_ULONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_LONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_FLOAT, TextToApprox<true, false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_DOUBLE, TextToApprox<true, true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_TYPE_DATE, TextToDate<true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_TYPE_TIME, TextToTime<true>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_TYPE_TIMESTAMP, TextToTimestamp<true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WCHAR, TDW_SQL_C_GUID, WCharToGuid)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_BIT, TextToBit<true>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_NUMERIC, WCharToNumeric)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_STINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_UTINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_TINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_SBIGINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_UBIGINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_SSHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_USHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_SHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_SLONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_ULONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_LONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_FLOAT, TextToApprox<true, false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_DOUBLE, TextToApprox<true, true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_TYPE_DATE, TextToDate<true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_TYPE_TIME, TextToTime<true>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_TYPE_TIMESTAMP, TextToTimestamp<true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WVARCHAR, TDW_SQL_C_GUID, WCharToGuid)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_BIT, TextToBit<true>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_NUMERIC, WCharToNumeric)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_STINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_UTINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TINYINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SBIGINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_UBIGINT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SSHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_USHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SHORT, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SLONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_ULONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_LONG, TextToInteger<true, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_FLOAT, TextToApprox<true, false>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_DOUBLE, TextToApprox<true, true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TYPE_DATE, TextToDate<true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TYPE_TIME, TextToTime<true>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TYPE_TIMESTAMP, TextToTimestamp<true>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_GUID, WCharToGuid)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_UTINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_TINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_SBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_UBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_SSHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_USHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_SHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_SLONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_ULONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_LONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_STINYINT>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_STINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_SBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_UBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_SSHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_USHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_SHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_SLONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_ULONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_LONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UTINYINT>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_STINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_UTINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_TINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_SBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_UBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_USHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_SLONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_ULONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_LONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SSMALLINT>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_STINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_UTINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_TINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_SBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_UBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_SSHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_SHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_SLONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_ULONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_LONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_USMALLINT>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_STINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_UTINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_TINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_SBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_UBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_SSHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_USHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_SHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_ULONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SINTEGER>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_STINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_UTINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_TINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_SBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_UBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_SSHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_USHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_SHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_SLONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_LONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UINTEGER>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_STINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_UTINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_TINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_UBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_SSHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_USHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_SHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_SLONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_ULONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_LONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_SBIGINT>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_BIT, IntegerToBit<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_NUMERIC, IntegerToNumeric<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_STINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_STINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_UTINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_UTINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_TINYINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_TINYINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_SBIGINT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SBIGINT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_SSHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SSHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_USHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_USHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_SHORT, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SHORT>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_SLONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_SLONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_ULONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_ULONG>::type>)
KELVRA_SQLTOC_BASE_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_LONG, IntegerToInteger<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, SqlToCFunctorBodies::CInteger<TDW_SQL_C_LONG>::type>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_FLOAT, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, float>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_DOUBLE, IntegerToFloat<SqlToCFunctorBodies::SqlInteger<TDW_SQL_UBIGINT>::type, double>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_NUMERIC, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::EXACT_NUMERIC_IMAGE, 68>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_DECIMAL, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::EXACT_NUMERIC_IMAGE, 68>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_STINYINT, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 1>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UTINYINT, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 1>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SSMALLINT, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 2>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_USMALLINT, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 2>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SINTEGER, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 4>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UINTEGER, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 4>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_SBIGINT, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_UBIGINT, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_REAL, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 4>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_FLOAT, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_DOUBLE, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_TYPE_DATE, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 6>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_TYPE_TIME, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PACKED_TIME_IMAGE, 10>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::PLAIN_IMAGE, 16>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_DAY, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_HOUR, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_MINUTE, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_MONTH, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_YEAR, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 8>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 12>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 12>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 12>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 12>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 16>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 16>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 20>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 24>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_GUID, TDW_SQL_C_BINARY, ValueToBinaryImage<SqlToCFunctorBodies::FLAGGED_IMAGE, 20>)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_GUID, TDW_SQL_C_CHAR, GuidToChar)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_GUID, TDW_SQL_C_WCHAR, GuidToWChar)
KELVRA_SQLTOC_PLAIN_PAIR(TDW_SQL_GUID, TDW_SQL_C_GUID, GuidToGuid)

#undef KELVRA_SQLTOC_PLAIN_PAIR
#undef KELVRA_SQLTOC_BASE_PAIR

/// Writes the builders of the pairs above into the SQL-to-C conversion table, each
/// pair's being B<S, C>::Builder.
template <template <TDWType, TDWType> class B, typename Table>
void RegisterValueReaderSqlToCPairs(Table table)
{
#define KELVRA_SQLTOC_REGISTER(S, C) table[S][C] = &B<S, C>::Builder
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_TYPE_DATE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_TYPE_TIME);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_TYPE_TIMESTAMP);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_CHAR, TDW_SQL_C_GUID);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_TYPE_DATE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_TYPE_TIME);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_TYPE_TIMESTAMP);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_VARCHAR, TDW_SQL_C_GUID);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TYPE_DATE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TYPE_TIME);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_TYPE_TIMESTAMP);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_LONGVARCHAR, TDW_SQL_C_GUID);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_TYPE_DATE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_TYPE_TIME);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_TYPE_TIMESTAMP);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WCHAR, TDW_SQL_C_GUID);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_TYPE_DATE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_TYPE_TIME);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_TYPE_TIMESTAMP);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WVARCHAR, TDW_SQL_C_GUID);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TYPE_DATE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TYPE_TIME);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_TYPE_TIMESTAMP);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_WLONGVARCHAR, TDW_SQL_C_GUID);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_UBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_BIT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_NUMERIC);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_STINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_UTINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_TINYINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_SBIGINT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_SSHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_USHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_SHORT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_SLONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_ULONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_LONG);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_FLOAT);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_DOUBLE);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_NUMERIC, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_DECIMAL, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_STINYINT, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UTINYINT, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SSMALLINT, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_USMALLINT, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SINTEGER, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UINTEGER, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_SBIGINT, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_UBIGINT, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_REAL, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_FLOAT, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_DOUBLE, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_TYPE_DATE, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_TYPE_TIME, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_TYPE_TIMESTAMP, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_DAY, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_HOUR, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_MINUTE, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_MONTH, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_YEAR, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_DAY_TO_HOUR, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_HOUR_TO_MINUTE, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_SECOND, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_INTERVAL_DAY_TO_SECOND, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_GUID, TDW_SQL_C_BINARY);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_GUID, TDW_SQL_C_CHAR);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_GUID, TDW_SQL_C_WCHAR);
    KELVRA_SQLTOC_REGISTER(TDW_SQL_GUID, TDW_SQL_C_GUID);
#undef KELVRA_SQLTOC_REGISTER
}

} // namespace Support
} // namespace Kelvra

#endif
