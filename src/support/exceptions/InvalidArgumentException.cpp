#include "support/exceptions/InvalidArgumentException.h"

namespace Kelvra {
namespace Support {

InvalidArgumentException::InvalidArgumentException(const SupportError& error)
    : ErrorException(error.GetDiagState(), SUPPORT_ERROR, error.GetMsgKey(), error.GetRowNumber(),
                     error.GetColNumber())
{
}

InvalidArgumentException::InvalidArgumentException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams)
    : ErrorException(error.GetDiagState(), SUPPORT_ERROR, error.GetMsgKey(), messageParams,
                     error.GetRowNumber(), error.GetColNumber())
{
}

InvalidArgumentException::InvalidArgumentException(DiagState stateKey, int32_t componentId, const SupportError& error,
         const std::vector<kelvra_wstring>& messageParams)
    : ErrorException(stateKey, componentId, error.GetMsgKey(), messageParams, error.GetRowNumber(),
                     error.GetColNumber())
{
}

InvalidArgumentException::InvalidArgumentException(DiagState stateKey, int32_t componentId, const kelvra_wstring& messageKey,
         const std::vector<kelvra_wstring>& messageParams)
    : ErrorException(stateKey, componentId, messageKey, messageParams, -1, -1)
{
}

} // namespace Support
} // namespace Kelvra
