#ifndef KELVRA_SUPPORT_BADSCALEEXCEPTION_H
#define KELVRA_SUPPORT_BADSCALEEXCEPTION_H

#include "support/exceptions/BadTypeMetadataException.h"

namespace Kelvra {
namespace Support {

/// A scale outside the type's range.
class BadScaleException : public BadTypeMetadataException
{
public:
    explicit BadScaleException(const SupportError& error);
    BadScaleException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
