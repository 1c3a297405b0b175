#include "support/exceptions/NumberConversionInvalidDataException.h"

namespace Kelvra {
namespace Support {

NumberConversionInvalidDataException::NumberConversionInvalidDataException(const kelvra_wstring& messageKey)
    : NumberConversionException(messageKey)
{
}

NumberConversionInvalidDataException::NumberConversionInvalidDataException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams)
    : NumberConversionException(messageKey, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
