#include "dsi/metadata/DSIMetadataFilter.h"

#include "dsi/utilities/DSITypeUtilities.h"
#include "support/exceptions/DiagState.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"

#include <vector>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIMetadataFilter* DSIMetadataFilter::Clone() const
{
    std::vector<kelvra_wstring> params;
    params.push_back(kelvra_wstring("DSIMetadataFilter::Clone"));
    params.push_back(kelvra_wstring("Client/DSIMetadataFilter"));
    params.push_back(kelvra_wstring("30"));
    KLTHROW(InvalidOperationException(DIAG_GENERAL_ERROR, DSI_ERROR, SupportError(KL_ERR_INVALID_OPR), params));
}

bool DSIMetadataFilter::Filter(const kelvra_wstring& text)
{
    DSITypeUtilities::OutputWVarCharStringData(text, GetSqlData(), 0, -1);
    return Filter();
}

} // namespace DSI
} // namespace Kelvra
