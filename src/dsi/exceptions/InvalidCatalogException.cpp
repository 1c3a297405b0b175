#include "dsi/exceptions/InvalidCatalogException.h"

namespace Kelvra {
namespace DSI {

InvalidCatalogException::InvalidCatalogException(int32_t componentId, const Support::kelvra_wstring& messageKey)
    : ErrorException(Support::DIAG_INVALID_CATALOG_NAME, componentId, messageKey, -1, -1)
{
}

InvalidCatalogException::InvalidCatalogException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams)
    : ErrorException(Support::DIAG_INVALID_CATALOG_NAME, componentId, messageKey, messageParams, -1, -1)
{
}

InvalidCatalogException::InvalidCatalogException(bool isPreformatted, int32_t nativeErrorCode, const Support::kelvra_wstring& messageText)
    : ErrorException(isPreformatted, Support::DIAG_INVALID_CATALOG_NAME, nativeErrorCode, messageText, -1, -1)
{
}

InvalidCatalogException::~InvalidCatalogException() {}

} // namespace DSI
} // namespace Kelvra
