#include "support/exceptions/BadPrecisionException.h"

namespace Kelvra {
namespace Support {

BadPrecisionException::BadPrecisionException(const SupportError& error)
    : BadTypeMetadataException(error)
{
}

BadPrecisionException::BadPrecisionException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams)
    : BadTypeMetadataException(error, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
