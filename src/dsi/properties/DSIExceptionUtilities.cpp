/*
 * Raises two fixed DSI errors through DSIErrors::RaiseWithState, each pairing a diagnostic state
 * with a message key and that message's parameters.
 */
#include "dsi/properties/DSIExceptionUtilities.h"

#include "dsi/core/DSIErrors.h"

#include <vector>

namespace Kelvra {
namespace DSI {

void DSIExceptionUtilities::DSIThrowFunctionNotSupportedException()
{
    DSIErrors::RaiseWithState(Support::DIAG_OPTL_FEAT_NOT_IMPLD, "FuncNotSupported",
                              std::vector<Support::kelvra_wstring>());
}

void DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(const Support::kelvra_wstring& settingName)
{
    // Builds a vector of one element, the setting name, as the message's only parameter.
    DSIErrors::RaiseWithState(Support::DIAG_INVALID_AUTH_SPEC, "DSIReqSettingNotFound",
                              std::vector<Support::kelvra_wstring>(1, settingName));
}

} // namespace DSI
} // namespace Kelvra
