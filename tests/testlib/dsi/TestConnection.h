#ifndef KELVRA_TESTLIB_DSI_TESTCONNECTION_H
#define KELVRA_TESTLIB_DSI_TESTCONNECTION_H

#include "dsi/core/DSIConnection.h"

#include <functional>
#include <map>
#include <vector>

namespace Kelvra {
namespace Testing {

/// A general DSI connection for tests. Connect stores the settings and applies
/// the driver's own property overrides (as a real driver describes its data
/// source); Disconnect forgets the settings. Hooks choose the catalogs that
/// are valid and the settings UpdateConnectionSettings asks for.
class TestConnection : public DSI::DSIConnection
{
public:
    TestConnection(DSI::IEnvironment* environment, bool setDefaults = true);

    void Connect(const DSI::DSIConnSettingRequestMap& settings) override;
    DSI::IStatement* CreateStatement() override;
    void Disconnect() override;
    bool PromptDialog(DSI::DSIConnSettingResponseMap& response, DSI::DSIConnSettingRequestMap& settings,
                      void* parentWindow, DSI::PromptType promptType) override;
    void UpdateConnectionSettings(const DSI::DSIConnSettingRequestMap& settings,
                                  DSI::DSIConnSettingResponseMap& response) override;
    void DoReset() override { ++m_resetCount; }
    bool IsValidCatalog(const Support::kelvra_wstring& catalog) override;
    /// The framework's factory unless a test asks for none.
    DSI::IMetadataFilterFactory* CreateMetadataFilterFactory() override;

    /// Properties the driver sets when it connects (the value is cloned each time).
    void SetConnectOverride(DSI::DSIConnPropertyKey key, Support::AttributeData* value);
    void SetCatalogCheck(std::function<bool(const Support::kelvra_wstring&)> check) { m_catalogCheck = check; }
    /// Keys UpdateConnectionSettings verifies as required (empty values not counting).
    void SetRequiredSettings(const std::vector<Support::kelvra_wstring>& keys) { m_requiredSettings = keys; }
    /// When set, Connect raises this key after storing nothing.
    void FailNextConnect(const char* key) { m_connectFailure = key; }
    /// When set, UpdateConnectionSettings also runs the hook (after the
    /// required-settings check), which may add any setting to the response.
    void SetUpdateSettingsHook(std::function<void(const DSI::DSIConnSettingRequestMap&,
                                                  DSI::DSIConnSettingResponseMap&)> hook)
    {
        m_updateSettingsHook = hook;
    }
    /// When set, PromptDialog answers through the hook (the user's input);
    /// otherwise it answers false (cancelled).
    void SetPromptHook(std::function<bool(DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap&)> hook)
    {
        m_promptHook = hook;
    }
    /// Keys IsSensitiveAttribute also answers true for, beside the framework's.
    void SetSensitiveKeys(const std::vector<Support::kelvra_wstring>& keys) { m_sensitiveKeys = keys; }
    bool IsSensitiveAttribute(const Support::kelvra_wstring& name) override;

    using DSI::DSIConnection::SetDefaultPropertyValues;

    bool m_connected = false;
    bool m_withoutMetadataFilterFactory = false;
    int m_resetCount = 0;

private:
    std::map<DSI::DSIConnPropertyKey, std::shared_ptr<Support::AttributeData>> m_connectOverrides;
    std::function<bool(const Support::kelvra_wstring&)> m_catalogCheck;
    std::vector<Support::kelvra_wstring> m_requiredSettings;
    const char* m_connectFailure = nullptr;
    std::function<void(const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap&)> m_updateSettingsHook;
    std::function<bool(DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap&)> m_promptHook;
    std::vector<Support::kelvra_wstring> m_sensitiveKeys;
};

} // namespace Testing
} // namespace Kelvra

#endif
