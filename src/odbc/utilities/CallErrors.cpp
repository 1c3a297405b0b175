#include "odbc/utilities/CallErrors.h"

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"

#include <new>
#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

ErrorException CallErrors::CurrentAsErrorException()
{
    try
    {
        throw;
    }
    catch (const ErrorException& error)
    {
        return error;
    }
    catch (const std::bad_alloc&)
    {
        return ErrorException(DIAG_MEM_ALLOC_ERR, ODBC_ERROR, kelvra_wstring("MemAllocErr"), -1, -1);
    }
    catch (...)
    {
        return ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr1"),
                              std::vector<kelvra_wstring>(
                                  1, ErrorException::GetCurrentExceptionMessage(nullptr, std::string())),
                              -1, -1);
    }
}

void CallErrors::PostCurrentException(DiagManager& diagnostics, ILogger* log, const char* className,
                                      const char* functionName)
{
    try
    {
        ErrorException error = CurrentAsErrorException();
        Post(diagnostics, log, className, functionName, error);
    }
    catch (...)
    {
    }
}

void CallErrors::Post(DiagManager& diagnostics, ILogger* log, const char* className, const char* functionName,
                      ErrorException& error)
{
    try
    {
        diagnostics.PostError(error);
        CallLog::Error(log, className, functionName, error);
    }
    catch (...)
    {
    }
}

} // namespace ODBC
} // namespace Kelvra
