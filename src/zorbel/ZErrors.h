#ifndef ZORBEL_ZERRORS_H
#define ZORBEL_ZERRORS_H

#include "support/exceptions/DiagState.h"
#include "support/text/kelvra_wstring.h"

#include <string>
#include <vector>

namespace zorbel {

/// The message component of the service driver's keys (message file "ZMessages").
const int ZORBEL_MESSAGE_COMPONENT = 101;

/// How the service driver raises its errors: an ErrorException (or the DSI's
/// operation-cancelled exception) with the driver's component, a key of
/// "ZMessages" and UTF-8 parameters. Callers name the state, so that the key
/// and its state stand together at the place of the failure.
class ZErrors
{
public:
    [[noreturn]] static void Raise(Kelvra::Support::DiagState state, const char* key,
                                   const std::vector<std::string>& parameters = std::vector<std::string>());
    /// HY008 through the DSI's OperationCanceledException; `state` must be
    /// DIAG_OPERATION_CANCELED.
    [[noreturn]] static void RaiseCancelled(Kelvra::Support::DiagState state, const char* key,
                                            const std::vector<std::string>& parameters);

    /// UTF-8 text as the framework's wide string (bad bytes are substituted).
    static Kelvra::Support::kelvra_wstring ToWide(const std::string& utf8);
    /// The framework's wide string as UTF-8 text.
    static std::string ToUtf8(const Kelvra::Support::kelvra_wstring& text);
};

} // namespace zorbel

#endif
