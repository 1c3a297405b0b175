/*
 * Builds the exception for a refused statement: the base class gets the diagnostic state and
 * message key, and the error record is copied into the exception.
 */
#include "sqlengine/parser/PSParserException.h"

namespace Kelvra {
namespace SQLEngine {

PSParserException::PSParserException(const PSErrorInfo& errorInfo, const Support::kelvra_wstring& key)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, key, -1, -1), m_errorInfo(errorInfo)
{
}

// Choosing this overload changes the state as well as the message: even an empty parameter list
// gives the syntax-error state.
PSParserException::PSParserException(const PSErrorInfo& errorInfo, const Support::kelvra_wstring& key,
                                     const std::vector<Support::kelvra_wstring>& params)
    : SESqlEngineException(Support::DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, key, params, -1, -1),
      m_errorInfo(errorInfo)
{
}

PSParserException::~PSParserException() = default;

} // namespace SQLEngine
} // namespace Kelvra
