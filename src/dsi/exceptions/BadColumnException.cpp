/*
 * Both constructors hand their arguments to the matching DSIException form without a state, so the
 * error carries the general error state and the DSI component; a handler for DSIException catches
 * it too.
 */
#include "dsi/exceptions/BadColumnException.h"

namespace Kelvra {
namespace DSI {

BadColumnException::BadColumnException(const Support::kelvra_wstring& messageKey, int64_t rowNumber,
                                       int32_t columnNumber)
    : DSIException(messageKey, rowNumber, columnNumber)
{
}

BadColumnException::BadColumnException(const Support::kelvra_wstring& messageKey,
                                       const std::vector<Support::kelvra_wstring>& messageParams,
                                       int64_t rowNumber, int32_t columnNumber)
    : DSIException(messageKey, messageParams, rowNumber, columnNumber)
{
}

BadColumnException::~BadColumnException() {}

} // namespace DSI
} // namespace Kelvra
