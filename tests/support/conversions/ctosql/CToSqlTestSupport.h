#ifndef KELVRA_TESTS_CTOSQLTESTSUPPORT_H
#define KELVRA_TESTS_CTOSQLTESTSUPPORT_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TDWType.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <string>

namespace Kelvra {
namespace Support {
namespace CToSqlTesting {

/// The ODBC code of an SQL type number, and whether it is the unsigned variant.
inline std::int16_t SqlCodeOf(int s, bool& isUnsigned)
{
    static const std::int16_t CODES[] = {
        SQL_CHAR,          SQL_VARCHAR,      SQL_LONGVARCHAR,   SQL_WCHAR,         SQL_WVARCHAR,
        SQL_WLONGVARCHAR,  SQL_BIT,          SQL_BINARY,        SQL_VARBINARY,     SQL_LONGVARBINARY,
        SQL_NUMERIC,       SQL_DECIMAL,      SQL_TINYINT,       SQL_TINYINT,       SQL_SMALLINT,
        SQL_SMALLINT,      SQL_INTEGER,      SQL_INTEGER,       SQL_BIGINT,        SQL_BIGINT,
        SQL_REAL,          SQL_FLOAT,        SQL_DOUBLE,        SQL_TYPE_DATE,     SQL_TYPE_TIME,
        SQL_TYPE_TIMESTAMP, SQL_INTERVAL_DAY, SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE,
        SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_HOUR, SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND,
        SQL_INTERVAL_MINUTE, SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MONTH, SQL_INTERVAL_SECOND,
        SQL_INTERVAL_YEAR, SQL_INTERVAL_YEAR_TO_MONTH, SQL_GUID};
    isUnsigned = (52 == s || 54 == s || 56 == s || 58 == s);
    return CODES[s - 39];
}

/// The ODBC code that makes the C type number c; 7, 12 and 15 (no code of their own)
/// are made from their signed twins and renumbered by the caller.
inline std::int16_t CCodeOf(int c)
{
    static const std::int16_t CODES[] = {
        SQL_C_CHAR, SQL_C_BIT, SQL_C_WCHAR, SQL_C_BINARY, SQL_C_NUMERIC, SQL_C_STINYINT, SQL_C_UTINYINT,
        SQL_C_STINYINT, SQL_C_SBIGINT, SQL_C_UBIGINT, SQL_C_SSHORT, SQL_C_USHORT, SQL_C_SSHORT, SQL_C_SLONG,
        SQL_C_ULONG, SQL_C_SLONG, SQL_C_FLOAT, SQL_C_DOUBLE, SQL_C_TYPE_DATE, SQL_C_TYPE_TIME,
        SQL_C_TYPE_TIMESTAMP, SQL_C_INTERVAL_DAY, SQL_C_INTERVAL_DAY_TO_HOUR, SQL_C_INTERVAL_DAY_TO_MINUTE,
        SQL_C_INTERVAL_DAY_TO_SECOND, SQL_C_INTERVAL_HOUR, SQL_C_INTERVAL_HOUR_TO_MINUTE,
        SQL_C_INTERVAL_HOUR_TO_SECOND, SQL_C_INTERVAL_MINUTE, SQL_C_INTERVAL_MINUTE_TO_SECOND, SQL_C_INTERVAL_MONTH,
        SQL_C_INTERVAL_SECOND, SQL_C_INTERVAL_YEAR, SQL_C_INTERVAL_YEAR_TO_MONTH, SQL_C_GUID};
    return CODES[c];
}

/// An SQL value of type number s, in its usual holder.
struct Column
{
    explicit Column(int s, TDWBufferOwnership ownership = TDW_BUFFER_OWNED)
    {
        bool isUnsigned = false;
        const std::int16_t code = SqlCodeOf(s, isUnsigned);
        metadata.Attach(SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(code, isUnsigned, ownership));
        value.Attach(SqlDataFactory().CreateNewSqlData(metadata.Get()));
    }
    std::string Bytes() const
    {
        return std::string(reinterpret_cast<const char*>(value->GetBuffer()), value->GetLength());
    }
    template <typename T>
    T As() const
    {
        T out;
        std::memcpy(static_cast<void*>(&out), value->GetBuffer(), sizeof(T));
        return out;
    }
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> value;
};

/// An application value of C type number c, over bytes the test sets.
struct Param
{
    explicit Param(int c) : data(factory, CCodeOf(c))
    {
        if (7 == c || 12 == c || 15 == c)
        {
            data.GetMetadata()->SetTDWType(static_cast<TDWType>(c));
        }
    }
    void SetBytes(const std::string& value)
    {
        bytes = value;
        data.SetBuffer(bytes.empty() ? nullptr : &bytes[0]);
        data.SetInputLength(static_cast<std::int64_t>(bytes.size()));
    }
    template <typename T>
    void Set(const T& value)
    {
        SetBytes(std::string(reinterpret_cast<const char*>(&value), sizeof(T)));
    }
    SqlCTypeMetadataFactory factory;
    SqlCData data;
    std::string bytes;
};

/// The outcome codes the tables use: "" for none.
inline std::string StateOf(const ConversionResult* result)
{
    if (nullptr == result)
    {
        return "";
    }
    switch (result->GetConversionState())
    {
    case CONV_NUMERIC_OUT_OF_RANGE:
        return "22003/" + std::to_string(result->GetOverflowSpecifier());
    case CONV_INTERVAL_FIELD_OVERFLOW:
        return "22015/" + std::to_string(result->GetOverflowSpecifier());
    case CONV_FRACTIONAL_TRUNCATION:
        return "01S07/" + std::to_string(result->GetFractionalTruncationSpecifier());
    case CONV_STRING_TRUNCATION:
        return "01004";
    case CONV_STRING_TRUNCATION_ERR:
        return "22001";
    case CONV_DATETIME_FIELD_OVERFLOW:
        return "22008";
    case CONV_INVALID_CHAR_VAL_FOR_CAST:
        return "22018";
    default:
        return "state " + std::to_string(result->GetConversionState());
    }
}

/// Converts one value through the process-wide factory; the state of the outcome.
inline std::string Convert(Param& param, Column& column)
{
    AutoPtr<ICToSqlConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewCToSqlConverter(param.data, *column.value, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(param.data, *column.value));
    return StateOf(result.Get());
}

/// The SQL value fetched back through the fetch conversions as SQL_C_CHAR (or as
/// SQL_C_WCHAR in `wide`, narrowed back for the comparison).
std::string FetchAsText(Column& column, EncodingType wide = ENC_UTF_8);

/// Text as code units of a Unicode encoding (from UTF-8 input).
std::string Encode(const std::string& utf8, EncodingType encoding);

} // namespace CToSqlTesting
} // namespace Support
} // namespace Kelvra

#endif
