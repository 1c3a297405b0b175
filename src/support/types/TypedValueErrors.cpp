#include "support/types/TypedValueErrors.h"

#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportException.h"

#include <vector>

namespace Kelvra {
namespace Support {

void ThrowTypedValueError(SupportErrorType type)
{
    KLTHROW(SupportException(SupportError(type)));
}

void ThrowTypedValueError(SupportErrorType type, const std::string& param)
{
    kelvra_wstring wide;
    wide.SetFromUTF8(param.data(), static_cast<int>(param.size()));
    ThrowTypedValueError(type, wide);
}

void ThrowTypedValueError(SupportErrorType type, const kelvra_wstring& param)
{
    std::vector<kelvra_wstring> params(1, param);
    KLTHROW(SupportException(SupportError(type), params));
}

} // namespace Support
} // namespace Kelvra
