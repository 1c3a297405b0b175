#ifndef KELVRA_SUPPORT_INVALIDTYPECONVERSIONEXCEPTION_H
#define KELVRA_SUPPORT_INVALIDTYPECONVERSIONEXCEPTION_H

#include "support/exceptions/SupportException.h"

namespace Kelvra {
namespace Support {

/// A conversion between types that cannot be converted.
class InvalidTypeConversionException : public SupportException
{
public:
    explicit InvalidTypeConversionException(const SupportError& error);
    InvalidTypeConversionException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
