#include "support/text/IODBCStringConverter.h"

#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace Support {

void IODBCStringConverter::ConvertSQLCHARCharsToWString(const unsigned char* in, int length, bool lengthInBytes,
                                                        kelvra_wstring& out)
{
    ConvertSQLCHARCharsToWString(in, kelvra_wstring::s_appCharEncoding, length, lengthInBytes, out);
}

} // namespace Support
} // namespace Kelvra
