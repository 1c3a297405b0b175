#ifndef KELVRA_ODBC_DIAGNOSTICS_INVALIDSQLTYPEEXCEPTION_H
#define KELVRA_ODBC_DIAGNOSTICS_INVALIDSQLTYPEEXCEPTION_H

#include "odbc/diagnostics/InvalidTypeException.h"

namespace Kelvra {
namespace ODBC {

/// An invalid SQL type in a descriptor (HY000).
class InvalidSQLTypeException : public InvalidTypeException
{
public:
    explicit InvalidSQLTypeException(const Support::kelvra_wstring& messageKey);
    InvalidSQLTypeException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams);
};

} // namespace ODBC
} // namespace Kelvra

#endif
