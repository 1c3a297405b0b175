#ifndef KELVRA_ODBC_DIAGNOSTICS_INVALIDTYPEEXCEPTION_H
#define KELVRA_ODBC_DIAGNOSTICS_INVALIDTYPEEXCEPTION_H

#include "odbc/diagnostics/ODBCInternalException.h"

namespace Kelvra {
namespace ODBC {

/// An invalid C or SQL type code (HY000).
class InvalidTypeException : public ODBCInternalException
{
public:
    explicit InvalidTypeException(const Support::kelvra_wstring& messageKey);
    InvalidTypeException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams);
};

} // namespace ODBC
} // namespace Kelvra

#endif
