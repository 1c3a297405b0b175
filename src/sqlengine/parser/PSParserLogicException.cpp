/*
 * Passes a message key, with or without parameters, to the engine's base exception under the
 * general error state.
 */
#include "sqlengine/parser/PSParserLogicException.h"

namespace Kelvra {
namespace SQLEngine {

PSParserLogicException::PSParserLogicException(const Support::kelvra_wstring& key)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, key, -1, -1)
{
}

// Unlike in PSParserException, giving parameters does not change the diagnostic state.
PSParserLogicException::PSParserLogicException(const Support::kelvra_wstring& key,
                                               const std::vector<Support::kelvra_wstring>& params)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, key, params, -1, -1)
{
}

PSParserLogicException::~PSParserLogicException() = default;

} // namespace SQLEngine
} // namespace Kelvra
