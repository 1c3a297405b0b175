#ifndef KELVRA_SUPPORT_NUMBERCONVERSIONINVALIDDATAEXCEPTION_H
#define KELVRA_SUPPORT_NUMBERCONVERSIONINVALIDDATAEXCEPTION_H

#include "support/exceptions/NumberConversionException.h"

namespace Kelvra {
namespace Support {

/// Text that is not a number.
class NumberConversionInvalidDataException : public NumberConversionException
{
public:
    explicit NumberConversionInvalidDataException(const kelvra_wstring& messageKey);
    NumberConversionInvalidDataException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
