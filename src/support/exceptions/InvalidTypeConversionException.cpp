#include "support/exceptions/InvalidTypeConversionException.h"

namespace Kelvra {
namespace Support {

InvalidTypeConversionException::InvalidTypeConversionException(const SupportError& error)
    : SupportException(error)
{
}

InvalidTypeConversionException::InvalidTypeConversionException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams)
    : SupportException(error, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
