/*
 * Runs an action and copies what its ErrorException carries into UTF-8 strings, so that a test can
 * compare them after the exception is gone. The stream operator prints such a record, which makes
 * failed comparisons readable.
 */
#include "testlib/zorbel/CaughtError.h"

#include "support/exceptions/ErrorException.h"
#include "support/interfaces/IMessageSource.h"

namespace Kelvra {
namespace Testing {

CaughtError CatchError(const std::function<void()>& action, Support::IMessageSource* source)
{
    CaughtError caught;
    try
    {
        action();
    }
    catch (Support::ErrorException& error)
    {
        // Other exception types are not caught here and pass on to the caller.
        caught.m_raised = true;
        caught.m_key = error.GetMessageKeyOrText().GetAsAnsiString(Support::ENC_UTF_8);
        caught.m_state = error.GetStateKey();
        for (const Support::kelvra_wstring& parameter : error.GetMessageParams())
        {
            caught.m_parameters.push_back(parameter.GetAsAnsiString(Support::ENC_UTF_8));
        }
        // Without a source m_text stays empty; key, state and parameters are recorded either way.
        if (source != nullptr)
        {
            caught.m_text = error.GetMessageText(source, "en-US").GetAsAnsiString(Support::ENC_UTF_8);
        }
    }
    return caught;
}

std::ostream& operator<<(std::ostream& out, const CaughtError& error)
{
    if (!error.m_raised)
    {
        return out << "(nothing raised)";
    }
    out << error.m_key << " state " << error.m_state << " [";
    for (size_t i = 0; i < error.m_parameters.size(); ++i)
    {
        // The separator goes before every parameter but the first: two parameters print as "[a,
        // b]".
        out << (i ? ", " : "") << error.m_parameters[i];
    }
    return out << "] " << error.m_text;
}

} // namespace Testing
} // namespace Kelvra
