#ifndef KELVRA_DSI_DSIDRIVERSERVICES_H
#define KELVRA_DSI_DSIDRIVERSERVICES_H

#include "support/interfaces/ILogger.h"
#include "support/interfaces/IMessageSource.h"
#include "support/threads/SharedPtr.h"

#include <string>

namespace Kelvra {
namespace DSI {

/// What the logging and message code needs from the process's DSI driver: its
/// log, its directory and its message source. The answers come from the
/// process-wide DSI driver (DSIDriverSingleton), or from an installed provider
/// that stands in for it (a test, a host without a driver). With neither the
/// answers are "no driver" (null log, empty location, null source), and the
/// message code then logs nothing.
class DSIDriverServices
{
public:
    class Provider
    {
    public:
        virtual ~Provider() {}
        /// The driver's log, or null; not owned by the caller.
        virtual Support::ILogger* GetDriverLog() = 0;
        /// The directory of the driver library, ending in "/", as UTF-8.
        virtual std::string GetDriverLocation() = 0;
        virtual Support::SharedPtr<Support::IMessageSource> GetMessageSource() = 0;
    };

    /// Installs the provider (null removes it). Not owned.
    static void SetProvider(Provider* provider);
    static Provider* GetProvider();

    static Support::ILogger* GetDriverLog();
    static std::string GetDriverLocation();
    static Support::SharedPtr<Support::IMessageSource> GetMessageSource();
    static bool HasDriver();
};

} // namespace DSI
} // namespace Kelvra

#endif
