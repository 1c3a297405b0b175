/*
 * Gives a refused default parameter its own exception type, so that a handler can tell it from
 * other DSI failures. The state stored is still the general error one set by DSIException.
 */
#include "dsi/exceptions/BadDefaultParamException.h"

namespace Kelvra {
namespace DSI {

BadDefaultParamException::BadDefaultParamException(const Support::kelvra_wstring& messageKey, int64_t rowNumber,
                                                   int32_t columnNumber)
    : DSIException(messageKey, rowNumber, columnNumber)
{
}

BadDefaultParamException::BadDefaultParamException(const Support::kelvra_wstring& messageKey,
                                                   const std::vector<Support::kelvra_wstring>& messageParams,
                                                   int64_t rowNumber, int32_t columnNumber)
    : DSIException(messageKey, messageParams, rowNumber, columnNumber)
{
}

// Takes finished text instead of a message key, so the native error code has to come from the
// caller.
BadDefaultParamException::BadDefaultParamException(bool isPreformatted, const Support::kelvra_wstring& messageText,
                                                   int32_t nativeErrorCode, int64_t rowNumber,
                                                   int32_t columnNumber)
    : DSIException(isPreformatted, messageText, nativeErrorCode, rowNumber, columnNumber)
{
}

BadDefaultParamException::~BadDefaultParamException() {}

} // namespace DSI
} // namespace Kelvra
