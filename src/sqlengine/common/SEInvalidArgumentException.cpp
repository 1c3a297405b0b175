#include "sqlengine/common/SEInvalidArgumentException.h"

namespace Kelvra {
namespace SQLEngine {

SEInvalidArgumentException::SEInvalidArgumentException(const Support::kelvra_wstring& key,
                                                       const std::vector<Support::kelvra_wstring>& params)
    : InvalidArgumentException(Support::DIAG_GENERAL_ERROR, Support::SUPPORT_ERROR, key, params)
{
}

SEInvalidArgumentException::~SEInvalidArgumentException() = default;

} // namespace SQLEngine
} // namespace Kelvra
