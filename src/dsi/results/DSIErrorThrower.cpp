#include "dsi/results/DSIErrorThrower.h"

#include "support/exceptions/DiagState.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"

#include <string>
#include <vector>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

kelvra_wstring Decimal(int64_t number)
{
    return kelvra_wstring(std::to_string(number));
}

} // namespace

void DSIErrorThrower::Throw(const char* key)
{
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, DSI_ERROR, kelvra_wstring(key), -1, -1));
}

void DSIErrorThrower::Throw(const char* key, const kelvra_wstring& param)
{
    std::vector<kelvra_wstring> params(1, param);
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, DSI_ERROR, kelvra_wstring(key), params, -1, -1));
}

void DSIErrorThrower::Throw(const char* key, int64_t number)
{
    Throw(key, Decimal(number));
}

void DSIErrorThrower::ThrowBadColumn(const char* key, const kelvra_wstring& param)
{
    std::vector<kelvra_wstring> params(1, param);
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, DSI_ERROR, kelvra_wstring(key), params, -1, -1));
}

void DSIErrorThrower::ThrowBadColumn(const char* key, int64_t number)
{
    ThrowBadColumn(key, Decimal(number));
}

} // namespace DSI
} // namespace Kelvra
