#include "sqlengine/common/SEInvalidParseTreeException.h"

namespace Kelvra {
namespace SQLEngine {

const Support::kelvra_wstring SE_EK_INVALID_PT(L"InvalidParseTree");

SEInvalidParseTreeException::SEInvalidParseTreeException(const Support::kelvra_wstring& key,
                                                         const std::vector<Support::kelvra_wstring>& params)
    : SESqlEngineException(Support::DIAG_GENERAL_ERROR, key, params, -1, -1)
{
}

SEInvalidParseTreeException::~SEInvalidParseTreeException() = default;

} // namespace SQLEngine
} // namespace Kelvra
