/*
 * Lets code report warnings and errors as diagnostic records on a handle and carry on, where
 * throwing would end the work. A post carries either a message key with its component id or
 * finished text with a native error code. Errors can give their state as a DiagState or as an
 * SQLState, warnings as a DiagState.
 */
#ifndef KELVRA_SUPPORT_IWARNINGLISTENER_H
#define KELVRA_SUPPORT_IWARNINGLISTENER_H

#include "support/exceptions/DiagState.h"
#include "support/exceptions/SQLState.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace Support {

/// Receives diagnostics for a handle without raising: each call adds one record to
/// the handle's diagnostics (row and column -1 when absent). A posted warning makes
/// the call end with SQL_SUCCESS_WITH_INFO.
class IWarningListener
{
public:
    // Virtual, so that deleting through this interface runs the implementation's destructor.
    virtual ~IWarningListener() {}

    // Takes no message parameters; a warning whose text contains values goes through
    // PostPreformattedWarning.
    virtual void PostWarning(DiagState state, int32_t componentId, const kelvra_wstring& messageKey,
                             int64_t row, int32_t column) = 0;
    // nativeError stands where PostWarning takes componentId, and the argument types are
    // identical, so the compiler cannot catch a call to the wrong one of the two.
    virtual void PostPreformattedWarning(DiagState state, int32_t nativeError, const kelvra_wstring& text,
                                         int64_t row, int32_t column) = 0;
    virtual void PostError(DiagState state, int32_t componentId, const kelvra_wstring& messageKey,
                           const std::vector<kelvra_wstring>& messageParams, int64_t row,
                           int32_t column) = 0;
    virtual void PostError(DiagState state, int32_t componentId, const kelvra_wstring& messageKey,
                           int64_t row, int32_t column) = 0;
    virtual void PostError(const SQLState& state, int32_t componentId, const kelvra_wstring& messageKey,
                           const std::vector<kelvra_wstring>& messageParams, int64_t row,
                           int32_t column) = 0;
    virtual void PostError(const SQLState& state, int32_t componentId, const kelvra_wstring& messageKey,
                           int64_t row, int32_t column) = 0;
    virtual void PostPreformattedError(DiagState state, int32_t nativeError, const kelvra_wstring& text,
                                       int64_t row, int32_t column) = 0;
    virtual void PostPreformattedError(const SQLState& state, int32_t nativeError,
                                       const kelvra_wstring& text, int64_t row, int32_t column) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
