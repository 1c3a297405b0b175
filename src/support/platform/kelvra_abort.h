#ifndef KELVRA_SUPPORT_PLATFORM_KELVRA_ABORT_H
#define KELVRA_SUPPORT_PLATFORM_KELVRA_ABORT_H

#include <string>

/// Reports a broken internal invariant, a state that only a programming error
/// can cause.
///
/// Writes "kelvra_abort() called from <file>:<line> for reason: <reason>" to
/// standard error and flushes every output stream. Then:
/// - in debug builds (NDEBUG not defined) it ends the process with abort() and
///   does not return, so the fault is found where it happens;
/// - in release builds it also writes the text as a level-1 trace line, keeps the
///   process alive and RETURNS. A driver loaded into an application must not take
///   the application down; the caller therefore fails its own call (raises or
///   returns an error) after kelvra_abort returns, and never goes on as if the
///   invariant held.
void kelvra_abort(const char* fileName, int line, const std::string& reason);

#endif
