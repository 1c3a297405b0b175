#ifndef KELVRA_DSI_WRITETOINPUTPARAMEXCEPTION_H
#define KELVRA_DSI_WRITETOINPUTPARAMEXCEPTION_H

#include "dsi/exceptions/CallbackException.h"

namespace Kelvra {
namespace DSI {

/// A driver writes output data into an input-only parameter.
class WriteToInputParamException : public CallbackException
{
public:
    WriteToInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey, int32_t rowNumber = -1,
          int32_t columnNumber = -1);
    WriteToInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int32_t rowNumber = -1,
          int32_t columnNumber = -1);
    virtual ~WriteToInputParamException();
};

} // namespace DSI
} // namespace Kelvra

#endif
