#ifndef KELVRA_DSI_INVALIDCATALOGEXCEPTION_H
#define KELVRA_DSI_INVALIDCATALOGEXCEPTION_H

#include "support/exceptions/ErrorException.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The current catalog cannot be set (3D000). Row and column are always -1.
class InvalidCatalogException : public Support::ErrorException
{
public:
    InvalidCatalogException(int32_t componentId, const Support::kelvra_wstring& messageKey);
    InvalidCatalogException(int32_t componentId, const Support::kelvra_wstring& messageKey,
          const std::vector<Support::kelvra_wstring>& messageParams);
    /// A finished text with its native error code; no lookup (the flag only
    /// selects this form).
    InvalidCatalogException(bool isPreformatted, int32_t nativeErrorCode, const Support::kelvra_wstring& messageText);
    virtual ~InvalidCatalogException();
};

} // namespace DSI
} // namespace Kelvra

#endif
