/*
 * Translates an SESqlError or a bare message key into the constructor arguments of
 * SESqlEngineException, which receives all the values, so the bodies here stay empty.
 */
#include "sqlengine/common/SESqlErrorException.h"

namespace Kelvra {
namespace SQLEngine {

SESqlErrorException::SESqlErrorException(const SESqlError& error)
    : SESqlEngineException(error.GetDiagState(), error.GetMsgKey(), error.GetRowNumber(), error.GetColNumber())
{
}

SESqlErrorException::SESqlErrorException(const SESqlError& error, const std::vector<Support::kelvra_wstring>& params)
    : SESqlEngineException(error.GetDiagState(), error.GetMsgKey(), params, error.GetRowNumber(),
                           error.GetColNumber())
{
}

// A bare key has no table row behind it, so both key constructors supply the general state and -1
// for row and column themselves.
SESqlErrorException::SESqlErrorException(const Support::kelvra_wstring& key)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, key, -1, -1)
{
}

SESqlErrorException::SESqlErrorException(const Support::kelvra_wstring& key,
                                         const std::vector<Support::kelvra_wstring>& params)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, key, params, -1, -1)
{
}

SESqlErrorException::~SESqlErrorException() = default;

} // namespace SQLEngine
} // namespace Kelvra
