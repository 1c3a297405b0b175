#ifndef KELVRA_ODBC_DIAGNOSTICS_NODATAEXCEPTION_H
#define KELVRA_ODBC_DIAGNOSTICS_NODATAEXCEPTION_H

#include "odbc/diagnostics/ODBCInternalException.h"

namespace Kelvra {
namespace ODBC {

/// Makes the handle's call return SQL_NO_DATA without a diagnostic record; the key only names the reason in traces.
class NoDataException : public ODBCInternalException
{
public:
    explicit NoDataException(const Support::kelvra_wstring& messageKey);
    NoDataException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams);
};

} // namespace ODBC
} // namespace Kelvra

#endif
