#ifndef KELVRA_DSI_DSILOGSETTINGS_H
#define KELVRA_DSI_DSILOGSETTINGS_H

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The configuration settings that the logger and the message files read, in
/// one place (over the process-wide setting reader): their texts, with the
/// defaults that apply when a setting is empty.
class DSILogSettings
{
public:
    /// Log size limit and file count when their settings are empty or unreadable.
    static const uint64_t DEFAULT_MAX_FILE_SIZE = 20971520;
    static const uint32_t DEFAULT_MAX_FILE_COUNT = 50;

    static std::string GetLogLevel();
    static std::string GetLogNamespace();
    static std::string GetDriverLocale();
    /// "LogPath" followed by "/"; "./" when empty.
    static std::string GetLogPath();
    static std::string GetLogFileSize();
    static std::string GetLogFileCount();
    /// The message directory: "ERRORMESSAGESPATH" (behind base when relative),
    /// followed by "/"; base unchanged when the setting is empty.
    static std::string GetErrorMessagesPath(const std::string& base);

    /// A byte count with an optional K, M or G unit; anything else gives the default.
    static uint64_t ConvertStringToMaxFileSize(const std::string& text, uint64_t defaultSize);
    /// A whole number from 1 to 10000; anything else gives the default.
    static uint32_t ConvertStringToMaxFileCount(const std::string& text, uint32_t defaultCount);
    /// As ConvertStringToMaxFileCount with the default count; false when the
    /// text is neither empty nor such a number.
    static bool TryConvertStringToMaxFileCount(const std::string& text, uint32_t& count);
    /// Why the configuration files that exist were passed over; each note is
    /// handed out once.
    static std::vector<std::string> TakeConfigurationNotes();
};

} // namespace DSI
} // namespace Kelvra

#endif
