/*
 * Adds a distinct type to CallbackException and passes everything through to it, including the
 * component id, which the caller must choose because no default is set here. The state is the
 * general error one.
 */
#include "dsi/exceptions/BadStateException.h"

namespace Kelvra {
namespace DSI {

BadStateException::BadStateException(int32_t componentId, const Support::kelvra_wstring& messageKey, int64_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, rowNumber, columnNumber)
{
}

BadStateException::BadStateException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int64_t rowNumber,
          int32_t columnNumber)
    : CallbackException(componentId, messageKey, messageParams, rowNumber, columnNumber)
{
}

BadStateException::~BadStateException() {}

} // namespace DSI
} // namespace Kelvra
