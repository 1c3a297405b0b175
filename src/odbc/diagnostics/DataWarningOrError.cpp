/*
 * Carries a data conversion problem together with whether it is an error or a warning. The base
 * class is given ODBC_ERROR in both cases, so m_isError alone tells them apart.
 */
#include "odbc/diagnostics/DataWarningOrError.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

DataWarningOrError::DataWarningOrError(bool isError, DiagState state, const kelvra_wstring& messageKey,
                                       long long row, int column) :
    ErrorException(state, ODBC_ERROR, messageKey, row, column),
    m_isError(isError)
{
}

DataWarningOrError::DataWarningOrError(TypeConversionResult result, const kelvra_wstring& messageKey,
                                       long long row, int column) :
    ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, messageKey, row, column),
    m_isError(true)
{
    // Replaces the general error state given to the base, which had to be constructed before the
    // result could be translated.
    SetDiagStateForConversionResult(result);
}

void DataWarningOrError::SetDiagStateForConversionResult(TypeConversionResult result)
{
    // These defaults cover results without a case of their own. Only the two truncation results
    // become warnings; TCR_NUMERIC_OUT_OF_RANGE, for example, changes the state but remains an
    // error.
    DiagState state = DIAG_GENERAL_ERROR;
    bool isError = true;
    switch (result)
    {
    case TCR_INVALID_DATE_FORMAT:
    case TCR_INVALID_DATETIME_FORMAT:
        state = DIAG_INVALID_DATETIME_FORMAT;
        break;
    case TCR_INVALID_CHARACTER_VALUE:
        state = DIAG_INVALID_CHAR_VAL_FOR_CAST;
        break;
    case TCR_NUMERIC_OUT_OF_RANGE:
        state = DIAG_NUMERIC_VAL_OUT_OF_RANGE;
        break;
    case TCR_STRING_RIGHT_TRUNCATED:
        state = DIAG_STR_RIGHT_TRUNC_WARNING;
        isError = false;
        break;
    case TCR_FRACTIONAL_TRUNCATION:
        state = DIAG_FRACTIONAL_TRUNC;
        isError = false;
        break;
    case TCR_OUT_OF_MEMORY:
        state = DIAG_MEM_ALLOC_ERR;
        break;
    default:
        break;
    }
    SetStateKey(state);
    m_isError = isError;
}

} // namespace ODBC
} // namespace Kelvra
