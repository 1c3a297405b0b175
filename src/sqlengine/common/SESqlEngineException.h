#ifndef KELVRA_SQLENGINE_SESQLENGINEEXCEPTION_H
#define KELVRA_SQLENGINE_SESQLENGINEEXCEPTION_H

#include "support/exceptions/ErrorException.h"

#include <vector>

namespace Kelvra {
namespace SQLEngine {

/// The SQL engine's component id: its keys live in the message file "SQLEngineMessages".
const int SQLENGINE_ERROR = 4;

/// The base of the SQL engine's own errors (component 4).
class SESqlEngineException : public Support::ErrorException
{
public:
    /// The preformatted-text form: every argument goes to ErrorException unchanged.
    SESqlEngineException(bool isPreformatted, Support::DiagState state, int nativeErrorCode,
                         const Support::kelvra_wstring& messageText, long long row, int column);
    SESqlEngineException(Support::DiagState state, const Support::kelvra_wstring& key, long long row, int column);
    SESqlEngineException(Support::DiagState state, const Support::kelvra_wstring& key,
                         const std::vector<Support::kelvra_wstring>& params, long long row, int column);
    ~SESqlEngineException() override;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
