/*
 * Hands the key and parameters straight to InvalidTypeException and adds no state, only a distinct
 * type that a catch clause can select.
 */
#include "odbc/diagnostics/InvalidCTypeException.h"

namespace Kelvra {
namespace ODBC {

InvalidCTypeException::InvalidCTypeException(const Support::kelvra_wstring& messageKey) : InvalidTypeException(messageKey)
{
}

InvalidCTypeException::InvalidCTypeException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams) :
    InvalidTypeException(messageKey, messageParams)
{
}

} // namespace ODBC
} // namespace Kelvra
