#ifndef KELVRA_SUPPORT_STRINGS_IWSTRINGCONVERTER_H
#define KELVRA_SUPPORT_STRINGS_IWSTRINGCONVERTER_H

#include "support/text/EncodingType.h"

#include <cstddef>

namespace Kelvra {
namespace Support {

class kelvra_wstring;

/// Turns bytes in any encoding into wide strings and back, measures text in an
/// encoding, and widens or narrows plain ASCII. Byte-buffer lengths count bytes,
/// UTF-16 buffer lengths count code units; SQL_NTS (-3) means zero-terminated.
class IWStringConverter
{
public:
    virtual ~IWStringConverter() {}

    /// Decodes length bytes (or SQL_NTS) of in; a null in gives the null string,
    /// 0 bytes the empty string. Invalid bytes become the substitution character.
    virtual void ConvertToWString(const unsigned char* in, int length, EncodingType encoding,
                                  kelvra_wstring& out) = 0;

    /// A byte count the text will not exceed in the encoding.
    virtual int GetUpperBoundLengthAsEncoding(const kelvra_wstring& in, EncodingType encoding) = 0;
    virtual int GetUpperBoundLengthAsEncoding(const void* utf16, unsigned int codeUnits,
                                              EncodingType encoding) = 0;

    /// The exact byte count of the text in the encoding.
    virtual int GetLengthAsEncoding(const kelvra_wstring& in, EncodingType encoding) = 0;
    virtual int GetLengthAsEncoding(const void* utf16, unsigned int codeUnits, EncodingType encoding) = 0;

    /// Encodes into out (no terminator). Returns the bytes written, except that a
    /// conversion through ICU that did not fit returns the full length the text
    /// needs: the bytes actually in out are then min(result, outLength).
    virtual int ConvertFromWString(const kelvra_wstring& in, unsigned char* out, int outLength,
                                   EncodingType encoding, bool& truncated) = 0;
    virtual int ConvertFromWString(const void* utf16, unsigned int codeUnits, unsigned char* out,
                                   int outLength, EncodingType encoding, bool& truncated) = 0;

    /// The byte length of zero-terminated text in the encoding, terminator excluded.
    virtual size_t GetNulTerminatedStringLength(const void* in, EncodingType encoding) = 0;

    /// Widens 8-bit text byte by byte into code units of the encoding; false (and
    /// outLength zero bytes) when it does not fit.
    virtual bool ConvertFromASCIIString(const char* in, int length, void* out, int outLength,
                                        EncodingType encoding, bool withNullTerminator) = 0;
    /// Narrows length bytes of code units to one byte each plus a terminator; false
    /// when it does not fit (nothing written) or a unit did not fit in one byte.
    virtual bool ConvertToASCIIString(const void* in, int length, EncodingType encoding, char* out,
                                      int outLength) = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
