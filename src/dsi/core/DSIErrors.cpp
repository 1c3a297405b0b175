#include "dsi/core/DSIErrors.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"

#include <string>

namespace Kelvra {
namespace DSI {

using Support::DiagState;
using Support::ErrorException;
using Support::kelvra_wstring;

void DSIErrors::Raise(const char* key)
{
    KLTHROW(ErrorException(Support::DIAG_GENERAL_ERROR, Support::DSI_ERROR, kelvra_wstring(key), -1, -1));
}

void DSIErrors::Raise(const char* key, const kelvra_wstring& parameter)
{
    RaiseWithState(Support::DIAG_GENERAL_ERROR, key, std::vector<kelvra_wstring>(1, parameter));
}

void DSIErrors::RaiseForNumber(const char* key, long long number)
{
    Raise(key, kelvra_wstring(std::to_string(number)));
}

void DSIErrors::RaiseWithState(DiagState state, const char* key, const std::vector<kelvra_wstring>& parameters)
{
    KLTHROW(ErrorException(state, Support::DSI_ERROR, kelvra_wstring(key), parameters, -1, -1));
}

void DSIErrors::RaiseInvalidCatalog(const kelvra_wstring& catalog)
{
    RaiseWithState(Support::DIAG_INVALID_CATALOG_NAME, "InvalidCurrentCatalog",
                   std::vector<kelvra_wstring>(1, catalog));
}

} // namespace DSI
} // namespace Kelvra
