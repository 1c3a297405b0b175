/*
 * Writes the same report to standard error in both build kinds; only the ending differs, chosen by
 * NDEBUG at compile time.
 */
#include "support/platform/kelvra_abort.h"

#include "tools/kelvra_trace.h"

#include <cstdio>
#include <cstdlib>

void kelvra_abort(const char* fileName, int line, const std::string& reason)
{
    const char* file = fileName != nullptr ? fileName : "(?)";
    std::fprintf(stderr, "kelvra_abort() called from %s:%d for reason: %s", file, line,
                 reason.c_str());
#ifdef NDEBUG
    // The process lives on, so the report gets its own line.
    std::fputc('\n', stderr);
    if (kelvra_trace_mode)
    {
        kelvra_trace(1, "kelvra_abort", file, line, "kelvra_abort() called for reason: %s",
                     reason.c_str());
    }
    std::fflush(nullptr);
#else
    // abort() need not flush open streams, so buffered output is pushed out first.
    std::fflush(nullptr);
    std::abort();
#endif
}
