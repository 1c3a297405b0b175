#ifndef KELVRA_SUPPORT_TYPES_TDWDATE_H
#define KELVRA_SUPPORT_TYPES_TDWDATE_H

#include "support/text/kelvra_wstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// An SQL date in the layout of the ODBC date structure, on the proleptic
/// Gregorian calendar without a year 0 (-1 is the year before 1). Valid years run
/// from -9999 to 9999; leap years are decided on the astronomical year number
/// (the year plus 1 when negative), so -1, -5 and -401 are leap years.
class TDWDate
{
public:
    int16_t year;
    uint16_t month;
    uint16_t day;

    /// Days per month, indexed 1 to 12 (index 0 is 0).
    static const uint16_t MONTH_DAYS[13];
    static const uint16_t MONTH_DAYS_LEAP[13];

    /// 1900-01-01.
    TDWDate();

    /// Stores the fields; an invalid date throws "InvalidDatetimeValue".
    TDWDate(int16_t year, uint16_t month, uint16_t day);

    /// Start from 1900-01-01 and parse. With the throw flag on, text that is not
    /// a valid date throws "InvalidDateValue" with the text.
    TDWDate(const char* text, bool throwOnError);
    TDWDate(const char* text, size_t length, bool throwOnError);
    TDWDate(const std::string& text, bool throwOnError);
    TDWDate(const kelvra_wstring& text, bool throwOnError);

    /// Parses exactly 'YYYY-MM-DD', optionally after '-' for a negative year. A
    /// wrong length or separator is "InvalidDateFormat", a non-digit
    /// "InvalidDateValue"; ranges are not checked. With the throw flag off an error
    /// stores the invalid value (32767, 65535, 65535).
    void Set(const char* text, size_t length, bool throwOnError);
    void Set(const char* text, bool throwOnError);
    void Set(const std::string& text, bool throwOnError);
    void Set(const kelvra_wstring& text, bool throwOnError);

    bool IsValid() const;
    static bool Validate(int16_t year, uint16_t month, uint16_t day);
    static bool IsLeapYear(int64_t year);
    /// The month's length in that year; 0 for a month outside 1..12.
    static uint16_t GetNumberDays(int16_t year, uint16_t month);

    /// 'YYYY-MM-DD' ('-0044-03-15' for a negative year). A field wider than its
    /// place (only in invalid values) throws "NumToStrConvFailed".
    std::string ToString() const;

    bool operator==(const TDWDate& other) const;
    bool operator!=(const TDWDate& other) const;
    bool operator<(const TDWDate& other) const;
    bool operator<=(const TDWDate& other) const;
    bool operator>(const TDWDate& other) const;
    bool operator>=(const TDWDate& other) const;

    /// The number of days from `other` to this date.
    double operator-(const TDWDate& other) const;

    /// The date that many days later (earlier); an invalid operand or result throws
    /// "InvalidDateValue" with the date printed.
    TDWDate operator+(int64_t days) const;
    TDWDate operator-(int64_t days) const;

    /// Negates the year in place; an invalid result throws "InvalidDateValue" (the
    /// year stays negated).
    TDWDate& operator-();

    /// Calendar moves: a negative count moves back. An invalid operand throws
    /// "InvalidDateValue"; the result's range is not checked, except that a year
    /// beyond the 16-bit field is refused the same way.
    TDWDate AddDays(int64_t days) const;
    TDWDate SubtractDays(int64_t days) const;
    /// Years beyond -9999..9999 throw "DatetimeFieldOverflow"; the day is clamped
    /// to the new month's length.
    TDWDate AddMonths(int64_t months) const;
    TDWDate SubtractMonths(int64_t months) const;
    TDWDate AddYears(int64_t years) const;
    TDWDate SubtractYears(int64_t years) const;

    /// Lowers the day to the month's length; an invalid result throws "InvalidDateValue".
    void ClampToLastDayOfMonth();

    /// The hash of a stored date: its six bytes at `bytes`.
    unsigned long long Hash(const void* bytes, unsigned int seed) const;

    /// Serial day numbers: day 0 is 1899-12-30.
    static int64_t ToDayNumber(int16_t year, uint16_t month, uint16_t day);
    /// The date of a serial day number; false when its year does not fit 16 bits.
    static bool FromDayNumber(int64_t dayNumber, TDWDate& date);

    /// The printed form for messages: never fails, years of any width.
    std::string ToMessageText() const;

private:
    void SetInvalid();
};

/// The serial day number of the date (day 0 is 1899-12-30) as a whole double;
/// nothing is checked (a month outside 1..12 counts as its nearest bound).
double GetAsDouble64(const TDWDate& date);

/// The year `years` after `year`, skipping the year 0 (1 minus 1 year is -1).
/// Either year outside -9999..9999 throws "DatetimeFieldOverflow".
int16_t GetAddYearResult(int16_t year, int64_t years);

} // namespace Support
} // namespace Kelvra

#endif
