#ifndef KELVRA_ODBC_EXPORTS_TASKLOG_H
#define KELVRA_ODBC_EXPORTS_TASKLOG_H

namespace Kelvra {
namespace Support {
class ErrorException;
} // namespace Support

namespace ODBC {

class DiagManager;

/// How a task running on a pool thread reports a failure that escaped its
/// call: logged under the task class's name and "Run", then posted to the
/// handle's diagnostics in place of what they held. Never throws; when even
/// that fails, the failure is only logged.
class TaskLog
{
public:
    static void Post(DiagManager& diagnostics, const char* taskName, Support::ErrorException& error) noexcept;
    /// Call only inside a handler: the exception in flight as HY000 "GenErr1"
    /// with its text.
    static void PostCurrentException(DiagManager& diagnostics, const char* taskName) noexcept;
};

} // namespace ODBC
} // namespace Kelvra

#endif
