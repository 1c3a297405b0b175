/*
 * Turns an error key, a state and parameters into a thrown exception, so no call here returns. The
 * number and null-value forms build one text and hand it to the one-parameter Raise, which goes on
 * to RaiseWithState; the plain and the catalog form throw directly.
 */
#include "dsi/core/DSIErrors.h"

#include "dsi/exceptions/DSIException.h"
#include "dsi/exceptions/InvalidCatalogException.h"
#include "support/exceptions/KelvraThrow.h"

#include <string>

namespace Kelvra {
namespace DSI {

using Support::DiagState;
using Support::kelvra_wstring;

void DSIErrors::Raise(const char* key)
{
    KLTHROW(DSIException(kelvra_wstring(key)));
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
    KLTHROW(DSIException(state, kelvra_wstring(key), parameters));
}

void DSIErrors::RaiseNullValue(const char* operation)
{
    // The operation becomes part of the parameter: "SetProperty" gives "SetProperty: no value
    // given".
    Raise("GenErr1", kelvra_wstring(std::string(operation) + ": no value given"));
}

void DSIErrors::RaiseInvalidCatalog(const kelvra_wstring& catalog)
{
    KLTHROW(InvalidCatalogException(Support::DSI_ERROR, kelvra_wstring("InvalidCurrentCatalog"),
                                    std::vector<kelvra_wstring>(1, catalog)));
}

} // namespace DSI
} // namespace Kelvra
