#ifndef KELVRA_SUPPORT_PLATFORM_STDERRMIRROR_H
#define KELVRA_SUPPORT_PLATFORM_STDERRMIRROR_H

#include <string>

namespace Kelvra {
namespace Support {

/// The mirror of start-up messages on standard error, for a driver that fails to
/// start before its log exists. Off until the start-up sequence switches it on (the
/// "TRACETOSTDERR" setting, or the platform object's creation). A plain flag: written
/// at start-up, read without a lock.
class StdErrMirror
{
public:
    static bool s_on;

    /// Writes the text and a line feed to standard error, then flushes, when on.
    static void Write(const std::string& text);
};

} // namespace Support
} // namespace Kelvra

#endif
