#ifndef KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSETTINGPARSER_H
#define KELVRA_ODBC_CONNECTION_SETTINGS_CONNECTIONSETTINGPARSER_H

#include "dsi/core/IConnection.h"
#include "support/settings/ConnectionSetting.h"
#include "support/settings/Variant.h"
#include "support/text/kelvra_wstring.h"

#include <map>

namespace Kelvra {
namespace ODBC {

class MalformedTextException;

/// Connection settings by key; keys compare without regard to case.
typedef DSI::DSIConnSettingRequestMap SettingsMap;
/// What a driver still wants, by key.
typedef std::map<Support::kelvra_wstring, Support::ConnectionSetting,
                 Support::kelvra_wstring::CaseInsensitiveComparator>
    ConnectionSettingMap;

/// Reads and writes ODBC connection strings: "KEY=value;" pairs, where a
/// value in braces may hold ";", "=", "{" and blanks, and "}}" stands for "}"
/// inside braces. Keys are trimmed and upper-cased; the first occurrence of a
/// key wins; a plain value keeps its trailing blanks. A ";" outside braces
/// always ends an attribute: a string is read as written or refused, and no
/// key ever takes in the next. Stateless.
class ConnectionSettingParser
{
public:
    /// Adds every pair to both maps: settingsMap gets the values as the driver
    /// uses them (braces and escapes resolved), asTypedMap the values as written.
    /// Returns whether the string is a driver connection (DRIVER appears before
    /// DSN). An attribute that cannot be read as written raises HY000 naming
    /// it and the character where it goes wrong: one without "="
    /// ("ConnStrAttrNoValue"), text between a closing brace and the next ";"
    /// ("ConnStrAttrAfterBrace"), a brace never closed ("ConnStrAttrOpenBrace"),
    /// a NUL ("ConnStrAttrNul", "ConnStrNulAfterAttr"). A null string and an
    /// empty key raise "InvalidConnStr" (HY000, with the byte position). Pairs
    /// read before the fault stay in the maps.
    static bool ParseConnectionString(const Support::kelvra_wstring& text, SettingsMap& settingsMap,
                                      SettingsMap& asTypedMap);

    /// Refuses connection text that is not well-formed in the encoding it came
    /// in with HY000 "ConnStrAttrNotText", naming the attribute the fault
    /// stands in (found in the text before it) or the one given.
    [[noreturn]] static void RaiseNotText(const MalformedTextException& fault);
    [[noreturn]] static void RaiseNotText(const MalformedTextException& fault, const Support::kelvra_wstring& attribute);
    /// Refuses a value that holds a NUL with HY000 "ConnStrAttrNul" naming its attribute.
    static void RefuseNul(const Support::kelvra_wstring& value, const Support::kelvra_wstring& attribute);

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
