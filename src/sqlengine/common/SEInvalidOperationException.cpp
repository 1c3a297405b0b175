#include "sqlengine/common/SEInvalidOperationException.h"

namespace Kelvra {
namespace SQLEngine {

SEInvalidOperationException::SEInvalidOperationException(const Support::kelvra_wstring& key,
                                                         const std::vector<Support::kelvra_wstring>& params)
    : InvalidOperationException(Support::DIAG_GENERAL_ERROR, Support::SUPPORT_ERROR, key, params)
{
}

SEInvalidOperationException::~SEInvalidOperationException() = default;

} // namespace SQLEngine
} // namespace Kelvra
