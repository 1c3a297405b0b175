#ifndef KELVRA_SUPPORT_STRINGS_IODBCSTRINGCONVERTER_H
#define KELVRA_SUPPORT_STRINGS_IODBCSTRINGCONVERTER_H

#include "support/text/EncodingType.h"

namespace Kelvra {
namespace Support {

class kelvra_wstring;

/// Moves text between wide strings and the buffers of the ODBC interface: SQLWCHAR
/// buffers in the driver manager's wide encoding and SQLCHAR buffers of 8-bit text.
/// lengthInBytes says whether a length counts bytes (true) or SQLWCHAR code units.
class IODBCStringConverter
{
public:
    virtual ~IODBCStringConverter() {}

    /// Writes in and a null terminator into out (outLength bytes or code units);
    /// only whole characters are written. Returns the length written without the
    /// terminator; truncated tells whether the text was cut.
    virtual int ConvertWStringToSQLWCHARString(const kelvra_wstring& in, unsigned char* out, int outLength,
                                               bool lengthInBytes, bool& truncated) = 0;

    /// The length of in as SQLWCHAR text, terminator excluded; 0 for the null string.
    virtual int GetLengthAsSQLWCHARString(const kelvra_wstring& in, bool lengthInBytes) = 0;

    /// Reads length units or bytes (or SQL_NTS) of SQLWCHAR text, up to the first
    /// null code unit.
    virtual void ConvertSQLWCHARCharsToWString(const unsigned char* in, int length, bool lengthInBytes,
                                               kelvra_wstring& out) = 0;

    /// Reads length bytes (or SQL_NTS) of 8-bit text in the encoding.
    virtual void ConvertSQLCHARCharsToWString(const unsigned char* in, EncodingType encoding, int length,
                                              bool lengthInBytes, kelvra_wstring& out) = 0;

    /// The same in the process-wide application encoding.
    virtual void ConvertSQLCHARCharsToWString(const unsigned char* in, int length, bool lengthInBytes,
                                              kelvra_wstring& out);

    /// The largest SQLWCHAR buffer that length characters (or SQL_NTS) of 8-bit text
    /// can need, with room for a terminator when asked.
    virtual int GetSQLCHARToSQLWCHARMaxBufferLength(const unsigned char* in, int length, bool lengthInBytes,
                                                    bool withNullTerminator) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
