/*
 * Supplies the steps that the SQL-to-SQL converters share: the NULL rule, results chosen by sign,
 * and the sizing and writing of text. Functions that return a ConversionResult pointer use nullptr
 * for nothing to report. Text goes out in a fixed order: count bytes from the target's code unit,
 * ask for room, compare what was granted, widen the characters, then set the final length.
 * WriteWholeText writes everything or refuses, while WriteNumberText may shorten the fraction.
 */
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include "support/conversions/sqltoc/NumericTypesConversion.h"
#include "support/conversions/sqltoc/SqlToCBufferUtilities.h"
#include "support/text/EncodingInfo.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <cstring>
#include <limits>

namespace Kelvra {
namespace Support {
namespace SqlToSqlHelpers {

// True tells the converter to stop, as the target is already marked NULL. Otherwise the flag is
// cleared, so a target that held NULL before does not stay NULL beside a new value.
bool ApplyNullRule(SqlData& source, SqlData& target)
{
    if (source.IsNull())
    {
        target.SetNull(true);
        return true;
    }
    target.SetNull(false);
    return false;
}

ConversionResult* Take(SingleRowConversionListener& listener)
{
    return listener.TakeResult().Detach();
}

ConversionResult* OutOfRangeBySign(bool negative)
{
    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(negative ? CONV_OVERFLOW_TOO_SMALL
                                                                       : CONV_OVERFLOW_TOO_LARGE);
}

// Cutting toward zero raises a negative value and lowers a positive one: -1.7 becomes -1 (rounded
// up), 1.7 becomes 1 (rounded down).
ConversionResult* TruncationBySign(bool negative)
{
    return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(negative ? CONV_TRUNCATION_ROUNDED_UP
                                                                        : CONV_TRUNCATION_ROUNDED_DOWN);
}

unsigned CodeUnitBytes(const SqlData& holder)
{
    const unsigned bytes = EncodingInfo::GetNumBytesInCodeUnit(holder.GetMetadata()->GetEncoding());
    // An encoding with no known unit size counts as one byte, which also keeps WriteNumberText
    // from dividing by zero.
    return 0 == bytes ? 1 : bytes;
}

std::uint32_t MakeRoom(SqlData& target, std::uint64_t length)
{
    const std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
    // Capped because a plain cast would wrap: a request for 4294967300 bytes would turn into one
    // for 4. The length read back may be smaller than the request, so callers must compare.
    target.SetLength(static_cast<std::uint32_t>(length > largest ? largest : length));
    return target.GetLength();
}

// Finds the longest prefix that does not end inside a character, looking only at the tail; earlier
// bytes are not checked.
std::size_t WholeCharacterPrefix(const std::uint8_t* text, std::size_t length, EncodingType encoding)
{
    const std::size_t unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // Drops a partial code unit first: 7 bytes of UTF-16 become 6.
    length -= (0 == unit) ? 0 : length % unit;
    if (ENC_UTF_8 == encoding)
    {
        // Back to the lead byte of the last character; keep it only when complete.
        std::size_t lead = length;
        while (lead > 0 && 0x80 == (text[lead - 1] & 0xC0))
        {
            --lead;
        }
        // Nothing but continuation bytes, so there is no character to keep.
        if (0 == lead)
        {
            return 0;
        }
        const std::uint8_t first = text[lead - 1];
        const std::size_t size = first < 0x80 ? 1 : (first >= 0xF0 ? 4 : (first >= 0xE0 ? 3 : 2));
        // For 41 E2 82 the lead byte E2 announces 3 bytes but only 2 are there, so the prefix
        // shrinks from 3 to 1.
        return (length - (lead - 1) < size) ? lead - 1 : length;
    }
    if ((ENC_UTF_16LE == encoding || ENC_UTF_16BE == encoding) && length >= 2)
    {
        // The high-order byte of the last unit; D8 to DB marks the first half of a surrogate pair,
        // whose second half was cut off.
        const std::uint8_t high = (ENC_UTF_16LE == encoding) ? text[length - 1] : text[length - 2];
        return (high >= 0xD8 && high <= 0xDB) ? length - 2 : length;
    }
    return length;
}

void WidenText(const char* text, std::size_t length, std::uint8_t* out, const SqlData& holder)
{
    const EncodingType encoding = holder.GetMetadata()->GetEncoding();
    SqlToCBufferUtilities::WidenInto(text, static_cast<long long>(length), out, encoding, CodeUnitBytes(holder));
}

ConversionResult* WriteWholeText(const char* text, std::size_t length, SqlData& target)
{
    const std::uint64_t bytes = static_cast<std::uint64_t>(length) * CodeUnitBytes(target);
    // Set before room is sought, so a refused target still reports the bytes the text needs.
    target.SetConvertedLength(static_cast<std::int64_t>(bytes));
    if (MakeRoom(target, bytes) < bytes || (bytes > 0 && nullptr == target.GetBuffer()))
    {
        target.SetLength(0);
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    if (bytes > 0)
    {
        WidenText(text, length, target.GetBuffer(), target);
    }
    target.SetLength(static_cast<std::uint32_t>(bytes));
    return nullptr;
}

bool IsValidValue(const TDWDate& value)
{
    return TDWDate::Validate(value.year, value.month, value.day);
}

bool IsValidValue(const TDWTime& value)
{
    return TDWTime::Validate(value.hour, value.minute, value.second, value.fraction);
}

bool IsValidValue(const TDWTimestamp& value)
{
    return TDWTimestamp::Validate(value);
}

ConversionResult* StringToBit(const char* text, unsigned long length, unsigned char& bit)
{
    SingleRowConversionListener listener;
    StringTypesConversion::ConvertCharToBit(text, static_cast<long long>(length), bit, listener);
    return Take(listener);
}

std::string ExactNumberText(const TDWExactNumericType& value)
{
    // Measured first (no target), then written into room made to measure, where the
    // routine has nothing to cut and posts nothing.
    SingleRowConversionListener listener;
    long long length = 0;
    NumericTypesConversion::ConvertExactNumericToChar(&value, 0, nullptr, length, listener, false);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
    {
        NumericTypesConversion::ConvertExactNumericToChar(&value, 0, &text[0], length, listener, false);
        // Trims to the length left by the second call.
        text.resize(static_cast<std::size_t>(length));
    }
    return text;
}

// A shortened fraction also returns nullptr, so the caller has to compare kept with length to
// notice it. The converted length is not touched here.
ConversionResult* WriteNumberText(const char* text, std::size_t length, SqlData& target, std::size_t& kept)
{
    const unsigned unit = CodeUnitBytes(target);
    // Counted in whole characters: 7 granted bytes at 2 bytes per unit hold 3.
    const std::uint64_t room = MakeRoom(target, static_cast<std::uint64_t>(length) * unit) / unit;
    kept = length;
    if (room < length)
    {
        const char* point = static_cast<const char*>(std::memchr(text, '.', length));
        const std::size_t whole = (nullptr == point) ? length : static_cast<std::size_t>(point - text);
        kept = static_cast<std::size_t>(room);
        // With "12.345", room for 4 keeps "12.3", room for 3 would keep "12." and so drops to
        // "12", and room for 1 is refused below because the whole part needs 2.
        if (kept == whole + 1)
        {
            // A cut never ends on the point.
            kept = whole;
        }
        // A sign alone is no number: "-.5" with room for 2 is cut back to "-" and must be refused,
        // though its whole part fits.
        bool hasDigit = false;
        for (std::size_t i = 0; i < kept && !hasDigit; ++i)
        {
            hasDigit = text[i] >= '0' && text[i] <= '9';
        }
        if (whole > room || !hasDigit)
        {
            kept = 0;
            target.SetLength(0);
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
        }
    }
    if (kept > 0)
    {
        WidenText(text, kept, target.GetBuffer(), target);
    }
    target.SetLength(static_cast<std::uint32_t>(kept * unit));
    return nullptr;
}

} // namespace SqlToSqlHelpers
} // namespace Support
} // namespace Kelvra
