#ifndef KELVRA_SUPPORT_BADTYPEMETADATAEXCEPTION_H
#define KELVRA_SUPPORT_BADTYPEMETADATAEXCEPTION_H

#include "support/exceptions/SupportException.h"

namespace Kelvra {
namespace Support {

/// Type metadata that does not describe a valid type.
class BadTypeMetadataException : public SupportException
{
public:
    explicit BadTypeMetadataException(const SupportError& error);
    BadTypeMetadataException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
