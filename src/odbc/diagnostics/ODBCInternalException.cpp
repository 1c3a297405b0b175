/*
 * Fixes the state to the general error, the component to ODBC and the row and column to -1, which
 * leaves a thrower to choose only the message key and its parameters.
 */
#include "odbc/diagnostics/ODBCInternalException.h"

namespace Kelvra {
namespace ODBC {

ODBCInternalException::ODBCInternalException(const Support::kelvra_wstring& messageKey) :
    Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_ERROR, messageKey, -1, -1)
{
}

ODBCInternalException::ODBCInternalException(const Support::kelvra_wstring& messageKey,
                                             const std::vector<Support::kelvra_wstring>& messageParams) :
    Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_ERROR, messageKey, messageParams, -1, -1)
{
}

} // namespace ODBC
} // namespace Kelvra
