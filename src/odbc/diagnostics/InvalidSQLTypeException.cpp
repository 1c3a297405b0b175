/*
 * Forwards the key and parameters unchanged to InvalidTypeException, so a handler can tell this
 * error from its siblings by type alone.
 */
#include "odbc/diagnostics/InvalidSQLTypeException.h"

namespace Kelvra {
namespace ODBC {

InvalidSQLTypeException::InvalidSQLTypeException(const Support::kelvra_wstring& messageKey) : InvalidTypeException(messageKey)
{
}

InvalidSQLTypeException::InvalidSQLTypeException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams) :
    InvalidTypeException(messageKey, messageParams)
{
}

} // namespace ODBC
} // namespace Kelvra
