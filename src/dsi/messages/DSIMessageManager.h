#ifndef KELVRA_DSI_DSIMESSAGEMANAGER_H
#define KELVRA_DSI_DSIMESSAGEMANAGER_H

#include "dsi/messages/DSIMessageCache.h"
#include "dsi/messages/DSIXmlMessageReader.h"
#include "support/threads/ForkHeldCriticalSection.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// Knows which message file holds each component's messages, keeps one reader
/// per file and locale and the message cache, and answers every lookup: when no
/// message can be had, with a text that says why and native code -1.
///
/// Framework components (1 to 7 and 11) are served from "ODBCMessages",
/// "SQLEngineMessages", "CSCommonMessages", "ServerMessages" and "OLEDBMessages";
/// a driver registers its own file under its own component id.
class DSIMessageManager
{
public:
    explicit DSIMessageManager(bool vendorPrefixed);
    ~DSIMessageManager();

    DSIMessageManager(const DSIMessageManager&) = delete;
    DSIMessageManager& operator=(const DSIMessageManager&) = delete;

    /// Never throws (short of memory running out while composing the answer).
    void GetErrorMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                         Support::kelvra_wstring& text, int32_t& nativeCode);
    void FindMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     Support::kelvra_wstring& text, int32_t& nativeCode);
    /// "[vendor][DSI] An error occurred while attempting to retrieve the error
    /// message for key '<key>' and component ID <id>: <reason>", native code -1.
    void OnError(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                 const Support::kelvra_wstring& reason, Support::kelvra_wstring& text, int32_t& nativeCode);

    /// The first registration of an id wins; the framework's ids keep their files.
    void RegisterMessages(const Support::kelvra_wstring& fileName, const std::vector<int32_t>& componentIds);
    void SetComponentName(int32_t componentId, const Support::kelvra_wstring& name);
    void SetVendorName(const Support::kelvra_wstring& name);
    void SetVendorStringPrefixed(bool vendorPrefixed);
    /// Forgets every loaded message and reader (after the message directory changed).
    void InvalidateCache();
    /// Has the next lookup invalidate first. Safe to call from any thread while
    /// other locks are held, and from inside a lookup.
    void RequestInvalidation();

    void AppendDSIComponent(Support::kelvra_wstring& text) const;
    static bool IsCustomComponentID(int32_t componentId);

private:
    typedef std::map<Support::kelvra_wstring, std::unique_ptr<DSIXmlMessageReader> > ReaderMap;

    ReaderMap& GetReaders(const std::string& locale);
    void InitializeSDKMessages(const std::string& locale);

    mutable Support::ForkHeldCriticalSection m_lock{Support::FORK_RANK_MESSAGES};
    std::map<std::string, ReaderMap> m_readers;
    std::map<int32_t, Support::kelvra_wstring> m_componentFiles;
    DSIComponentNameMap m_componentNames;
    DSIMessageCache m_cache;
    std::set<std::string> m_initializedLocales;
    Support::kelvra_wstring m_vendorText;
    bool m_vendorPrefixed;
    std::atomic<bool> m_invalidationRequested;
};

} // namespace DSI
} // namespace Kelvra

#endif
