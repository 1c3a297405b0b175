#ifndef KELVRA_SUPPORT_TYPES_TDWTIME_H
#define KELVRA_SUPPORT_TYPES_TDWTIME_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWHourSecondInterval.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// An SQL time: the ODBC time structure's three fields, then a nanosecond
/// fraction. Seconds 60 and 61 admit leap seconds.
class TDWTime
{
public:
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    /// Nanoseconds, 0 to 999,999,999.
    uint32_t fraction;

    /// 00:00:00, fraction 0.
    TDWTime();

    /// Stores the fields; an invalid time throws "InvalidDatetimeValue".
    TDWTime(uint16_t hour, uint16_t minute, uint16_t second, uint32_t fraction);

    /// Start from midnight and parse. With the throw flag on, text that is not a
    /// valid time throws "InvalidTimeValue" with the text.
    TDWTime(const char* text, bool throwOnError);
    TDWTime(const char* text, size_t length, bool throwOnError);
    TDWTime(const std::string& text, bool throwOnError);
    TDWTime(const kelvra_wstring& text, bool throwOnError);

    /// Parses 'HH:MM:SS' with an optional '.' and one to nine fraction digits (the
    /// leading digits of the nanoseconds). A wrong length or colon is
    /// "InvalidTimeFormat", any other fault "InvalidTimeValue"; ranges are not
    /// checked. With the throw flag off an error stores the invalid value (every
    /// field all bits set).
    void Set(const char* text, size_t length, bool throwOnError);
    void Set(const char* text, bool throwOnError);
    void Set(const std::string& text, bool throwOnError);
    void Set(const kelvra_wstring& text, bool throwOnError);

    bool IsValid() const;
    static bool Validate(uint16_t hour, uint16_t minute, uint16_t second, uint32_t fraction);

    /// 'HH:MM:SS' and the fraction part of AppendFractionString.
    std::string ToString(uint16_t precision, bool keepZeroFraction) const;

    /// Writes, NUL-terminated at the start of `buffer`, the fraction part of a
    /// printed time: nothing for precision 0 or (without keepZeroFraction) a zero
    /// fraction; otherwise '.' and the first `precision` digits (at most 9) of the
    /// nine-digit nanoseconds, cut and never rounded. Writes only the NUL when the
    /// buffer cannot hold the part. Returns the characters written before the NUL.
    static size_t AppendFractionString(uint32_t fraction,
                                       uint16_t precision,
                                       char* buffer,
                                       size_t bufferLength,
                                       bool keepZeroFraction);

    bool operator==(const TDWTime& other) const;
    bool operator!=(const TDWTime& other) const;
    bool operator<(const TDWTime& other) const;
    bool operator<=(const TDWTime& other) const;
    bool operator>(const TDWTime& other) const;
    bool operator>=(const TDWTime& other) const;

    /// This time minus `other`, to the nanosecond.
    TDWHourSecondInterval operator-(const TDWTime& other) const;

    /// The time moved by seconds and a nanosecond fraction that takes the sign of
    /// the seconds; whole days crossed go to `dayCarry` (rounded down). An invalid
    /// time throws "InvalidTimestampValue", a fraction of a second or more
    /// "FractionalPrecisionExceeded".
    TDWTime AddSeconds(int64_t seconds, uint32_t fraction, int64_t& dayCarry) const;
    TDWTime AddSeconds(int64_t seconds, uint32_t fraction) const;

    /// Moves back by what AddSeconds(seconds, fraction) moves forward (with zero
    /// seconds the fraction is subtracted).
    TDWTime SubtractSeconds(int64_t seconds, uint32_t fraction, int64_t& dayCarry) const;
    TDWTime SubtractSeconds(int64_t seconds, uint32_t fraction) const;

    /// The hash of a stored time: its hour, minute and second (six bytes at
    /// `bytes`); the fraction does not enter.
    unsigned long long Hash(const void* bytes, unsigned int seed) const;

    /// 'HH:MM:SS' for messages: never fails, fields of any width.
    std::string ToMessageText() const;

private:
    TDWTime Move(__int128 nanoseconds, uint32_t fraction, int64_t& dayCarry) const;
    void SetInvalid();
};

} // namespace Support
} // namespace Kelvra

#endif
