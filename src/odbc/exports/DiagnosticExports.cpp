// The diagnostic exports: SQLGetDiagRec and SQLGetDiagField in both forms.
//
// Reading diagnostics never changes them: these exports add no record to any
// handle, neither for their own failures nor for a cut text (that goes to the
// log as a warning), and report no events. A failure to log never changes a
// result.

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/ProfileLogger.h"

#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/IDriver.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/driver/Driver.h"
#include "odbc/driver/DriverCalls.h"
#include "odbc/utilities/CallLog.h"
#include "support/interfaces/ILogger.h"
#include "support/interfaces/IMessageSource.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

namespace
{

// Null while no driver exists, since asking for the log must not create one. Callers have to allow
// for that.
ILogger* Log()
{
    Driver* driver = Driver::GetExistingDriver();
    return driver != nullptr ? driver->GetDSILog() : nullptr;
}

// One text for every handle type, because here the type is a run-time argument and not a template
// parameter with a text of its own.
void LogInvalidHandle(const char* functionName)
{
    EntryFrame::LogInvalidHandle(functionName, "Invalid handle.");
}

// Call only inside a handler: the failure goes to the log, never to a record.
SQLRETURN LogFailure(const char* functionName)
{
    CallLog::CurrentException(Log(), ProfileLogger::CLASS_NAME, functionName);
    return SQL_ERROR;
}

// A cut text of an ANSI form is logged, not posted, so that reading the
// records leaves them as they were.
void LogTruncation(const char* functionName)
{
    try
    {
        ILogger* log = Log();
        Kelvra::DSI::IDriver* dsiDriver = Kelvra::DSI::DSIDriverSingleton::GetDSIDriver();
        // Both are needed: the log gives the locale and takes the warning, the DSI driver gives
        // the message source. Without either the warning is dropped and the read goes on.
        if (log == nullptr || dsiDriver == nullptr)
        {
            return;
        }
        kelvra_wstring text;
        dsiDriver->GetMessageSource()->LoadMessage(log->GetLocale(), kelvra_wstring("StrRightTruncWarn"), ODBC_ERROR,
                                                   text);
        // The message is passed as an argument to "%s", so a percent sign in a translated text is
        // not taken for a format.
        log->LogWarning(ProfileLogger::NAMESPACE, ProfileLogger::CLASS_NAME, functionName, "%s",
                        text.GetAsAnsiString(ENC_UTF_8).c_str());
    }
    catch (...)
    {
        // The text was copied: a failure to log it changes nothing.
    }
}

// The handle's diagnostics, the call counted in on the handle until the hold
// goes (so that no other call frees them meanwhile). Never builds a driver:
// while none exists no handle is registered, and a call counted in the
// driver must not wait for its creation lock.
DiagManager* FindDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, HandleGate::Hold& hold,
                             EncodingType* appEncoding = nullptr)
{
    // The wide exports leave appEncoding null because they convert nothing. The ANSI ones pass a
    // variable already set to the default encoding, so it has a usable value whatever the handle
    // type.
    return CInterfaceUtilities::GetDiagManager(Driver::GetExistingDriver(), handleType, handle, hold, appEncoding);
}

// The string fields, one bit each below 12: SQLSTATE, message text, dynamic
// function, class and subclass origin, connection and server name.
bool IsStringDiagField(SQLSMALLINT identifier)
{
    // Going through uint16_t turns the negative identifiers of header fields into large numbers:
    // -1 becomes 65535 and fails the range test below.
    const unsigned field = static_cast<uint16_t>(identifier);
    const unsigned stringFields = (1u << SQL_DIAG_SQLSTATE) | (1u << SQL_DIAG_MESSAGE_TEXT) |
                                  (1u << SQL_DIAG_DYNAMIC_FUNCTION) | (1u << SQL_DIAG_CLASS_ORIGIN) |
                                  (1u << SQL_DIAG_SUBCLASS_ORIGIN) | (1u << SQL_DIAG_CONNECTION_NAME) |
                                  (1u << SQL_DIAG_SERVER_NAME);
    // The range test has to come first, as a shift by the width of unsigned or more is undefined.
    // SQL_DIAG_NATIVE (5) passes the range test but its bit is clear, so it counts as a number;
    // SQL_DIAG_MESSAGE_TEXT (6) has its bit set.
    return field < 12 && (stringFields & (1u << field)) != 0;
}

// Caps the upper end only, for lengths already known to be real: 70000 gives 32767, where a bare
// cast would give 4464.
SQLSMALLINT ClampToSmallInt(int64_t value)
{
    return static_cast<SQLSMALLINT>(std::min<int64_t>(value, INT16_MAX));
}

} // namespace

namespace Kelvra
{
namespace ODBC
{

// The bare read for callers already inside the driver: it neither counts the call nor logs, and
// lets exceptions out, so the caller needs its own DriverCalls::Call and handler.
SQLRETURN DoGetDiagRecW(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT recNumber, SQLWCHAR* sqlState,
                        SQLINTEGER* nativeError, SQLWCHAR* messageText, SQLSMALLINT bufferLength,
                        SQLSMALLINT* textLength)
{
    // Declared before the lookup and kept to the end of the function: the diagnostics pointer may
    // be used only while this hold lives.
    HandleGate::Hold hold;
    DiagManager* diagnostics = FindDiagnostics(handleType, handle, hold);
    if (diagnostics == nullptr)
    {
        return SQL_INVALID_HANDLE;
    }
    return diagnostics->SQLGetDiagRecW(recNumber, sqlState, nativeError, messageText, bufferLength, textLength);
}

// Same terms as DoGetDiagRecW. SQLGetDiagField uses it for fields that are not text, from within
// its own counted call and try block.
SQLRETURN DoGetDiagFieldW(SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT recNumber, SQLSMALLINT identifier,
                          SQLPOINTER info, SQLSMALLINT bufferLength, SQLSMALLINT* stringLength)
{
    HandleGate::Hold hold;
    DiagManager* diagnostics = FindDiagnostics(handleType, handle, hold);
    if (diagnostics == nullptr)
    {
        return SQL_INVALID_HANDLE;
    }
    return diagnostics->SQLGetDiagFieldW(recNumber, identifier, info, bufferLength, stringLength);
}

} // namespace ODBC
} // namespace Kelvra

extern "C" {

// A negative length is refused before the handle is looked at, so a call wrong in both respects
// gets SQL_ERROR and not SQL_INVALID_HANDLE.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                                    SQLWCHAR* Sqlstate, SQLINTEGER* NativeErrorPtr,
                                                    SQLWCHAR* MessageText, SQLSMALLINT BufferLength,
                                                    SQLSMALLINT* TextLengthPtr)
{
    const char* const name = "SQLGetDiagRecW";
    // Outside the try block, so the call still counts as inside the driver while the handler
    // writes to the log. The hold, declared inside it, is already released by then.
    const DriverCalls::Call call;
    try
    {
        ProfileLogger logger(name);
        if (BufferLength < 0)
        {
            return SQL_ERROR;
        }
        HandleGate::Hold hold;
        DiagManager* diagnostics = FindDiagnostics(HandleType, Handle, hold);
        if (diagnostics == nullptr)
        {
            LogInvalidHandle(name);
            return SQL_INVALID_HANDLE;
        }
        // The result is returned as it comes, SQL_NO_DATA included, which is how an application
        // stepping through the records finds the end.
        return diagnostics->SQLGetDiagRecW(RecNumber, Sqlstate, NativeErrorPtr, MessageText, BufferLength,
                                           TextLengthPtr);
    }
    catch (...)
    {
        return LogFailure(name);
    }
}

// Makes no check of BufferLength, unlike SQLGetDiagRecW: for a field that is not text, ODBC lets
// it be a negative constant such as SQL_IS_INTEGER. DiagManager knows the field and judges the
// length.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagFieldW(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                                      SQLSMALLINT DiagIdentifier, SQLPOINTER DiagInfoPtr,
                                                      SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr)
{
    const char* const name = "SQLGetDiagFieldW";
    const DriverCalls::Call call;
    try
    {
        ProfileLogger logger(name);
        HandleGate::Hold hold;
        DiagManager* diagnostics = FindDiagnostics(HandleType, Handle, hold);
        if (diagnostics == nullptr)
        {
            LogInvalidHandle(name);
            return SQL_INVALID_HANDLE;
        }
        return diagnostics->SQLGetDiagFieldW(RecNumber, DiagIdentifier, DiagInfoPtr, BufferLength, StringLengthPtr);
    }
    catch (...)
    {
        return LogFailure(name);
    }
}

// Reads the record once in wide form, then converts its two texts separately: the message through
// the exchange, the SQLSTATE by hand from a small fixed buffer. The native error needs no
// conversion and is written directly by the read.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                                   SQLCHAR* Sqlstate, SQLINTEGER* NativeErrorPtr, SQLCHAR* MessageText,
                                                   SQLSMALLINT BufferLength, SQLSMALLINT* TextLengthPtr)
{
    const char* const name = "SQLGetDiagRec";
    const DriverCalls::Call call;
    try
    {
        ProfileLogger logger(name);
        if (BufferLength < 0)
        {
            return SQL_ERROR;
        }
        HandleGate::Hold hold;
        // The default for handles that supply no encoding of their own; FindDiagnostics gets its
        // address and may replace it.
        EncodingType appEncoding = kelvra_wstring::s_appCharEncoding;
        DiagManager* diagnostics = FindDiagnostics(HandleType, Handle, hold, &appEncoding);
        if (diagnostics == nullptr)
        {
            return SQL_INVALID_HANDLE;
        }
        // Six code units of any width: five characters and the terminator.
        unsigned char wideState[6 * 4] = {};
        const AnsiTextExchange exchange(appEncoding);
        const AnsiTextExchange::Outcome outcome = exchange.Read(
            [&](void* buffer, int64_t capacity, int64_t& length) {
                // May stay 0 when there is no such record, which does no harm: the result is
                // tested below before the length is used.
                SQLSMALLINT wideLength = 0;
                const SQLRETURN result = diagnostics->SQLGetDiagRecW(RecNumber, wideState, NativeErrorPtr, buffer,
                                                                     static_cast<SQLSMALLINT>(capacity), &wideLength);
                length = wideLength;
                return result;
            },
            false, INT16_MAX, MessageText, BufferLength);
        SQLRETURN result = outcome.result;
        // On SQL_NO_DATA or an error wideState was not necessarily filled, so return before
        // anything is converted or stored. Sqlstate and TextLengthPtr keep their old contents.
        if (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO)
        {
            return result;
        }
        if (Sqlstate != nullptr)
        {
            kelvra_wstring state;
            // Takes exactly five units by count, without relying on the terminator. The converter
            // knows how wide a SQLWCHAR is for this application; wideState is a byte array because
            // that width is not fixed here.
            Platform::s_platform->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(wideState, 5, false, state);
            const std::string ansi = state.GetAsAnsiString(appEncoding);
            // Guarantees that the copy below has five bytes to read. A state that comes out
            // shorter fails the call rather than returning half a code.
            if (state.GetLength() != 5 || ansi.size() < 5)
            {
                return SQL_ERROR;
            }
            std::memcpy(Sqlstate, ansi.data(), 5);
            // Writes a sixth byte, so the application's buffer must hold at least six; ODBC passes
            // no length for it.
            Sqlstate[5] = 0;
        }
        if (TextLengthPtr != nullptr && outcome.lengthKnown)
        {
            *TextLengthPtr = ClampToSmallInt(outcome.length);
        }
        // The wide read may have succeeded in full while the converted text did not fit the
        // caller's buffer, so the cut has to be turned into SQL_SUCCESS_WITH_INFO here.
        if (outcome.truncated)
        {
            LogTruncation(name);
            result = SQL_SUCCESS_WITH_INFO;
        }
        return result;
    }
    catch (...)
    {
        return LogFailure(name);
    }
}

// Sorts the field first: numbers take the wide path unchanged, texts are read wide and converted.
// Only the text path looks at the length and the encoding.
KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT HandleType, SQLHANDLE Handle, SQLSMALLINT RecNumber,
                                                     SQLSMALLINT DiagIdentifier, SQLPOINTER DiagInfoPtr,
                                                     SQLSMALLINT BufferLength, SQLSMALLINT* StringLengthPtr)
{
    const char* const name = "SQLGetDiagField";
    const DriverCalls::Call call;
    try
    {
        ProfileLogger logger(name);
        // Has to precede the length check, or a numeric field asked for with SQL_IS_INTEGER, a
        // negative value, would be refused.
        if (!IsStringDiagField(DiagIdentifier))
        {
            return DoGetDiagFieldW(HandleType, Handle, RecNumber, DiagIdentifier, DiagInfoPtr, BufferLength,
                                   StringLengthPtr);
        }
        if (BufferLength < 0)
        {
            return SQL_ERROR;
        }
        HandleGate::Hold hold;
        EncodingType appEncoding = kelvra_wstring::s_appCharEncoding;
        DiagManager* diagnostics = FindDiagnostics(HandleType, Handle, hold, &appEncoding);
        if (diagnostics == nullptr)
        {
            return SQL_INVALID_HANDLE;
        }
        const AnsiTextExchange exchange(appEncoding);
        // Passes true where SQLGetDiagRec passes false: ODBC counts the lengths of this function
        // in bytes and those of SQLGetDiagRec in characters.
        const AnsiTextExchange::Outcome outcome = exchange.Read(
            [&](void* buffer, int64_t capacity, int64_t& length) {
                // Stays -1 when the field reports no length (a header text
                // asked for without a buffer).
                SQLSMALLINT wideLength = -1;
                const SQLRETURN result = diagnostics->SQLGetDiagFieldW(RecNumber, DiagIdentifier, buffer,
                                                                       static_cast<SQLSMALLINT>(capacity), &wideLength);
                length = wideLength;
                return result;
            },
            true, INT16_MAX, DiagInfoPtr, BufferLength);
        SQLRETURN result = outcome.result;
        // With no length reported there is nothing to store and no cut to detect, so the result
        // goes back as the field gave it. SQL_NO_DATA and errors also skip this block.
        if ((result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO) && outcome.lengthKnown)
        {
            if (StringLengthPtr != nullptr)
            {
                *StringLengthPtr = ClampToSmallInt(outcome.length);
            }
            if (outcome.truncated)
            {
                // LogTruncation keeps its exceptions in, so a failing log cannot turn this
                // successful read into the SQL_ERROR of the handler below.
                LogTruncation(name);
                result = SQL_SUCCESS_WITH_INFO;
            }
        }
        return result;
    }
    catch (...)
    {
        return LogFailure(name);
    }
}

} // extern "C"
