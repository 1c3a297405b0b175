#include "CToSqlTestSupport.h"

#include <unicode/ucnv.h>

#include <stdexcept>

namespace Kelvra {
namespace Support {
namespace CToSqlTesting {

std::string Encode(const std::string& utf8, EncodingType encoding)
{
    const char* name = ENC_UTF_16LE == encoding ? "UTF-16LE" : ENC_UTF_32LE == encoding ? "UTF-32LE" : "UTF-8";
    std::string out(utf8.size() * 4 + 8, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t size = ucnv_convert(name, "UTF-8", &out[0], static_cast<int32_t>(out.size()), utf8.data(),
                                      static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
    {
        throw std::runtime_error("test text not convertible");
    }
    out.resize(static_cast<size_t>(size));
    return out;
}

} // namespace CToSqlTesting
} // namespace Support
} // namespace Kelvra
