#include "support/exceptions/BadScaleException.h"

namespace Kelvra {
namespace Support {

BadScaleException::BadScaleException(const SupportError& error)
    : BadTypeMetadataException(error)
{
}

BadScaleException::BadScaleException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams)
    : BadTypeMetadataException(error, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
