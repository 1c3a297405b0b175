#ifndef ZORBEL_DSI_ZCELLREADER_H
#define ZORBEL_DSI_ZCELLREADER_H

#include "support/types/TDWType.h"

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace Support {
class TDWExactNumericType;
class TDWDate;
class TDWTime;
class TDWTimestamp;
class TDWDaySecondInterval;
class TDWYearMonthInterval;
} // namespace Support
} // namespace Kelvra

namespace ZorbelODBC {

/// Writes one typed value read from a cell's text at the destination, with the
/// column's precision and scale; raises the value's error for text that is not
/// a value of the type.
typedef void (*CellConverter)(const char* cell, size_t length, void* destination, int16_t precision,
                              int16_t scale);

/// BIT: "false" or "0" gives 0, "true" or "1" gives 1 (any case); other text
/// raises "ZInvalidBooleanText" (22018).
void ConvertBooleanToBit(const char* cell, size_t length, void* destination, int16_t precision, int16_t scale);

/// INTEGER, BIGINT, REAL, DOUBLE (int, long long, float, double): the strict
/// number reader, correctly rounded for the floating-point types when the
/// driver turns that on; text that is not a number raises 22018, a number out
/// of the type's range 22003. DECIMAL (TDWExactNumericType): read, then fitted
/// to precision and scale (22003 when the digits do not fit). Dates, times and
/// timestamps: their strict readers. Intervals: the leading field may take up
/// to nine digits, the fraction the column's scale.
template <typename T>
void ConvertToTypeByte(const char* cell, size_t length, void* destination, int16_t precision, int16_t scale);

template <>
void ConvertToTypeByte<int>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<long long>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<float>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<double>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<Kelvra::Support::TDWExactNumericType>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<Kelvra::Support::TDWDate>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<Kelvra::Support::TDWTime>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<Kelvra::Support::TDWTimestamp>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<Kelvra::Support::TDWDaySecondInterval>(const char*, size_t, void*, int16_t, int16_t);
template <>
void ConvertToTypeByte<Kelvra::Support::TDWYearMonthInterval>(const char*, size_t, void*, int16_t, int16_t);

/// The one reading rule of the service's result text, shared by the row path
/// (RetrieveData) and bulk fetch, so that both give the same value, the same
/// null and the same error for a cell.
class ZCellReader
{
public:
    /// The service writes a null as backslash N, "NULL" or "null" (the whole
    /// cell, case as shown). An empty cell is null for every type but the
    /// character and binary ones, where it is the empty value.
    static bool IsNull(Kelvra::Support::TDWType type, const char* cell, size_t length);

    /// Character, wide-character and binary columns: read without a typed
    /// converter (character cells are their bytes, binary cells ReadBinary's).
    static bool IsTextType(Kelvra::Support::TDWType type);

    /// A BINARY or VARBINARY cell: the service writes binary values as text,
    /// two hexadecimal digits a byte (either case), since raw bytes could hold
    /// a line feed or the delimiter and the inline rows are a JSON string. An
    /// odd count of digits or any other character raises "ZInvalidBinaryCell"
    /// (22018).
    static void CheckBinary(const char* cell, size_t length);
    /// Writes `count` bytes of the cell's value from its byte `first` on at
    /// the destination, reading only their digits, so that a value read in
    /// pieces costs its length once. The piece lies within the cell's
    /// length / 2 bytes; a character in it that is no digit raises as
    /// CheckBinary does.
    static void ReadBinary(const char* cell, size_t length, size_t first, size_t count, void* destination);

    /// The converter and the byte size of one value of a column type; false
    /// for a type the result cannot read (and for the text types).
    static bool FindConverter(Kelvra::Support::TDWType type, CellConverter& converter, size_t& valueSize);
    /// True when a DECIMAL cell of the column's precision and scale is, byte
    /// for byte, the text its value is written as: no leading zeros, no plus
    /// sign, no digits beyond the scale; a zero before the point of a value
    /// below one only when keepLeadingZero; the fraction without its trailing
    /// zeros when trimTrailingZeros, else always scale digits. False as well
    /// for a cell the reader would not take as it stands (more digits than
    /// the precision, too many for the quick reader).
    static bool IsDecimalText(const char* cell, size_t length, int16_t precision, int16_t scale,
                              bool keepLeadingZero, bool trimTrailingZeros);
};

} // namespace ZorbelODBC

#endif
