#ifndef KELVRA_SUPPORT_INVALIDARGUMENTEXCEPTION_H
#define KELVRA_SUPPORT_INVALIDARGUMENTEXCEPTION_H

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/SupportError.h"

namespace Kelvra {
namespace Support {

/// An argument that the operation cannot accept; the parameters name the operation, source file and line.
class InvalidArgumentException : public ErrorException
{
public:
    explicit InvalidArgumentException(const SupportError& error);
    InvalidArgumentException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams);
    /// The given state and component with the error's key, row and column.
    InvalidArgumentException(DiagState stateKey, int32_t componentId, const SupportError& error,
        const std::vector<kelvra_wstring>& messageParams);
    /// The given state, component and key, without position.
    InvalidArgumentException(DiagState stateKey, int32_t componentId, const kelvra_wstring& messageKey,
        const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
