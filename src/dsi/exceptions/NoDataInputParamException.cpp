#include "dsi/exceptions/NoDataInputParamException.h"

namespace Kelvra {
namespace DSI {

NoDataInputParamException::NoDataInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey)
    : CallbackException(componentId, messageKey, -1, -1)
{
}

NoDataInputParamException::NoDataInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
                                                     const std::vector<Support::kelvra_wstring>& messageParams)
    : CallbackException(componentId, messageKey, messageParams, -1, -1)
{
}

NoDataInputParamException::~NoDataInputParamException() {}

} // namespace DSI
} // namespace Kelvra
