/*
 * Turns an exception that reached the edge of an entry point into a diagnostic record and
 * SQL_ERROR, so that none crosses the C interface. MapCurrentException sorts the exception in
 * flight by type and hands a matching error to the caller's poster, which knows the handle type;
 * whatever has no record of its own goes through PostGeneralError. The logging functions swallow
 * their own failures, so they can be called on any error path.
 */
#include "odbc/exports/EntryFrame.h"

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/exports/ProfileLogger.h"
#include "odbc/driver/Driver.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <new>
#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// Call only inside a handler, as the message is taken from the exception in flight. Tries a record
// with that message first, then a plain one without parameters; if that fails too, the caller
// still returns SQL_ERROR.
void PostGeneralError(ErrorPoster poster, SQLHANDLE handle, const char* functionName, const char* traceName)
{
    try
    {
        ErrorException error(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr1"),
                             std::vector<kelvra_wstring>(
                                 1, ErrorException::GetCurrentExceptionMessage(nullptr, std::string())),
                             -1, -1);
        poster(handle, error, functionName);
    }
    catch (...)
    {
        try
        {
            ILogger* log = ProfileLogger::CurrentLog();
            if (log != nullptr)
            {
                // The current exception is now the one that broke the first attempt, not the one
                // the caller was handling.
                ErrorException::LogCurrentException(*log, ProfileLogger::NAMESPACE, ProfileLogger::CLASS_NAME,
                                                    functionName);
            }
            if (kelvra_trace_mode)
            {
                const std::string text =
                    ErrorException::GetCurrentExceptionAsErrorException(0).ToString().GetAsAnsiString(ENC_UTF_8);
                Impl::Trace(1, traceName, "CInterface/CInterface", __LINE__, "Exception: %s", text.c_str());
            }
            ErrorException error(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr"), -1, -1);
            poster(handle, error, functionName);
        }
        catch (...)
        {
        }
    }
}

} // namespace

// Call only inside a handler: the bare throw below ends the process when no exception is in
// flight.
SQLRETURN EntryFrame::MapCurrentException(ErrorPoster poster, SQLHANDLE handle, const char* functionName,
                                          OutOfMemory outOfMemory, const char* traceName) noexcept
{
    try
    {
        throw;
    }
    catch (ErrorException& error)
    {
        // The handlers beside this one do not catch what it throws, and the function is noexcept,
        // so the poster must keep its own exceptions in.
        poster(handle, error, functionName);
    }
    catch (const std::bad_alloc&)
    {
        // For exhausted memory SQLGetDescField asks for DIAG_MEM_ALLOC_ERR and SQLGetDescFieldW
        // for the general error.
        if (outOfMemory == OOM_AS_MEM_ALLOC_ERR)
        {
            try
            {
                ErrorException error(DIAG_MEM_ALLOC_ERR, ODBC_ERROR, kelvra_wstring("MemAllocErr"), -1, -1);
                poster(handle, error, functionName);
            }
            catch (...)
            {
            }
        }
        else
        {
            PostGeneralError(poster, handle, functionName, traceName);
        }
    }
    catch (...)
    {
        PostGeneralError(poster, handle, functionName, traceName);
    }
    return SQL_ERROR;
}

void EntryFrame::LogInvalidHandle(const char* functionName, const char* text) noexcept
{
    try
    {
        ILogger* log = ProfileLogger::CurrentLog();
        if (log != nullptr && log->GetLogLevel() >= LOG_ERROR)
        {
            log->LogError(ProfileLogger::NAMESPACE, ProfileLogger::CLASS_NAME, functionName, "%s", text);
        }
    }
    catch (...)
    {
    }
}

void EntryFrame::LogError(const char* functionName, const ErrorException& error) noexcept
{
    try
    {
        ILogger* log = ProfileLogger::CurrentLog();
        if (log != nullptr && log->GetLogLevel() >= LOG_ERROR)
        {
            log->LogError(ProfileLogger::NAMESPACE, ProfileLogger::CLASS_NAME, functionName, error);
        }
    }
    catch (...)
    {
    }
}

// Clears first, so that the new error is the only record left. Unlike the logging functions it
// lets exceptions out to the caller.
void EntryFrame::ReplaceDiagnostics(DiagManager& diagnostics, ErrorException& error)
{
    diagnostics.Clear();
    diagnostics.PostError(error);
}

} // namespace ODBC
} // namespace Kelvra
