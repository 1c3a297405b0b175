#ifndef KELVRA_SUPPORT_INTERVALTEXTREADERS_H
#define KELVRA_SUPPORT_INTERVALTEXTREADERS_H

#include "support/types/intervalparser/IntervalParser.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IntervalParserFacade;

/// What the day-time reader found. The caller zeroes it before the call.
struct DaySecondValueStruct
{
    std::uint32_t day;
    std::uint32_t hour;
    std::uint32_t minute;
    std::uint32_t second;
    /// The fraction's digits fitted to the seconds precision asked for.
    std::uint32_t fraction;
    /// One for each field the parser started to read, the fraction included.
    std::uint8_t fieldCount;
    std::uint32_t leadingPrecision;
    std::uint32_t fractionalPrecision;
    bool isNegative;
    bool isLeadingPrecisionSet;
    bool isFractionalPrecisionSet;
    /// 1 day, 2 hour, 4 minute, 8 second.
    std::uint32_t fieldSet;
    /// Fitting the fraction dropped a non-zero digit.
    bool isFractionTruncated;
};

/// What the year-month reader found. The caller zeroes it (and sets isSingleNumber)
/// before the call.
struct YearMonthValueStruct
{
    std::uint32_t year;
    std::uint32_t month;
    std::uint32_t leadingPrecision;
    /// True for a lone number, false for year-hyphen-month.
    bool isSingleNumber;
    bool isNegative;
    bool isLeadingPrecisionSet;
    /// 1 year, 2 month, 3 both.
    std::uint32_t fieldSet;
};

/// The result codes of the readers.
enum IntervalTextResult : std::uint32_t
{
    INTERVAL_TEXT_OK = 0,
    INTERVAL_TEXT_INVALID = 1,
    INTERVAL_TEXT_FRACTION_TOO_LONG = 2,
    INTERVAL_TEXT_LEADING_TOO_LONG_NEGATIVE = 3,
    INTERVAL_TEXT_LEADING_TOO_LONG_POSITIVE = 4
};

const std::uint32_t INTERVAL_FIELD_DAY = 1;
const std::uint32_t INTERVAL_FIELD_HOUR = 2;
const std::uint32_t INTERVAL_FIELD_MINUTE = 4;
const std::uint32_t INTERVAL_FIELD_SECOND = 8;

/// Interval text read as an ODBC interval literal ("INTERVAL '5 10:20' DAY TO MINUTE")
/// or as a bare value ("5 10:20"). Shared by the fetch of character data into interval
/// buffers and by character parameters sent as interval values. Nothing is posted or
/// thrown for the text's sake: every problem is a result code.
namespace CharToIntervalTypesConversion {

/// Literal first, bare value second. A sign inside the quotes negates the value; with
/// a '-' before the quotes as well, the two cancel. secondsPrecision (0 to 9) is what
/// the fraction is fitted to unless the literal names its own.
std::uint32_t CharIntervalLiteralToDaySecondInterval(const char* text, unsigned long length,
                                                     DaySecondValueStruct& value, IntervalType kind,
                                                     IntervalParserFacade& parser, short secondsPrecision);

/// The bare day-time value: N, 'D H', 'D H:M', 'D H:M:S[.F]', 'H:M', 'H:M:S[.F]',
/// 'M:S.F', 'S.F', blanks around and one sign in front.
std::uint32_t CharToDaySecondInterval(const char* text, unsigned long length, DaySecondValueStruct& value,
                                      const IntervalType& kind, short secondsPrecision);

std::uint32_t CharIntervalLiteralToYearMonthInterval(const char* text, unsigned long length,
                                                     YearMonthValueStruct& value, IntervalType kind,
                                                     IntervalParserFacade& parser);

/// The bare year-month value: N or 'Y-M', blanks around and one sign in front.
std::uint32_t CharToYearMonthInterval(const char* text, unsigned long length, YearMonthValueStruct& value,
                                      const IntervalType& kind);

} // namespace CharToIntervalTypesConversion

} // namespace Support
} // namespace Kelvra

#endif
