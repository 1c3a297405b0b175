#ifndef KELVRA_SUPPORT_PLATFORM_PLATFORM_H
#define KELVRA_SUPPORT_PLATFORM_PLATFORM_H

#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

class CriticalSection;
class IODBCStringConverter;
class IWStringConverter;
class ODBCStringConverter;
class WideStringConverter;
class WideStreamConverterFactory;

/// The process-wide platform object, at the top of the support layer: it wires the
/// text services together (it installs its wide string converter and stream
/// converter factory as the text codec's for its lifetime, and holds the SQLWCHAR
/// converter and the default locale's name), answers questions about the process,
/// and switches the standard-error mirror of start-up messages. Created at library
/// load, destroyed at unload. Nothing below it needs it: text code asks TextCodec.
class Platform
{
public:
    /// The one object; null before the first InitializePlatform and after the last
    /// UninitializePlatform.
    static Platform* s_platform;
    /// InitializePlatform calls not yet matched by UninitializePlatform.
    static int32_t s_initCount;
    /// When true, LogToStdErr writes to standard error (StdErrMirror's switch).
    static bool& s_traceToStdErr;

    /// Counts the call; the first creates the object. A later call may switch the
    /// standard-error mirror on, never off. Not synchronised: load time only.
    static Platform* InitializePlatform(bool traceToStdErr);
    /// Counts down; the last call destroys the object.
    static void UninitializePlatform();

    /// Writes the text and a line feed to standard error when the mirror is on.
    static void LogToStdErr(const std::string& text);
    static void SetLogToStdErr(bool on);

    virtual ~Platform();

    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// The full name of ICU's default locale when the object was made ("en_US").
    const kelvra_wstring& GetLocaleName() const { return *m_localeName; }
    /// The encoding of wide strings' text: always UTF-16LE.
    EncodingType GetWStringEncoding() const { return m_wstringEncoding; }
    /// The SQLWCHAR converter, made on the first call with the driver manager's
    /// encoding of that moment.
    IODBCStringConverter* GetODBCStringConverter() const;
    IWStringConverter* GetWStringConverter() const;
    WideStreamConverterFactory* GetWStreamConverterFactory() const;

    /// "HOME" decoded in the application encoding; the null string when unset.
    kelvra_wstring GetInitialValue() const;
    /// The running executable's file name; "Unknown" when it cannot be had.
    kelvra_wstring GetApplicationName() const;
    /// The default locale's language and country joined by '-' ("en-US").
    std::string GetProcessLocale() const;
    /// The login name of the process's user, or the empty string.
    kelvra_wstring GetCurrentUserName() const;
    /// The process id in decimal.
    kelvra_wstring GetDriverProcessId() const;

private:
    explicit Platform(bool traceToStdErr);

    CriticalSection* m_lock;
    mutable ODBCStringConverter* m_odbcStringConverter;
    WideStringConverter* m_wstringConverter;
    WideStreamConverterFactory* m_streamConverterFactory;
    kelvra_wstring* m_localeName;
    EncodingType m_wstringEncoding;
};

} // namespace Support
} // namespace Kelvra

#endif
