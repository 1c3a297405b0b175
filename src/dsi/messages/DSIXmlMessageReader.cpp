/*
 * Locates the message file for one locale, opens it and pulls messages out of it through a
 * ParserContext. Both GetErrorMessage overloads go through CreateParserContext, which opens the
 * file once with OpenFile and keeps the suspended parse between calls. They differ in the sink
 * they hand to the parse: one stores what it passes in a cache map, the other copies out a single
 * match. m_openAttempted, m_actualPath and m_parserContext together tell whether the file is
 * untried, missing, being read or used up.
 */
#include "dsi/messages/DSIXmlMessageReader.h"

#include "dsi/logging/DSILogSettings.h"
#include "dsi/messages/DSIDriverServices.h"
#include "dsi/messages/DSILocale.h"
#include "dsi/messages/DSIMessageLog.h"
#include "support/exceptions/ErrorException.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

namespace {

/// Takes the first message whose package id and key match.
class SingleMessageSink : public ParserContext::MessageSink
{
public:
    // key, text and nativeCode are held by reference, so the caller's variables must outlive the
    // sink; GetErrorMessage keeps the sink on its stack for one parse only.
    SingleMessageSink(int32_t componentId, const kelvra_wstring& key, kelvra_wstring& text, int32_t& nativeCode)
        : m_componentId(componentId), m_key(key), m_text(text), m_nativeCode(nativeCode), m_done(false)
    {
    }

    bool Add(int32_t componentId, const kelvra_wstring& key, const kelvra_wstring& text, int32_t nativeCode) override
    {
        if (m_done || componentId != m_componentId || key != m_key)
        {
            return false;
        }
        // The outputs are written only on a match, so without one the caller has to fill them
        // itself.
        m_text = text;
        m_nativeCode = nativeCode;
        m_done = true;
        return true;
    }

    bool IsDone() const { return m_done; }

private:
    int32_t m_componentId;
    const kelvra_wstring& m_key;
    kelvra_wstring& m_text;
    int32_t& m_nativeCode;
    bool m_done;
};

/// Stores every message it passes (the first of a key wins); stops at the wanted one.
class GetAllMessagesSink : public ParserContext::MessageSink
{
public:
    // vendorPrefix may be null, and then texts are stored as read. The referenced key, prefix and
    // map must outlive the sink.
    GetAllMessagesSink(int32_t componentId, const kelvra_wstring& key, const kelvra_wstring* vendorPrefix,
                       DSIComponentMessageMap& messages)
        : m_componentId(componentId), m_key(key), m_vendorPrefix(vendorPrefix), m_messages(messages), m_found(false)
    {
    }

    bool Add(int32_t componentId, const kelvra_wstring& key, const kelvra_wstring& text, int32_t nativeCode) override
    {
        DSIKeyMessageMap& keys = m_messages[componentId];
        if (keys.find(key) == keys.end())
        {
            // The prefix becomes part of the stored text: prefix "[V]" and text "(7) Bad" are kept
            // as "[V](7) Bad".
            keys.emplace(key, DSIMessageEntry(m_vendorPrefix != nullptr ? *m_vendorPrefix + text : text, nativeCode));
        }
        // Tested apart from the insertion, so the parse also stops when the wanted key was already
        // in the map.
        if (componentId == m_componentId && key == m_key)
        {
            m_found = true;
            return true;
        }
        return false;
    }

    bool IsFound() const { return m_found; }

private:
    int32_t m_componentId;
    const kelvra_wstring& m_key;
    const kelvra_wstring* m_vendorPrefix;
    DSIComponentMessageMap& m_messages;
    bool m_found;
};

kelvra_wstring FromUtf8(const std::string& text)
{
    kelvra_wstring result;
    result.SetFromUTF8(text);
    return result;
}

kelvra_wstring JoinWithOr(const std::vector<kelvra_wstring>& paths)
{
    // Starts from an empty string, so an empty list gives "" and the paths "a" and "b" give "a or
    // b".
    kelvra_wstring joined("");
    for (size_t i = 0; i < paths.size(); ++i)
    {
        if (i != 0)
        {
            joined += kelvra_wstring(" or ");
        }
        joined += paths[i];
    }
    return joined;
}

} // namespace

DSIXmlMessageReader::DSIXmlMessageReader(const kelvra_wstring& fileName, const std::string& locale,
                                         bool prefixComponents, const DSIComponentNameMap* componentNames)
    : m_fileName(fileName), m_componentNames(componentNames), m_locale(locale), m_prefixComponents(prefixComponents),
      m_openAttempted(false)
{
}

DSIXmlMessageReader::~DSIXmlMessageReader() {}

kelvra_wstring DSIXmlMessageReader::QuotePath(const kelvra_wstring& path)
{
    // A null path is quoted like an empty one and gives just two double quotes; a path a"b gives
    // "a""b".
    kelvra_wstring inner(path.IsNull() ? kelvra_wstring("") : path);
    inner.Replace(kelvra_wstring("\""), kelvra_wstring("\"\""));
    return kelvra_wstring("\"") + inner + kelvra_wstring("\"");
}

std::vector<kelvra_wstring> DSIXmlMessageReader::GetCandidatePaths(bool quoted) const
{
    std::vector<kelvra_wstring> paths;
    // The locale becomes a path segment: anything but a language tag (a "../"
    // for instance) names no file at all.
    if (!DSILocale::IsLanguageTag(m_locale))
    {
        return paths;
    }
    // No separator is added after the directory. With directory "/m/", locale "en-US" and base
    // name "Drv" the candidates are "/m/en-US/Drv.xml" and "/m/Drv_en-US.xml".
    const kelvra_wstring directory =
        FromUtf8(DSILogSettings::GetErrorMessagesPath(DSIDriverServices::GetDriverLocation()));
    const kelvra_wstring locale = FromUtf8(m_locale);
    paths.push_back(directory + locale + kelvra_wstring("/") + m_fileName + kelvra_wstring(".xml"));
    paths.push_back(directory + m_fileName + kelvra_wstring("_") + locale + kelvra_wstring(".xml"));
    if (quoted)
    {
        for (kelvra_wstring& path : paths)
        {
            path = QuotePath(path);
        }
    }
    return paths;
}

FILE* DSIXmlMessageReader::OpenFile(std::string& openedPath)
{
    // A second call returns null even if the first one succeeded, so the FILE is handed out once;
    // callers tell the cases apart by m_actualPath.
    if (m_openAttempted)
    {
        return nullptr;
    }
    FILE* file = nullptr;
    try
    {
        // Unquoted paths are needed here because they go to fopen; the quoted form is only for
        // display.
        for (const kelvra_wstring& candidate : GetCandidatePaths(false))
        {
            const std::string path = candidate.GetAsAnsiString(Support::ENC_UTF_8);
            file = std::fopen(path.c_str(), "rb");
            if (file != nullptr)
            {
                // Set only after a successful open, which is what lets a non-null m_actualPath
                // mean that the file existed.
                m_actualPath = QuotePath(candidate);
                openedPath = path;
                break;
            }
            // errno is saved at once, since any later library call may overwrite it before the log
            // line is built.
            const int error = errno;
            DSIMessageLog::Write(Support::LOG_DEBUG, LOG_NAMESPACE, LOG_CLASS, "OpenFile",
                                 "Exception occurred when attempting to open file '%s': %s", path.c_str(),
                                 std::strerror(error));
        }
    }
    catch (...)
    {
        // A failed attempt counts as well, so the next lookup does not try to open the file again.
        m_openAttempted = true;
        if (file != nullptr)
        {
            std::fclose(file);
        }
        throw;
    }
    m_openAttempted = true;
    return file;
}

bool DSIXmlMessageReader::CreateParserContext()
{
    if (m_parserContext)
    {
        return true;
    }
    std::string path;
    FILE* file = OpenFile(path);
    if (file == nullptr)
    {
        return false;
    }
    // The context takes over the FILE and closes it even when its constructor throws. The attempt
    // flag and path are already set by then, so an empty file raises once and afterwards counts as
    // used up.
    m_parserContext.reset(new ParserContext(file, path, m_componentNames, m_prefixComponents));
    return true;
}

kelvra_wstring DSIXmlMessageReader::GetActualPath()
{
    // Asking for the path can open the file and read its first chunk, so this call may raise as a
    // lookup does.
    CreateParserContext();
    return m_actualPath;
}

void DSIXmlMessageReader::AppendDSIComponent(kelvra_wstring& text) const
{
    if (m_componentNames != nullptr)
    {
        // A name registered under DSI_ERROR wins over the fixed "DSI".
        DSIComponentNameMap::const_iterator it = m_componentNames->find(Support::DSI_ERROR);
        if (it != m_componentNames->end())
        {
            text += it->second;
            return;
        }
    }
    text += kelvra_wstring("DSI");
}

// Each call continues where the last one stopped, so the caller should search cacheMap first: a
// message passed earlier is not delivered again, and found stays false for it.
bool DSIXmlMessageReader::GetErrorMessage(const kelvra_wstring& key, int32_t componentId,
                                          const kelvra_wstring* vendorPrefix, DSILocaleMessageMap& cacheMap,
                                          bool& found)
{
    found = false;
    if (!CreateParserContext())
    {
        // A file read to its end earlier has all its messages in the cache already.
        return !m_actualPath.IsNull();
    }
    GetAllMessagesSink sink(componentId, key, vendorPrefix, cacheMap[m_locale]);
    try
    {
        m_parserContext->ParseXMLFile(&sink);
    }
    catch (...)
    {
        // A parse that raised cannot go on. Dropping the context makes later calls return true
        // with found false, because the file is not opened a second time.
        m_parserContext.reset();
        throw;
    }
    if (sink.IsFound())
    {
        found = true;
        return true;
    }
    // The end of the file is reached, so the parser and its buffer are released; m_actualPath
    // stays as the sign that a file was there.
    m_parserContext.reset();
    return true;
}

bool DSIXmlMessageReader::GetErrorMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                          kelvra_wstring& text, int32_t& nativeCode)
{
    // Both tests are needed: without a context, a null path means that no file was opened, while a
    // set path means that it has been used up and the lookup ends in the not-found text below.
    if (!CreateParserContext() && m_actualPath.IsNull())
    {
        nativeCode = -1;
        text = kelvra_wstring("[");
        AppendDSIComponent(text);
        text += kelvra_wstring("] The error message ") + key + kelvra_wstring(" could not be found in the ") +
                FromUtf8(locale) + kelvra_wstring(" locale. Check that ") + JoinWithOr(GetCandidatePaths(true)) +
                kelvra_wstring(" exist.");
        return false;
    }
    if (m_parserContext)
    {
        SingleMessageSink sink(componentId, key, text, nativeCode);
        try
        {
            m_parserContext->ParseXMLFile(&sink);
        }
        catch (...)
        {
            m_parserContext.reset();
            throw;
        }
        if (sink.IsDone())
        {
            return true;
        }
    }
    // Reached when the parse ran to the end or no context was left. The result is still true,
    // because the file exists; only the text and the code -1 show that the message is absent.
    m_parserContext.reset();
    nativeCode = -1;
    text = kelvra_wstring("[");
    AppendDSIComponent(text);
    text += kelvra_wstring("]: Error message not found: ") + key;
    return true;
}

} // namespace DSI
} // namespace Kelvra
