#include "odbc/exports/TaskLog.h"

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/exports/ProfileLogger.h"
#include "odbc/driver/Driver.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

void LogCurrent(const char* taskName) noexcept
{
    try
    {
        ILogger* log = ProfileLogger::CurrentLog();
        if (log != nullptr)
        {
            ErrorException::LogCurrentException(*log, "", taskName, "Run");
        }
        if (kelvra_trace_mode)
        {
            const std::string text =
                ErrorException::GetCurrentExceptionMessage(nullptr, std::string()).GetAsAnsiString(ENC_UTF_8);
            Impl::Trace(1, "Run", "./Task/ODBCTask", __LINE__, "Exception: %s", text.c_str());
        }
    }
    catch (...)
    {
    }
}

} // namespace

void TaskLog::Post(DiagManager& diagnostics, const char* taskName, ErrorException& error) noexcept
{
    try
    {
        ILogger* log = ProfileLogger::CurrentLog();
        if (log != nullptr && log->GetLogLevel() >= LOG_ERROR)
        {
            log->LogError("", taskName, "Run", error);
        }
    }
    catch (...)
    {
    }
    try
    {
        diagnostics.Clear();
        diagnostics.PostError(error);
    }
    catch (...)
    {
        LogCurrent(taskName);
    }
}

void TaskLog::PostCurrentException(DiagManager& diagnostics, const char* taskName) noexcept
{
    try
    {
        ErrorException error(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr1"),
                             std::vector<kelvra_wstring>(
                                 1, ErrorException::GetCurrentExceptionMessage(nullptr, std::string())),
                             -1, -1);
        Post(diagnostics, taskName, error);
    }
    catch (...)
    {
        LogCurrent(taskName);
    }
}

} // namespace ODBC
} // namespace Kelvra
