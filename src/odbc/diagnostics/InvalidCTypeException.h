#ifndef KELVRA_ODBC_DIAGNOSTICS_INVALIDCTYPEEXCEPTION_H
#define KELVRA_ODBC_DIAGNOSTICS_INVALIDCTYPEEXCEPTION_H

#include "odbc/diagnostics/InvalidTypeException.h"

namespace Kelvra {
namespace ODBC {

/// An invalid C type in a descriptor (HY000).
class InvalidCTypeException : public InvalidTypeException
{
public:
    explicit InvalidCTypeException(const Support::kelvra_wstring& messageKey);
    InvalidCTypeException(const Support::kelvra_wstring& messageKey, const std::vector<Support::kelvra_wstring>& messageParams);
};

} // namespace ODBC
} // namespace Kelvra

#endif
