#include "dsi/results/DSIErrorThrower.h"

#include "dsi/exceptions/BadColumnException.h"
#include "dsi/exceptions/DSIException.h"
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
    KLTHROW(DSIException(kelvra_wstring(key)));
}

void DSIErrorThrower::Throw(const char* key, const kelvra_wstring& param)
{
    std::vector<kelvra_wstring> params(1, param);
    KLTHROW(DSIException(kelvra_wstring(key), params));
}

void DSIErrorThrower::Throw(const char* key, int64_t number)
{
    Throw(key, Decimal(number));
}

void DSIErrorThrower::ThrowBadColumn(const char* key, const kelvra_wstring& param)
{
    std::vector<kelvra_wstring> params(1, param);
    KLTHROW(BadColumnException(kelvra_wstring(key), params));
}

void DSIErrorThrower::ThrowBadColumn(const char* key, int64_t number)
{
    ThrowBadColumn(key, Decimal(number));
}

} // namespace DSI
} // namespace Kelvra
