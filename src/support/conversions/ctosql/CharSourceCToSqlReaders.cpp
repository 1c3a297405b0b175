/*
 * Turns 8-bit application text into the value a non-character SQL column takes: bytes, integers,
 * exact numerics, dates, times, timestamps or GUIDs. The hexadecimal reader does its own parsing;
 * the others hand the text to StringTypesConversion, collect the result in locals and copy it to
 * the target only once the outcome is known. Apart from the exact-numeric one, those wrap the
 * caller's listener in a watcher for the length of one call, because any posted outcome, even a
 * warning, means the target must stay untouched.
 */
#include "support/conversions/ctosql/CharSourceCToSqlReaders.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <sqlext.h>

#include <cstring>

namespace Kelvra {
namespace Support {
namespace CharSourceCToSqlReaders {

namespace {

/// Passes every outcome on and remembers that one came, so the caller knows the
/// reader found no usable value.
class WatchingListener : public IConversionListener
{
public:
    // The flag is never cleared, so each conversion needs a watcher of its own. The next listener
    // is held by reference and must outlive it.
    explicit WatchingListener(IConversionListener& next) : m_next(next), m_posted(false) {}
    void Post(const ConversionResult& result) override
    {
        m_posted = true;
        m_next.Post(result);
    }
    bool HasPosted() const { return m_posted; }

private:
    IConversionListener& m_next;
    bool m_posted;
};

// Digits give 0 to 15, so a negative result can only mean "not a hex digit". 'b' is one past 'a'
// and gives 1 + 10 = 11.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

void ConvertHexaStringToBinary(const char* text, unsigned long textLength, void* target, long long& length,
                               bool keepFullLength, IConversionListener& listener)
{
    // `length` comes in as the room in the target and leaves as the result, so the room is saved
    // before anything overwrites it.
    const long long capacity = length < 0 ? 0 : length;
    // A bare "0x" is too short for this test, keeps its prefix and is refused below at the 'x'.
    if (textLength >= 3 && '0' == text[0] && ('x' == text[1] || 'X' == text[1]))
    {
        text += 2;
        textLength -= 2;
    }
    // Blanks must go before the parity test: "0A1B " would count as five characters and be
    // refused. Text of blanks alone becomes empty and gives zero bytes with nothing posted.
    while (textLength > 0 && ' ' == text[textLength - 1])
    {
        --textLength;
    }
    // Every character must be a digit and the digits must pair up: a dropped digit or
    // an early stop would change the value without a word.
    if (0 != textLength % 2)
    {
        length = 0;
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    // The whole text is checked before the first byte is written, so a bad character beyond the
    // target's room still refuses the value and leaves the target untouched.
    for (unsigned long i = 0; i < textLength; ++i)
    {
        if (HexValue(text[i]) < 0)
        {
            length = 0;
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
    }
    const long long bytes = static_cast<long long>(textLength / 2);
    const long long count = bytes > capacity ? capacity : bytes;
    std::uint8_t* out = static_cast<std::uint8_t*>(target);
    for (long long i = 0; i < count; ++i)
    {
        // HexValue cannot return -1 here after the scan above. The first digit of a pair is the
        // high half: "1F" gives 1 * 16 + 15 = 31.
        out[i] = static_cast<std::uint8_t>((HexValue(text[2 * i]) << 4) | HexValue(text[2 * i + 1]));
    }
    // "0A1B" with room for one byte writes 0A and leaves `length` as -1, or as 2 with
    // keepFullLength.
    if (bytes > capacity)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION_ERR());
        length = keepFullLength ? bytes : -count;
        return;
    }
    length = bytes;
}

template <typename T>
void ConvertToInteger(const char* text, unsigned long textLength, void* target, IConversionListener& listener)
{
    // Both tests are needed: the reader may succeed and still have posted something, and then the
    // value must not be stored.
    WatchingListener watch(listener);
    T value = 0;
    if (StringTypesConversion::ReadInteger<T>(text, textLength, true, value, watch) && !watch.HasPosted())
    {
        std::memcpy(target, &value, sizeof(value));
    }
}

// The header only declares the template, so callers can link only against the types instantiated
// here; a new integer type needs its own line.
template void ConvertToInteger<signed char>(const char*, unsigned long, void*, IConversionListener&);
template void ConvertToInteger<unsigned char>(const char*, unsigned long, void*, IConversionListener&);
template void ConvertToInteger<short>(const char*, unsigned long, void*, IConversionListener&);
template void ConvertToInteger<unsigned short>(const char*, unsigned long, void*, IConversionListener&);
template void ConvertToInteger<int>(const char*, unsigned long, void*, IConversionListener&);
template void ConvertToInteger<unsigned int>(const char*, unsigned long, void*, IConversionListener&);
template void ConvertToInteger<long long>(const char*, unsigned long, void*, IConversionListener&);
template void ConvertToInteger<unsigned long long>(const char*, unsigned long, void*, IConversionListener&);

void ConvertToExactNumeric(const char* text, unsigned long textLength, void* target, short precision, short scale,
                           IConversionListener& listener)
{
    TDWExactNumericType number;
    short digits = 0;
    // No watcher here: the reader's return value alone decides whether there is a number to go on
    // with.
    if (!StringTypesConversion::ConvertCharToSqlExactNumeric(text, textLength, number, digits, listener))
    {
        return;
    }
    // Only integer digits are compared. For precision 5 and scale 2, three are allowed; a number
    // of precision 5 and scale 1 has four and is out of range. Zero skips the test, as does a
    // column precision of zero or less.
    if (precision > 0 && !number.IsZero())
    {
        const int fractionDigits = number.GetScale() > 0 ? number.GetScale() : 0;
        const int integerDigits = number.GetPrecision() - fractionDigits;
        const int allowed = precision - (scale > 0 ? scale : 0);
        if (integerDigits > allowed)
        {
            listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(number.IsPositive() ? CONV_OVERFLOW_TOO_LARGE
                                                                                          : CONV_OVERFLOW_TOO_SMALL));
            return;
        }
    }
    *static_cast<TDWExactNumericType*>(target) = number;
}

void ConvertToDate(const char* text, unsigned long textLength, void* target, IConversionListener& listener)
{
    WatchingListener watch(listener);
    short year = 0;
    unsigned short month = 0;
    unsigned short day = 0;
    StringTypesConversion::StringToDate(text, textLength, true, year, month, day, watch);
    // No date has month 0, so a month still at its starting value means nothing was read, even if
    // nothing was posted.
    if (!watch.HasPosted() && 0 != month)
    {
        TDWDate* date = static_cast<TDWDate*>(target);
        date->year = year;
        date->month = month;
        date->day = day;
    }
}

void ConvertToTime(const char* text, unsigned long textLength, void* target, short precision,
                   IConversionListener& listener)
{
    WatchingListener watch(listener);
    // An hour no text can give marks "nothing read".
    unsigned short hour = 0xFFFF;
    unsigned short minute = 0;
    unsigned short second = 0;
    unsigned int fraction = 0;
    StringTypesConversion::StringToTime(text, textLength, true, precision, hour, minute, second, fraction, watch);
    // Zero could not be the marker here, because midnight has hour 0.
    if (!watch.HasPosted() && 0xFFFF != hour)
    {
        TDWTime* time = static_cast<TDWTime*>(target);
        time->hour = hour;
        time->minute = minute;
        time->second = second;
        time->fraction = fraction;
    }
}

void ConvertToTimestamp(const char* text, unsigned long textLength, void* target, short precision,
                        IConversionListener& listener)
{
    WatchingListener watch(listener);
    TDWTimestamp value;
    // Set before the call as the "nothing read" marker; the other fields are looked at only once
    // the month has changed.
    value.month = 0;
    StringTypesConversion::StringToTimestamp(text, textLength, true, precision, &value, watch);
    if (!watch.HasPosted() && 0 != value.month)
    {
        *static_cast<TDWTimestamp*>(target) = value;
    }
}

void ConvertToGuid(const char* text, unsigned long textLength, void* target, IConversionListener& listener)
{
    WatchingListener watch(listener);
    tagSQLGUID value;
    std::memset(&value, 0, sizeof(value));
    long long ignored = 0;
    StringTypesConversion::ConvertCharToGuid(text, textLength, &value, ignored, watch);
    // Any bit pattern can be a GUID, so no field can serve as a marker and the watcher alone
    // decides.
    if (!watch.HasPosted())
    {
        *static_cast<TDWGuid*>(target) = TDWGuid(value.Data1, value.Data2, value.Data3, value.Data4);
    }
}

} // namespace CharSourceCToSqlReaders
} // namespace Support
} // namespace Kelvra
