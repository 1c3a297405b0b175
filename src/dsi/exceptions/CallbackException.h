#ifndef KELVRA_DSI_CALLBACKEXCEPTION_H
#define KELVRA_DSI_CALLBACKEXCEPTION_H

#include "support/exceptions/ErrorException.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {

/// An error raised inside a call from the driver back into the ODBC layer (a
/// parameter source, a descriptor). HY000, with the caller's component.
class CallbackException : public Support::ErrorException
{
public:
    CallbackException(int32_t componentId, const Support::kelvra_wstring& messageKey, int64_t rowNumber = -1,
                      int32_t columnNumber = -1);
    CallbackException(int32_t componentId, const Support::kelvra_wstring& messageKey,
                      const std::vector<Support::kelvra_wstring>& messageParams, int64_t rowNumber = -1,
                      int32_t columnNumber = -1);
    virtual ~CallbackException();
};

} // namespace DSI
} // namespace Kelvra

#endif
