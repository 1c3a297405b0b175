#ifndef KELVRA_SUPPORT_KELVRATHROW_H
#define KELVRA_SUPPORT_KELVRATHROW_H

#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

/// Raises an exception after writing the level-1 trace line "Throwing: " and the
/// construction as written at the raise (when tracing is on), so that a trace
/// shows every raise with its function, file and line. Nothing of the trace line
/// is evaluated while tracing is off.
/// Usage: KLTHROW(ProductException(L"ThreadCreationFailed"));
#define KLTHROW(...)                                                                          \
    do                                                                                        \
    {                                                                                         \
        if (kelvra_trace_mode)                                                                \
        {                                                                                     \
            ::Kelvra::Support::Impl::Trace(1, __func__, __FILE__, __LINE__, "Throwing: %s",  \
                                           #__VA_ARGS__);                                     \
        }                                                                                     \
        throw __VA_ARGS__;                                                                    \
    } while (0)

#endif
