#ifndef KELVRA_SUPPORT_BADPRECISIONEXCEPTION_H
#define KELVRA_SUPPORT_BADPRECISIONEXCEPTION_H

#include "support/exceptions/BadTypeMetadataException.h"

namespace Kelvra {
namespace Support {

/// A precision outside the type's range.
class BadPrecisionException : public BadTypeMetadataException
{
public:
    explicit BadPrecisionException(const SupportError& error);
    BadPrecisionException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
