#ifndef KELVRA_ODBC_UTILITIES_KELVRAWSTRINGHELPER_H
#define KELVRA_ODBC_UTILITIES_KELVRAWSTRINGHELPER_H

#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace Support {
class IODBCStringConverter;
class IWarningListener;
} // namespace Support

namespace ODBC {

/// Text handed back to the application through SQLWCHAR buffers: written in the
/// driver manager's wide encoding and zero-terminated, cut on a whole character
/// when the buffer is too small (warning 01004), with the whole text's length
/// returned so that the application can size a new buffer.
///
/// The buffer holds SQLWCHAR code units of the driver manager's width (2 or 4
/// bytes), whatever the platform's wchar_t is; it is passed as raw memory.
namespace KelvraWStringHelper {

/// The SQLSMALLINT form. bufferLength and *returnedLength count characters when
/// inCharacters, bytes otherwise. A whole length above 32767 is stored as 32767.
void ExtractWStringForODBCReturnValue(const Support::kelvra_wstring& source, bool inCharacters, void* buffer,
                                      short bufferLength, short* returnedLength,
                                      Support::IWarningListener* listener, bool* truncated);

/// The SQLINTEGER form.
void ExtractWStringForODBCReturnValue(const Support::kelvra_wstring& source, bool inCharacters, void* buffer,
                                      int bufferLength, int* returnedLength, Support::IWarningListener* listener,
                                      bool* truncated);

/// Text the application passed in SQLWCHAR in the driver manager's encoding:
/// length in characters, or SQL_NTS. A null pointer gives the null string; a
/// negative length other than SQL_NTS raises HY090 before anything is read.
Support::kelvra_wstring ReadSQLWCHARText(const void* text, int length);

/// The copying step shared by both forms. A null buffer writes nothing; a negative
/// length other than SQL_NTS raises InvalidArgumentException; SQL_NTS is refused by
/// the converter with HY090.
void DoExtract(Support::IODBCStringConverter* converter, const Support::kelvra_wstring& source, bool inCharacters,
               void* buffer, int bufferLength, Support::IWarningListener* listener, bool* truncated);

} // namespace KelvraWStringHelper
} // namespace ODBC
} // namespace Kelvra

#endif
