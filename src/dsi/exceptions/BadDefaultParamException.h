#ifndef KELVRA_DSI_BADDEFAULTPARAMEXCEPTION_H
#define KELVRA_DSI_BADDEFAULTPARAMEXCEPTION_H

#include "dsi/exceptions/DSIException.h"

namespace Kelvra {
namespace DSI {

/// A driver refuses a parameter given as SQL_DEFAULT_PARAM. The query executor
/// reports it with SQLSTATE 07S01 when it is raised while parameter data is pushed.
class BadDefaultParamException : public DSIException
{
public:
    explicit BadDefaultParamException(const Support::kelvra_wstring& messageKey, int64_t rowNumber = -1,
                                      int32_t columnNumber = -1);
    BadDefaultParamException(const Support::kelvra_wstring& messageKey,
                             const std::vector<Support::kelvra_wstring>& messageParams, int64_t rowNumber = -1,
                             int32_t columnNumber = -1);
    BadDefaultParamException(bool isPreformatted, const Support::kelvra_wstring& messageText,
                             int32_t nativeErrorCode, int64_t rowNumber = -1, int32_t columnNumber = -1);
    virtual ~BadDefaultParamException();
};

} // namespace DSI
} // namespace Kelvra

#endif
