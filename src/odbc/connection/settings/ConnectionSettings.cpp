#include "odbc/connection/settings/ConnectionSettings.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/ODBCIniReader.h"
#include "odbc/connection/settings/ConnectionStringOutput.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/utilities/CallLog.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/SupportError.h"
#include "support/numbers/NumberConverter.h"
#include "support/security/SecretSettingNames.h"
#include "support/security/UrlSafety.h"

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "ConnectionSettings";
const kelvra_wstring UID_KEY("UID");
const kelvra_wstring PWD_KEY("PWD");
const kelvra_wstring ANY_VALUE("?");
// The rounds of prompting a driver gets before its answers count as broken.
const int MAX_DIALOG_ROUNDS = 100;

std::string Utf8(const kelvra_wstring& text)
{
    return text.IsNull() ? std::string() : text.GetAsAnsiString(ENC_UTF_8);
}

// The words of a key, split wherever a character is not a letter, a digit
// or "_": a key that arrived malformed ("READONLY;UID") holds a name the
// driver knows as secret, though the whole key is none it knows.
std::vector<kelvra_wstring> WordsOf(const std::string& key)
{
    std::vector<kelvra_wstring> words;
    std::string word;
    for (const char c : key + ";")
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
            (static_cast<unsigned char>(c) & 0x80) != 0)
        {
            word += c;
        }
        else if (!word.empty())
        {
            kelvra_wstring wide;
            wide.SetFromUTF8(word);
            words.push_back(wide);
            word.clear();
        }
    }
    return words;
}

bool IsEmptyValue(const Variant& value)
{
    return value.GetWStringValue().IsNull() || value.GetWStringValue().IsEmpty();
}

// Whether the value is one the setting allows: "?" allows any; otherwise an
// exact match (case counts) of one allowed value. No values allows nothing.
bool IsAllowed(const ConnectionSetting& setting, const Variant& value)
{
    const std::vector<Variant>& allowed = setting.GetValues();
    if (allowed.empty())
    {
        return false;
    }
    if (allowed.front().GetWStringValue() == ANY_VALUE)
    {
        return true;
    }
    for (const Variant& candidate : allowed)
    {
        if (candidate.GetWStringValue() == value.GetWStringValue())
        {
            return true;
        }
    }
    return false;
}

} // namespace

ConnectionSettings::ConnectionSettings(Connection& connection) :
    m_connection(connection), m_isSettingClear(true), m_isDriverConnection(true)
{
}

ConnectionSettings::ConnectionSettings(const kelvra_wstring& connectionString, Connection& connection) :
    m_connection(connection), m_isSettingClear(true), m_isDriverConnection(true)
{
    LoadSettings(connectionString);
}

ConnectionSettings::ConnectionSettings(const kelvra_wstring& dsn, const kelvra_wstring& uid,
                                       const kelvra_wstring& pwd, Connection& connection) :
    m_connection(connection), m_isSettingClear(true), m_isDriverConnection(false)
{
    m_settings[ConnectionSettingParser::DSN_STR] = Variant(dsn.IsNull() ? kelvra_wstring("") : dsn);
    CallLog::Info(m_connection.GetLog(), CLASS_NAME, "ConnectionSettings", "DSN = \"%s\"", Utf8(dsn).c_str());
    if (!uid.IsNull())
    {
        m_settings[UID_KEY] = Variant(uid);
        const std::string shown = IsSecretKey(m_connection, UID_KEY) ? "*****" : Utf8(uid);
        CallLog::Info(m_connection.GetLog(), CLASS_NAME, "ConnectionSettings", "UID = \"%s\"", shown.c_str());
    }
    if (!pwd.IsNull())
    {
        m_settings[PWD_KEY] = Variant(pwd);
        CallLog::Info(m_connection.GetLog(), CLASS_NAME, "ConnectionSettings", "PWD specified.");
    }
    ReadDataSource();
    m_isSettingClear = false;
}

ConnectionSettings& ConnectionSettings::operator=(const ConnectionSettings& other)
{
    if (this != &other)
    {
        m_settings = other.m_settings;
        m_requiredUnknownSettings = other.m_requiredUnknownSettings;
        m_optionalUnknownSettings = other.m_optionalUnknownSettings;
        m_asTypedSettings = other.m_asTypedSettings;
        m_isSettingClear = other.m_isSettingClear;
        m_isDriverConnection = other.m_isDriverConnection;
    }
    return *this;
}

ConnectionSettings* ConnectionSettings::Clone() const
{
    ConnectionSettings* copy = new ConnectionSettings(m_connection);
    *copy = *this;
    return copy;
}

bool ConnectionSettings::IsSecretKey(Connection& connection, const kelvra_wstring& key)
{
    const std::string bytes = Utf8(key);
    if (SecretSettingNames::IsSecret(bytes))
    {
        return true;
    }
    try
    {
        DSI::IConnection* dsi = connection.GetDSIConnection();
        if (dsi->IsSensitiveAttribute(key))
        {
            return true;
        }
        for (const kelvra_wstring& word : WordsOf(bytes))
        {
            if (dsi->IsSensitiveAttribute(word))
            {
                return true;
            }
        }
        return false;
    }
    catch (...)
    {
        // When in doubt, the value stays out of the log.
        return true;
    }
}

std::string ConnectionSettings::Masked(const kelvra_wstring& key, const Variant& value) const
{
    // A URL's user-info is a password, whatever key the URL stands under.
    return IsSecretKey(m_connection, key) ? std::string("***")
                                          : UrlSafety::HideCredentials(Utf8(value.GetWStringValue()));
}

void ConnectionSettings::LogSetting(const char* functionName, const char* format, const kelvra_wstring& key,
                                    const Variant& value) const
{
    CallLog::Info(m_connection.GetLog(), CLASS_NAME, functionName, format, Utf8(key).c_str(),
                  Masked(key, value).c_str());
}

void ConnectionSettings::LoadSettings(const kelvra_wstring& connectionString)
{
    m_settings.clear();
    m_requiredUnknownSettings.clear();
    m_optionalUnknownSettings.clear();
    m_isSettingClear = true;

    m_isDriverConnection = ConnectionSettingParser::ParseConnectionString(connectionString, m_settings,
                                                                         m_asTypedSettings);
    for (const auto& entry : m_settings)
    {
        LogSetting("LoadSettings", "ConnString setting: \"%s\" = \"%s\"", entry.first, entry.second);
    }
    if (!m_isDriverConnection)
    {
        if (m_settings.find(ConnectionSettingParser::DSN_STR) == m_settings.end())
        {
            throw ODBCInternalException(
                kelvra_wstring("InvalidConnStr"),
                std::vector<kelvra_wstring>(1, NumberConverter::ConvertUIntNativeToWString(
                                                   Utf8(connectionString).size())));
        }
        ReadDataSource();
    }
    m_isSettingClear = false;
}

void ConnectionSettings::ReadDataSource()
{
    const SettingsMap::const_iterator dsn = m_settings.find(ConnectionSettingParser::DSN_STR);
    if (dsn == m_settings.end())
    {
        return;
    }
    SettingsMap pairs;
    ODBCIniReader::GetKeyValuePairs(true, dsn->second.GetWStringValue(), pairs);
    for (const auto& entry : pairs)
    {
        LogSetting("LoadSettings", "DSN setting: \"%s\" = \"%s\"", entry.first, entry.second);
    }
    MergeMapContents(pairs);
}

void ConnectionSettings::MergeMapContents(const SettingsMap& pairs)
{
    for (const auto& entry : pairs)
    {
        m_settings.insert(entry);
    }
}

void ConnectionSettings::ClearResponseMap(DSI::DSIConnSettingResponseMap& response)
{
    for (auto& entry : response)
    {
        delete entry.second;
        entry.second = nullptr;
    }
    response.clear();
}

void ConnectionSettings::MergeMapContents(DSI::DSIConnSettingResponseMap& response)
{
    // Built aside and taken over at the end, so that a refused answer changes nothing.
    ConnectionSettingMap required;
    ConnectionSettingMap optional;
    SettingsMap processed;
    try
    {
        for (const auto& entry : response)
        {
            if (entry.second == nullptr)
            {
                continue;
            }
            const ConnectionSetting& setting = *entry.second;
            if (setting.IsOptional())
            {
                optional[entry.first] = setting;
                CallLog::Info(m_connection.GetLog(), CLASS_NAME, "MergeMapContents", "Optional setting: \"%s\"",
                              Utf8(entry.first).c_str());
            }
            else if (setting.IsRequired())
            {
                required[entry.first] = setting;
                CallLog::Info(m_connection.GetLog(), CLASS_NAME, "MergeMapContents", "Required setting: \"%s\"",
                              Utf8(entry.first).c_str());
            }
            else if (setting.IsProcessed())
            {
                if (setting.GetValues().size() != 1)
                {
                    CallLog::ErrorLine(m_connection.GetLog(), CLASS_NAME, "MergeMapContents",
                                       "Processed setting \"%s\" has %u values, expected 1.",
                                       Utf8(entry.first).c_str(), static_cast<unsigned>(setting.GetValues().size()));
                    throw InvalidArgumentException(
                        SupportError(KL_ERR_INVALID_ARG),
                        std::vector<kelvra_wstring>{kelvra_wstring(__FILE__),
                                                    NumberConverter::ConvertInt32ToWString(__LINE__)});
                }
                processed[entry.first] = setting.GetValues().front();
                LogSetting("MergeMapContents", "Processed setting: \"%s\" = \"%s\"", entry.first,
                           setting.GetValues().front());
            }
        }
    }
    catch (...)
    {
        ClearResponseMap(response);
        throw;
    }
    ClearResponseMap(response);
    m_requiredUnknownSettings.swap(required);
    m_optionalUnknownSettings.swap(optional);
    for (const auto& entry : processed)
    {
        m_settings[entry.first] = entry.second;
        m_asTypedSettings[entry.first] = Variant(ConnectionSettingParser::FormatAttrValue(entry.second.GetWStringValue()));
    }
}

bool ConnectionSettings::CompareRequestResponseMaps(const SettingsMap& request,
                                                    const DSI::DSIConnSettingResponseMap& response,
                                                    kelvra_wstring& list, ILogger* logger)
{
    kelvra_wstring found("");
    for (const auto& entry : response)
    {
        if (entry.second == nullptr || entry.second->IsProcessed())
        {
            continue;
        }
        const SettingsMap::const_iterator given = request.find(entry.first);
        if (given == request.end())
        {
            continue;
        }
        if (IsEmptyValue(given->second) && !entry.second->AllowsEmpty())
        {
            continue;
        }
        if (!found.IsEmpty())
        {
            found += kelvra_wstring(" ");
        }
        found += kelvra_wstring("[") + entry.first + kelvra_wstring("]");
        CallLog::Info(logger, CLASS_NAME, "CompareRequestResponseMaps", "Missing setting: \"%s\"",
                      Utf8(entry.first).c_str());
    }
    if (found.IsEmpty())
    {
        return true;
    }
    list = kelvra_wstring("{") + found + kelvra_wstring("}");
    return false;
}

void ConnectionSettings::UpdateSettings(Connection* connection)
{
    DSI::DSIConnSettingResponseMap response;
    try
    {
        connection->GetDSIConnection()->UpdateConnectionSettings(m_settings, response);
        kelvra_wstring list("");
        if (!CompareRequestResponseMaps(m_settings, response, list, connection->GetLog()))
        {
            throw ErrorException(DIAG_UNABLE_TO_CONNECT, ODBC_ERROR, kelvra_wstring("UnableToEstConn"),
                                 std::vector<kelvra_wstring>(1, list), -1, -1);
        }
    }
    catch (...)
    {
        ClearResponseMap(response);
        throw;
    }
    MergeMapContents(response);
}

bool ConnectionSettings::CheckRequestCSMap(Connection* connection, const SettingsMap& request)
{
    ILogger* log = connection->GetLog();
    if (request.empty())
    {
        CallLog::ErrorLine(log, CLASS_NAME, "CheckRequestCSMap", "Input map is empty.");
        return false;
    }
    for (const auto& entry : m_requiredUnknownSettings)
    {
        const SettingsMap::const_iterator given = request.find(entry.first);
        if (given == request.end())
        {
            CallLog::ErrorLine(log, CLASS_NAME, "CheckRequestCSMap", "Missing required setting \"%s\"",
                               Utf8(entry.first).c_str());
            return false;
        }
        if (!IsAllowed(entry.second, given->second))
        {
            CallLog::ErrorLine(log, CLASS_NAME, "CheckRequestCSMap",
                               "Could not find match for \"%s\" in allowed values for required setting: \"%s\"",
                               Masked(entry.first, given->second).c_str(), Utf8(entry.first).c_str());
            return false;
        }
    }
    for (const auto& entry : request)
    {
        if (m_requiredUnknownSettings.find(entry.first) != m_requiredUnknownSettings.end())
        {
            continue;
        }
        const ConnectionSettingMap::const_iterator wanted = m_optionalUnknownSettings.find(entry.first);
        if (wanted == m_optionalUnknownSettings.end())
        {
            CallLog::ErrorLine(log, CLASS_NAME, "CheckRequestCSMap", "Unwanted Setting: \"%s\"",
                               Utf8(entry.first).c_str());
            connection->GetDiagManager().PostWarning(DIAG_INVALID_CONN_STR_ATTR, ODBC_ERROR,
                                                     kelvra_wstring("InvalidConnStrAttr"), -1, -1);
            return false;
        }
        if (!IsAllowed(wanted->second, entry.second))
        {
            CallLog::ErrorLine(log, CLASS_NAME, "CheckRequestCSMap",
                               "Could not find match for \"%s\" in allowed values for optional setting: \"%s\"",
                               Masked(entry.first, entry.second).c_str(), Utf8(entry.first).c_str());
            return false;
        }
    }
    return true;
}

bool ConnectionSettings::AddAdditionalSettings(Connection* connection, const kelvra_wstring& connectionString)
{
    SettingsMap request;
    SettingsMap requestAsTyped;
    ConnectionSettingParser::ParseConnectionString(connectionString, request, requestAsTyped);
    if (!CheckRequestCSMap(connection, request))
    {
        return false;
    }
    for (const auto& entry : request)
    {
        LogSetting("AddAdditionalSettings", "Adding setting: \"%s\" = \"%s\"", entry.first, entry.second);
        m_settings.insert(entry);
    }
    for (const auto& entry : requestAsTyped)
    {
        m_asTypedSettings.insert(entry);
    }
    return true;
}

int16_t ConnectionSettings::UpdateSettingsWithDialog(Connection* connection, void* parentWindow,
                                                     uint16_t driverCompletion)
{
    SettingsMap request = m_settings;
    DSI::DSIConnSettingResponseMap response;
    try
    {
        for (const auto& entry : m_requiredUnknownSettings)
        {
            response[entry.first] = new ConnectionSetting(entry.second);
        }
        for (const auto& entry : m_optionalUnknownSettings)
        {
            response[entry.first] = new ConnectionSetting(entry.second);
        }
        const bool requiredOnly = driverCompletion == SQL_DRIVER_COMPLETE_REQUIRED;
        const DSI::PromptType promptType = requiredOnly ? DSI::PROMPT_REQUIRED : DSI::PROMPT_ALL;
        for (int round = 0;; ++round)
        {
            if (round == MAX_DIALOG_ROUNDS)
            {
                throw ODBCInternalException(kelvra_wstring("DataSourceDidNotGiveProperResp"));
            }
            if (!connection->GetDSIConnection()->PromptDialog(response, request, parentWindow, promptType))
            {
                ClearResponseMap(response);
                return SQL_NO_DATA;
            }
            ClearResponseMap(response);
            connection->GetDSIConnection()->UpdateConnectionSettings(request, response);
            kelvra_wstring list("");
            if (!CompareRequestResponseMaps(request, response, list, connection->GetLog()))
            {
                throw ODBCInternalException(kelvra_wstring("DataSourceDidNotGiveProperResp"));
            }
            bool anyRequired = false;
            for (const auto& entry : response)
            {
                anyRequired = anyRequired || (entry.second != nullptr && entry.second->IsRequired());
            }
            if (!anyRequired)
            {
                break;
            }
        }
    }
    catch (...)
    {
        ClearResponseMap(response);
        throw;
    }
    UpdateSettingsWithMaps(request, response);
    return SQL_SUCCESS;
}

void ConnectionSettings::UpdateSettingsWithMaps(const SettingsMap& request, DSI::DSIConnSettingResponseMap& response)
{
    MergeMapContents(response);
    for (const auto& entry : request)
    {
        LogSetting("UpdateSettingsWithMaps", "in_requestMap setting: \"%s\" = \"%s\"", entry.first, entry.second);
        m_settings[entry.first] = entry.second;
        m_asTypedSettings[entry.first] = Variant(ConnectionSettingParser::FormatAttrValue(entry.second.GetWStringValue()));
    }
}

bool ConnectionSettings::GetResultConnectionString(bool& truncated, void* out, int16_t bufferLength,
                                                   int16_t* outLength)
{
    truncated = false;
    if (m_requiredUnknownSettings.empty())
    {
        RetrieveWholeConnectionString(out, bufferLength, outLength, truncated);
        return true;
    }
    RetrieveUnknownsAsConnectionString(out, bufferLength, outLength, truncated);
    return false;
}

kelvra_wstring ConnectionSettings::GetResultConnectionString()
{
    if (!m_requiredUnknownSettings.empty())
    {
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr"), -1, -1);
    }
    return ConnectionSettingParser::BuildConnectionString(m_asTypedSettings, m_isDriverConnection);
}

void ConnectionSettings::RetrieveWholeConnectionString(void* out, int16_t bufferLength, int16_t* outLength,
                                                       bool& truncated)
{
    truncated = ConnectionStringOutput::Write(
        m_connection, ConnectionSettingParser::BuildConnectionString(m_asTypedSettings, m_isDriverConnection), out,
        bufferLength, outLength);
}

void ConnectionSettings::RetrieveUnknownsAsConnectionString(void* out, int16_t bufferLength, int16_t* outLength,
                                                            bool& truncated)
{
    const kelvra_wstring request = ConnectionSettingParser::BuildConnectionString(m_requiredUnknownSettings) +
                                   ConnectionSettingParser::BuildConnectionString(m_optionalUnknownSettings);
    truncated = ConnectionStringOutput::Write(m_connection, request, out, bufferLength, outLength);
}

kelvra_wstring ConnectionSettings::GetMissingCredentialsAsString() const
{
    const bool uid = m_requiredUnknownSettings.find(UID_KEY) != m_requiredUnknownSettings.end();
    const bool pwd = m_requiredUnknownSettings.find(PWD_KEY) != m_requiredUnknownSettings.end();
    if (uid && pwd)
    {
        return kelvra_wstring("{[UID] [PWD]}");
    }
    if (uid)
    {
        return kelvra_wstring("{[UID]}");
    }
    if (pwd)
    {
        return kelvra_wstring("{[PWD]}");
    }
    return kelvra_wstring("");
}

kelvra_wstring ConnectionSettings::GetMissingRequiredSettingsAsString() const
{
    kelvra_wstring out("{");
    bool first = true;
    for (const auto& entry : m_requiredUnknownSettings)
    {
        if (!first)
        {
            out += kelvra_wstring(" ");
        }
        first = false;
        out += kelvra_wstring("[") + entry.first + kelvra_wstring("]");
    }
    out += kelvra_wstring("}");
    return out;
}

kelvra_wstring ConnectionSettings::GetMissingRequiredSettingsAsList() const
{
    kelvra_wstring out("");
    for (const auto& entry : m_requiredUnknownSettings)
    {
        if (!out.IsEmpty())
        {
            out += kelvra_wstring(", ");
        }
        out += entry.first;
    }
    return out;
}

void ConnectionSettings::RemoveUidPwdSettings()
{
    m_settings.erase(UID_KEY);
    m_settings.erase(PWD_KEY);
    m_asTypedSettings.erase(UID_KEY);
    m_asTypedSettings.erase(PWD_KEY);
    ClearRequiredAndOptionalSettings();
}

void ConnectionSettings::RemoveExceptDSNOrDriver()
{
    if (m_isSettingClear)
    {
        return;
    }
    const kelvra_wstring& key = m_isDriverConnection ? ConnectionSettingParser::DRIVER_STR
                                                     : ConnectionSettingParser::DSN_STR;
    const SettingsMap::const_iterator typed = m_asTypedSettings.find(key);
    const kelvra_wstring value = typed != m_asTypedSettings.end() ? typed->second.GetWStringValue() : kelvra_wstring("");
    LoadSettings(key + ConnectionSettingParser::KEYVALUE_SEPARATOR_STR + value);
}

void ConnectionSettings::ClearAllSettings()
{
    m_settings.clear();
    ClearRequiredAndOptionalSettings();
    m_isSettingClear = true;
}

void ConnectionSettings::ClearRequiredAndOptionalSettings()
{
    m_requiredUnknownSettings.clear();
    m_optionalUnknownSettings.clear();
}

} // namespace ODBC
} // namespace Kelvra
