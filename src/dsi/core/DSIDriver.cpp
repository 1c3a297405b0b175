#include "dsi/core/DSIDriver.h"

#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/DSIErrors.h"
#include "dsi/logging/DSIFileLogger.h"
#include "dsi/messages/DSIMessageSource.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/StartupInitException.h"
#include "support/files/DirectoryUtil.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/Platform.h"
#include "support/security/KelvraSecurity.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/platform/DMCharacteristics.h"
#include "support/platform/DMCharacteristicsConstants.h"
#include "support/text/EncodingType.h"
#include "support/threads/ForkRegistration.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/types/UtilityFactory.h"
#include "tools/kelvra_trace.h"

#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

using Support::AttributeData;
using Support::CriticalSectionLock;
using Support::kelvra_wstring;

namespace {

// A setting as the defaults read it: a configuration that cannot be read
// counts as unset, so that the defaults apply.
std::string ReadDriverSetting(std::string (*getter)())
{
    try
    {
        return getter();
    }
    catch (const Support::ErrorException&)
    {
        return std::string();
    }
}

bool ReadUseLogPrefix()
{
    try
    {
        return Support::KelvraSettingReader::GetUseLogPrefix();
    }
    catch (const Support::ErrorException&)
    {
        return false;
    }
}

// The login name of the process's user and the process id, as the platform
// object gives them; without one (no start-up yet) from the system directly.
std::string CurrentUserName()
{
    if (Support::Platform::s_platform != nullptr)
    {
        return Support::Platform::s_platform->GetCurrentUserName().GetAsAnsiString(Support::ENC_UTF_8);
    }
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr)
    {
        return std::string();
    }
    return std::string(found->pw_name);
}

std::string ProcessId()
{
    if (Support::Platform::s_platform != nullptr)
    {
        return Support::Platform::s_platform->GetDriverProcessId().GetAsAnsiString(Support::ENC_UTF_8);
    }
    return std::to_string(getpid());
}

// Strict parses: empty text, any stray character or overflow fails.
bool ParseUnsigned(const std::string& text, uint16_t& value)
{
    if (text.empty())
    {
        return false;
    }
    try
    {
        value = Support::NumberConverter::ConvertStringToUInt16(text, true);
        return true;
    }
    catch (const Support::ErrorException&)
    {
        return false;
    }
}

bool ParseUnsigned(const std::string& text, unsigned long long& value)
{
    if (text.empty())
    {
        return false;
    }
    try
    {
        value = Support::NumberConverter::ConvertStringToUIntNative(text, true);
        return true;
    }
    catch (const Support::ErrorException&)
    {
        return false;
    }
}

// A forked child's log goes to a file of its own process's name.
class LogNameAfterFork : public Support::IForkListener
{
public:
    LogNameAfterFork() : m_registration(Support::FORK_RANK_LOG_NAME, *this) {}

    void PrepareFork() override {}
    void AfterForkInParent() override {}
    void AfterForkInChild() override { DSIDriver::NameLogAfterFork(); }

private:
    Support::ForkRegistration m_registration;
};

} // namespace

Support::CriticalSection DSIDriver::s_logCriticalSection;
kelvra_wstring DSIDriver::s_driverLogPrefix("");
std::string DSIDriver::s_logPrefixUser;

namespace {

// After the statics it uses, so that it goes before them.
const LogNameAfterFork s_logNameAfterFork;

} // namespace

DSIDriver::DSIDriver() :
    m_messageSource(new DSIMessageSource(true)),
    m_instanceId(0),
    m_properties("DSIDriverPropNotFound", "Kelvra::DSI::DSIDriver::SetProperty"),
    m_driverLog(nullptr),
    m_isUnloading(false)
{
    SetDefaultPropertyValues();
}

DSIDriver::~DSIDriver()
{
    delete m_driverLog.load();
}

Support::ILogger* DSIDriver::GetDriverLog()
{
    Support::ILogger* log = m_driverLog.load(std::memory_order_acquire);
    if (log != nullptr)
    {
        return log;
    }
    CriticalSectionLock lock(m_logLock);
    log = m_driverLog.load(std::memory_order_relaxed);
    if (log == nullptr)
    {
        log = new DSIFileLogger(GetDriverLogPrefix().GetAsAnsiString(Support::ENC_UTF_8) + "driver.log");
        m_driverLog.store(log, std::memory_order_release);
    }
    return log;
}

void DSIDriver::SetDriverLog(Support::ILogger* log)
{
    CriticalSectionLock lock(m_logLock);
    Support::ILogger* old = m_driverLog.exchange(log, std::memory_order_acq_rel);
    if (old != log)
    {
        delete old;
    }
}

Support::ThreadEventHandler DSIDriver::GetEventHandler()
{
    return nullptr;
}

uint64_t DSIDriver::GetInstanceID()
{
    return m_instanceId;
}

void DSIDriver::SetInstanceID(uint64_t instanceId)
{
    m_instanceId = instanceId;
    SetDriverLocation();
}

void DSIDriver::SetDriverLocation()
{
    m_driverLocation = Support::DirectoryUtil::GetDirectoryPath();
}

const kelvra_wstring& DSIDriver::GetDriverLocation() const
{
    return m_driverLocation;
}

Support::SharedPtr<Support::IMessageSource> DSIDriver::GetMessageSource()
{
    return m_messageSource;
}

AttributeData* DSIDriver::GetProperty(DSIDriverPropertyKey key)
{
    return m_properties.Get(key);
}

void DSIDriver::SetProperty(DSIDriverPropertyKey key, AttributeData* value)
{
    m_properties.Set(key, value);
}

void DSIDriver::ClearPropertyValues()
{
    m_properties.Clear();
}

bool DSIDriver::IsDriverUnloading()
{
    return m_isUnloading.load();
}

void DSIDriver::SetDriverUnloadingFlag()
{
    m_isUnloading.store(true);
}

Support::UtilityFactory* DSIDriver::CreateUtilityFactory()
{
    return new Support::UtilityFactory();
}

Support::ICredentialFactory* DSIDriver::CreateCredentialFactory()
{
    Support::KelvraSecurity* security = Support::SingletonWrapperT<Support::KelvraSecurity>::s_instance;
    return security != nullptr ? security->CreateCredentialFactory(GetDriverLog()) : nullptr;
}

kelvra_wstring DSIDriver::GetDriverLogPrefix()
{
    CriticalSectionLock lock(s_logCriticalSection);
    if (ReadUseLogPrefix() && s_driverLogPrefix.IsEmpty())
    {
        const std::string user = CurrentUserName();
        s_driverLogPrefix = kelvra_wstring(user + "_" + ProcessId() + "_");
        s_logPrefixUser = user;
    }
    return s_driverLogPrefix;
}

void DSIDriver::SetDriverLogPrefix(const kelvra_wstring& prefix)
{
    CriticalSectionLock lock(s_logCriticalSection);
    s_driverLogPrefix = prefix;
    s_logPrefixUser.clear();
}

void DSIDriver::NameLogAfterFork()
{
    // A thread of the parent may have held it; none is left to release it.
    s_logCriticalSection.ResetInForkedChild();
    std::string oldPrefix;
    std::string newPrefix;
    {
        CriticalSectionLock lock(s_logCriticalSection);
        if (s_driverLogPrefix.IsEmpty() || s_logPrefixUser.empty())
        {
            return;
        }
        oldPrefix = s_driverLogPrefix.GetAsAnsiString(Support::ENC_UTF_8);
        s_driverLogPrefix = kelvra_wstring(s_logPrefixUser + "_" + ProcessId() + "_");
        newPrefix = s_driverLogPrefix.GetAsAnsiString(Support::ENC_UTF_8);
    }
    DSIDriver* driver = dynamic_cast<DSIDriver*>(DSIDriverSingleton::GetDSIDriver());
    DSIFileLogger* log =
        driver != nullptr ? dynamic_cast<DSIFileLogger*>(driver->m_driverLog.load(std::memory_order_acquire)) : nullptr;
    if (log == nullptr)
    {
        return;
    }
    const std::string path = log->GetFilename();
    const size_t name = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    if (path.compare(name, oldPrefix.size(), oldPrefix) == 0)
    {
        log->SetFilename(path.substr(0, name) + newPrefix + path.substr(name + oldPrefix.size()));
    }
}

void DSIDriver::SetDefaultDriverVersion(int major, int minor, int /*build*/, int revision)
{
    char buffer[16];
    kelvra_sprintf(buffer, sizeof(buffer), "%02d.%02d.%04d", major, minor, revision);
    SetProperty(DSI_DRIVER_DRIVER_VERSION,
                AttributeData::MakeNewWStringAttributeData(kelvra_wstring(std::string(buffer).substr(0, 10))));
}

void DSIDriver::SetDefaultPropertyValues()
{
    using Support::AttributeData;
    SetProperty(DSI_DRIVER_ACTIVE_ENVIRONMENTS, AttributeData::MakeNewUInt16AttributeData(0));
    SetProperty(DSI_DRIVER_ALLOW_INCREASED_STMT_CONCURRENCY, AttributeData::MakeNewUInt32AttributeData(1));
    SetDefaultDriverVersion(10, 1, 0, 1031);
    SetProperty(DSI_DRIVER_DRIVER_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("")));

    // The DataDirect manager speaks ODBC 3.52 only.
    Support::DMCharacteristics* manager = Support::SingletonWrapperT<Support::DMCharacteristics>::s_instance;
    const bool isDataDirect = manager != nullptr && manager->GetName() == Support::DDDM_NAME;
    SetProperty(DSI_DRIVER_DRIVER_ODBC_VER,
                AttributeData::MakeNewWStringAttributeData(kelvra_wstring(isDataDirect ? "03.52" : "03.80")));

    SetProperty(DSI_DRIVER_XOPEN_CLI_YEAR, AttributeData::MakeNewWStringAttributeData(kelvra_wstring("1995")));
    SetProperty(DSI_DRIVER_FILE_USAGE, AttributeData::MakeNewUInt16AttributeData(0));
    SetProperty(DSI_DRIVER_MAX_EXTRA_RETRIEVE_DATA_CHUNK, AttributeData::MakeNewInt32AttributeData(65532));
    SetProperty(DSI_DRIVER_MAX_RETRIEVE_DATA_CHUNK, AttributeData::MakeNewInt32AttributeData(65532));
    SetProperty(DSI_DRIVER_MAX_PUSH_PARAM_DATA_CHUNK, AttributeData::MakeNewInt32AttributeData(65532));
    SetProperty(DSI_DRIVER_TRANSLATE_SQL_TO_NATIVE, AttributeData::MakeNewInt32AttributeData(0));
    SetProperty(DSI_DRIVER_ODBC_INTERFACE_CONFORMANCE, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_GETDATA_ANY_ORDER, AttributeData::MakeNewInt16AttributeData(1));
    SetProperty(DSI_DRIVER_STANDARD_CLI_CONFORMANCE, AttributeData::MakeNewUInt32AttributeData(2));
    SetProperty(DSI_DRIVER_RETAIN_NUMERIC_LEADING_ZERO, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_TRIM_NUMERIC_TRAILING_ZEROS, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_PAD_INTERVAL_LEADING_FIELD, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_RETAIN_TIMESTAMP_ZERO_FRACTION, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_RETAIN_TIME_ZERO_FRACTION, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_FILTER_CATALOG_ROWS, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_APPROX_NUMERIC_BINARY_PRECISION, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_CHAR_TO_BINARY_IN_DB_ENCODING, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_ENCRYPT_SWAP_FILE, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_CHECK_SETTINGS_BEFORE_CONNECT, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_DELAYED_AUTOCOMMIT_OFF, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_NEXT_STATE_FROM_RESULT, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_ACCEPT_TRANSLATION_ATTRS, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_RESERVED_38, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_USE_STDLIB_STRTOD, AttributeData::MakeNewUInt32AttributeData(0));

    int appEncoding = -1;
    try
    {
        appEncoding = Support::KelvraSettingReader::GetAppCharEncoding();
    }
    catch (const Support::StartupInitException&)
    {
        appEncoding = -1;
    }
    if (appEncoding == -1)
    {
        kelvra_wstring::InitializeAppCharEncoding();
        appEncoding = kelvra_wstring::s_appCharEncoding;
    }
    SetProperty(DSI_DRIVER_DB_CHAR_ENCODING, AttributeData::MakeNewInt16AttributeData(static_cast<int16_t>(appEncoding)));
    SetProperty(DSI_DRIVER_DB_WCHAR_ENCODING, AttributeData::MakeNewInt16AttributeData(Support::ENC_UTF_16LE));
    SetProperty(DSI_DRIVER_USE_LOCAL_CREDENTIALS, AttributeData::MakeNewUInt32AttributeData(0));
    SetProperty(DSI_DRIVER_RESERVED_24, AttributeData::MakeNewWStringAttributeData(kelvra_wstring()));
    SetProperty(DSI_DRIVER_ASYNC_DBC_FUNCTIONS, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_ASYNC_MODE, AttributeData::MakeNewUInt32AttributeData(2));
    if (ReadDriverSetting(&Support::KelvraSettingReader::GetEncryptSwapFile) == "1")
    {
        SetProperty(DSI_DRIVER_ENCRYPT_SWAP_FILE, AttributeData::MakeNewUInt32AttributeData(1));
    }
    SetProperty(DSI_DRIVER_LOG_PREPARED_QUERY, AttributeData::MakeNewInt32AttributeData(4));
    SetMemoryManagerPropertyValues();
}

void DSIDriver::SetMemoryManagerPropertyValues()
{
    SetProperty(DSI_DRIVER_MEM_MANAGER_STRATEGY, AttributeData::MakeNewUInt16AttributeData(
                                                     ParseMemoryManagerStrategy(ReadDriverSetting(&Support::KelvraSettingReader::GetMemoryStrategy))));
    SetProperty(DSI_DRIVER_MEM_LIMIT, AttributeData::MakeNewUIntNativeAttributeData(
                                          ParseMemoryManagerLimit(ReadDriverSetting(&Support::KelvraSettingReader::GetMemoryLimit))));
    SetProperty(DSI_DRIVER_MEM_THRESHOLD_PERCENT,
                AttributeData::MakeNewUInt16AttributeData(
                    ParseMemoryManagerThresholdPercent(ReadDriverSetting(&Support::KelvraSettingReader::GetMemoryThresholdPercent))));
    SetProperty(DSI_DRIVER_SWAP_DISK_LIMIT, AttributeData::MakeNewUIntNativeAttributeData(
                                                ParseMemoryManagerSwapDiskLimit(ReadDriverSetting(&Support::KelvraSettingReader::GetSwapDiskLimit))));
}

uint16_t DSIDriver::ParseMemoryManagerStrategy(const std::string& text)
{
    uint16_t strategy = 0;
    if (!ParseUnsigned(text, strategy))
    {
        strategy = 0;
    }
    // The memory manager knows strategies 1 to 3.
    return (strategy >= 1 && strategy <= 3) ? strategy : 2;
}

uint64_t DSIDriver::ParseMemoryManagerLimit(const std::string& text)
{
    unsigned long long limit = 0;
    if (!ParseUnsigned(text, limit) || limit == 0)
    {
        return 2048;
    }
    return limit;
}

uint16_t DSIDriver::ParseMemoryManagerThresholdPercent(const std::string& text)
{
    uint16_t percent = 0;
    if (!ParseUnsigned(text, percent))
    {
        percent = 101;
    }
    return percent > 100 ? 80 : percent;
}

uint64_t DSIDriver::ParseMemoryManagerSwapDiskLimit(const std::string& text)
{
    unsigned long long limit = 0;
    if (!ParseUnsigned(text, limit))
    {
        return 0;
    }
    return limit;
}

} // namespace DSI
} // namespace Kelvra
