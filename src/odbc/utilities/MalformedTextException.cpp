#include "odbc/utilities/MalformedTextException.h"

#include "support/numbers/NumberConverter.h"
#include "support/text/EncodingInfo.h"

#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

std::vector<kelvra_wstring> Where(EncodingType encoding, size_t faultCharacter)
{
    return {kelvra_wstring(EncodingInfo::GetEncodingName(encoding)),
            NumberConverter::ConvertUIntNativeToWString(faultCharacter + 1)};
}

} // namespace

MalformedTextException::MalformedTextException(EncodingType encoding, const kelvra_wstring& before,
                                               size_t faultCharacter) :
    ErrorException(DIAG_INVALID_CHAR_VAL_FOR_CAST, ODBC_ERROR, kelvra_wstring("InputTextNotText"),
                   Where(encoding, faultCharacter), -1, -1),
    m_encoding(encoding),
    m_before(before),
    m_faultCharacter(faultCharacter)
{
}

} // namespace ODBC
} // namespace Kelvra
