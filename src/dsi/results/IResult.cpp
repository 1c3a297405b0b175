#include "dsi/results/IResult.h"

#include "dsi/ExecutedSQLInfo.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"

#include <limits>
#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

uint64_t IResult::GetRowCount()
{
    std::vector<kelvra_wstring> params;
    params.push_back(kelvra_wstring("IResult::GetRowCount"));
    params.push_back(kelvra_wstring(__FILE__));
    params.push_back(kelvra_wstring(std::to_string(__LINE__)));
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), params));
}

bool IResult::GetRowCount(uint64_t& count)
{
    if (!HasRowCount())
    {
        return false;
    }
    const uint64_t rows = GetRowCount();
    if (rows == std::numeric_limits<uint64_t>::max())
    {
        return false;
    }
    count = rows;
    return true;
}

bool IResult::CanRetrieveDataInto(uint16_t, TDWType)
{
    return false;
}

int64_t IResult::RetrieveDataInto(uint16_t, void*)
{
    std::vector<kelvra_wstring> params;
    params.push_back(kelvra_wstring("IResult::RetrieveDataInto"));
    params.push_back(kelvra_wstring(__FILE__));
    params.push_back(kelvra_wstring(std::to_string(__LINE__)));
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), params));
}

bool IResult::CanRetrieveTextInto(uint16_t)
{
    return false;
}

int64_t IResult::RetrieveTextInto(uint16_t, char*, int64_t)
{
    return -1;
}

const ExecutedSQLInfo& IResult::GetExecutedSQLInfo()
{
    return ExecutedSQLInfo::UNKNOWN_STATEMENT;
}

} // namespace DSI
} // namespace Kelvra
