#include "dsi/exceptions/WriteToInputParamException.h"

namespace Kelvra {
namespace DSI {

WriteToInputParamException::WriteToInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey, int32_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, rowNumber, columnNumber)
{
}

WriteToInputParamException::WriteToInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int32_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, messageParams, rowNumber, columnNumber)
{
}

WriteToInputParamException::~WriteToInputParamException() {}

} // namespace DSI
} // namespace Kelvra
