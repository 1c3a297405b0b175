#ifndef KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSETTINGS_H
#define KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSETTINGS_H

#include "odbc/connection/settings/ConnectionSettingParser.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvra {
namespace Support {
class ILogger;
} // namespace Support

namespace ODBC {

class Connection;

/// The settings of one connect attempt, negotiated with the DSI connection.
/// They come from the application (connection string, SQLConnect arguments,
/// later browse strings, dialog answers), from the data source's section of
/// the ODBC INI, and from the driver (IConnection::UpdateConnectionSettings),
/// which reports what it still needs (required or optional) and what it
/// derived itself (processed).
///
/// A key given by the application keeps its value against the INI section
/// and later browse strings; a processed value or a dialog answer replaces the
/// value held so far. The completed connection string is built from the values
/// as the application wrote them (INI values are not echoed).
///
/// Secrets: every line that logs a setting's value masks it by the key it
/// belongs to: a key that holds a secret's name anywhere (SecretSettingNames:
/// PWD, PROXY_PASSWORD, APITOKEN, whatever stands around them), or that the
/// connection's IsSensitiveAttribute names, whole or in any of its words. The
/// user-info of every URL in a value is masked too, so that no password or
/// token reaches a log or trace line.
class ConnectionSettings
{
public:
    explicit ConnectionSettings(Connection& connection);
    /// Loads the connection string (SQLDriverConnect, SQLBrowseConnect).
    ConnectionSettings(const Support::kelvra_wstring& connectionString, Connection& connection);
    /// SQLConnect: DSN, and UID and PWD when not null, completed from the DSN's section.
    ConnectionSettings(const Support::kelvra_wstring& dsn, const Support::kelvra_wstring& uid,
                       const Support::kelvra_wstring& pwd, Connection& connection);

    ConnectionSettings& operator=(const ConnectionSettings& other);
    /// A deep copy, owned by the caller.
    ConnectionSettings* Clone() const;

    /// Parses the string; a data-source connection must name a DSN, whose INI
    /// section is merged (keys of the string win).
    void LoadSettings(const Support::kelvra_wstring& connectionString);
    /// Asks the driver what is missing. Raises 08001 "UnableToEstConn" when the
    /// driver asks again for a setting the request supplies.
    void UpdateSettings(Connection* connection);
    /// A later browse step: false (nothing changed) when the new pairs do not
    /// answer the open request.
    bool AddAdditionalSettings(Connection* connection, const Support::kelvra_wstring& connectionString);
    /// Whether the request answers every required unknown setting with an
    /// allowed value and holds nothing but wanted optional settings (an
    /// unwanted key also posts 01S00 on the connection).
    bool CheckRequestCSMap(Connection* connection, const SettingsMap& request);
    /// Prompts through the driver's dialog until nothing required is missing;
    /// SQL_NO_DATA when the user cancels.
    int16_t UpdateSettingsWithDialog(Connection* connection, void* parentWindow, uint16_t driverCompletion);
    void UpdateSettingsWithMaps(const SettingsMap& request, DSI::DSIConnSettingResponseMap& response);

    /// Adds the keys the settings do not hold yet.
    void MergeMapContents(const SettingsMap& pairs);
    /// Takes the driver's answer: the unknown maps are replaced; processed
    /// values replace the settings'. The response is emptied (and its entries
    /// deleted) on every path.
    void MergeMapContents(DSI::DSIConnSettingResponseMap& response);

    /// Writes the completed connection string (true) or, while required
    /// settings are unknown, the browse request (false), in the unit of the
    /// calling connect function (ConnectionStringOutput).
    bool GetResultConnectionString(bool& truncated, void* out, int16_t bufferLength, int16_t* outLength);
    /// The completed string; HY000 "GenErr" while required settings are unknown.
    Support::kelvra_wstring GetResultConnectionString();
    void RetrieveWholeConnectionString(void* out, int16_t bufferLength, int16_t* outLength, bool& truncated);
    void RetrieveUnknownsAsConnectionString(void* out, int16_t bufferLength, int16_t* outLength, bool& truncated);

    /// "{[UID] [PWD]}", "{[UID]}", "{[PWD]}" or "".
    Support::kelvra_wstring GetMissingCredentialsAsString() const;
    /// "{[KEY] [KEY]}" of the required unknown settings ("{}" for none).
    Support::kelvra_wstring GetMissingRequiredSettingsAsString() const;
    /// "KEY, KEY" of the required unknown settings, for a message to a person.
    Support::kelvra_wstring GetMissingRequiredSettingsAsList() const;

    bool IsRequiredUnknownSettingsEmpty() const { return m_requiredUnknownSettings.empty(); }
    bool IsSettingClear() const { return m_isSettingClear; }
    bool IsDriverConnection() const { return m_isDriverConnection; }
    const SettingsMap& RetrieveAllSettings() const { return m_settings; }
    const ConnectionSettingMap& GetRequiredUnknownSettings() const { return m_requiredUnknownSettings; }
    const ConnectionSettingMap& GetOptionalUnknownSettings() const { return m_optionalUnknownSettings; }

    /// After an authorization failure: forget UID and PWD so they are asked again.
    void RemoveUidPwdSettings();
    /// After a rejected attribute: start again from the DSN (or DRIVER) alone.
    void RemoveExceptDSNOrDriver();
    void ClearAllSettings();
    void ClearRequiredAndOptionalSettings();

    /// Whether a key's value must never be logged (see the class comment).
    static bool IsSecretKey(Connection& connection, const Support::kelvra_wstring& key);

private:
    /// Whether the driver asks again for settings the request supplies; the
    /// bracketed list of them goes to list.
    static bool CompareRequestResponseMaps(const SettingsMap& request, const DSI::DSIConnSettingResponseMap& response,
                                           Support::kelvra_wstring& list, Support::ILogger* logger);
    static void ClearResponseMap(DSI::DSIConnSettingResponseMap& response);
    /// The value as it may appear in a log line: "***" for a secret key, and
    /// URLs without their user-info.
    std::string Masked(const Support::kelvra_wstring& key, const Support::Variant& value) const;
    void LogSetting(const char* functionName, const char* format, const Support::kelvra_wstring& key,
                    const Support::Variant& value) const;
    void ReadDataSource();

    Connection& m_connection;
    SettingsMap m_settings;
    ConnectionSettingMap m_requiredUnknownSettings;
    ConnectionSettingMap m_optionalUnknownSettings;
    SettingsMap m_asTypedSettings;
    bool m_isSettingClear;
    bool m_isDriverConnection;
};

} // namespace ODBC
} // namespace Kelvra

#endif
