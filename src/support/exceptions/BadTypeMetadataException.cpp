#include "support/exceptions/BadTypeMetadataException.h"

namespace Kelvra {
namespace Support {

BadTypeMetadataException::BadTypeMetadataException(const SupportError& error)
    : SupportException(error)
{
}

BadTypeMetadataException::BadTypeMetadataException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams)
    : SupportException(error, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
