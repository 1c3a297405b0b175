#ifndef KELVRA_ODBC_EXPORTS_PROFILELOGGER_H
#define KELVRA_ODBC_EXPORTS_PROFILELOGGER_H

namespace Kelvra {
namespace Support {
class ILogger;
} // namespace Support

namespace ODBC {

/// The entry and exit lines of one exported call: "Entering function" and
/// "----- exit -----" on the trace channel while tracing is on, and the log's
/// function entrance and exit lines at trace level (6) and above, under the
/// empty namespace and the class "CInterface". Never throws: a failure to
/// write a line is logged (or traced) and dropped.
class ProfileLogger
{
public:
    /// functionName: static text, the export's own name. Without logExit no
    /// exit line is written: a call that may release the driver (freeing an
    /// environment) must not touch it afterwards, as another thread may be
    /// destroying it.
    explicit ProfileLogger(const char* functionName, bool logExit = true);
    ~ProfileLogger();

    ProfileLogger(const ProfileLogger&) = delete;
    ProfileLogger& operator=(const ProfileLogger&) = delete;

    /// The driver's log as it was when the call began; may be null.
    Support::ILogger* GetLog() const { return m_log; }
    const char* GetFunctionName() const { return m_functionName; }

    /// The current driver's log, or null while no driver exists; never builds one.
    static Support::ILogger* CurrentLog() noexcept;

    /// The namespace and class every line of the exports is written under.
    static const char* const NAMESPACE;
    static const char* const CLASS_NAME;

private:
    void ReportFailure(int line) noexcept;

    const char* m_functionName;
    Support::ILogger* m_log;
    bool m_logExit;
    /// The log took the entry line at trace level.
    bool m_logsTrace;
};

} // namespace ODBC
} // namespace Kelvra

#endif
