#include "support/types/TypedValueErrors.h"

#include <vector>

#include "support/exceptions/SupportException.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

namespace Kelvra
{
namespace Support
{
    void ThrowTypedValueError(
        SupportErrorType in_type,
        const char* in_typeName,
        const kelvra_wstring& in_param,
        const char* in_function,
        const char* in_file,
        int in_line)
    {
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, in_function, in_file, in_line, "Throwing: SupportException(%s, msgParams)", in_typeName);
        }
        std::vector<kelvra_wstring> params;
        params.push_back(in_param);
        throw SupportException(SupportError(in_type), params);
    }

    void ThrowTypedValueError(
        SupportErrorType in_type, const char* in_typeName, const char* in_function, const char* in_file, int in_line)
    {
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, in_function, in_file, in_line, "Throwing: SupportException(%s)", in_typeName);
        }
        throw SupportException(SupportError(in_type));
    }
}
}
