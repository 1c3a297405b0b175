#include "testlib/dsi/TestConnection.h"

#include "dsi/core/DSIErrors.h"
#include "testlib/dsi/TestStatement.h"

namespace Kelvra {
namespace Testing {

TestConnection::TestConnection(DSI::IEnvironment* environment, bool setDefaults) :
    DSI::DSIConnection(environment, setDefaults)
{
}

void TestConnection::Connect(const DSI::DSIConnSettingRequestMap& settings)
{
    if (m_connectFailure != nullptr)
    {
        const char* key = m_connectFailure;
        m_connectFailure = nullptr;
        DSI::DSIErrors::Raise(key);
    }
    SetConnectionSettings(settings);
    for (const auto& entry : m_connectOverrides)
    {
        SetProperty(entry.first, entry.second->Clone());
    }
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
    m_connectOverrides[key] = std::shared_ptr<Support::AttributeData>(value);
}

} // namespace Testing
} // namespace Kelvra
