#ifndef KELVRA_DSI_BADCOLUMNEXCEPTION_H
#define KELVRA_DSI_BADCOLUMNEXCEPTION_H

#include "dsi/exceptions/DSIException.h"

namespace Kelvra {
namespace DSI {

/// A reference to a column that does not exist (by number or by name).
class BadColumnException : public DSIException
{
public:
    explicit BadColumnException(const Support::kelvra_wstring& messageKey, int64_t rowNumber = -1,
                                int32_t columnNumber = -1);
    BadColumnException(const Support::kelvra_wstring& messageKey,
                       const std::vector<Support::kelvra_wstring>& messageParams, int64_t rowNumber = -1,
                       int32_t columnNumber = -1);
    virtual ~BadColumnException();
};

} // namespace DSI
} // namespace Kelvra

#endif
