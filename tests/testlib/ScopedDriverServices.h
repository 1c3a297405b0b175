#ifndef KELVRA_TESTLIB_SCOPEDDRIVERSERVICES_H
#define KELVRA_TESTLIB_SCOPEDDRIVERSERVICES_H

#include "dsi/messages/DSIDriverServices.h"

#include <string>

namespace Kelvra {
namespace Testing {

/// Stands in for the process's DSI driver while it lives: the log, the driver
/// directory and the message source that the logging and message code ask for.
/// Removes itself (and restores no driver) when destroyed.
class ScopedDriverServices : public DSI::DSIDriverServices::Provider
{
public:
    ScopedDriverServices(Support::ILogger* log, const std::string& location,
                         Support::IMessageSource* source = nullptr);
    ~ScopedDriverServices() override;

    Support::ILogger* GetDriverLog() override { return m_log; }
    std::string GetDriverLocation() override { return m_location; }
    Support::SharedPtr<Support::IMessageSource> GetMessageSource() override { return m_source; }

    void SetMessageSource(Support::IMessageSource* source) { m_source = source; }

private:
    Support::ILogger* m_log;
    std::string m_location;
    Support::SharedPtr<Support::IMessageSource> m_source;
};

/// A fresh directory under /tmp, removed with its contents when destroyed.
class TempDirectory
{
public:
    TempDirectory();
    ~TempDirectory();
    /// Ends in "/".
    const std::string& Path() const { return m_path; }
    /// Writes a file (creating the folders on the way); returns its path.
    std::string Write(const std::string& relativePath, const std::string& content) const;

private:
    std::string m_path;
};

} // namespace Testing
} // namespace Kelvra

#endif
