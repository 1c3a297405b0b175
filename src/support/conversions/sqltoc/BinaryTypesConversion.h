#ifndef KELVRA_SUPPORT_BINARYTYPESCONVERSION_H
#define KELVRA_SUPPORT_BINARYTYPESCONVERSION_H

#include "support/text/EncodingType.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;

/// Binary values written as hexadecimal text into application text buffers.
namespace BinaryTypesConversion {

/// The digits, upper case.
extern const char s_hexCharacters[17];

/// Two digits per byte, high half first, and a terminator, into SQL_C_CHAR. The
/// length is always the whole text's (2n); a buffer too small takes the digits of the
/// whole bytes that fit before the terminator, with StrRightTrunc. A negative source
/// length is read as the byte copy reads it.
void ConvertBinaryToChar(const void* source, long long sourceLength, void* target, long long capacity,
                         long long& targetLength, IConversionListener& listener);

/// The same text as code units of `encoding`; the length is 2n units in bytes.
void ConvertBinaryToWChar(const void* source, long long sourceLength, void* target, long long capacity,
                          long long& targetLength, EncodingType encoding, IConversionListener& listener);

} // namespace BinaryTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
