#ifndef KELVRA_SUPPORT_PRODUCTEXCEPTION_H
#define KELVRA_SUPPORT_PRODUCTEXCEPTION_H

#include "support/exceptions/ErrorException.h"

namespace Kelvra {
namespace Support {

/// A general error (HY000) of component SUPPORT_ERROR raised from a message key, without position.
class ProductException : public ErrorException
{
public:
    explicit ProductException(const kelvra_wstring& messageKey);
    ProductException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
