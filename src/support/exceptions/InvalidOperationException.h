#ifndef KELVRA_SUPPORT_INVALIDOPERATIONEXCEPTION_H
#define KELVRA_SUPPORT_INVALIDOPERATIONEXCEPTION_H

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/SupportError.h"

namespace Kelvra {
namespace Support {

/// An operation that is not valid in the object's state; the parameters name the operation, source file and line.
class InvalidOperationException : public ErrorException
{
public:
    explicit InvalidOperationException(const SupportError& error);
    InvalidOperationException(const SupportError& error, const std::vector<kelvra_wstring>& messageParams);
    /// The given state and component with the error's key, row and column.
    InvalidOperationException(DiagState stateKey, int32_t componentId, const SupportError& error,
        const std::vector<kelvra_wstring>& messageParams);
    /// The given state, component and key, without position.
    InvalidOperationException(DiagState stateKey, int32_t componentId, const kelvra_wstring& messageKey,
        const std::vector<kelvra_wstring>& messageParams);
};

} // namespace Support
} // namespace Kelvra

#endif
