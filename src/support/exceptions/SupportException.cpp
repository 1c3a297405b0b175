/*
 * Unpacks a SupportError into the arguments of ErrorException, adding the component SUPPORT_ERROR
 * under which its message key belongs.
 */
#include "support/exceptions/SupportException.h"

namespace Kelvra {
namespace Support {

SupportException::SupportException(const SupportError& error)
    : ErrorException(error.GetDiagState(), SUPPORT_ERROR, error.GetMsgKey(), error.GetRowNumber(),
                     error.GetColNumber())
{
}

// The parameters go between key and position, in the order this ErrorException constructor takes
// them.
SupportException::SupportException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams)
    : ErrorException(error.GetDiagState(), SUPPORT_ERROR, error.GetMsgKey(), messageParams,
                     error.GetRowNumber(), error.GetColNumber())
{
}

} // namespace Support
} // namespace Kelvra
