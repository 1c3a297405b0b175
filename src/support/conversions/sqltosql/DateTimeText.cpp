/*
 * Formats dates and times, cuts fractions and supplies today's date. Fractions are nanoseconds,
 * that is nine decimal digits, and a shared table of powers of ten gives the weight of the digits
 * dropped. WriteTimeText takes text already formatted up to the seconds and adds the fraction
 * itself.
 */
#include "support/conversions/sqltosql/DateTimeText.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "tools/kelvra_clock.h"

#include <cstdio>
#include <ctime>

namespace Kelvra {
namespace Support {
namespace DateTimeText {

namespace {

// Entry n is 10 to the power n; the last one still fits in 32 bits.
const std::uint32_t POWERS_OF_TEN[] = {1u,      10u,      100u,      1000u,      10000u,
                                       100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// Keeps 9 minus the precision a valid index into POWERS_OF_TEN.
short ClampPrecision(short precision)
{
    return precision < 0 ? 0 : (precision > 9 ? 9 : precision);
}

} // namespace

std::string DateText(std::int16_t year, std::uint16_t month, std::uint16_t day)
{
    char text[32];
    // The negation is done in int, so even -32768 has a magnitude. Year -5 gives -0005.
    const int magnitude = year < 0 ? -year : year;
    std::snprintf(text, sizeof(text), "%s%04d-%02u-%02u", year < 0 ? "-" : "", magnitude, static_cast<unsigned>(month),
                  static_cast<unsigned>(day));
    return text;
}

std::string TimeText(std::uint16_t hour, std::uint16_t minute, std::uint16_t second)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%02u:%02u:%02u", static_cast<unsigned>(hour), static_cast<unsigned>(minute),
                  static_cast<unsigned>(second));
    return text;
}

ConversionResult* WriteTimeText(const std::string& fixed, std::uint32_t fraction, short precision,
                                bool keepZeroFraction, SqlData& target)
{
    const short digits = ClampPrecision(precision);
    const bool shown = digits > 0 && (0 != fraction || keepZeroFraction);
    std::string text = fixed;
    if (shown)
    {
        char nine[16];
        // The leading zeros matter: 5,000,000 ns becomes 005000000, whose first three digits give
        // .005 and not .500.
        std::snprintf(nine, sizeof(nine), "%09u", fraction);
        text += '.';
        text.append(nine, static_cast<std::size_t>(digits));
    }
    // Set before writing, so it tells the full length even if the target then takes less.
    target.SetConvertedLength(static_cast<std::int64_t>(text.size()) * SqlToSqlHelpers::CodeUnitBytes(target));
    std::size_t kept = 0;
    if (ConversionResult* failure = SqlToSqlHelpers::WriteNumberText(text.data(), text.size(), target, kept))
    {
        return failure;
    }
    // Digits that were really written, without the point: with 8 fixed characters, 12 kept means 3
    // digits, and 8 or 9 kept means none.
    const std::size_t written = kept > fixed.size() + 1 ? kept - fixed.size() - 1 : 0;
    // With 3 digits written, 123456789 % 1000000 = 456789 was lost and is reported; 123000000
    // loses nothing.
    return 0 != fraction % POWERS_OF_TEN[9 - written]
               ? ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_INVALID)
               : nullptr;
}

bool CutFraction(std::uint32_t& fraction, short precision)
{
    // Precision 3 gives a unit of 1,000,000, so 123,456,789 becomes 123,000,000 and the result is
    // true. At precision 9 the unit is 1 and nothing is dropped.
    const std::uint32_t unit = POWERS_OF_TEN[9 - ClampPrecision(precision)];
    const std::uint32_t dropped = fraction % unit;
    fraction -= dropped;
    return 0 != dropped;
}

TDWDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    kelvra_local_time(now, &local);
    // std::tm counts years from 1900 and months from 0.
    return TDWDate(static_cast<std::int16_t>(local.tm_year + 1900), static_cast<std::uint16_t>(local.tm_mon + 1),
                   static_cast<std::uint16_t>(local.tm_mday));
}

} // namespace DateTimeText
} // namespace Support
} // namespace Kelvra
