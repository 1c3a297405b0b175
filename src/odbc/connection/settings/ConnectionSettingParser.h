#ifndef KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSETTINGPARSER_H
#define KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSETTINGPARSER_H

#include "dsi/core/IConnection.h"
#include "support/settings/ConnectionSetting.h"
#include "support/settings/Variant.h"
#include "support/text/kelvra_wstring.h"

#include <map>

namespace Kelvra {
namespace ODBC {

/// Connection settings by key; keys compare without regard to case.
typedef DSI::DSIConnSettingRequestMap SettingsMap;
/// What a driver still wants, by key.
typedef std::map<Support::kelvra_wstring, Support::ConnectionSetting,
                 Support::kelvra_wstring::CaseInsensitiveComparator>
    ConnectionSettingMap;

/// Reads and writes ODBC connection strings: "KEY=value;" pairs, where a
/// value in braces may hold ";", "=", "{" and blanks, and "}}" stands for "}"
/// inside braces. Keys are trimmed and upper-cased; the first occurrence of a
/// key wins; a plain value keeps its trailing blanks. Stateless.
class ConnectionSettingParser
{
public:
    /// Adds every pair to both maps: settingsMap gets the values as the driver
    /// uses them (braces and escapes resolved), asTypedMap the values as written.
    /// Returns whether the string is a driver connection (DRIVER appears before
    /// DSN). Raises "InvalidConnStr" (HY000, with the byte position of the
    /// fault) for a null string, a pair without "=", an empty key and an
    /// unclosed brace; pairs read before the fault stay in the maps.
    static bool ParseConnectionString(const Support::kelvra_wstring& text, SettingsMap& settingsMap,
                                      SettingsMap& asTypedMap);

    /// "KEY=value;" for every entry (values as stored), with DRIVER (for a
    /// driver connection) or DSN in front.
    static Support::kelvra_wstring BuildConnectionString(const SettingsMap& settings, bool isDriverConnection);

    /// The browse request: "[*]KEY[:label]=value-or-{a,b};" per setting, "*"
    /// marking an optional one.
    static Support::kelvra_wstring BuildConnectionString(const ConnectionSettingMap& settings);

    /// The value written so that it parses back to itself: in braces, with
    /// every "}" doubled, when it holds any of []{}(),;?*=! or the at sign.
    static Support::kelvra_wstring FormatAttrValue(const Support::kelvra_wstring& value);

    static const Support::kelvra_wstring DRIVER_STR;
    static const Support::kelvra_wstring DSN_STR;
    static const Support::kelvra_wstring KEYVALUE_SEPARATOR_STR;
    static const Support::kelvra_wstring KEYVALUE_TERMINATOR_STR;
};

} // namespace ODBC
} // namespace Kelvra

#endif
