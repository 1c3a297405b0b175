#ifndef KELVRA_DSI_DSITYPEUTILITIES_H
#define KELVRA_DSI_DSITYPEUTILITIES_H

#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {
class SqlData;
} // namespace Support

namespace DSI {

/// Hands a cell's value to the ODBC layer a piece at a time: each call fills
/// the SqlData with the value from byte `offset` on, at most `maxSize` bytes
/// (-1: no limit), and answers whether more of the value remains.
///
/// An offset at or past the end of the value gives an empty piece (never a read
/// outside the source), and a piece is never longer than a 32-bit length can
/// say: what does not fit is left for the next request.
class DSITypeUtilities
{
public:
    static bool OutputVarBinaryData(const void* source, size_t length, Support::SqlData* data, int64_t offset,
                                    int64_t maxSize);
    /// 8-bit text goes on unconverted.
    static bool OutputVarCharStringData(const char* source, size_t length, Support::SqlData* data, int64_t offset,
                                        int64_t maxSize);
    static bool OutputVarCharStringData(const std::string& source, Support::SqlData* data, int64_t offset,
                                        int64_t maxSize);
    /// A null pointer makes the value null.
    static bool OutputVarCharStringData(const std::string* source, Support::SqlData* data, int64_t offset,
                                        int64_t maxSize);
    /// The null string (or a null pointer) makes the value null; otherwise the
    /// text is converted into the SqlData's encoding.
    static bool OutputWVarCharStringData(const Support::kelvra_wstring& source, Support::SqlData* data,
                                         int64_t offset, int64_t maxSize);
    static bool OutputWVarCharStringData(const Support::kelvra_wstring* source, Support::SqlData* data,
                                         int64_t offset, int64_t maxSize);
    /// Converts from `sourceEncoding` into the SqlData's encoding. Offsets and
    /// limits count bytes of the converted text; a piece in the same encoding
    /// ends on a code-unit boundary.
    static bool OutputConvertedStringData(const void* source, size_t length, Support::EncodingType sourceEncoding,
                                          Support::SqlData* data, int64_t offset, int64_t maxSize);

    /// The piece of a value of `length` bytes that a request from `offset`
    /// for at most `maxSize` bytes hands on under the rules above: its first
    /// byte goes into `start` and its length is returned (0 from the end on).
    /// More of the value remains when start plus the piece is short of the
    /// length. For a source that makes its bytes as they are asked for.
    static uint64_t FindPiece(size_t length, int64_t offset, int64_t maxSize, uint64_t& start);

    /// Writes 2 x length upper-case hexadecimal digits, no terminator.
    static void BinaryToHexString(const void* data, size_t length, char* out);
    /// Writes length / 2 bytes; an odd length or a character that is not a
    /// hexadecimal digit raises (the bytes before a bad pair are written).
    static void HexStringToBinary(const char* hex, size_t length, void* out);

    /// The name of an ODBC SQL type.
    static void GetDefaultTypeName(int16_t sqlType, Support::kelvra_wstring& out);

private:
    static bool ByteCopy(const void* source, size_t length, Support::SqlData* data, int64_t offset, int64_t maxSize,
                         unsigned int codeUnitBytes);
};

} // namespace DSI
} // namespace Kelvra

#endif
