#ifndef KELVRA_SUPPORT_NUMERICTYPESCONVERSION_H
#define KELVRA_SUPPORT_NUMERICTYPESCONVERSION_H

#include "support/text/EncodingType.h"

#include <sql.h>
#include <sqlext.h>
#include <sqltypes.h>

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class TDWExactNumericType;

/// Exact numeric values (NUMERIC and DECIMAL) written into application buffers.
/// The text follows the process-wide switches for a leading zero before the point
/// and for trailing fraction zeros. No routine takes memory from the heap: the text
/// is produced straight into the buffer, piece by piece.
namespace NumericTypesConversion {

/// The 8-bit text of the value; `length` enters as the capacity and leaves as the
/// whole text's length, or unchanged when nothing could be written. With `terminate`
/// a NUL ends the text and counts against the capacity. A text whose sign and whole
/// digits do not fit is NumericValOutOfRange; a text cut in its fraction posts
/// StrRightTrunc, and a cut never ends on the point or leaves no digit.
void ConvertExactNumericToChar(const TDWExactNumericType* value, long long sourceLength, char* target,
                               long long& length, IConversionListener& listener, bool terminate);

/// The same text as code units of `encoding`, whole or not at all: a buffer that
/// cannot take it and its terminator is zero-filled and NumericValOutOfRange posted.
/// `length` leaves as the whole text's length in bytes.
void ConvertExactNumericToWChar(const TDWExactNumericType* value, void* target, long long capacity,
                                long long& length, EncodingType encoding, IConversionListener& listener);

/// SQL_C_BIT: exactly 0 or 1; below 2 and not negative with a fractional truncation;
/// anything else out of range with nothing written.
void ConvertExactNumericToBit(const TDWExactNumericType* value, void* target, long long& length,
                              IConversionListener& listener);

/// A C integer of type I: the integer part, written only when it fits; a dropped
/// fraction is a fractional truncation.
template <typename I>
void ConvertExactNumericToInteger(const TDWExactNumericType* value, void* target, long long& length,
                                  IConversionListener& listener);

/// SQL_C_FLOAT (F = float) or SQL_C_DOUBLE (F = double): the nearest value; beyond
/// the type's range, or a non-zero value that would become zero, stores 0 and is out
/// of range.
template <typename F>
void ConvertExactNumericToFloat(const TDWExactNumericType* value, void* target, long long& length,
                                IConversionListener& listener);

/// SQL_C_NUMERIC at the application's precision and scale (clamped to 0..127 and
/// -128..127), rescaled by truncation; written only when it fits.
void ConvertExactNumericToNumeric(const TDWExactNumericType* value, void* target, long long& length,
                                  std::int16_t precision, std::int16_t scale, IConversionListener& listener);

/// A single-field interval of kind `kind` other than SECOND: the integer part in the
/// kind's field, which must fit the leading precision.
void ConvertExactNumToSingleFieldInterval(const TDWExactNumericType* value, SQL_INTERVAL_STRUCT* target,
                                          long long& length, SQLINTERVAL kind, std::uint64_t leadingPrecision,
                                          IConversionListener& listener);

/// SQL_C_INTERVAL_SECOND: the integer part as seconds and the fraction cut to
/// `fractionalPrecision` digits (clamped to 0..9).
template <SQLINTERVAL Kind>
void ConvertExactNumToSingleFieldInterval(const TDWExactNumericType* value, SQL_INTERVAL_STRUCT* target,
                                          long long& length, std::int16_t fractionalPrecision,
                                          std::uint64_t leadingPrecision, IConversionListener& listener);

} // namespace NumericTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
