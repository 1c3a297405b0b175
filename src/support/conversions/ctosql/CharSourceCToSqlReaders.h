#ifndef KELVRA_SUPPORT_CHARSOURCECTOSQLREADERS_H
#define KELVRA_SUPPORT_CHARSOURCECTOSQLREADERS_H

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;

/// Application text read into SQL value records, for character parameters bound to
/// non-character columns. The text is 8-bit (wide text is narrowed first), with an
/// explicit length. Problems are posted, never thrown; nothing is written into the
/// record unless the text gave a valid value.
namespace CharSourceCToSqlReaders {

/// Hexadecimal digits, two per byte ("0x" in front and blanks behind allowed), into
/// at most `length` bytes. Anything else (an odd digit count, a blank between digits)
/// is an invalid character value and writes nothing. More bytes than fit: the bytes
/// that fit are written and the cut is an error (22001); `length` leaves as -N, N
/// the bytes written, and otherwise as the byte count. With `keepFullLength` set,
/// `length` always leaves as the whole value's byte count.
void ConvertHexaStringToBinary(const char* text, unsigned long textLength, void* target, long long& length,
                               bool keepFullLength, IConversionListener& listener);

/// A decimal number into an integer of T's width and signedness. A fraction is an
/// error (22001), never dropped; out of range is 22003. Written only when valid.
template <typename T>
void ConvertToInteger(const char* text, unsigned long textLength, void* target, IConversionListener& listener);

/// A decimal number into an exact-numeric record. With a positive precision, more
/// integer digits than precision minus scale are out of range.
void ConvertToExactNumeric(const char* text, unsigned long textLength, void* target, short precision, short scale,
                           IConversionListener& listener);

/// Date, time and timestamp literals (bare or in their ODBC escapes) into TDWDate,
/// TDWTime and TDWTimestamp records; times keep `precision` fraction digits and
/// a longer non-zero fraction is a date-time field overflow.
void ConvertToDate(const char* text, unsigned long textLength, void* target, IConversionListener& listener);
void ConvertToTime(const char* text, unsigned long textLength, void* target, short precision,
                   IConversionListener& listener);
void ConvertToTimestamp(const char* text, unsigned long textLength, void* target, short precision,
                        IConversionListener& listener);

/// GUID text, optionally in "{guid '...'}" with blanks around, into a TDWGuid record
/// (marked valid). Blank, badly wrapped or invalid text is out of range (2).
void ConvertToGuid(const char* text, unsigned long textLength, void* target, IConversionListener& listener);

} // namespace CharSourceCToSqlReaders
} // namespace Support
} // namespace Kelvra

#endif
