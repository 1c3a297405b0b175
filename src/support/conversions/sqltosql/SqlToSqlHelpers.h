#ifndef KELVRA_SUPPORT_SQLTOSQLHELPERS_H
#define KELVRA_SUPPORT_SQLTOSQLHELPERS_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/SingleRowConversionListener.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Kelvra {
namespace Support {

class TDWDate;
class TDWExactNumericType;
class TDWTime;
class TDWTimestamp;

/// The steps every converter between two SQL values shares: the NULL rule, handing
/// results to the caller, asking a target for room and writing short text into it.
///
/// Targets are sized through SetLength and then read back: an owned buffer grows to
/// what was asked, but a holder may give less, so every writer keeps to the length
/// it reads back and never writes past it.
namespace SqlToSqlHelpers {

/// A NULL source makes the target NULL and ends the conversion (true). Otherwise the
/// target's NULL flag is cleared and the conversion goes on (false).
bool ApplyNullRule(SqlData& source, SqlData& target);

/// The result the listener kept, handed over to the caller; null when none was posted.
ConversionResult* Take(SingleRowConversionListener& listener);

/// Numeric value out of range in the direction of the value's sign.
ConversionResult* OutOfRangeBySign(bool negative);

/// Fractional truncation in the direction the cut moved the value: down for a
/// positive value, up for a negative one.
ConversionResult* TruncationBySign(bool negative);

/// Bytes per code unit of the holder's encoding.
unsigned CodeUnitBytes(const SqlData& holder);

/// Asks the target for `length` bytes (at most the largest 32-bit length) and returns
/// the length it holds afterwards, which is what may be written.
std::uint32_t MakeRoom(SqlData& target, std::uint64_t length);

/// The length of the longest prefix of `length` bytes of text in `encoding` that ends
/// on a character boundary: a UTF-8 character or UTF-16 surrogate pair cut short at
/// the end is left out. Other encodings are cut at whole code units.
std::size_t WholeCharacterPrefix(const std::uint8_t* text, std::size_t length, EncodingType encoding);

/// Writes 8-bit ASCII text whole into a character target, widened into the target's
/// encoding when that has wider code units, without a terminator. Sets the converted
/// length to the text's byte length. A target that cannot hold the whole text keeps
/// nothing (its length is set to 0) and the result is numeric value out of range
/// with no direction; otherwise the target's length is the text's byte length and
/// the result is null.
ConversionResult* WriteWholeText(const char* text, std::size_t length, SqlData& target);

/// The whole decimal text of an exact number, as the fetch into SQL_C_CHAR writes it
/// (the process-wide numeric-text switches apply).
std::string ExactNumberText(const TDWExactNumericType& value);

/// Writes the text of a number (a sign, whole digits and other characters, then an
/// optional point and fraction digits) into a character target in its encoding.
/// When the target holds fewer characters than the text, only fraction digits (and
/// then the point) are cut; `kept` tells how many characters were written, which the
/// caller turns into its truncation warning. When even the part before the point does
/// not fit, or no digit would remain, nothing is kept (length 0) and the result is
/// numeric value out of range with no direction. The converted length is not set.
ConversionResult* WriteNumberText(const char* text, std::size_t length, SqlData& target, std::size_t& kept);

/// Writes `length` characters of 8-bit ASCII text at `out` as code units of the
/// holder's encoding; the caller has made room for them.
void WidenText(const char* text, std::size_t length, std::uint8_t* out, const SqlData& holder);

/// Whether a value may be converted at all: dates, times and timestamps must be valid
/// (checked whenever they are converted, copies included); every other value is.
template <typename T>
bool IsValidValue(const T&)
{
    return true;
}
bool IsValidValue(const TDWDate& value);
bool IsValidValue(const TDWTime& value);
bool IsValidValue(const TDWTimestamp& value);

/// Runs `body(text, length)` over the source's characters as 8-bit text: 8-bit
/// sources in place, wide sources narrowed one byte per code unit. A wide code unit
/// of 256 or more is an invalid character value, returned without running the body.
template <typename Text, typename Body>
ConversionResult* WithSourceText(SqlData& source, Body body)
{
    static_assert(std::is_same<Text, char*>::value || std::is_same<Text, wchar_t*>::value,
                  "text is 8-bit (char*) or wide (wchar_t*)");
    if constexpr (std::is_same<Text, wchar_t*>::value)
    {
        StringTypesConversion::NarrowedText narrow(source.GetBuffer(), source.GetLength(),
                                                   source.GetMetadata()->GetEncoding());
        if (!narrow.IsValid())
        {
            return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
        }
        return body(narrow.GetText(), narrow.GetLength());
    }
    else
    {
        return body(reinterpret_cast<const char*>(source.GetBuffer()), static_cast<unsigned long>(source.GetLength()));
    }
}

/// Text into an integer of type T (the 8-bit and wide character sources of every
/// integer target): the converted length is the size of T whatever the text holds.
template <typename Text, typename T>
ConversionResult* ReadIntegerText(SqlData& source, SqlData& target)
{
    if (ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(T));
    return WithSourceText<Text>(source, [&target](const char* text, unsigned long length) {
        SingleRowConversionListener listener;
        StringTypesConversion::StringToInteger<T>(text, length, false, *reinterpret_cast<T*>(target.GetBuffer()),
                                                  listener);
        return Take(listener);
    });
}

/// Text into REAL (T = float) or FLOAT and DOUBLE (T = double) at `value`, or only
/// checked when it is null: the special words store their infinities and NaN, a value
/// too small for T is +0, one beyond T's largest finite value is numeric value out of
/// range by its sign. Returns the owned result or null.
template <typename T>
ConversionResult* StringToApproxNum(const char* text, unsigned long length, T* value)
{
    SingleRowConversionListener listener;
    long long unused = 0;
    StringTypesConversion::ConvertCharToApproxNum(text, static_cast<long long>(length), value, unused, listener,
                                                  sizeof(T) == sizeof(double));
    return Take(listener);
}

/// Text into a bit (0 and 1 in any numeric spelling; between 0 and 2 the integer part
/// with a fractional truncation); returns the owned result or null.
ConversionResult* StringToBit(const char* text, unsigned long length, unsigned char& bit);

/// Text into REAL (T = float) or FLOAT and DOUBLE (T = double) for the 8-bit and wide
/// character sources.
template <typename Text, typename T>
ConversionResult* ReadApproxText(SqlData& source, SqlData& target)
{
    if (ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(T));
    return WithSourceText<Text>(source, [&target](const char* text, unsigned long length) {
        return StringToApproxNum<T>(text, length, reinterpret_cast<T*>(target.GetBuffer()));
    });
}

} // namespace SqlToSqlHelpers

} // namespace Support
} // namespace Kelvra

#endif
