#include "support/exceptions/ProductException.h"

namespace Kelvra {
namespace Support {

ProductException::ProductException(const kelvra_wstring& messageKey)
    : ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, messageKey, -1, -1)
{
}

ProductException::ProductException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams)
    : ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, messageKey, messageParams, -1, -1)
{
}

} // namespace Support
} // namespace Kelvra
