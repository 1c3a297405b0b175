/*
 * Passes the key and parameters on to ODBCInternalException; a handler for this type also catches
 * the exceptions derived from it.
 */
#include "odbc/diagnostics/InvalidTypeException.h"

namespace Kelvra {
namespace ODBC {

InvalidTypeException::InvalidTypeException(const Support::kelvra_wstring& messageKey) : ODBCInternalException(messageKey)
{
}

InvalidTypeException::InvalidTypeException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams) :
    ODBCInternalException(messageKey, messageParams)
{
}

} // namespace ODBC
} // namespace Kelvra
