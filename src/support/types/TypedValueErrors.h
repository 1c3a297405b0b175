#ifndef KELVRA_SUPPORT_TYPES_TYPEDVALUEERRORS_H
#define KELVRA_SUPPORT_TYPES_TYPEDVALUEERRORS_H

#include <string>

#include "support/exceptions/SupportError.h"
#include "support/platform/kelvra_wstring.h"

namespace Kelvra
{
namespace Support
{
    /// Raises the SupportException of one support error for the typed values, with one
    /// message parameter, after tracing the throw. Never returns.
    [[noreturn]] void ThrowTypedValueError(
        SupportErrorType in_type,
        const char* in_typeName,
        const kelvra_wstring& in_param,
        const char* in_function,
        const char* in_file,
        int in_line);

    /// The same without a message parameter.
    [[noreturn]] void ThrowTypedValueError(
        SupportErrorType in_type, const char* in_typeName, const char* in_function, const char* in_file, int in_line);
}
}

/// Raises the typed-value error `type` with the 8-bit (UTF-8) text `param`.
#define KELVRA_THROW_TYPED_VALUE_ERROR(type, param) \
    ::Kelvra::Support::ThrowTypedValueError(        \
        (type), #type, ::Kelvra::Support::kelvra_wstring(std::string(param)), __func__, __FILE__, __LINE__)

/// Raises the typed-value error `type` with no message parameter.
#define KELVRA_THROW_TYPED_VALUE_ERROR_NO_PARAM(type) \
    ::Kelvra::Support::ThrowTypedValueError((type), #type, __func__, __FILE__, __LINE__)

#endif
