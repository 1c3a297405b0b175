/*
 * Acts as a data store connection whose connect, cancel and transaction calls can be made to wait,
 * fail or be recorded. A mutex and a condition variable form a latch: HoldConnect closes it,
 * Connect waits at it on another thread, and ReleaseConnect or OnCancel lets that thread go on.
 * Failures set in advance are used up when raised, so the next call gets through. Lookups use what
 * the test supplied and otherwise fall back on the base class or a fixed answer.
 */
#include "testlib/dsi/TestConnection.h"

#include "dsi/core/DSIErrors.h"
#include "dsi/exceptions/OperationCanceledException.h"
#include "dsi/properties/DSIPropertyUtilities.h"

#include <sql.h>
#include "testlib/dsi/TestStatement.h"

namespace Kelvra {
namespace Testing {

TestConnection::TestConnection(DSI::IEnvironment* environment, bool setDefaults) :
    DSI::DSIConnection(environment, setDefaults)
{
}

void TestConnection::Connect(const DSI::DSIConnSettingRequestMap& settings)
{
    {
        std::unique_lock<std::mutex> lock(m_latchLock);
        // Set and announced before the wait, so WaitUntilConnectIsHeld wakes when Connect has
        // reached the latch. Without a hold it stays false and the wait below returns at once.
        m_isConnectWaiting = m_isConnectHeld;
        m_latchChanged.notify_all();
        m_latchChanged.wait(lock, [this]() { return !m_isConnectHeld || m_isCancelled; });
        m_isConnectWaiting = false;
        // Copied before the flags are reset. The reset opens the latch even after a cancel, so a
        // second Connect does not wait unless HoldConnect is called again.
        const bool cancelled = m_isCancelled;
        m_isConnectHeld = false;
        m_isCancelled = false;
        if (cancelled)
        {
            throw DSI::OperationCanceledException(Support::DSI_ERROR, Support::kelvra_wstring("OperationCanceled"));
        }
    }
    if (m_connectFailure != nullptr)
    {
        const char* key = m_connectFailure;
        // Cleared before raising, since nothing after the raise would run; a retry then connects.
        m_connectFailure = nullptr;
        DSI::DSIErrors::RaiseWithState(m_connectFailureState, key, std::vector<Support::kelvra_wstring>());
    }
    SetConnectionSettings(settings);
    // Applied after the settings so that the overrides win. Clones are handed over, which keeps
    // the stored values for a later Connect.
    for (const auto& entry : m_connectOverrides)
    {
        SetProperty(entry.first, entry.second->Clone());
    }
    // Set last, so a connect that raises does not mark the connection as connected.
    m_connected = true;
}

DSI::IStatement* TestConnection::CreateStatement()
{
    return new TestStatement(this);
}

void TestConnection::Disconnect()
{
    ClearConnectionSettings();
    m_connected = false;
}

bool TestConnection::PromptDialog(DSI::DSIConnSettingResponseMap& response, DSI::DSIConnSettingRequestMap& settings,
                                  void*, DSI::PromptType)
{
    return m_promptHook ? m_promptHook(response, settings) : false;
}

void TestConnection::UpdateConnectionSettings(const DSI::DSIConnSettingRequestMap& settings,
                                              DSI::DSIConnSettingResponseMap& response)
{
    // Checked before the hook, which therefore has the last word on the response.
    for (const Support::kelvra_wstring& key : m_requiredSettings)
    {
        VerifyRequiredSetting(key, settings, response, false);
    }
    if (m_updateSettingsHook)
    {
        m_updateSettingsHook(settings, response);
    }
}

bool TestConnection::IsSensitiveAttribute(const Support::kelvra_wstring& name)
{
    for (const Support::kelvra_wstring& key : m_sensitiveKeys)
    {
        if (key.IsEqual(name, false))
        {
            return true;
        }
    }
    // The test's keys add to the base class's list; they cannot make a name it treats as sensitive
    // ordinary.
    return DSI::DSIConnection::IsSensitiveAttribute(name);
}

bool TestConnection::IsValidCatalog(const Support::kelvra_wstring& catalog)
{
    return m_catalogCheck ? m_catalogCheck(catalog) : true;
}

DSI::IMetadataFilterFactory* TestConnection::CreateMetadataFilterFactory()
{
    return m_withoutMetadataFilterFactory ? nullptr : DSI::DSIConnection::CreateMetadataFilterFactory();
}

void TestConnection::SetConnectOverride(DSI::DSIConnPropertyKey key, Support::AttributeData* value)
{
    // Takes ownership of the raw pointer, so the caller must neither delete it nor hand it over
    // twice. A value already stored for the key is replaced.
    m_connectOverrides[key] = std::shared_ptr<Support::AttributeData>(value);
}

void TestConnection::SetSimilarValue(DSI::DSIConnPropertyKey key, Support::AttributeData* value)
{
    // Once set, this is the sole value IsValueSupported accepts for the key, and
    // GetNewSimilarValue answers with a copy of it. With 30 stored, a request for 45 is
    // unsupported and gets 30 back.
    m_similarValues[key] = std::shared_ptr<Support::AttributeData>(value);
}

bool TestConnection::IsValueSupported(DSI::DSIConnPropertyKey key, const Support::AttributeData& value)
{
    const auto similar = m_similarValues.find(key);
    if (similar != m_similarValues.end())
    {
        return value == *similar->second;
    }
    return DSI::DSIConnection::IsValueSupported(key, value);
}

Support::AttributeData* TestConnection::GetNewSimilarValue(DSI::DSIConnPropertyKey key, Support::AttributeData& value)
{
    const auto similar = m_similarValues.find(key);
    return similar != m_similarValues.end() ? similar->second->Clone()
                                            : DSI::DSIConnection::GetNewSimilarValue(key, value);
}

void TestConnection::HoldConnect()
{
    std::lock_guard<std::mutex> lock(m_latchLock);
    m_isConnectHeld = true;
    // A cancel left over from before would make the next Connect raise instead of wait.
    m_isCancelled = false;
}

void TestConnection::ReleaseConnect()
{
    std::lock_guard<std::mutex> lock(m_latchLock);
    m_isConnectHeld = false;
    // Connect and WaitUntilConnectIsHeld wait on the same condition variable with different
    // predicates, so all waiters are woken.
    m_latchChanged.notify_all();
}

void TestConnection::WaitUntilConnectIsHeld()
{
    std::unique_lock<std::mutex> lock(m_latchLock);
    // Has no time limit: another thread must call Connect after HoldConnect, or this does not
    // return.
    m_latchChanged.wait(lock, [this]() { return m_isConnectWaiting; });
}

void TestConnection::OnCancel()
{
    std::unique_lock<std::mutex> lock(m_latchLock);
    ++m_cancelCount;
    // A failing cancel is counted but never reaches the latch, so a held Connect goes on waiting.
    // The lock is dropped before raising.
    if (m_cancelFailure != nullptr)
    {
        const char* key = m_cancelFailure;
        m_cancelFailure = nullptr;
        lock.unlock();
        DSI::DSIErrors::Raise(key);
    }
    // Without a hold the cancel is just counted; setting the flag then would make a later Connect
    // raise.
    if (m_isConnectHeld)
    {
        m_isCancelled = true;
        m_latchChanged.notify_all();
    }
}

void TestConnection::FailNextCancel(const char* key)
{
    std::lock_guard<std::mutex> lock(m_latchLock);
    // The pointer is kept, not the text, so the key must live until the cancel that uses it, as a
    // string literal does.
    m_cancelFailure = key;
}

void TestConnection::ClearCancel()
{
    std::lock_guard<std::mutex> lock(m_latchLock);
    // Counts the call and leaves the latch flags alone.
    ++m_clearCancelCount;
}

int TestConnection::GetCancelCount()
{
    std::lock_guard<std::mutex> lock(m_latchLock);
    return m_cancelCount;
}

int TestConnection::GetClearCancelCount()
{
    std::lock_guard<std::mutex> lock(m_latchLock);
    return m_clearCancelCount;
}

void TestConnection::SetTransactionsCapable(bool capable)
{
    m_isTransactionsCapable = capable;
    // Keeps the reported transaction support in step with the flag that RecordTransactionCall
    // checks.
    DSI::DSIPropertyUtilities::SetTransactionSupport(this, capable ? SQL_TC_ALL : SQL_TC_NONE);
}

void TestConnection::RecordTransactionCall(const char* call, bool mayFail)
{
    {
        std::lock_guard<std::mutex> lock(m_latchLock);
        // Recorded ahead of both checks, so refused and failed calls appear in the list too.
        m_transactionCalls.push_back(call);
    }
    if (!m_isTransactionsCapable)
    {
        DSI::DSIErrors::Raise("FuncNotSupported");
    }
    // BeginTransaction passes false, so a failure set before it stays armed for the commit or
    // rollback that follows.
    if (mayFail && m_transactionFailure != nullptr)
    {
        const char* key = m_transactionFailure;
        m_transactionFailure = nullptr;
        DSI::DSIErrors::Raise(key);
    }
}

void TestConnection::BeginTransaction()
{
    RecordTransactionCall("begin", false);
}

void TestConnection::Commit()
{
    RecordTransactionCall("commit", true);
}

void TestConnection::Rollback()
{
    RecordTransactionCall("rollback", true);
}

std::vector<std::string> TestConnection::GetTransactionCalls()
{
    std::lock_guard<std::mutex> lock(m_latchLock);
    return m_transactionCalls;
}

void TestConnection::RegisterTransactionStateListener(DSI::ITransactionStateListener* listener)
{
    // Remembered here as well as registered with the base class, so both hold the same listener.
    m_transactionListener = listener;
    DSI::DSIConnection::RegisterTransactionStateListener(listener);
}

} // namespace Testing
} // namespace Kelvra
