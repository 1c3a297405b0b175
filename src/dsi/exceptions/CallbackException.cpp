/*
 * Fixes the state to the general error one but leaves the component to the caller, unlike
 * DSIException, which sets the DSI component itself. A message key therefore has to belong to the
 * component id passed with it.
 */
#include "dsi/exceptions/CallbackException.h"

namespace Kelvra {
namespace DSI {

CallbackException::CallbackException(int32_t componentId, const Support::kelvra_wstring& messageKey,
                                     int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber)
{
}

CallbackException::CallbackException(int32_t componentId, const Support::kelvra_wstring& messageKey,
                                     const std::vector<Support::kelvra_wstring>& messageParams,
                                     int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, componentId, messageKey, messageParams, rowNumber,
                     columnNumber)
{
}

CallbackException::~CallbackException() {}

} // namespace DSI
} // namespace Kelvra
