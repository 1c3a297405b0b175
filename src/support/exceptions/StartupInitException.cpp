/*
 * Forwards a message key, with or without parameters, to ProductException; the separate type lets
 * a catch clause single out start-up failures.
 */
#include "support/exceptions/StartupInitException.h"

namespace Kelvra {
namespace Support {

StartupInitException::StartupInitException(const kelvra_wstring& messageKey)
    : ProductException(messageKey)
{
}

StartupInitException::StartupInitException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams)
    : ProductException(messageKey, messageParams)
{
}

} // namespace Support
} // namespace Kelvra
