/*
 * Forwards to ODBCInternalException, so a handler must catch this type before that base to tell it
 * from a real error.
 */
#include "odbc/diagnostics/NoDataException.h"

namespace Kelvra {
namespace ODBC {

NoDataException::NoDataException(const Support::kelvra_wstring& messageKey) : ODBCInternalException(messageKey)
{
}

NoDataException::NoDataException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams) :
    ODBCInternalException(messageKey, messageParams)
{
}

} // namespace ODBC
} // namespace Kelvra
