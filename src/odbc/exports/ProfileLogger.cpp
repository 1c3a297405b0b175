/*
 * Brackets one exported call: the constructor writes the entry line and the destructor the exit
 * line. The log pointer and the decision to log at trace level are fixed in the constructor and
 * reused at exit, while the trace channel's switch is read again each time. Failures in either go
 * to ReportFailure, which must be called from inside a catch block because it reads the exception
 * in flight.
 */
#include "odbc/exports/ProfileLogger.h"

#include "odbc/driver/Driver.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

const char* const ProfileLogger::NAMESPACE = "";
const char* const ProfileLogger::CLASS_NAME = "CInterface";

namespace {

const char* const FILE_NAME = "CInterface/CInterface";

} // namespace

ILogger* ProfileLogger::CurrentLog() noexcept
{
    // Looked up without building a driver: an entry line never starts one.
    Driver* driver = Driver::GetExistingDriver();
    return driver != nullptr ? driver->GetDSILog() : nullptr;
}

ProfileLogger::ProfileLogger(const char* functionName, bool logExit) :
    m_functionName(functionName), m_log(CurrentLog()), m_logExit(logExit), m_logsTrace(false)
{
    try
    {
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, "ProfileLogger", FILE_NAME, __LINE__, "Entering function");
        }
        // Asked once a call: the exit line follows the entry line.
        m_logsTrace = m_log != nullptr && m_log->GetLogLevel() >= LOG_TRACE;
        // If reading the level throws, the flag is still false and no exit line is logged. If only
        // the entrance line throws, the exit line is still tried.
        if (m_logsTrace)
        {
            m_log->LogFunctionEntrance(NAMESPACE, CLASS_NAME, m_functionName);
        }
    }
    catch (...)
    {
        ReportFailure(__LINE__);
    }
}

ProfileLogger::~ProfileLogger()
{
    // Returns before m_log is touched; the trace line is skipped as well.
    if (!m_logExit)
    {
        return;
    }
    // Destructors are noexcept by default, so an exception leaving this one would end the process.
    try
    {
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, "~ProfileLogger", FILE_NAME, __LINE__, "----- exit -----");
        }
        if (m_logsTrace)
        {
            m_log->LogTrace(NAMESPACE, CLASS_NAME, m_functionName, "----- exit -----");
        }
    }
    catch (...)
    {
        ReportFailure(__LINE__);
    }
}

void ProfileLogger::ReportFailure(int line) noexcept
{
    // Writing the report can fail too. Both outputs share this block, so a throwing log also skips
    // the trace line.
    try
    {
        if (m_log != nullptr)
        {
            ErrorException::LogCurrentException(*m_log, NAMESPACE, CLASS_NAME, m_functionName);
        }
        if (kelvra_trace_mode)
        {
            const std::string text =
                ErrorException::GetCurrentExceptionMessage(nullptr, std::string()).GetAsAnsiString(ENC_UTF_8);
            Impl::Trace(1, m_functionName, FILE_NAME, line, "Exception: %s", text.c_str());
        }
    }
    catch (...)
    {
    }
}

} // namespace ODBC
} // namespace Kelvra
