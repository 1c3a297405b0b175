#ifndef KELVRA_ODBC_UTILITIES_KELVRAWSTRINGHELPER_H
#define KELVRA_ODBC_UTILITIES_KELVRAWSTRINGHELPER_H

#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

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

/// Text handed back through an 8-bit buffer of bufferLength bytes in the
/// encoding: zero-terminated, cut at a whole character when it does not fit.
/// *wholeLength (may be null) receives the byte length of the whole text,
/// whatever the buffer. Returns whether the text and its terminator did not
/// fit; a null buffer writes nothing and is no cut.
bool ExtractAnsiStringForODBCReturnValue(const Support::kelvra_wstring& source, Support::EncodingType encoding,
                                         void* buffer, int64_t bufferLength, int64_t* wholeLength);

/// The bytes of the longest prefix of `encoded` (the 8-bit form of `text` in
/// `encoding`), at most `limit`, that ends on a character boundary.
size_t WholeCharacterPrefix(const Support::kelvra_wstring& text, const std::string& encoded, size_t limit,
                            Support::EncodingType encoding);

/// Text the application passed in SQLWCHAR in the driver manager's encoding:
/// length in characters, or SQL_NTS. A null pointer gives the null string; a
/// negative length other than SQL_NTS raises HY090 before anything is read.
/// A given length is taken whole, but for NULs that end it (a counted
/// terminator, a zero-padded buffer), which are dropped: a NUL with text after
/// it stays in the text (the caller judges whether one may stand there), and
/// text that is not well-formed (a lone surrogate) raises
/// MalformedTextException (22018).
Support::kelvra_wstring ReadSQLWCHARText(const void* text, int length);

/// A text value of a wide attribute or descriptor field: its length in bytes,
/// or SQL_NTS; read as ReadSQLWCHARText reads. A length that is no whole
/// number of code units raises HY000 "StrByteAlignErr".
Support::kelvra_wstring ReadSQLWCHARBytes(const void* text, int length);

/// The statement text of SQLPrepareW, SQLExecDirectW or SQLNativeSqlW, read
/// as ReadSQLWCHARText reads; a NUL in it, which no statement can hold and
/// the service would read otherwise than the application, raises 42000
/// "SqlTextNul".
Support::kelvra_wstring ReadSQLWCHARStatement(const void* text, int length);

/// 8-bit text the application passed in the given encoding: length in bytes,
/// or SQL_NTS; read as ReadSQLWCHARText reads wide text.
Support::kelvra_wstring ReadSQLCHARText(const void* text, int64_t length, Support::EncodingType encoding);

/// The copying step shared by both forms. A null buffer writes nothing; a negative
/// length other than SQL_NTS raises InvalidArgumentException; SQL_NTS is refused by
/// the converter with HY090.
void DoExtract(Support::IODBCStringConverter* converter, const Support::kelvra_wstring& source, bool inCharacters,
               void* buffer, int bufferLength, Support::IWarningListener* listener, bool* truncated);

} // namespace KelvraWStringHelper
} // namespace ODBC
} // namespace Kelvra

#endif
