#ifndef KELVRA_SUPPORT_KELVRATHROW_H
#define KELVRA_SUPPORT_KELVRATHROW_H

#if __has_include("support/platform/Impl.h")
#include "support/platform/Impl.h"
#define KELVRA_TRACE_THROW(text) \
    ::Kelvra::Support::Impl::Trace(1, __func__, __FILE__, __LINE__, "Throwing: %s", text)
#else
#define KELVRA_TRACE_THROW(text) ((void)0)
#endif

/// Raises an exception after writing the level-1 trace line "Throwing: " and the
/// construction as written at the raise (when tracing is on), so that a trace
/// shows every raise with its function, file and line.
/// Usage: KLTHROW(ProductException(L"ThreadCreationFailed"));
#define KLTHROW(...)                          \
    do                                        \
    {                                         \
        KELVRA_TRACE_THROW(#__VA_ARGS__);     \
        throw __VA_ARGS__;                    \
    } while (0)

#endif
