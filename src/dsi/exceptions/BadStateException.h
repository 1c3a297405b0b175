#ifndef KELVRA_DSI_BADSTATEEXCEPTION_H
#define KELVRA_DSI_BADSTATEEXCEPTION_H

#include "dsi/exceptions/CallbackException.h"

namespace Kelvra {
namespace DSI {

/// A call back into the ODBC layer made at a time when it is not allowed.
class BadStateException : public CallbackException
{
public:
    BadStateException(int32_t componentId, const Support::kelvra_wstring& messageKey, int64_t rowNumber = -1,
          int32_t columnNumber = -1);
    BadStateException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int64_t rowNumber = -1,
          int32_t columnNumber = -1);
    virtual ~BadStateException();
};

} // namespace DSI
} // namespace Kelvra

#endif
