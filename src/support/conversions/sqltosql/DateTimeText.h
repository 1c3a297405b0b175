#ifndef KELVRA_SUPPORT_DATETIMETEXT_H
#define KELVRA_SUPPORT_DATETIMETEXT_H

#include "support/conversions/ConversionResult.h"
#include "support/types/SqlData.h"
#include "support/types/TDWDate.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// The steps the date, time and timestamp converters share: their text, the cut of a
/// fraction to a precision, and today's date.
namespace DateTimeText {

/// YYYY-MM-DD, a '-' before the four digits of a negative year.
std::string DateText(std::int16_t year, std::uint16_t month, std::uint16_t day);

/// hh:mm:ss.
std::string TimeText(std::uint16_t hour, std::uint16_t minute, std::uint16_t second);

/// Writes `fixed` (the text up to the seconds) into a character target, followed by
/// '.' and the first `precision` of the fraction's nine digits when the precision is
/// above 0 and the fraction is not zero or `keepZeroFraction` is set. The converted
/// length is the whole text's byte length. A target that cannot grow to the text loses
/// fraction digits (and then the point) only; when `fixed` does not fit, nothing is
/// kept and the result is numeric value out of range with no direction. A digit of
/// the fraction that is not zero and was not written (beyond the precision or for
/// want of room) is a fractional truncation with no direction.
ConversionResult* WriteTimeText(const std::string& fixed, std::uint32_t fraction, short precision,
                                bool keepZeroFraction, SqlData& target);

/// Cuts a fraction in nanoseconds to `precision` digits (truncated toward zero); true
/// when a digit that was not zero fell off.
bool CutFraction(std::uint32_t& fraction, short precision);

/// Today's date in the local time zone.
TDWDate Today();

} // namespace DateTimeText

} // namespace Support
} // namespace Kelvra

#endif
