/*
 * Writes by stored length, so zero bytes inside the text pass through, and flushes after each
 * message.
 */
#include "support/platform/StdErrMirror.h"

#include <cstdio>

namespace Kelvra {
namespace Support {

bool StdErrMirror::s_on = false;

void StdErrMirror::Write(const std::string& text)
{
    if (s_on)
    {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

} // namespace Support
} // namespace Kelvra
