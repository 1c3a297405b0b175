#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include "support/exceptions/SQLState.h"
#include "support/settings/AttributeData.h"

#include <pthread.h>

#include <exception>
#include <stdexcept>

namespace Kelvra {
namespace Testing {

SqlEngineConnection::SqlEngineConnection()
    : m_environment(m_driver.CreateEnvironment()),
      m_connection(new TestConnection(m_environment.get(), true))
{
}

SqlEngineConnection::~SqlEngineConnection() = default;

void SqlEngineConnection::SetUInt16(DSI::DSIConnPropertyKey key, uint16_t value)
{
    m_connection->SetProperty(key, Support::AttributeData::MakeNewUInt16AttributeData(value));
}

void SqlEngineConnection::SetUInt32(DSI::DSIConnPropertyKey key, uint32_t value)
{
    m_connection->SetProperty(key, Support::AttributeData::MakeNewUInt32AttributeData(value));
}

void SqlEngineConnection::SetText(DSI::DSIConnPropertyKey key, const char* value)
{
    m_connection->SetProperty(key, Support::AttributeData::MakeNewWStringAttributeData(Support::kelvra_wstring(value)));
}

namespace {

struct StackRun
{
    const std::function<void()>* m_body;
    std::exception_ptr m_error;
};

void* RunBody(void* argument)
{
    StackRun* run = static_cast<StackRun*>(argument);
    try
    {
        (*run->m_body)();
    }
    catch (...)
    {
        run->m_error = std::current_exception();
    }
    return nullptr;
}

} // namespace

void RunOnStack(size_t stackBytes, const std::function<void()>& body)
{
    StackRun run{&body, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int created = pthread_create(&thread, &attributes, &RunBody, &run);
    pthread_attr_destroy(&attributes);
    if (created != 0)
    {
        throw std::runtime_error("cannot start a thread");
    }
    pthread_join(thread, nullptr);
    if (run.m_error)
    {
        std::rethrow_exception(run.m_error);
    }
}

std::string Utf8(const Support::kelvra_wstring& text)
{
    return text.GetAsAnsiString(Support::ENC_UTF_8);
}

std::string Describe(const Support::ErrorException& error)
{
    std::string text = Support::SQLState(error.GetStateKey()).c_str();
    text += " " + std::to_string(error.GetComponentId()) + " " + Utf8(error.GetMessageKeyOrText());
    const std::vector<Support::kelvra_wstring>& params = error.GetMessageParams();
    if (!params.empty())
    {
        text += "(";
        for (size_t i = 0; i < params.size(); ++i)
        {
            text += (i == 0 ? "" : "|") + Utf8(params[i]);
        }
        text += ")";
    }
    return text;
}

} // namespace Testing
} // namespace Kelvra
