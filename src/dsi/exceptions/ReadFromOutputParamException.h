#ifndef KELVRA_DSI_READFROMOUTPUTPARAMEXCEPTION_H
#define KELVRA_DSI_READFROMOUTPUTPARAMEXCEPTION_H

#include "dsi/exceptions/CallbackException.h"

namespace Kelvra {
namespace DSI {

/// A driver reads input data from an output-only parameter.
class ReadFromOutputParamException : public CallbackException
{
public:
    ReadFromOutputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey, int32_t rowNumber = -1,
          int32_t columnNumber = -1);
    ReadFromOutputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int32_t rowNumber = -1,
          int32_t columnNumber = -1);
    virtual ~ReadFromOutputParamException();
};

} // namespace DSI
} // namespace Kelvra

#endif
