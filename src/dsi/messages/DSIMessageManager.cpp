/*
 * Turns a locale, a message key and a component id into message text and a native code.
 * GetErrorMessage tries the cache first; on a miss FindMessage maps the component to a file, gets
 * or makes the reader for that file and locale, and has the cache load through it. Failures
 * normally end in OnError, which composes an explanation and sets the code to -1. The maps of
 * files, names and readers are shared under m_lock, which some methods take again while holding
 * it, so it must admit the same thread more than once.
 */
#include "dsi/messages/DSIMessageManager.h"

#include "dsi/messages/DSIDriverServices.h"
#include "dsi/messages/DSILocale.h"
#include "dsi/messages/DSIMessageLog.h"
#include "support/exceptions/ErrorException.h"

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

namespace {

const char* const FRAMEWORK_FILES[] = {"ODBCMessages", "SQLEngineMessages", "CSCommonMessages", "ServerMessages",
                                       "OLEDBMessages"};

const kelvra_wstring& NoMessageReason()
{
    static const kelvra_wstring reason("No message found for the given MessageID/Component combination.");
    return reason;
}

} // namespace

// Ids 1 to 3 share one file, and 6 has none: a lookup for 6 ends as an invalid component unless a
// driver registers a file for it. The entries made here come first, so RegisterMessages cannot
// replace them.
DSIMessageManager::DSIMessageManager(bool vendorPrefixed)
    : m_vendorPrefixed(vendorPrefixed), m_invalidationRequested(false)
{
    m_componentFiles[1] = kelvra_wstring("ODBCMessages");
    m_componentFiles[2] = kelvra_wstring("ODBCMessages");
    m_componentFiles[3] = kelvra_wstring("ODBCMessages");
    m_componentFiles[4] = kelvra_wstring("SQLEngineMessages");
    m_componentFiles[5] = kelvra_wstring("CSCommonMessages");
    m_componentFiles[7] = kelvra_wstring("ServerMessages");
    m_componentFiles[11] = kelvra_wstring("OLEDBMessages");
    InitializeSDKMessages(DSILocale::DEFAULT_LOCALE);
}

// The readers are given the address of m_componentNames, which is declared after m_readers and so
// is destroyed before it. Clearing them here means no reader outlives the name map.
DSIMessageManager::~DSIMessageManager()
{
    m_readers.clear();
}

// Judges by number alone, not by registration: 6 counts as a framework id, while 0 and 8 count as
// custom. FindMessage relies on this for the en-US fallback and for making readers on demand.
bool DSIMessageManager::IsCustomComponentID(int32_t componentId)
{
    return !((componentId >= 1 && componentId <= 7) || componentId == 11);
}

void DSIMessageManager::AppendDSIComponent(kelvra_wstring& text) const
{
    // Names change only under the lock; reading one here is a short copy.
    Support::CriticalSectionLock lock(m_lock);
    DSIComponentNameMap::const_iterator it = m_componentNames.find(Support::DSI_ERROR);
    text += it != m_componentNames.end() ? it->second : kelvra_wstring("DSI");
}

DSIMessageManager::ReaderMap& DSIMessageManager::GetReaders(const std::string& locale)
{
    return m_readers[locale];
}

void DSIMessageManager::InitializeSDKMessages(const std::string& locale)
{
    ReaderMap& readers = GetReaders(locale);
    for (const char* file : FRAMEWORK_FILES)
    {
        const kelvra_wstring fileName(file);
        readers[fileName].reset(new DSIXmlMessageReader(fileName, locale, true, &m_componentNames));
    }
    // Marked last: if making a reader throws, the locale stays unmarked and the next lookup builds
    // the set again.
    m_initializedLocales.insert(locale);
}

void DSIMessageManager::GetErrorMessage(const std::string& requestedLocale, const kelvra_wstring& key,
                                        int32_t componentId, kelvra_wstring& text, int32_t& nativeCode)
{
    // The locale becomes part of file paths and adds readers: only language tags
    // are used as they are.
    std::string locale;
    try
    {
        // The exchange reads and clears the flag in one step, so a request that arrives while the
        // cache is being dropped stays set for the next lookup.
        if (m_invalidationRequested.exchange(false))
        {
            InvalidateCache();
        }
        locale = DSILocale::Choose(requestedLocale);
        if (m_cache.GetErrorMessage(locale, key, componentId, text, nativeCode))
        {
            return;
        }
        FindMessage(locale, key, componentId, text, nativeCode);
        return;
    }
    catch (...)
    {
        try
        {
            Support::SharedPtr<Support::IMessageSource> source = DSIDriverServices::GetMessageSource();
            const kelvra_wstring reason =
                Support::ErrorException::GetCurrentExceptionMessage(source.Get(), locale);
            DSIMessageLog::Write(Support::LOG_ERROR, "Kelvra::DSI", "DSIMessageManager", "GetErrorMessage",
                                 "Exception caught - in_locale='%s' in_messageID='%s' in_sourceComponentID=%d : %s",
                                 locale.c_str(), key.GetAsAnsiString(Support::ENC_UTF_8).c_str(), componentId,
                                 reason.GetAsAnsiString(Support::ENC_UTF_8).c_str());
            // OnError reads the vendor fields, which other threads may change under this lock.
            Support::CriticalSectionLock lock(m_lock);
            OnError(locale, key, componentId, reason, text, nativeCode);
            return;
        }
        catch (...)
        {
        }
    }
    // Even composing the error text failed: still answer.
    nativeCode = -1;
    try
    {
        text = kelvra_wstring("[DSI] An error occurred while attempting to retrieve the error message for key '") +
               key + kelvra_wstring("'.");
    }
    catch (...)
    {
    }
}

void DSIMessageManager::FindMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                    kelvra_wstring& text, int32_t& nativeCode)
{
    // Held until the return, file loading included, so another thread cannot drop the reader while
    // it is in use.
    Support::CriticalSectionLock lock(m_lock);
    std::map<int32_t, kelvra_wstring>::const_iterator file = m_componentFiles.find(componentId);
    if (file == m_componentFiles.end())
    {
        OnError(locale, key, componentId,
                kelvra_wstring("Invalid source component ID: " + std::to_string(componentId)), text, nativeCode);
        return;
    }
    if (m_initializedLocales.find(locale) == m_initializedLocales.end())
    {
        InitializeSDKMessages(locale);
    }
    ReaderMap& readers = GetReaders(locale);
    ReaderMap::iterator reader = readers.find(file->second);
    if (reader == readers.end())
    {
        if (!IsCustomComponentID(componentId))
        {
            // A framework id whose file has no reader (id 6, or a driver file
            // registered under a framework id): only what en-US holds already.
            if (locale != DSILocale::DEFAULT_LOCALE &&
                m_cache.GetErrorMessage(DSILocale::DEFAULT_LOCALE, key, componentId, text, nativeCode))
            {
                return;
            }
            OnError(locale, key, componentId, NoMessageReason(), text, nativeCode);
            return;
        }
        reader = readers
                     .emplace(file->second, std::unique_ptr<DSIXmlMessageReader>(new DSIXmlMessageReader(
                                                file->second, locale, true, &m_componentNames)))
                     .first;
    }

    // Null means no prefix. The cache gets the prefix along with the message, so a change of the
    // vendor text or of the switch has to drop what is cached.
    const kelvra_wstring* vendor = m_vendorPrefixed && !m_vendorText.IsNull() ? &m_vendorText : nullptr;
    switch (m_cache.GetErrorMessage(*reader->second, locale, key, componentId, vendor, text, nativeCode))
    {
    case DSIMessageCache::MESSAGE_FOUND:
        return;
    case DSIMessageCache::FILE_NOT_OPENED:
    {
        // The framework's files are installed for "en-US" at least: a locale
        // without its own framework files gets the en-US text rather than no
        // text at all. A driver's file has no such fallback.
        if (!IsCustomComponentID(componentId) && locale != DSILocale::DEFAULT_LOCALE)
        {
            kelvra_wstring fallbackText;
            int32_t fallbackCode = -1;
            // Goes one level deep at most, since the inner call runs with en-US. For "fr-FR" and
            // component 4, a SQLEngineMessages file that cannot be opened is tried again in en-US.
            // The separate variables keep a failed inner answer out of the result, and the error
            // below then lists the paths of the fr-FR reader.
            FindMessage(DSILocale::DEFAULT_LOCALE, key, componentId, fallbackText, fallbackCode);
            if (fallbackCode != -1)
            {
                text = fallbackText;
                nativeCode = fallbackCode;
                return;
            }
        }
        std::vector<kelvra_wstring> candidates = reader->second->GetCandidatePaths(true);
        kelvra_wstring joined("");
        for (size_t i = 0; i < candidates.size(); ++i)
        {
            if (i != 0)
            {
                joined += kelvra_wstring(" or ");
            }
            joined += candidates[i];
        }
        OnError(locale, key, componentId,
                kelvra_wstring("Could not open error message files - Check that ") + joined +
                    kelvra_wstring(" exists and are accessible."),
                text, nativeCode);
        return;
    }
    case DSIMessageCache::MESSAGE_NOT_IN_FILE:
        // The file was opened but lacks the key. This case has no en-US retry, so an incomplete
        // translation shows up as an error text.
        OnError(locale, key, componentId,
                kelvra_wstring("Message not found in file ") + reader->second->GetActualPath(), text, nativeCode);
        return;
    }
}

// Composes the answer apart and assigns it at the end, so text stays as it was if something throws
// on the way. With the prefix on, vendor "Kelvra" and an unregistered component 9, it starts with
// "[Kelvra][DSI]" (unless that component was renamed) and ends with "component ID 9: Invalid
// source component ID: 9".
void DSIMessageManager::OnError(const std::string&, const kelvra_wstring& key, int32_t componentId,
                                const kelvra_wstring& reason, kelvra_wstring& text, int32_t& nativeCode)
{
    kelvra_wstring result("");
    if (m_vendorPrefixed && !m_vendorText.IsNull())
    {
        result += m_vendorText;
    }
    result += kelvra_wstring("[");
    AppendDSIComponent(result);
    result += kelvra_wstring("] An error occurred while attempting to retrieve the error message for key '");
    result += key;
    result += kelvra_wstring("' and component ID " + std::to_string(componentId) + ": ");
    result += reason;
    text = result;
    nativeCode = -1;
}

void DSIMessageManager::RegisterMessages(const kelvra_wstring& fileName, const std::vector<int32_t>& componentIds)
{
    Support::CriticalSectionLock lock(m_lock);
    for (int32_t id : componentIds)
    {
        // An existing entry is left alone: registering ids 4 and 100 changes nothing for 4, which
        // keeps SQLEngineMessages.
        m_componentFiles.emplace(id, fileName);
    }
}

void DSIMessageManager::SetComponentName(int32_t componentId, const kelvra_wstring& name)
{
    Support::CriticalSectionLock lock(m_lock);
    m_componentNames[componentId] = name;
    m_cache.Clear(componentId);
    // A reader does not read again what it has passed: drop the readers too, so
    // that the component's messages are read anew under the new name rather
    // than reported missing.
    m_readers.clear();
    // Must be emptied together with the readers: a locale still marked would count as set up, and
    // its framework lookups would find no reader.
    m_initializedLocales.clear();
    InitializeSDKMessages(DSILocale::DEFAULT_LOCALE);
}

void DSIMessageManager::SetVendorName(const kelvra_wstring& name)
{
    const kelvra_wstring vendorText = kelvra_wstring("[") + name + kelvra_wstring("]");
    Support::CriticalSectionLock lock(m_lock);
    if (vendorText == m_vendorText)
    {
        return;
    }
    // While prefixing is off the new text is only stored; SetVendorStringPrefixed drops the cache
    // when it turns prefixing on.
    m_vendorText = vendorText;
    if (m_vendorPrefixed)
    {
        InvalidateCache();
    }
}

void DSIMessageManager::SetVendorStringPrefixed(bool vendorPrefixed)
{
    Support::CriticalSectionLock lock(m_lock);
    if (vendorPrefixed == m_vendorPrefixed)
    {
        return;
    }
    m_vendorPrefixed = vendorPrefixed;
    InvalidateCache();
}

void DSIMessageManager::RequestInvalidation()
{
    m_invalidationRequested.store(true);
}

// Cache and readers go together: a reader does not read again what it has passed, so with an empty
// cache the old readers would report messages missing. File registrations and component names are
// kept.
void DSIMessageManager::InvalidateCache()
{
    Support::CriticalSectionLock lock(m_lock);
    m_cache.Clear();
    m_readers.clear();
    m_initializedLocales.clear();
    InitializeSDKMessages(DSILocale::DEFAULT_LOCALE);
}

} // namespace DSI
} // namespace Kelvra

