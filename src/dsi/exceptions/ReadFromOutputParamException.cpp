#include "dsi/exceptions/ReadFromOutputParamException.h"

namespace Kelvra {
namespace DSI {

ReadFromOutputParamException::ReadFromOutputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey, int32_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, rowNumber, columnNumber)
{
}

ReadFromOutputParamException::ReadFromOutputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int32_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, messageParams, rowNumber, columnNumber)
{
}

ReadFromOutputParamException::~ReadFromOutputParamException() {}

} // namespace DSI
} // namespace Kelvra
