#ifndef KELVRA_SUPPORT_NUMBERCONVERSIONEXCEPTION_H
#define KELVRA_SUPPORT_NUMBERCONVERSIONEXCEPTION_H

#include "support/exceptions/ProductException.h"

namespace Kelvra {
namespace Support {

/// A failure to turn text into a number or a number into text.
class NumberConversionException : public ProductException
{
public:
    explicit NumberConversionException(const kelvra_wstring& messageKey);
    NumberConversionException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
