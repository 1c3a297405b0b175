/*
 * Keeps messages in nested maps, from locale to component to key, and answers lookups from them.
 * On a miss the second GetErrorMessage passes the maps to the reader and then looks again, so the
 * result always comes out of the cache. The public methods take the lock themselves.
 */
#include "dsi/messages/DSIMessageCache.h"

#include "dsi/messages/DSIXmlMessageReader.h"

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

DSIMessageCache::DSIMessageCache() {}

DSIMessageCache::~DSIMessageCache() {}

// The caller must hold m_lock. Using find instead of the index operator keeps a miss from creating
// empty maps, and text and nativeCode are written only on a hit.
bool DSIMessageCache::LookupLocked(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                   kelvra_wstring& text, int32_t& nativeCode) const
{
    DSILocaleMessageMap::const_iterator components = m_messages.find(locale);
    if (components == m_messages.end())
    {
        return false;
    }
    DSIComponentMessageMap::const_iterator keys = components->second.find(componentId);
    if (keys == components->second.end())
    {
        return false;
    }
    DSIKeyMessageMap::const_iterator entry = keys->second.find(key);
    if (entry == keys->second.end())
    {
        return false;
    }
    text = entry->second.first;
    nativeCode = entry->second.second;
    return true;
}

bool DSIMessageCache::GetErrorMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                      kelvra_wstring& text, int32_t& nativeCode)
{
    Support::CriticalSectionLock lock(m_lock);
    return LookupLocked(locale, key, componentId, text, nativeCode);
}

DSIMessageCache::LookupResult DSIMessageCache::GetErrorMessage(DSIXmlMessageReader& reader, const std::string& locale,
                                                               const kelvra_wstring& key, int32_t componentId,
                                                               const kelvra_wstring* vendorPrefix,
                                                               kelvra_wstring& text, int32_t& nativeCode)
{
    // Held while the reader works, since the reader writes straight into m_messages. Other lookups
    // wait meanwhile, even those the cache could answer.
    Support::CriticalSectionLock lock(m_lock);
    if (LookupLocked(locale, key, componentId, text, nativeCode))
    {
        return MESSAGE_FOUND;
    }
    bool found = false;
    // The return value tells only whether the file could be opened; whether the key turned up is
    // reported separately in found.
    if (!reader.GetErrorMessage(key, componentId, vendorPrefix, m_messages, found))
    {
        return FILE_NOT_OPENED;
    }
    // The reader stores under its own locale; a reader of another locale than
    // the lookup's cannot satisfy it.
    if (found && LookupLocked(locale, key, componentId, text, nativeCode))
    {
        return MESSAGE_FOUND;
    }
    return MESSAGE_NOT_IN_FILE;
}

void DSIMessageCache::AddErrorMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                      const kelvra_wstring& text, int32_t nativeCode)
{
    Support::CriticalSectionLock lock(m_lock);
    // Indexing creates the locale and component maps when they are absent.
    DSIKeyMessageMap& keys = m_messages[locale][componentId];
    // The first entry wins: adding a key with code 5 and then again with code 7 leaves 5.
    if (keys.find(key) == keys.end())
    {
        keys.emplace(key, DSIMessageEntry(text, nativeCode));
    }
}

// A locale without this component is left as it is, since erasing an absent key does nothing.
void DSIMessageCache::Clear(int32_t componentId)
{
    Support::CriticalSectionLock lock(m_lock);
    for (DSILocaleMessageMap::value_type& locale : m_messages)
    {
        locale.second.erase(componentId);
    }
}

// Cached messages go, but no reader is told of it here.
void DSIMessageCache::Clear()
{
    Support::CriticalSectionLock lock(m_lock);
    for (DSILocaleMessageMap::value_type& locale : m_messages)
    {
        locale.second.clear();
    }
}

} // namespace DSI
} // namespace Kelvra
