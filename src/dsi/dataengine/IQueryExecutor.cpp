#include "dsi/dataengine/IQueryExecutor.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"

#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIPushedParamMode IQueryExecutor::GetPushedParamMode()
{
    return PUSHED_PARAM_BEFORE_EXECUTE;
}

bool IQueryExecutor::GetNextPushedParamRequested(uint64_t&, uint16_t&)
{
    std::vector<kelvra_wstring> params;
    params.push_back(kelvra_wstring("IQueryExecutor::GetNextPushedParamRequested"));
    params.push_back(kelvra_wstring(__FILE__));
    params.push_back(kelvra_wstring(std::to_string(__LINE__)));
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), params));
}

void IQueryExecutor::Reset()
{
}

} // namespace DSI
} // namespace Kelvra
