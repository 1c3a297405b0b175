#ifndef KELVRA_DSI_OPERATIONCANCELEDEXCEPTION_H
#define KELVRA_DSI_OPERATIONCANCELEDEXCEPTION_H

#include "support/exceptions/ErrorException.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {

/// An operation was cancelled, by SQLCancel or while waiting for memory (HY008). Row and column are always -1.
class OperationCanceledException : public Support::ErrorException
{
public:
    OperationCanceledException(int32_t componentId, const Support::kelvra_wstring& messageKey);
    OperationCanceledException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams);
    /// A finished text with its native error code; no lookup (the flag only
    /// selects this form).
    OperationCanceledException(bool isPreformatted, int32_t nativeErrorCode, const Support::kelvra_wstring& messageText);
    virtual ~OperationCanceledException();
};

} // namespace DSI
} // namespace Kelvra

#endif
