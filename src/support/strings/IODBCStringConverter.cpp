#include "support/strings/IODBCStringConverter.h"

#include "support/platform/kelvra_wstring.h"

namespace Kelvra {
namespace Support {

void IODBCStringConverter::ConvertSQLCHARCharsToWString(const unsigned char* in, int length, bool lengthInBytes,
                                                        kelvra_wstring& out)
{
    ConvertSQLCHARCharsToWString(in, kelvra_wstring::s_appCharEncoding, length, lengthInBytes, out);
}

} // namespace Support
} // namespace Kelvra
