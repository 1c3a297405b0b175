#ifndef KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSTRINGOUTPUT_H
#define KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSTRINGOUTPUT_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

class Connection;

/// Writes the connection string a connect call hands back (the completed
/// string, or a browse request) in the unit its caller counts in. A wide call
/// gets SQLWCHAR text of the driver manager, lengths in characters. An ANSI
/// call runs the wide operation inside an AnsiScope and gets 8-bit text of the
/// application's encoding written straight into its own buffer, lengths in
/// bytes, so that every decision the operation makes on a cut (01004, and
/// whether a complete browse string that does not fit connects) is made in the
/// bytes the application counts, and the whole length it reports is the same
/// whatever the buffer.
class ConnectionStringOutput
{
public:
    /// Marks the calling thread's connect call on the connection as an ANSI
    /// one for the scope's life. Connect calls never run as tasks: the scope
    /// and the operation it covers share the caller's thread.
    class AnsiScope
    {
    public:
        explicit AnsiScope(const Connection& connection);
        ~AnsiScope();

        AnsiScope(const AnsiScope&) = delete;
        AnsiScope& operator=(const AnsiScope&) = delete;

    private:
        const Connection* m_previous;
    };

    /// Writes text into out (null, or bufferLength characters or bytes as
    /// above; a negative length is HY090), zero-terminated and cut at a whole
    /// character; *outLength (may be null) receives the whole text's length,
    /// at most 32767. Returns whether the text and its terminator did not fit.
    static bool Write(const Connection& connection, const Support::kelvra_wstring& text, void* out,
                      int16_t bufferLength, int16_t* outLength);
};

} // namespace ODBC
} // namespace Kelvra

#endif
