/*
 * Turns variadic trace calls into the va_list form that kelvra_trace_va takes, passing the place
 * and the format through unchanged.
 */
#include "support/platform/Impl.h"

#include "tools/kelvra_trace.h"

#include <cstdarg>

namespace Kelvra {
namespace Support {
namespace Impl {

void Trace(int level, const char* functionName, const char* fileName, int line,
           const char* format, ...)
{
    va_list args;
    va_start(args, format);
    kelvra_trace_va(level, functionName, fileName, line, format, args);
    va_end(args);
}

void TraceError(const char* functionName, const char* fileName, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Level 1 is fixed here, so callers of this form pass no level.
    kelvra_trace_va(1, functionName, fileName, line, format, args);
    va_end(args);
}

} // namespace Impl
} // namespace Support
} // namespace Kelvra
