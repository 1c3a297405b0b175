#ifndef KELVRA_SUPPORT_TYPES_TYPEDVALUEERRORS_H
#define KELVRA_SUPPORT_TYPES_TYPEDVALUEERRORS_H

#include "support/exceptions/SupportError.h"

#include <string>

namespace Kelvra {
namespace Support {

/// Raises the SupportException of `type` without message parameters, tracing the
/// raise first when the trace channel is on.
[[noreturn]] void ThrowTypedValueError(SupportErrorType type);

/// Raises the SupportException of `type` with one message parameter (8-bit text,
/// read as UTF-8).
[[noreturn]] void ThrowTypedValueError(SupportErrorType type, const std::string& param);

/// As above, with a wide parameter.
[[noreturn]] void ThrowTypedValueError(SupportErrorType type, const kelvra_wstring& param);

} // namespace Support
} // namespace Kelvra

#endif
