#include "support/exceptions/NumberConversionException.h"

namespace Kelvra {
namespace Support {

NumberConversionException::NumberConversionException(const kelvra_wstring& messageKey)
    : ProductException(messageKey)
{
}

NumberConversionException::NumberConversionException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams)
    : ProductException(messageKey, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
