#ifndef KELVRA_DSI_WRITETODEFAULTPARAMEXCEPTION_H
#define KELVRA_DSI_WRITETODEFAULTPARAMEXCEPTION_H

#include "dsi/exceptions/CallbackException.h"

namespace Kelvra {
namespace DSI {

/// A driver writes output data into a parameter given as SQL_DEFAULT_PARAM.
class WriteToDefaultParamException : public CallbackException
{
public:
    WriteToDefaultParamException(int32_t componentId, const Support::kelvra_wstring& messageKey, int32_t rowNumber = -1,
          int32_t columnNumber = -1);
    WriteToDefaultParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams, int32_t rowNumber = -1,
          int32_t columnNumber = -1);
    virtual ~WriteToDefaultParamException();
};

} // namespace DSI
} // namespace Kelvra

#endif
