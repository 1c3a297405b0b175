#ifndef KELVRA_TESTLIB_DSI_TESTCONNECTION_H
#define KELVRA_TESTLIB_DSI_TESTCONNECTION_H

#include "dsi/core/DSIConnection.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {

/// A general DSI connection for tests. Connect stores the settings and applies
/// the driver's own property overrides (as a real driver describes its data
/// source); Disconnect forgets the settings. Hooks choose the catalogs that
/// are valid and the settings UpdateConnectionSettings asks for; a latch can
/// hold Connect until a test releases it or the connect is cancelled; the
/// transactions can be switched on, and every begin, commit and rollback is
/// recorded.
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
    /// When set, Connect raises this key (with the state) after storing nothing.
    void FailNextConnect(const char* key, Support::DiagState state = Support::DIAG_GENERAL_ERROR)
    {
        m_connectFailure = key;
        m_connectFailureState = state;
    }
    /// A value the connection offers in place of any value it refuses for the key.
    void SetSimilarValue(DSI::DSIConnPropertyKey key, Support::AttributeData* value);
    bool IsValueSupported(DSI::DSIConnPropertyKey key, const Support::AttributeData& value) override;
    Support::AttributeData* GetNewSimilarValue(DSI::DSIConnPropertyKey key, Support::AttributeData& value) override;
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
    /// Translates SQL text through the hook when set (unchanged otherwise).
    void ToNativeSQL(const Support::kelvra_wstring& in, Support::kelvra_wstring& out) override
    {
        out = m_nativeSqlHook ? m_nativeSqlHook(in) : in;
    }
    std::function<Support::kelvra_wstring(const Support::kelvra_wstring&)> m_nativeSqlHook;

    /// The next Connect waits until ReleaseConnect, or until OnCancel (it then
    /// raises HY008 "OperationCanceled" and connects nothing).
    void HoldConnect();
    void ReleaseConnect();
    /// Waits until a held Connect has started waiting.
    void WaitUntilConnectIsHeld();
    void OnCancel() override;
    /// The next OnCancel raises this key (HY000) and cancels nothing.
    void FailNextCancel(const char* key);
    void ClearCancel() override;
    int GetCancelCount();
    int GetClearCancelCount();

    /// SQL_TXN_CAPABLE SQL_TC_ALL with begin, commit and rollback accepted, or
    /// none (the framework's refusal).
    void SetTransactionsCapable(bool capable);
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    /// The next commit or rollback raises this key (HY000) instead.
    void FailNextTransactionEnd(const char* key) { m_transactionFailure = key; }
    /// "begin", "commit" and "rollback", in order.
    std::vector<std::string> GetTransactionCalls();
    void RegisterTransactionStateListener(DSI::ITransactionStateListener* listener) override;
    /// The listener the ODBC connection registered (to report transactions the
    /// driver ends on its own).
    DSI::ITransactionStateListener* GetTransactionListener() { return m_transactionListener; }

    using DSI::DSIConnection::GetConnectionSettings;
    using DSI::DSIConnection::SetDefaultPropertyValues;

    bool m_connected = false;
    bool m_withoutMetadataFilterFactory = false;
    int m_resetCount = 0;

private:
    std::map<DSI::DSIConnPropertyKey, std::shared_ptr<Support::AttributeData>> m_connectOverrides;
    std::function<bool(const Support::kelvra_wstring&)> m_catalogCheck;
    std::vector<Support::kelvra_wstring> m_requiredSettings;
    const char* m_connectFailure = nullptr;
    Support::DiagState m_connectFailureState = Support::DIAG_GENERAL_ERROR;
    std::map<DSI::DSIConnPropertyKey, std::shared_ptr<Support::AttributeData>> m_similarValues;
    std::function<void(const DSI::DSIConnSettingRequestMap&, DSI::DSIConnSettingResponseMap&)> m_updateSettingsHook;
    std::function<bool(DSI::DSIConnSettingResponseMap&, DSI::DSIConnSettingRequestMap&)> m_promptHook;
    std::vector<Support::kelvra_wstring> m_sensitiveKeys;

    void RecordTransactionCall(const char* call, bool mayFail);

    std::mutex m_latchLock;
    std::condition_variable m_latchChanged;
    bool m_isConnectHeld = false;
    bool m_isConnectWaiting = false;
    bool m_isCancelled = false;
    const char* m_cancelFailure = nullptr;
    int m_cancelCount = 0;
    int m_clearCancelCount = 0;
    bool m_isTransactionsCapable = false;
    const char* m_transactionFailure = nullptr;
    std::vector<std::string> m_transactionCalls;
    DSI::ITransactionStateListener* m_transactionListener = nullptr;
};

} // namespace Testing
} // namespace Kelvra

#endif
