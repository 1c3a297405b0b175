#ifndef KELVRA_DSI_DSIDRIVER_H
#define KELVRA_DSI_DSIDRIVER_H

#include "dsi/core/IDriver.h"
#include "dsi/properties/PropertyMap.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/ForkResetCriticalSection.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace DSI {

/// The framework's driver: every part of IDriver but CreateEnvironment. A
/// concrete driver derives from it, overrides properties by number from its
/// constructor (SetProperty) and may install its own log (SetDriverLog).
///
/// Properties are set during start-up, before other threads use the driver,
/// and only read afterwards, so the map has no lock.
class DSIDriver : public IDriver
{
public:
    DSIDriver();
    virtual ~DSIDriver();

    DSIDriver(const DSIDriver&) = delete;
    DSIDriver& operator=(const DSIDriver&) = delete;

    Support::ILogger* GetDriverLog() override;
    Support::ThreadEventHandler GetEventHandler() override;
    uint64_t GetInstanceID() override;
    Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;
    Support::AttributeData* GetProperty(DSIDriverPropertyKey key) override;
    bool IsDriverUnloading() override;
    void SetDriverUnloadingFlag() override;
    /// Also sets the driver location to the directory of the driver library.
    void SetInstanceID(uint64_t instanceId) override;
    Support::UtilityFactory* CreateUtilityFactory() override;
    Support::ICredentialFactory* CreateCredentialFactory() override;
    const Support::kelvra_wstring& GetDriverLocation() const override;

    /// Stores the value, which the driver owns from then on (also when storing
    /// fails); an old value under the key is deleted.
    void SetProperty(DSIDriverPropertyKey key, Support::AttributeData* value);
    /// Deletes every value and empties the map.
    void ClearPropertyValues();
    /// Sets the location to the directory of the loaded driver library.
    void SetDriverLocation();

    /// The prefix of the default log file's name: with the "UseLogPrefix"
    /// setting on, "<user>_<pid>_", computed once per process (a forked child
    /// is a process of its own: see NameLogAfterFork); else as stored.
    static Support::kelvra_wstring GetDriverLogPrefix();
    static void SetDriverLogPrefix(const Support::kelvra_wstring& prefix);

    /// In a forked child: a prefix that names the parent's process id names
    /// the child's from then on, and the driver's log, when its file name
    /// starts with that prefix, writes its next line to the file of the
    /// child's name, so that a process's lines are in its own file.
    static void NameLogAfterFork();

    /// The memory-manager settings as the defaults read them: text that does
    /// not parse, or a value out of range, gives the documented default.
    static uint16_t ParseMemoryManagerStrategy(const std::string& text);
    static uint64_t ParseMemoryManagerLimit(const std::string& text);
    static uint16_t ParseMemoryManagerThresholdPercent(const std::string& text);
    static uint64_t ParseMemoryManagerSwapDiskLimit(const std::string& text);

protected:
    /// Stores the framework's defaults of every key.
    void SetDefaultPropertyValues();
    /// DSI_DRIVER_DRIVER_VERSION as "MM.mm.rrrr"; the build number is not shown.
    void SetDefaultDriverVersion(int major, int minor, int build, int revision);
    /// Installs a log of the concrete driver's own, owned by the driver from
    /// then on; the log it replaces is deleted.
    void SetDriverLog(Support::ILogger* log);

private:
    void SetMemoryManagerPropertyValues();

    Support::SharedPtr<Support::IMessageSource> m_messageSource;
    uint64_t m_instanceId;
    PropertyMap<DSIDriverPropertyKey> m_properties;
    // Held while the log is made or replaced, which may take the settings'
    // and the file system's time: a fork never waits for it. The log is read
    // without it once made.
    Support::ForkResetCriticalSection m_logLock;
    std::atomic<Support::ILogger*> m_driverLog;
    std::atomic<bool> m_isUnloading;
    Support::kelvra_wstring m_driverLocation;

    // Held while the prefix is made, which asks the user database (a
    // directory service, perhaps): a fork never waits for it, and the child
    // makes it free again (NameLogAfterFork).
    static Support::CriticalSection s_logCriticalSection;
    static Support::kelvra_wstring s_driverLogPrefix;
    // The user's part of a prefix made from the process, kept to name a
    // forked child's; empty while the prefix was not made so.
    static std::string s_logPrefixUser;
};

} // namespace DSI
} // namespace Kelvra

#endif
