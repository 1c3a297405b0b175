#ifndef KELVRA_DSI_DSIMESSAGESOURCE_H
#define KELVRA_DSI_DSIMESSAGESOURCE_H

#include "dsi/messages/DSIMessageManager.h"
#include "support/interfaces/IMessageSource.h"
#include "support/settings/KelvraSettingReader.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The framework's message source: looks keys up through its message manager
/// and fills the parameters into the text. A parameter is written in a message
/// as its number between two percent signs («%1%»), and may be used any number
/// of times; marker problems are only logged as warnings. Shared by reference
/// count; the last release deletes it.
class DSIMessageSource : public Support::IMessageSource, public Support::KelvraSettingReader::Listener
{
public:
    explicit DSIMessageSource(bool vendorPrefixed);
    virtual ~DSIMessageSource();

    /// The native error code of the message in "en-US"; -1 when there is none.
    int32_t GetNativeErrorCode(const Support::kelvra_wstring& key, int32_t componentId) override;

    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     Support::kelvra_wstring& text) override;
    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     Support::kelvra_wstring& text, int32_t& nativeCode) override;
    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     const std::vector<Support::kelvra_wstring>& parameters, Support::kelvra_wstring& text) override;
    void LoadMessage(const std::string& locale, const Support::kelvra_wstring& key, int32_t componentId,
                     const std::vector<Support::kelvra_wstring>& parameters, Support::kelvra_wstring& text,
                     int32_t& nativeCode) override;

    /// The "ERRORMESSAGESPATH" setting changed: everything loaded is dropped
    /// before the next lookup.
    void OnSettingChanged(const std::string& key, const std::string& oldValue,
                          const std::string& newValue) override;

    /// The text with every valid marker replaced; never throws (on failure the
    /// text comes back unsubstituted).
    Support::kelvra_wstring GetParameterizedMessage(const Support::kelvra_wstring& text,
                                                    const std::vector<Support::kelvra_wstring>& parameters) const;
    /// The 0-based index of the marker that opens at the first "%" at or after
    /// from; -1 when the text between the two "%" is not a number. start and end
    /// are the positions of the two "%" (end -1 when there is no second one).
    int64_t GetParameterIndex(const Support::kelvra_wstring& text, int from, int& start, int& end) const;

    void SetComponentName(int32_t componentId, const Support::kelvra_wstring& name);
    void SetVendorName(const Support::kelvra_wstring& name);
    void SetVendorStringPrefixed(bool vendorPrefixed);
    /// Registers the driver's message file (base name, without directory or ".xml").
    void RegisterMessages(const std::string& fileName, const std::vector<int32_t>& componentIds);
    void RegisterMessages(const std::string& fileName, int32_t componentId);

private:
    std::unique_ptr<DSIMessageManager> m_messageManager;
    // The setting reader this source listens to (null when there was none).
    Support::KelvraSettingReader* m_listenedReader;
};

} // namespace DSI
} // namespace Kelvra

#endif
