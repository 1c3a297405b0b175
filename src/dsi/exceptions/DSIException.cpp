/*
 * Turns the arguments of a DSI failure into those of ErrorException, filling in what the caller
 * leaves out. The forms with a message key set the DSI component, and those without a state also
 * set the general error state.
 */
#include "dsi/exceptions/DSIException.h"

namespace Kelvra {
namespace DSI {

using Support::DiagState;
using Support::kelvra_wstring;

DSIException::DSIException(const kelvra_wstring& messageKey, int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, Support::DSI_ERROR, messageKey, rowNumber, columnNumber)
{
}

DSIException::DSIException(const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>& messageParams,
                           int64_t rowNumber, int32_t columnNumber)
    : ErrorException(Support::DIAG_GENERAL_ERROR, Support::DSI_ERROR, messageKey, messageParams, rowNumber,
                     columnNumber)
{
}

// The caller's state replaces the general error one, while the component stays DSI, so the key
// must still be a DSI message key.
DSIException::DSIException(DiagState stateKey, const kelvra_wstring& messageKey, int64_t rowNumber,
                           int32_t columnNumber)
    : ErrorException(stateKey, Support::DSI_ERROR, messageKey, rowNumber, columnNumber)
{
}

DSIException::DSIException(DiagState stateKey, const kelvra_wstring& messageKey,
                           const std::vector<kelvra_wstring>& messageParams, int64_t rowNumber,
                           int32_t columnNumber)
    : ErrorException(stateKey, Support::DSI_ERROR, messageKey, messageParams, rowNumber, columnNumber)
{
}

// The base takes the native code before the text, the reverse of the order here. No component is
// passed, and the state cannot be chosen in this form.
DSIException::DSIException(bool isPreformatted, const kelvra_wstring& messageText, int32_t nativeErrorCode,
                           int64_t rowNumber, int32_t columnNumber)
    : ErrorException(isPreformatted, Support::DIAG_GENERAL_ERROR, nativeErrorCode, messageText, rowNumber,
                     columnNumber)
{
}

DSIException::~DSIException() {}

} // namespace DSI
} // namespace Kelvra
