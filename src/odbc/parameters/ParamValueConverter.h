#ifndef KELVRA_ODBC_PARAMETERS_PARAMVALUECONVERTER_H
#define KELVRA_ODBC_PARAMETERS_PARAMVALUECONVERTER_H

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"

#include <sql.h>

#include <cstdint>

namespace Kelvra {
namespace Support {
class ICToSqlConverter;
class SqlCData;
class SqlConverterFactory;
} // namespace Support

namespace ODBC {

class DataParamSource;
class DiagManager;

/// Turns one bound application value (a C buffer with its length and
/// indicator) into the SQL value of a parameter source: the ODBC rules for
/// SQL_NULL_DATA, SQL_DEFAULT_PARAM and SQL_NTS, the sizing of the SQL value
/// and the C-to-SQL conversion. Stateless.
class ParamValueConverter
{
public:
    /// The source length in bytes, or SQL_NTS when the caller must measure
    /// NUL-terminated text. A negative length other than SQL_NTS, a positive
    /// length without data, or no usable length without data is HY090
    /// "InvalidStrOrBuffLen" naming the row and the parameter.
    static int64_t GetLengthOfSourceData(const void* data, const SQLLEN* lengthPtr, int64_t row, uint16_t param);

    /// Converts cValue into the source's SQL value. lengthPtr and indicatorPtr
    /// point at the row's length and indicator (either may be null; both may be
    /// the same). converter is the caller's slot for this parameter: made on
    /// first use with the SQL metadata as it stands, except that a character or
    /// binary column of size 0 is taken as unbounded, and kept. charEncoding is
    /// the encoding of SQL_C_CHAR buffers. Errors are raised with the row and
    /// the parameter; warnings go to the diagnostics.
    static void ConvertInputParamValue(const SQLLEN* lengthPtr, const SQLLEN* indicatorPtr, Support::SqlCData* cValue,
                                       int64_t row, int32_t param, DataParamSource* source, DiagManager* diagnostics,
                                       Support::SqlConverterFactory& factory,
                                       Support::AutoPtr<Support::ICToSqlConverter>& converter,
                                       Support::EncodingType charEncoding);

    /// The bytes before the first NUL code unit of `unit` bytes (1, 2 or 4).
    static int64_t MeasureTerminatedText(const uint8_t* text, uint8_t unit);
    /// A length or indicator read from an application buffer, which may be unaligned.
    static SQLLEN ReadLength(const SQLLEN* pointer);
    /// The length or indicator of a row: base moved by offset bytes; null stays null.
    static SQLLEN* AtOffset(SQLLEN* base, int64_t offset);
};

} // namespace ODBC
} // namespace Kelvra

#endif
