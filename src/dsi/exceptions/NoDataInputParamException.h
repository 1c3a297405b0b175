#ifndef KELVRA_DSI_NODATAINPUTPARAMEXCEPTION_H
#define KELVRA_DSI_NODATAINPUTPARAMEXCEPTION_H

#include "dsi/exceptions/CallbackException.h"

namespace Kelvra {
namespace DSI {

/// A driver asks for the input data of a parameter whose data was pushed and is
/// no longer available. Row and column are always -1.
class NoDataInputParamException : public CallbackException
{
public:
    NoDataInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey);
    NoDataInputParamException(int32_t componentId, const Support::kelvra_wstring& messageKey,
                              const std::vector<Support::kelvra_wstring>& messageParams);
    virtual ~NoDataInputParamException();
};

} // namespace DSI
} // namespace Kelvra

#endif
