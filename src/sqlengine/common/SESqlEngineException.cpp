#include "sqlengine/common/SESqlEngineException.h"

namespace Kelvra {
namespace SQLEngine {

SESqlEngineException::SESqlEngineException(bool isPreformatted, Support::DiagState state, int nativeErrorCode,
                                           const Support::kelvra_wstring& messageText, long long row, int column)
    : ErrorException(isPreformatted, state, nativeErrorCode, messageText, row, column)
{
}

SESqlEngineException::SESqlEngineException(Support::DiagState state, const Support::kelvra_wstring& key,
                                           long long row, int column)
    : ErrorException(state, SQLENGINE_ERROR, key, row, column)
{
}

SESqlEngineException::SESqlEngineException(Support::DiagState state, const Support::kelvra_wstring& key,
                                           const std::vector<Support::kelvra_wstring>& params, long long row,
                                           int column)
    : ErrorException(state, SQLENGINE_ERROR, key, params, row, column)
{
}

SESqlEngineException::~SESqlEngineException() = default;

} // namespace SQLEngine
} // namespace Kelvra
