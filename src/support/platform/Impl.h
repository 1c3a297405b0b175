#ifndef KELVRA_SUPPORT_PLATFORM_IMPL_H
#define KELVRA_SUPPORT_PLATFORM_IMPL_H

namespace Kelvra {
namespace Support {
namespace Impl {

/// Writes one printf-style line of the given level to the trace channel; the
/// channel decides by level whether it is written. Never fails, never throws.
/// Callers test kelvra_trace_mode first so that no argument is built while
/// tracing is off.
void Trace(int level, const char* functionName, const char* fileName, int line,
           const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 5, 6)))
#endif
    ;

/// The same at level 1, for error reports.
void TraceError(const char* functionName, const char* fileName, int line, const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 4, 5)))
#endif
    ;

} // namespace Impl
} // namespace Support
} // namespace Kelvra

#endif
