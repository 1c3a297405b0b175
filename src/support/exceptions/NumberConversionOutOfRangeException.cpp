#include "support/exceptions/NumberConversionOutOfRangeException.h"

namespace Kelvra {
namespace Support {

NumberConversionOutOfRangeException::NumberConversionOutOfRangeException(const kelvra_wstring& messageKey)
    : NumberConversionException(messageKey)
{
}

NumberConversionOutOfRangeException::NumberConversionOutOfRangeException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams)
    : NumberConversionException(messageKey, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
