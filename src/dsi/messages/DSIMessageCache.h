#ifndef KELVRA_DSI_DSIMESSAGECACHE_H
#define KELVRA_DSI_DSIMESSAGECACHE_H

#include "dsi/messages/DSIMessageMaps.h"
#include "support/threads/ForkHeldCriticalSection.h"

namespace Kelvra {
namespace DSI {

class DSIXmlMessageReader;

/// Every message a reader has delivered, per locale, component and key. An entry
/// is never overwritten; entries go only through Clear. One lock guards it all,
/// and a reader fills it under that lock.
class DSIMessageCache
{
public:
    enum LookupResult
    {
        MESSAGE_FOUND = 0,
        MESSAGE_NOT_IN_FILE = 1,
        FILE_NOT_OPENED = 2
    };

    DSIMessageCache();
    ~DSIMessageCache();

    DSIMessageCache(const DSIMessageCache&) = delete;
    DSIMessageCache& operator=(const DSIMessageCache&) = delete;

    /// A pure cache lookup.
    bool GetErrorMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                         Support::kelvra_wstring& text, int32_t& nativeCode);

    /// Looks up, and on a miss lets the reader read on into the cache.
    LookupResult GetErrorMessage(DSIXmlMessageReader& reader, const std::string& locale,
                                 const Support::kelvra_wstring& key, int32_t componentId,
                                 const Support::kelvra_wstring* vendorPrefix, Support::kelvra_wstring& text,
                                 int32_t& nativeCode);

    /// Inserts unless the entry exists.
    void AddErrorMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                         const Support::kelvra_wstring& text, int32_t nativeCode);

    /// Removes the component's entries from every locale.
    void Clear(int32_t componentId);
    /// Empties every locale (the locale entries stay, empty).
    void Clear();

private:
    bool LookupLocked(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                      Support::kelvra_wstring& text, int32_t& nativeCode) const;

    Support::ForkHeldCriticalSection m_lock{Support::FORK_RANK_MESSAGE_CACHE};
    DSILocaleMessageMap m_messages;
};

} // namespace DSI
} // namespace Kelvra

#endif
