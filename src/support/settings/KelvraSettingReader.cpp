/*
 * Keeps the driver's settings in one process-wide instance: a map of names to text, filled from
 * the configuration file at the first read and changed in memory by the setters.
 * InitializeInstance has to come first; without an instance, reads give empty strings and writes
 * are dropped. ReadSetting, SetSetting and the listener calls take the lock and pass on to
 * Internal_ methods, which expect it to be held. The named getters add defaults and checks on top,
 * and a changed value is reported to the listeners of its key.
 */
#include "support/settings/KelvraSettingReader.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/StartupInitException.h"
#include "support/files/DirectoryUtil.h"
#include "support/platform/DMCharacteristics.h"
#include "support/platform/DMCharacteristicsConstants.h"
#include "support/text/ICUUtils.h"
#include "support/platform/StdErrMirror.h"
#include "support/platform/kelvra_abort.h"
#include "support/settings/IniFileConfigurationReader.h"
#include "support/text/StringUtilities.h"
#include "support/threads/SingletonWrapperT.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace Kelvra {
namespace Support {

// Null until InitializeInstance has run and again after Finalize, so code that uses it tests it
// first.
KelvraSettingReader* KelvraSettingReader::s_instance = nullptr;
// One thread takes this lock more than once: GetLogPath holds it while ReadSetting enters it
// again, so it has to be re-entrant. Listeners are also called with it held, so they must not wait
// for another thread that needs a setting.
ForkHeldCriticalSection KelvraSettingReader::s_criticalSection(FORK_RANK_SETTINGS);

namespace
{

// Where listener registration errors are reported from.
const char* const kAbortLocation = "PlatformAbstraction/KelvraSettingReader_Unix";

const char* const KEY_DRIVER_MANAGER_ENCODING = "DRIVERMANAGERENCODING";
const char* const KEY_ANSI_ENCODING = "ANSIENCODING";
const char* const ENV_APP_ANSI_ENCODING = "KELVRA_APP_ANSI_ENCODING";
const char* const KEY_ERROR_MESSAGES_PATH = "ERRORMESSAGESPATH";
const char* const KEY_CONFIG_ERROR_MESSAGES_PATH = "CONFIGERRORMESSAGESPATH";
const char* const KEY_DRIVER_LOCALE = "DriverLocale";
const char* const KEY_LOG_FILE_COUNT = "LogFileCount";
const char* const KEY_LOG_FILE_SIZE = "LogFileSize";
const char* const KEY_LOG_LEVEL = "LogLevel";
const char* const KEY_LOG_NAMESPACE = "LogNamespace";
const char* const KEY_LOG_PATH = "LogPath";
const char* const KEY_USE_LOG_PREFIX = "UseLogPrefix";
const char* const KEY_ENCRYPT_SWAP_FILE = "EncryptSwapFile";
const char* const KEY_ODBC_INST_LIB = "ODBCInstLib";
const char* const KEY_SWAP_FILE_PATH = "SWAPFILEPATH";
const char* const KEY_TRACE_TO_STDERR = "TRACETOSTDERR";
const char* const KEY_MEMORY_STRATEGY = "MemoryManagerStrategy";
const char* const KEY_MEMORY_LIMIT = "MemoryManagerMemoryLimit";
const char* const KEY_MEMORY_THRESHOLD_PERCENT = "MemoryManagerThresholdPercent";
const char* const KEY_SWAP_DISK_LIMIT = "MemoryManagerSwapDiskLimit";
const char* const KEY_LOG_TYPE = "LogType";

// The three names every encoding setting accepts, matched exactly.
bool FixedEncodingName(const std::string& name, EncodingType& encoding)
{
    // The match is on exact case: "utf-8" returns false and leaves encoding unassigned, so callers
    // may read it only after true. UTF-16 and UTF-32 stand for their little-endian forms.
    if (name == "UTF-8")
    {
        encoding = ENC_UTF_8;
    }
    else if (name == "UTF-16")
    {
        encoding = ENC_UTF_16LE;
    }
    else if (name == "UTF-32")
    {
        encoding = ENC_UTF_32LE;
    }
    else
    {
        return false;
    }
    return true;
}

// A language tag: [A-Za-z]{2,8}(-[A-Za-z0-9]{1,8})*. The driver locale names
// the folder of the message files, so nothing else may pass as one.
bool IsLanguageTag(const std::string& text)
{
    // The letter ranges are spelled out, so the result does not shift with the C locale as
    // isalpha's can. For "en-US" this loop stops at i = 2; for "../x" it stops at 0 and the text
    // is refused.
    size_t i = 0;
    while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z')))
    {
        ++i;
    }
    if (i < 2 || i > 8)
    {
        return false;
    }
    while (i < text.size())
    {
        if (text[i] != '-')
        {
            return false;
        }
        // Steps over the hyphen and marks where the next part begins. In "en-US" start is 3 and i
        // ends at 5, a part of length 2. In "en-" i stays equal to start, so a trailing hyphen is
        // refused.
        const size_t start = ++i;
        while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z') ||
                                   (text[i] >= '0' && text[i] <= '9')))
        {
            ++i;
        }
        if (i == start || i - start > 8)
        {
            return false;
        }
    }
    return true;
}

const kelvra_wstring& NullName()
{
    // Gives GetConfigurationBranding a lasting object to refer to when there is no instance.
    static const kelvra_wstring s_null;
    return s_null;
}

} // namespace

// Names that differ only in case count as the same key. The INI reader upper-cases the keys it
// stores, while constants such as LogLevel are in mixed case, so finding LOGLEVEL under LogLevel
// depends on an ordering like this one.
bool KelvraStringCaseInsensitiveComparator::operator()(const std::string& left, const std::string& right) const
{
    return CompareCI(left.c_str(), right.c_str()) < 0;
}

// Reads no file. Loading waits for the first read, which leaves time to change the file name or
// the environment variable after the instance exists.
KelvraSettingReader::KelvraSettingReader(const kelvra_wstring& fileName, const kelvra_wstring& environmentVariable,
                                         const kelvra_wstring& section)
    : m_configurationFileName(fileName),
      m_configurationEnvironmentVariable(environmentVariable),
      m_sectionName(section),
      m_configurationListener(nullptr),
      m_loaded(false),
      m_defaultDriverLocale("en-US")
{
}

// ---------------------------------------------------------------------------
// Life cycle.

void KelvraSettingReader::InitializeInstance(const kelvra_wstring& fileName, const kelvra_wstring& environmentVariable,
                                             const kelvra_wstring& section)
{
    CriticalSectionLock lock(s_criticalSection);
    // The first call wins: while an instance exists, the arguments of later calls are ignored.
    if (s_instance == nullptr)
    {
        s_instance = new KelvraSettingReader(fileName, environmentVariable, section);
    }
}

void KelvraSettingReader::Finalize()
{
    delete s_instance;
    s_instance = nullptr;
}

void KelvraSettingReader::SetConfigurationBranding(const kelvra_wstring& name)
{
    CriticalSectionLock lock(s_criticalSection);
    if (s_instance == nullptr)
    {
        return;
    }
    // The name is used at the next load. Once the settings are loaded, a new name does not make
    // the reader read again.
    s_instance->m_configurationFileName = name;
    if (s_instance->m_configurationListener != nullptr)
    {
        // Called with the lock held, and also when the new name equals the old one.
        s_instance->m_configurationListener->Notify();
    }
}

void KelvraSettingReader::SetConfigurationIniFile(const kelvra_wstring& name)
{
    SetConfigurationBranding(name);
}

const kelvra_wstring& KelvraSettingReader::GetConfigurationBranding()
{
    CriticalSectionLock lock(s_criticalSection);
    return s_instance != nullptr ? s_instance->m_configurationFileName : NullName();
}

const kelvra_wstring& KelvraSettingReader::GetConfigurationIniFile()
{
    return GetConfigurationBranding();
}

void KelvraSettingReader::SetConfigurationListener(INotifiable* listener)
{
    CriticalSectionLock lock(s_criticalSection);
    if (s_instance != nullptr)
    {
        // There is one slot, so a new listener replaces the one before, and null turns the
        // notification off.
        s_instance->m_configurationListener = listener;
    }
}

void KelvraSettingReader::SetUnixConfigEnvVariable(const kelvra_wstring& name)
{
    CriticalSectionLock lock(s_criticalSection);
    if (s_instance != nullptr)
    {
        // Has an effect only until the settings are loaded, because the variable is looked up
        // during the load.
        s_instance->m_configurationEnvironmentVariable = name;
    }
}

kelvra_wstring KelvraSettingReader::GetUnixConfigEnvVariable()
{
    CriticalSectionLock lock(s_criticalSection);
    return s_instance != nullptr ? s_instance->m_configurationEnvironmentVariable : kelvra_wstring();
}

// ---------------------------------------------------------------------------
// Generic access.

std::string KelvraSettingReader::ReadSetting(const std::string& key)
{
    CriticalSectionLock lock(s_criticalSection);
    return Internal_ReadSetting(key);
}

// Does not load the file first. If the first read comes later, its load replaces a value set here
// when the file has the same key; a value set after the load stays.
void KelvraSettingReader::SetSetting(const std::string& key, const std::string& value)
{
    CriticalSectionLock lock(s_criticalSection);
    Internal_SetSetting(key, value);
}

std::vector<std::string> KelvraSettingReader::TakeLoadNotes()
{
    CriticalSectionLock lock(s_criticalSection);
    std::vector<std::string> notes;
    if (s_instance != nullptr)
    {
        // The swap empties the stored list, so each note is handed out once. This call starts no
        // load, so before the first read there is nothing to take.
        notes.swap(s_instance->m_loadNotes);
    }
    return notes;
}

void KelvraSettingReader::RegisterListener(Listener& listener, const std::string& key)
{
    CriticalSectionLock lock(s_criticalSection);
    Internal_RegisterListener(listener, key);
}

void KelvraSettingReader::UnregisterListener(Listener& listener, const std::string& key)
{
    CriticalSectionLock lock(s_criticalSection);
    Internal_UnregisterListener(listener, key);
}

void KelvraSettingReader::Internal_LoadConfiguration()
{
    // The instance is used without a test: Internal_ReadSetting has already made sure that it
    // exists.
    KelvraSettingReader& self = *s_instance;
    kelvra_wstring fileName = self.m_configurationFileName;
    kelvra_wstring directory("");

    const std::string variable =
        self.m_configurationEnvironmentVariable.GetAsAnsiString(ENC_UTF_8);
    // An empty variable name skips the environment, and a variable that is set but empty counts as
    // not set.
    const char* value = variable.empty() ? nullptr : std::getenv(variable.c_str());
    if (value != nullptr && value[0] != '\0')
    {
        // The variable names the file: no other directory is considered. A name
        // without a directory is looked for in the home directory and /etc only.
        const std::string path(value);
        // "/opt/a/x.ini" splits into the directory "/opt/a" and the file "x.ini". "conf/x.ini"
        // gives the relative directory "conf", which the reader skips, so its search begins with
        // ".x.ini" in the home directory.
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos)
        {
            fileName = kelvra_wstring(path);
        }
        else
        {
            // "/name" means the root directory, not an empty one.
            directory = kelvra_wstring(slash == 0 ? std::string("/") : path.substr(0, slash));
            fileName = kelvra_wstring(path.substr(slash + 1));
        }
    }
    else
    {
        const kelvra_wstring& libraryDirectory = DirectoryUtil::GetDirectoryPath();
        if (!libraryDirectory.IsEmpty())
        {
            // The library directory has to end in a slash, since the file name is appended
            // directly. That slash is cut off again for the reader, so "/opt/k/" becomes "/opt/k",
            // while "/" alone is kept.
            const std::string candidate =
                (libraryDirectory + fileName).GetAsAnsiString(ENC_UTF_8);
            struct stat info;
            // The directory is set only when something of that name exists there. Otherwise it
            // stays empty and the reader's search begins in the home directory.
            if (stat(candidate.c_str(), &info) == 0)
            {
                directory = libraryDirectory.GetLength() > 1
                                ? libraryDirectory.Substr(0, libraryDirectory.GetLength() - 1)
                                : libraryDirectory;
            }
        }
    }

    // With false, keys are upper-cased as they are read.
    IniFileConfigurationReader reader(false);
    IniFileConfigurationReader::KeyValueMap keys;
    try
    {
        // The result is not needed: with no file, keys stays empty, the load still counts as done
        // and later reads do not search again.
        reader.LoadConfiguration(keys, directory, fileName, &self.m_sectionName, false);
    }
    catch (const ErrorException& error)
    {
        // The file's settings are all or nothing: a driver that ran on the lines
        // before a broken one might, say, send the token to the default endpoint
        // in place of the one the file names. A load fails before the driver has
        // its messages, so the text is made here, with the file and the line.
        const std::vector<kelvra_wstring>& where = error.GetMessageParams();
        // The count is tested before where[0] and where[1] are used. The reader fills them with
        // the path and the line number; any other error is passed on unchanged.
        if (error.GetMessageKeyOrText() == kelvra_wstring("IniParseError") && where.size() == 2)
        {
            KLTHROW(StartupInitException(kelvra_wstring(
                "Syntax error in the configuration file " + where[0].GetAsAnsiString(ENC_UTF_8) + " at line " +
                where[1].GetAsAnsiString(ENC_UTF_8) +
                ": a line holds a [section] or key = value; a quoted value ends with its quote, and # or ; starts "
                "a comment anywhere, inside quotes too")));
        }
        throw;
    }
    // Notes are kept even when no file was found, since a file that was passed over may be the
    // reason.
    for (const std::string& note : reader.GetNotes())
    {
        self.m_loadNotes.push_back(note);
    }
    // Goes through the normal setter, so listeners registered before the load hear of values from
    // the file.
    for (const auto& entry : keys)
    {
        Internal_SetSetting(entry.first.GetAsAnsiString(ENC_UTF_8),
                            entry.second.GetStringValue());
    }
    // Set last, so a load that throws leaves the reader unloaded and the next read tries again.
    self.m_loaded = true;
}

std::string KelvraSettingReader::Internal_ReadSetting(const std::string& key)
{
    if (s_instance == nullptr)
    {
        return std::string();
    }
    if (!s_instance->m_loaded)
    {
        Internal_LoadConfiguration();
    }
    SettingMap::const_iterator found = s_instance->m_settings.find(key);
    if (found != s_instance->m_settings.end())
    {
        return found->second;
    }
    // Records the unknown key with an empty value. The new entry is already empty, so no listener
    // is told. To callers, a missing key and an empty one look the same.
    Internal_SetSetting(key, std::string());
    return std::string();
}

void KelvraSettingReader::Internal_SetSetting(const std::string& key, const std::string& value)
{
    if (s_instance == nullptr)
    {
        return;
    }
    std::string& stored = s_instance->m_settings[key];
    // Writing the same text again ends here, so listeners hear of real changes only.
    if (stored == value)
    {
        return;
    }
    ListenerMap::const_iterator listeners = s_instance->m_listeners.find(key);
    if (listeners != s_instance->m_listeners.end())
    {
        // A copy: a listener may unregister itself while it is told.
        const std::vector<Listener*> toTell = listeners->second;
        // Copied because stored refers to the live entry, which a listener may change by calling
        // back.
        const std::string oldValue = stored;
        // Listeners are told before the new value is stored, so one that reads this key during the
        // call still gets the old text. The assignment after the loop then overrides anything a
        // listener set for the same key.
        for (Listener* listener : toTell)
        {
            listener->OnSettingChanged(key, oldValue, value);
        }
    }
    // Listeners may have called back into the reader; look the entry up again.
    s_instance->m_settings[key] = value;
}

void KelvraSettingReader::Internal_RegisterListener(Listener& listener, const std::string& key)
{
    if (s_instance == nullptr)
    {
        return;
    }
    std::vector<Listener*>& list = s_instance->m_listeners[key];
    // Listeners are compared by address. The same object may be registered under several keys, but
    // once for each.
    if (std::find(list.begin(), list.end(), &listener) != list.end())
    {
        kelvra_abort(kAbortLocation, __LINE__, "Attempted to register same <Listener, Key> combination twice.");
        return;
    }
    // The address is kept, not a copy, so a listener has to unregister from all its keys before it
    // is destroyed.
    list.push_back(&listener);
}

void KelvraSettingReader::Internal_UnregisterListener(Listener& listener, const std::string& key)
{
    if (s_instance == nullptr)
    {
        return;
    }
    ListenerMap::iterator entry = s_instance->m_listeners.find(key);
    // The entry stays in the map after its last listener has gone, so an empty list is treated
    // like a missing one.
    if (entry == s_instance->m_listeners.end() || entry->second.empty())
    {
        kelvra_abort(kAbortLocation, __LINE__,
                     "Attempted to unregister <Listener, Key> combination which wasn't registered. "
                     "(No listeners on that key)");
        return;
    }
    std::vector<Listener*>& list = entry->second;
    // Removal puts the last listener in the freed place and shortens the list, so the order may
    // change: taking A out of A, B, C leaves C, B.
    std::vector<Listener*>::iterator found = std::find(list.begin(), list.end(), &listener);
    if (found == list.end())
    {
        kelvra_abort(kAbortLocation, __LINE__,
                     "Attempted to unregister <Listener, Key> combination which wasn't registered.");
        return;
    }
    *found = list.back();
    list.pop_back();
}

// For settings that have a fallback: a configuration file that fails to load reads as "not set"
// here. Getters that call ReadSetting directly, such as GetLogLevel, let the exception through.
std::string KelvraSettingReader::ReadSettingOrEmpty(const std::string& key)
{
    try
    {
        return ReadSetting(key);
    }
    catch (...)
    {
        return std::string();
    }
}

std::string KelvraSettingReader::Internal_ReadAsDirectory(const std::string& key, const std::string& defaultValue)
{
    const std::string value = ReadSetting(key);
    // The default is returned as given, so it has to carry its own final slash. A configured
    // "/var/log" becomes "/var/log/".
    return value.empty() ? defaultValue : value + "/";
}

// ---------------------------------------------------------------------------
// Encodings.

EncodingType KelvraSettingReader::GetDriverManagerEncoding()
{
    StdErrMirror::Write("KelvraSettingReader::GetDriverManagerEncoding()");
    const std::string value = ReadSettingOrEmpty(KEY_DRIVER_MANAGER_ENCODING);
    // A configured name wins over detection, and an illegal one stops start-up instead of falling
    // back to the detected encoding.
    if (!value.empty())
    {
        EncodingType encoding;
        if (FixedEncodingName(value, encoding))
        {
            return encoding;
        }
        const char* const message = "DriverManagerEncoding setting is not a legal encoding.";
        StdErrMirror::Write(message);
        KLTHROW(StartupInitException(kelvra_wstring(message)));
    }
    const DMCharacteristics* detected = SingletonWrapperT<DMCharacteristics>::s_instance;
    if (detected == nullptr)
    {
        // Without any detection result, UTF-32 little-endian is assumed.
        return ENC_UTF_32LE;
    }
    // The two branches differ only in the trace text; the encoding comes from the detection object
    // in both cases.
    if (detected->GetName() == DRIVERMANAGER_UNKNOWN)
    {
        StdErrMirror::Write("DriverManagerEncoding setting not loaded. Driver Manager not detected. "
                            "Use default encoding for iODBC.");
    }
    else
    {
        StdErrMirror::Write("DriverManagerEncoding setting not loaded. Driver Manager detected. Use default encoding "
                            "for " + detected->GetName() + ".");
    }
    return detected->GetEncoding();
}

int KelvraSettingReader::GetAppCharEncoding()
{
    StdErrMirror::Write("KelvraSettingReader::GetAppCharEncoding()");
    const char* fromEnvironment = std::getenv(ENV_APP_ANSI_ENCODING);
    // The environment variable wins over the file whenever it is set, even to an empty string: the
    // result is then -1 and the file's setting is not consulted.
    const std::string value = fromEnvironment != nullptr ? std::string(fromEnvironment)
                                                         : ReadSettingOrEmpty(KEY_ANSI_ENCODING);
    if (value.empty())
    {
        return -1;
    }
    EncodingType encoding;
    // The fixed names are tried before ICU, so "UTF-16" means the little-endian form here. Other
    // names are left to ICU, and one that it refuses becomes a start-up failure.
    if (FixedEncodingName(value, encoding))
    {
        return encoding;
    }
    try
    {
        return ICUUtils::GetEncodingEnum(value);
    }
    catch (...)
    {
        const char* const message = "ANSIEncoding setting is not a legal encoding.";
        StdErrMirror::Write(message);
        KLTHROW(StartupInitException(kelvra_wstring(message)));
    }
}

// The wide string's application encoding rests on this reader, so it is decided
// here rather than in the text folder, which reads no configuration.
void kelvra_wstring::InitializeAppCharEncoding()
{
    StdErrMirror::Write("kelvra_wstring::InitializeAnsiEncoding()");
    // The configured application encoding wins; without one, the encoding of the
    // code set of the locale in force, which each connection reads again when it
    // is made. An unknown name is a start-up failure and passes to the caller.
    const int configured = KelvraSettingReader::GetAppCharEncoding();
    // GetAppCharEncoding returns -1 for "not configured", so encoding numbers must not be
    // negative.
    kelvra_wstring::s_appCharEncodingIsConfigured = configured >= 0;
    kelvra_wstring::s_appCharEncoding =
        configured < 0 ? ICUUtils::GetDefaultAnsiEncoding() : static_cast<EncodingType>(configured);
}

// ---------------------------------------------------------------------------
// Paths, locale, logging and the rest.

std::string KelvraSettingReader::GetErrorMessagesPath(const std::string& base)
{
    const std::string value = ReadSetting(KEY_ERROR_MESSAGES_PATH);
    if (value.empty())
    {
        return base;
    }
    // An absolute value stands alone and a relative one is joined directly to base, which
    // therefore has to end in a slash: "/opt/k/" and "msgs" give "/opt/k/msgs/".
    return (value[0] == '/' ? value : base + value) + "/";
}

void KelvraSettingReader::SetErrorMessagesPath(const std::string& value)
{
    SetSetting(KEY_ERROR_MESSAGES_PATH, value);
}

std::string KelvraSettingReader::GetConfigErrorMessagesPath()
{
    return ReadSetting(KEY_CONFIG_ERROR_MESSAGES_PATH) + "/";
}

std::string KelvraSettingReader::GetDriverLocale()
{
    // Held across both steps, so the setting and the default are read without another thread
    // changing either in between.
    CriticalSectionLock lock(s_criticalSection);
    const std::string value = ReadSettingOrEmpty(KEY_DRIVER_LOCALE);
    // A value that is not a tag, such as "en_US" with its underscore, gives way to the default.
    // Without an instance there is no default to use, and value is empty.
    if (IsLanguageTag(value) || s_instance == nullptr)
    {
        return value;
    }
    return s_instance->m_defaultDriverLocale;
}

void KelvraSettingReader::SetDriverLocale(const std::string& value)
{
    SetSetting(KEY_DRIVER_LOCALE, value);
}

void KelvraSettingReader::SetDriverDefaultLocale(const std::string& value)
{
    CriticalSectionLock lock(s_criticalSection);
    if (s_instance != nullptr)
    {
        // Replaces the "en-US" from the constructor. A DriverLocale setting that is a proper tag
        // still goes before it.
        s_instance->m_defaultDriverLocale = value;
    }
}

// Returned as raw text, like the file size, the log level and the memory limits. It is empty when
// not set, so the caller parses it and chooses the default.
std::string KelvraSettingReader::GetLogFileCount()
{
    return ReadSetting(KEY_LOG_FILE_COUNT);
}

void KelvraSettingReader::SetLogFileCount(const std::string& value)
{
    SetSetting(KEY_LOG_FILE_COUNT, value);
}

std::string KelvraSettingReader::GetLogFileSize()
{
    return ReadSetting(KEY_LOG_FILE_SIZE);
}

void KelvraSettingReader::SetLogFileSize(const std::string& value)
{
    SetSetting(KEY_LOG_FILE_SIZE, value);
}

std::string KelvraSettingReader::GetLogLevel()
{
    return ReadSetting(KEY_LOG_LEVEL);
}

void KelvraSettingReader::SetLogLevel(const std::string& value)
{
    SetSetting(KEY_LOG_LEVEL, value);
}

std::string KelvraSettingReader::GetLogNamespace()
{
    return ReadSetting(KEY_LOG_NAMESPACE);
}

void KelvraSettingReader::SetLogNamespace(const std::string& value)
{
    SetSetting(KEY_LOG_NAMESPACE, value);
}

std::string KelvraSettingReader::GetLogPath()
{
    CriticalSectionLock lock(s_criticalSection);
    // Without a setting, logs go to the current directory of the process.
    return Internal_ReadAsDirectory(KEY_LOG_PATH, "./");
}

void KelvraSettingReader::SetLogPath(const std::string& value)
{
    SetSetting(KEY_LOG_PATH, value);
}

bool KelvraSettingReader::GetUseLogPrefix()
{
    kelvra_wstring value(ReadSetting(KEY_USE_LOG_PREFIX));
    // Lower-casing lets "TRUE" and the "True" written by SetUseLogPrefix both count. Anything
    // else, such as "yes" or no value, means false.
    value.ToLower();
    return value == kelvra_wstring("true") || value == kelvra_wstring("1");
}

void KelvraSettingReader::SetUseLogPrefix(bool value)
{
    SetSetting(KEY_USE_LOG_PREFIX, value ? "True" : "False");
}

std::string KelvraSettingReader::GetEncryptSwapFile()
{
    return ReadSetting(KEY_ENCRYPT_SWAP_FILE);
}

std::vector<std::string> KelvraSettingReader::GetODBCInstLibs()
{
    const kelvra_wstring value(ReadSetting(KEY_ODBC_INST_LIB));
    std::vector<std::string> libraries;
    if (value.IsEmpty())
    {
        const DMCharacteristics* detected = SingletonWrapperT<DMCharacteristics>::s_instance;
        // Detection helps only when it named a driver manager; for the unknown and none cases the
        // list stays empty.
        if (detected != nullptr && detected->GetName() != DRIVERMANAGER_UNKNOWN &&
            detected->GetName() != DRIVERMANAGER_NONE)
        {
            libraries = detected->GetODBCInstLibs();
        }
        return libraries;
    }
    const kelvra_wstring delimiter(":");
    int position = 0;
    // Tokenize moves position past each piece and sets it to -1 after the last, so the continue
    // below cannot stall. "/usr/lib/a.so::lib/b.so:c.so" keeps "/usr/lib/a.so" and "c.so", in that
    // order. If every piece is dropped, the result is empty and the detected libraries are not
    // used instead.
    while (position != -1)
    {
        const std::string piece = value.Tokenize(position, delimiter).GetAsAnsiString(ENC_UTF_8);
        // The list is handed to dlopen: an empty name would open the program
        // itself, and a relative path would resolve against the current directory.
        if (piece.empty() || (piece.find('/') != std::string::npos && piece[0] != '/'))
        {
            continue;
        }
        libraries.push_back(piece);
    }
    return libraries;
}

std::string KelvraSettingReader::GetODBCInstLib()
{
    const std::vector<std::string> libraries = GetODBCInstLibs();
    // The first library in the list is the preferred one, so the order in the setting matters.
    return libraries.empty() ? std::string() : libraries.front();
}

void KelvraSettingReader::SetODBCInstLib(const std::string& value)
{
    SetSetting(KEY_ODBC_INST_LIB, value);
}

std::string KelvraSettingReader::GetSwapFilePath()
{
    CriticalSectionLock lock(s_criticalSection);
    // Without a setting, swap files go to "/tmp/".
    return Internal_ReadAsDirectory(KEY_SWAP_FILE_PATH, "/tmp/");
}

void KelvraSettingReader::SetSwapFilePath(const std::string& value)
{
    SetSetting(KEY_SWAP_FILE_PATH, value);
}

bool KelvraSettingReader::GetTraceToStdErr()
{
    // Stricter than GetUseLogPrefix: the text has to be exactly "1", and "true" does not switch
    // the trace on.
    return ReadSetting(KEY_TRACE_TO_STDERR) == "1";
}

std::string KelvraSettingReader::GetMemoryStrategy()
{
    return ReadSetting(KEY_MEMORY_STRATEGY);
}

std::string KelvraSettingReader::GetMemoryLimit()
{
    return ReadSetting(KEY_MEMORY_LIMIT);
}

std::string KelvraSettingReader::GetMemoryThresholdPercent()
{
    return ReadSetting(KEY_MEMORY_THRESHOLD_PERCENT);
}

std::string KelvraSettingReader::GetSwapDiskLimit()
{
    return ReadSetting(KEY_SWAP_DISK_LIMIT);
}

std::string KelvraSettingReader::GetLogType()
{
    return ReadSetting(KEY_LOG_TYPE);
}

void KelvraSettingReader::SetLogType(const std::string& value)
{
    // As with the other setters, the change lives in memory and is not written to the
    // configuration file.
    SetSetting(KEY_LOG_TYPE, value);
}

} // namespace Support
} // namespace Kelvra
