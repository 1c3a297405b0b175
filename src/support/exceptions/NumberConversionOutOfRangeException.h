#ifndef KELVRA_SUPPORT_NUMBERCONVERSIONOUTOFRANGEEXCEPTION_H
#define KELVRA_SUPPORT_NUMBERCONVERSIONOUTOFRANGEEXCEPTION_H

#include "support/exceptions/NumberConversionException.h"

namespace Kelvra {
namespace Support {

/// A number outside the range of its target.
class NumberConversionOutOfRangeException : public NumberConversionException
{
public:
    explicit NumberConversionOutOfRangeException(const kelvra_wstring& messageKey);
    NumberConversionOutOfRangeException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
