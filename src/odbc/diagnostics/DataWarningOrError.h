#ifndef KELVRA_ODBC_DIAGNOSTICS_DATAWARNINGORERROR_H
#define KELVRA_ODBC_DIAGNOSTICS_DATAWARNINGORERROR_H

#include "odbc/diagnostics/TypeConversionResult.h"
#include "support/exceptions/ErrorException.h"

namespace Kelvra {
namespace ODBC {

/// The outcome of a data conversion that is either a warning or an error, with
/// the row and column of the cell. DiagManager::PostDataWarningOrError posts a
/// warning as a warning record and an error as an error record.
class DataWarningOrError : public Support::ErrorException
{
public:
    DataWarningOrError(bool isError, Support::DiagState state, const Support::kelvra_wstring& messageKey,
                       long long row, int column);
    /// The state and the flag follow the conversion result (an unknown value is HY000, an error).
    DataWarningOrError(TypeConversionResult result, const Support::kelvra_wstring& messageKey, long long row,
                       int column);

    bool IsError() const { return m_isError; }

private:
    void SetDiagStateForConversionResult(TypeConversionResult result);

    bool m_isError;
};

} // namespace ODBC
} // namespace Kelvra

#endif
