#ifndef KELVRA_SUPPORT_SECURITY_KELVRASECURITYLOG_H
#define KELVRA_SUPPORT_SECURITY_KELVRASECURITYLOG_H

#include "support/exceptions/SupportError.h"
#include "support/platform/AutoArrayPtr.h"
#include "support/security/GSSAPITypes.h"
#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace Support {

class GSSAPIWrapper;
class ILogger;

/// What the Kerberos classes share: their log lines (namespace
/// "Kelvra::Support", the writing class and operation; a null log writes
/// nothing), their trace lines, the failure that turns a GSS-API status into
/// an error, and the name and token conversions.
class KelvraSecurityLog
{
public:
    /// The entry line at trace level, also on the trace channel.
    static void Enter(ILogger* log, const char* className, const char* functionName);

    /// Logs "<what>: <status text>" at error level and on the trace channel,
    /// then raises a SupportException of the given error with the status text
    /// as its one parameter.
    [[noreturn]] static void Fail(ILogger* log, GSSAPIWrapper& wrapper, const char* className,
                                  const char* functionName, const char* what, SupportErrorType error,
                                  OM_uint32 major, OM_uint32 minor);
    /// The same with a text of its own instead of a status text.
    [[noreturn]] static void Fail(ILogger* log, const char* className, const char* functionName, const char* what,
                                  SupportErrorType error, const kelvra_wstring& text);

    /// Imports the name in the application encoding with the mechanism's
    /// default syntax; the major status.
    static OM_uint32 ImportName(GSSAPIWrapper& wrapper, const kelvra_wstring& name, gss_name_t* imported,
                                OM_uint32* minor);
    /// The display name of a GSS-API name, read as Latin-1; raises the error
    /// (logging "Failed to get display name: ...") when it cannot be had. The
    /// name is not released here.
    static kelvra_wstring DisplayName(ILogger* log, GSSAPIWrapper& wrapper, const char* className,
                                      gss_name_t name, SupportErrorType error);

    /// A copy of the buffer's bytes (empty for an empty buffer).
    static AutoArrayPtr<unsigned char> CopyToken(const gss_buffer_desc& buffer);
};

} // namespace Support
} // namespace Kelvra

#endif
