#ifndef KELVRA_ODBC_DIAGNOSTICS_TYPECONVERSIONRESULT_H
#define KELVRA_ODBC_DIAGNOSTICS_TYPECONVERSIONRESULT_H

namespace Kelvra {
namespace ODBC {

/// The outcome of a single-value conversion, as a data conversion reports it to
/// the diagnostics (DataWarningOrError maps each to its SQLSTATE).
enum TypeConversionResult
{
    TCR_SUCCESS = 0,
    TCR_UNKNOWN_ERROR = 1,
    TCR_INVALID_DATE_FORMAT = 2,
    TCR_INVALID_DATETIME_FORMAT = 3,
    TCR_INVALID_CHARACTER_VALUE = 4,
    TCR_NUMERIC_OUT_OF_RANGE = 5,
    TCR_STRING_RIGHT_TRUNCATED = 6,
    TCR_FRACTIONAL_TRUNCATION = 7,
    TCR_OUT_OF_MEMORY = 8
};

} // namespace ODBC
} // namespace Kelvra

#endif
