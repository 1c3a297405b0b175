#ifndef KELVRA_DSI_DSIEXCEPTION_H
#define KELVRA_DSI_DSIEXCEPTION_H

#include "support/exceptions/ErrorException.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {

/// A failure of the DSI layer. Unless a state is given it reports HY000; its key
/// is looked up in the DSI component's messages (component 2).
class DSIException : public Support::ErrorException
{
public:
    explicit DSIException(const Support::kelvra_wstring& messageKey, int64_t rowNumber = -1,
                          int32_t columnNumber = -1);
    DSIException(const Support::kelvra_wstring& messageKey,
                 const std::vector<Support::kelvra_wstring>& messageParams, int64_t rowNumber = -1,
                 int32_t columnNumber = -1);
    DSIException(Support::DiagState stateKey, const Support::kelvra_wstring& messageKey,
                 int64_t rowNumber = -1, int32_t columnNumber = -1);
    DSIException(Support::DiagState stateKey, const Support::kelvra_wstring& messageKey,
                 const std::vector<Support::kelvra_wstring>& messageParams, int64_t rowNumber = -1,
                 int32_t columnNumber = -1);
    /// A finished text with its native error code: no lookup, no parameters (the
    /// flag only selects this form).
    DSIException(bool isPreformatted, const Support::kelvra_wstring& messageText, int32_t nativeErrorCode,
                 int64_t rowNumber = -1, int32_t columnNumber = -1);
    virtual ~DSIException();
};

} // namespace DSI
} // namespace Kelvra

#endif
