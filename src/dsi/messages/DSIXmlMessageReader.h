#ifndef KELVRA_DSI_DSIXMLMESSAGEREADER_H
#define KELVRA_DSI_DSIXMLMESSAGEREADER_H

#include "dsi/messages/DSIMessageMaps.h"
#include "dsi/messages/ParserContext.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// One message file in one locale. The file is looked for at D + L + "/" + F +
/// ".xml", then at D + F + "_" + L + ".xml" (D the message directory, L the
/// locale, F the base name); it is opened at most once and read only as far as
/// the lookups need, the parse suspended in between.
class DSIXmlMessageReader
{
public:
    /// componentNames (not owned, may be null) are display names that win over
    /// the names in the file.
    DSIXmlMessageReader(const Support::kelvra_wstring& fileName, const std::string& locale, bool prefixComponents,
                        const DSIComponentNameMap* componentNames);
    ~DSIXmlMessageReader();

    DSIXmlMessageReader(const DSIXmlMessageReader&) = delete;
    DSIXmlMessageReader& operator=(const DSIXmlMessageReader&) = delete;

    /// Reads messages into cacheMap[locale of this reader] up to the wanted one.
    /// False when no file could be opened; true with found false when the file
    /// does not hold the message. A malformed file raises (its messages read
    /// before the fault stay in the map).
    bool GetErrorMessage(const Support::kelvra_wstring& key, int32_t componentId,
                         const Support::kelvra_wstring* vendorPrefix, DSILocaleMessageMap& cacheMap, bool& found);

    /// Looks one message up without a cache; locale only names the locale in the
    /// not-found text. False (native code -1) when no file could be opened.
    bool GetErrorMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                         Support::kelvra_wstring& text, int32_t& nativeCode);

    /// The two candidate paths, in the order they are tried; none when the
    /// locale is not a language tag.
    std::vector<Support::kelvra_wstring> GetCandidatePaths(bool quoted) const;
    /// The quoted path of the opened file, or the null string.
    Support::kelvra_wstring GetActualPath();
    void AppendDSIComponent(Support::kelvra_wstring& text) const;

    const std::string& GetLocale() const { return m_locale; }
    const Support::kelvra_wstring& GetFileName() const { return m_fileName; }

    /// A double quote, the path with every double quote doubled, a double quote.
    static Support::kelvra_wstring QuotePath(const Support::kelvra_wstring& path);

private:
    FILE* OpenFile(std::string& openedPath);
    bool CreateParserContext();

    Support::kelvra_wstring m_fileName;
    const DSIComponentNameMap* m_componentNames;
    std::string m_locale;
    bool m_prefixComponents;
    std::unique_ptr<ParserContext> m_parserContext;
    Support::kelvra_wstring m_actualPath;
    bool m_openAttempted;

    // The names its log lines give (members, so that no other file's names of
    // the same kind are in the way).
    static constexpr const char* LOG_NAMESPACE = "Kelvra::DSI";
    static constexpr const char* LOG_CLASS = "DSIXmlMessageReader";
};

} // namespace DSI
} // namespace Kelvra

#endif
