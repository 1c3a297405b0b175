#ifndef KELVRA_ODBC_DIAGNOSTICS_ODBCINTERNALEXCEPTION_H
#define KELVRA_ODBC_DIAGNOSTICS_ODBCINTERNALEXCEPTION_H

#include "support/exceptions/ErrorException.h"

#include <vector>

namespace Kelvra {
namespace ODBC {

/// A failure of the ODBC layer itself: a general error (HY000) of the ODBC
/// component, from a message key in "ODBCMessages", without row or column.
class ODBCInternalException : public Support::ErrorException
{
public:
    explicit ODBCInternalException(const Support::kelvra_wstring& messageKey);
    ODBCInternalException(const Support::kelvra_wstring& messageKey,
                          const std::vector<Support::kelvra_wstring>& messageParams);
};

} // namespace ODBC
} // namespace Kelvra

#endif
