#ifndef KELVRA_DSI_DSIMESSAGELOG_H
#define KELVRA_DSI_DSIMESSAGELOG_H

#include "support/interfaces/ILogger.h"

namespace Kelvra {
namespace DSI {

/// Where the message code reports its troubles: the DSI driver's log (when there
/// is a driver and its level admits the line) and, while it is on, the trace
/// channel. Never throws.
class DSIMessageLog
{
public:
    static void Write(Support::LogLevel level, const char* namespaceName, const char* className,
                      const char* functionName, const char* format, ...) __attribute__((format(printf, 5, 6)));

    /// Logs the exception being handled (call only inside a handler) to the
    /// driver's log, and "Exception: %s" to the trace channel while it is on.
    static void WriteCurrentException(const char* namespaceName, const char* className, const char* functionName);
};

} // namespace DSI
} // namespace Kelvra

#endif
