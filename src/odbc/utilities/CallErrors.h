#ifndef KELVRA_ODBC_UTILITIES_CALLERRORS_H
#define KELVRA_ODBC_UTILITIES_CALLERRORS_H

namespace Kelvra {
namespace Support {
class ErrorException;
class ILogger;
} // namespace Support

namespace ODBC {

class DiagManager;

/// How a handle's call turns a failure into a diagnostic record: an
/// ErrorException as it is, an allocation failure as HY001 "MemAllocErr", and
/// anything else as HY000 "GenErr1" carrying the failure's text. The record is
/// posted and an error line logged; a failure while doing so is swallowed, so
/// the caller can always go on to return SQL_ERROR.
class CallErrors
{
public:
    /// Call only inside a handler: classifies the exception being handled.
    static void PostCurrentException(DiagManager& diagnostics, Support::ILogger* log, const char* className,
                                     const char* functionName);
    /// Posts the error and logs it; never throws.
    static void Post(DiagManager& diagnostics, Support::ILogger* log, const char* className, const char* functionName,
                     Support::ErrorException& error);
    /// The ErrorException that stands for the exception being handled (call
    /// only inside a handler), as PostCurrentException classifies it.
    static Support::ErrorException CurrentAsErrorException();
};

} // namespace ODBC
} // namespace Kelvra

#endif
