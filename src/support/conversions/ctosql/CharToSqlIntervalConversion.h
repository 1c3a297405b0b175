#ifndef KELVRA_SUPPORT_CHARTOSQLINTERVALCONVERSION_H
#define KELVRA_SUPPORT_CHARTOSQLINTERVALCONVERSION_H

#include "support/text/EncodingType.h"
#include "support/types/TDWType.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class IntervalParserFacade;

/// Character parameters into SQL interval values: the text (an ODBC interval literal
/// of the column's type, or a bare value of its form) is read by the same readers as
/// fetched interval text and its fields normalised the same way. A parameter must keep
/// its value, so where a fetch would round (lower fields or fraction digits lost) this
/// is an interval field overflow, in the direction of the value's sign. The record is
/// written only for a value without any problem; `targetLength` becomes its size.
namespace CharToIntervalTypesConversion {

/// 8-bit text into the SQL interval type `sqlType` (65 to 77). fractionPrecision is
/// the column's seconds precision (only the four types with seconds use it; outside
/// 0 to 9 it is refused); leadingPrecision is the column's leading precision.
void ConvertTextToSqlInterval(TDWType sqlType, const char* text, unsigned long length, void* target,
                              long long& targetLength, short fractionPrecision, std::uint64_t leadingPrecision,
                              IConversionListener& listener, IntervalParserFacade& parser);

/// Wide text in `encoding`, narrowed first: a character above U+00FF is an invalid
/// character value and the parser gets no text.
void ConvertWideTextToSqlInterval(TDWType sqlType, const void* text, long long length, EncodingType encoding,
                                  void* target, long long& targetLength, short fractionPrecision,
                                  std::uint64_t leadingPrecision, IConversionListener& listener,
                                  IntervalParserFacade& parser);

/// The nine targets without seconds.
template <TDWType S>
void ConvertToSqlInterval(const char* text, unsigned long length, void* target, long long& targetLength,
                          std::uint64_t leadingPrecision, IConversionListener& listener, IntervalParserFacade& parser)
{
    ConvertTextToSqlInterval(S, text, length, target, targetLength, 0, leadingPrecision, listener, parser);
}

/// The four targets with seconds.
template <TDWType S>
void ConvertToSqlIntervalSeconds(const char* text, unsigned long length, void* target, long long& targetLength,
                                 short fractionPrecision, std::uint64_t leadingPrecision,
                                 IConversionListener& listener, IntervalParserFacade& parser)
{
    ConvertTextToSqlInterval(S, text, length, target, targetLength, fractionPrecision, leadingPrecision, listener,
                             parser);
}

template <TDWType S>
void ConvertWCharToSqlInterval(const void* text, long long length, EncodingType encoding, void* target,
                               long long& targetLength, short fractionPrecision, std::uint64_t leadingPrecision,
                               IConversionListener& listener, IntervalParserFacade& parser)
{
    ConvertWideTextToSqlInterval(S, text, length, encoding, target, targetLength, fractionPrecision,
                                 leadingPrecision, listener, parser);
}

} // namespace CharToIntervalTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
