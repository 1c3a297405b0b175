#ifndef KELVRA_SUPPORT_CHARTOINTERVALCONVERSION_H
#define KELVRA_SUPPORT_CHARTOINTERVALCONVERSION_H

#include "support/conversions/IConversionListener.h"
#include "support/text/EncodingType.h"
#include "support/types/TDWType.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IntervalParserFacade;

/// Character data fetched into the thirteen interval C types: the text (an ODBC
/// interval literal or a bare value) is read, its fields are normalised into the
/// target's fields (seconds carry into minutes, minutes into hours, hours into days),
/// the leading field is checked against the literal's and the buffer's leading
/// precision, and the fraction is fitted to the buffer's seconds precision. The
/// structure's 28 bytes are zeroed first and 28 is the length on every path.
namespace CharToIntervalTypesConversion {

/// 8-bit text into the interval C type `target` (21 to 33). secondsPrecision is the
/// buffer's (only the four kinds with seconds use it; outside 0 to 9 it is refused
/// with an invalid fractional precision).
void ConvertTextToCInterval(TDWType target, const char* text, unsigned long length, void* destination,
                            long long& targetLength, short secondsPrecision, std::uint64_t leadingPrecision,
                            IConversionListener& listener, IntervalParserFacade& parser);

/// Wide text in `encoding`, narrowed first: a character above U+00FF is an invalid
/// character value. A null parser makes one for the call.
void ConvertWideTextToCInterval(TDWType target, const void* source, long long sourceLength, EncodingType encoding,
                                void* destination, long long& targetLength, short secondsPrecision,
                                std::uint64_t leadingPrecision, IConversionListener& listener,
                                IntervalParserFacade* parser);

/// The four targets with seconds (24, 27, 29, 31).
template <TDWType C>
void ConvertToCIntervalSeconds(const char* text, unsigned long length, void* destination, long long& targetLength,
                               short secondsPrecision, std::uint64_t leadingPrecision, IConversionListener& listener,
                               IntervalParserFacade& parser)
{
    ConvertTextToCInterval(C, text, length, destination, targetLength, secondsPrecision, leadingPrecision, listener,
                           parser);
}

/// The nine targets without seconds.
template <TDWType C>
void ConvertToCInterval(const char* text, unsigned long length, void* destination, long long& targetLength,
                        std::uint64_t leadingPrecision, IConversionListener& listener, IntervalParserFacade& parser)
{
    ConvertTextToCInterval(C, text, length, destination, targetLength, 0, leadingPrecision, listener, parser);
}

template <TDWType C>
void ConvertWCharToCInterval(const void* source, long long sourceLength, const EncodingType& encoding,
                             void* destination, long long& targetLength, short secondsPrecision,
                             std::uint64_t leadingPrecision, IConversionListener& listener,
                             IntervalParserFacade* parser)
{
    ConvertWideTextToCInterval(C, source, sourceLength, encoding, destination, targetLength, secondsPrecision,
                               leadingPrecision, listener, parser);
}

} // namespace CharToIntervalTypesConversion

} // namespace Support
} // namespace Kelvra

#endif
