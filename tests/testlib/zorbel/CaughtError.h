#ifndef KELVRA_TESTLIB_ZORBEL_CAUGHTERROR_H
#define KELVRA_TESTLIB_ZORBEL_CAUGHTERROR_H

#include "support/exceptions/DiagState.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class IMessageSource;
}

namespace Testing {

/// What an action raised, as plain text for comparisons.
struct CaughtError
{
    bool m_raised = false;
    std::string m_key;
    Support::DiagState m_state = Support::DIAG_GENERAL_ERROR;
    std::vector<std::string> m_parameters;
    /// The formatted message, when a message source was given.
    std::string m_text;

    std::string Parameter(size_t index) const { return index < m_parameters.size() ? m_parameters[index] : "<none>"; }
};

/// Runs the action and records the ErrorException it raises (m_raised false
/// when it returns normally).
CaughtError CatchError(const std::function<void()>& action, Support::IMessageSource* source = nullptr);

std::ostream& operator<<(std::ostream& out, const CaughtError& error);

} // namespace Testing
} // namespace Kelvra

#endif
