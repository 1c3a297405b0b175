#ifndef KELVRA_SUPPORT_SETTINGS_KELVRASETTINGREADER_H
#define KELVRA_SUPPORT_SETTINGS_KELVRASETTINGREADER_H

#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/ForkHeldCriticalSection.h"
#include "support/threads/INotifiable.h"

#include <map>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

/// Orders 8-bit setting keys without regard to ASCII case, in every locale
/// (CompareCI, strcasecmp's order in the C locale).
struct KelvraStringCaseInsensitiveComparator
{
    bool operator()(const std::string& left, const std::string& right) const;
};

/// The process-wide store of the driver's configuration settings.
///
/// On the first read of any setting it finds the configuration file (the path
/// in the configuration environment variable, else the driver library's own
/// directory; then $HOME/.<name>, then /etc/<name>; never the current
/// directory), loads its section and keeps every key and value as 8-bit text.
/// A parse error leaves it unloaded, so the next read tries again. Files that
/// are not regular files, or larger than the INI reader's bound, are passed
/// over; TakeLoadNotes says which. Typed getters
/// interpret a few keys; the rest hand out the raw text.
///
/// Every operation is static and serialised by one recursive lock, which is also
/// held while listeners run (a listener may call back in on the same thread).
class KelvraSettingReader
{
public:
    /// Told when a setting's value changes: the key as the setter spelled it,
    /// the old and the new value.
    class Listener
    {
    public:
        virtual ~Listener() {}
        virtual void OnSettingChanged(const std::string& key, const std::string& oldValue,
                                      const std::string& newValue) = 0;
    };

    // ---- Life cycle.
    /// Creates the instance unless there is one.
    static void InitializeInstance(const kelvra_wstring& fileName, const kelvra_wstring& environmentVariable,
                                   const kelvra_wstring& section);
    /// Destroys the instance (called by the shared shutdown, which holds its own lock).
    static void Finalize();

    /// Replace the configuration file name and notify the configuration listener.
    /// After the first read this changes the name but reloads nothing.
    static void SetConfigurationBranding(const kelvra_wstring& name);
    static void SetConfigurationIniFile(const kelvra_wstring& name);
    static const kelvra_wstring& GetConfigurationBranding();
    static const kelvra_wstring& GetConfigurationIniFile();
    static void SetConfigurationListener(INotifiable* listener);
    static void SetUnixConfigEnvVariable(const kelvra_wstring& name);
    static kelvra_wstring GetUnixConfigEnvVariable();

    // ---- Generic access.
    /// The value of the key ("" when absent, and the key is then stored empty).
    /// A file with a line that cannot be read raises StartupInitException, whose
    /// text names the file and the line.
    static std::string ReadSetting(const std::string& key);
    /// Why the load passed over configuration files (not a regular file, too
    /// large), one sentence each; the first caller takes them, so that whoever
    /// reports them does so once.
    static std::vector<std::string> TakeLoadNotes();
    static void SetSetting(const std::string& key, const std::string& value);
    /// Registering a listener twice for a key, or unregistering one that is not
    /// registered, is a programming error (kelvra_abort; ignored where the process
    /// lives on).
    static void RegisterListener(Listener& listener, const std::string& key);
    static void UnregisterListener(Listener& listener, const std::string& key);

    // ---- Typed getters and setters.
    /// "DRIVERMANAGERENCODING": "UTF-8", "UTF-16" or "UTF-32" exactly; otherwise
    /// StartupInitException. Unset: the detected driver manager's encoding, or
    /// UTF-32LE without detection.
    static EncodingType GetDriverManagerEncoding();
    /// KELVRA_APP_ANSI_ENCODING from the environment when set, else "ANSIENCODING":
    /// an EncodingType value, or -1 when neither names one. An unknown name raises
    /// StartupInitException.
    static int GetAppCharEncoding();

    static std::string GetErrorMessagesPath(const std::string& base);
    static void SetErrorMessagesPath(const std::string& value);
    static std::string GetConfigErrorMessagesPath();
    /// "DriverLocale" when it is a language tag ("en-US"), else the default driver locale.
    static std::string GetDriverLocale();
    static void SetDriverLocale(const std::string& value);
    static void SetDriverDefaultLocale(const std::string& value);
    static std::string GetLogFileCount();
    static void SetLogFileCount(const std::string& value);
    static std::string GetLogFileSize();
    static void SetLogFileSize(const std::string& value);
    static std::string GetLogLevel();
    static void SetLogLevel(const std::string& value);
    static std::string GetLogNamespace();
    static void SetLogNamespace(const std::string& value);
    static std::string GetLogPath();
    static void SetLogPath(const std::string& value);
    static bool GetUseLogPrefix();
    static void SetUseLogPrefix(bool value);
    static std::string GetEncryptSwapFile();
    /// "ODBCInstLib" split at ':', else the detected manager's installer
    /// libraries. Empty pieces and relative paths are left out.
    static std::vector<std::string> GetODBCInstLibs();
    static std::string GetODBCInstLib();
    static void SetODBCInstLib(const std::string& value);
    static std::string GetSwapFilePath();
    static void SetSwapFilePath(const std::string& value);
    static bool GetTraceToStdErr();
    static std::string GetMemoryStrategy();
    static std::string GetMemoryLimit();
    static std::string GetMemoryThresholdPercent();
    static std::string GetSwapDiskLimit();
    static std::string GetLogType();
    static void SetLogType(const std::string& value);

    static KelvraSettingReader* s_instance;
    // Held only to read the driver's file and settings; a fork waits for it.
    static ForkHeldCriticalSection s_criticalSection;

private:
    typedef std::map<std::string, std::string, KelvraStringCaseInsensitiveComparator> SettingMap;
    typedef std::map<std::string, std::vector<Listener*> > ListenerMap;

    KelvraSettingReader(const kelvra_wstring& fileName, const kelvra_wstring& environmentVariable,
                        const kelvra_wstring& section);

    // The work of the public operations, without the lock.
    static std::string Internal_ReadSetting(const std::string& key);
    static void Internal_SetSetting(const std::string& key, const std::string& value);
    static void Internal_RegisterListener(Listener& listener, const std::string& key);
    static void Internal_UnregisterListener(Listener& listener, const std::string& key);
    static void Internal_LoadConfiguration();
    static std::string Internal_ReadAsDirectory(const std::string& key, const std::string& defaultValue);
    /// The setting's value, with any exception of the read counted as empty.
    static std::string ReadSettingOrEmpty(const std::string& key);

    SettingMap m_settings;
    kelvra_wstring m_configurationFileName;
    kelvra_wstring m_configurationEnvironmentVariable;
    kelvra_wstring m_sectionName;
    INotifiable* m_configurationListener;
    ListenerMap m_listeners;
    bool m_loaded;
    std::string m_defaultDriverLocale;
    std::vector<std::string> m_loadNotes;
};

} // namespace Support
} // namespace Kelvra

#endif
