#include "dsi/exceptions/WriteToDefaultParamException.h"

namespace Kelvra {
namespace DSI {

WriteToDefaultParamException::WriteToDefaultParamException(int32_t componentId, const Support::kelvra_wstring& messageKey, int32_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, rowNumber, columnNumber)
{
}

WriteToDefaultParamException::WriteToDefaultParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int32_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, messageParams, rowNumber, columnNumber)
{
}

WriteToDefaultParamException::~WriteToDefaultParamException() {}

} // namespace DSI
} // namespace Kelvra
