#include "dsi/exceptions/OperationCanceledException.h"

namespace Kelvra {
namespace DSI {

OperationCanceledException::OperationCanceledException(int32_t componentId, const Support::kelvra_wstring& messageKey)
    : ErrorException(Support::DIAG_OPERATION_CANCELED, componentId, messageKey, -1, -1)
{
}

OperationCanceledException::OperationCanceledException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams)
    : ErrorException(Support::DIAG_OPERATION_CANCELED, componentId, messageKey, messageParams, -1, -1)
{
}

OperationCanceledException::OperationCanceledException(bool isPreformatted, int32_t nativeErrorCode, const Support::kelvra_wstring& messageText)
    : ErrorException(isPreformatted, Support::DIAG_OPERATION_CANCELED, nativeErrorCode, messageText, -1, -1)
{
}

OperationCanceledException::~OperationCanceledException() {}

} // namespace DSI
} // namespace Kelvra
