/*
 * Reads GUIDs from text, either from an SQL value or from an application's buffer. Both overloads
 * end in ReadGuid, which trims spaces, strips the escape and stores only a valid result. They
 * differ in how the length is found and in the error for unreadable text: out of range for an SQL
 * source, invalid character value for an application's.
 */
#include "support/conversions/sqltosql/CharToGuidCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/TDWGuid.h"

#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {

namespace {

// The escape's opening and closing, as a text longer than 44 characters must spell them.
const char GUID_ESCAPE_OPEN[] = "{guid '";
const char GUID_ESCAPE_CLOSE[] = "'}";

/// Reads GUID text into `guid`; false when the text is not a GUID.
bool ReadGuid(const char* text, unsigned long length, TDWGuid& guid)
{
    while (length > 0 && ' ' == text[0])
    {
        ++text;
        --length;
    }
    // Both ends are trimmed before the length test below, so padding cannot make a plain GUID look
    // like an escape.
    while (length > 0 && ' ' == text[length - 1])
    {
        --length;
    }
    if (0 == length)
    {
        return false;
    }
    // The escape around a 36-character GUID is 7 + 36 + 2 = 45 characters, while a GUID in plain
    // braces has 38, so the length tells the two apart. It also keeps both comparisons inside the
    // text.
    if (length > 44 && '{' == text[0])
    {
        // sizeof counts the terminating zero, hence the minus one: 7 and 2 characters.
        const unsigned long open = sizeof(GUID_ESCAPE_OPEN) - 1;
        const unsigned long close = sizeof(GUID_ESCAPE_CLOSE) - 1;
        if (0 != std::memcmp(text, GUID_ESCAPE_OPEN, open) ||
            0 != std::memcmp(text + length - close, GUID_ESCAPE_CLOSE, close))
        {
            return false;
        }
        text += open;
        length -= open + close;
    }
    // Parsed aside, so a refused text leaves the caller's GUID as it was.
    TDWGuid parsed;
    parsed.Set(text, length, false);
    if (!parsed.IsValid())
    {
        return false;
    }
    guid = parsed;
    return true;
}

/// The byte length of an application's text whose length is given as SQL_NTS (or any
/// other negative number): up to its first zero code unit.
long long MeasureTerminated(const std::uint8_t* text, unsigned unit)
{
    // Steps by whole units and stops only when each byte of one is zero: in a 2-byte encoding the
    // bytes 41 00 do not end the text. Nothing else ends the loop, so the buffer must hold a zero
    // unit.
    long long length = 0;
    for (;;)
    {
        bool zero = true;
        for (unsigned b = 0; b < unit; ++b)
        {
            zero = zero && 0 == text[length + b];
        }
        if (zero)
        {
            return length;
        }
        length += unit;
    }
}

} // namespace

template <typename Text>
ConversionResult* CharToGuidCvt<Text>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(TDWGuid));
    return SqlToSqlHelpers::WithSourceText<Text>(source, [&target](const char* text, unsigned long length) {
        return ReadGuid(text, length, *reinterpret_cast<TDWGuid*>(target.GetBuffer()))
                   ? nullptr
                   : ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
    });
}

template <typename Text>
ConversionResult* CharToGuidCvt<Text>::Convert(SqlCData& source, SqlData& target)
{
    if (source.IsNull())
    {
        target.SetNull(true);
        return nullptr;
    }
    target.SetNull(false);
    target.SetConvertedLength(sizeof(TDWGuid));
    const std::uint8_t* bytes = source.GetBuffer();
    // Checked before the offset is added, since afterwards the pointer would no longer compare
    // equal to null.
    if (nullptr == bytes)
    {
        return ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
    }
    bytes += source.GetOffset();
    TDWGuid& guid = *reinterpret_cast<TDWGuid*>(target.GetBuffer());
    bool valid = false;
    if constexpr (std::is_same<Text, wchar_t*>::value)
    {
        // Wide application text is read in the driver manager's encoding, which also sets the unit
        // size for measuring.
        const EncodingType encoding = kelvra_wstring::s_driverManagerEncoding;
        const long long given = source.GetInputLength();
        const long long length = given >= 0 ? given : MeasureTerminated(bytes, EncodingInfo::GetNumBytesInCodeUnit(encoding));
        StringTypesConversion::NarrowedText narrow(bytes, length, encoding);
        // The order matters: the narrowed text is read only once narrowing has succeeded.
        valid = narrow.IsValid() && ReadGuid(narrow.GetText(), narrow.GetLength(), guid);
    }
    else
    {
        const long long given = source.GetInputLength();
        const long long length = given >= 0 ? given : MeasureTerminated(bytes, 1);
        valid = ReadGuid(reinterpret_cast<const char*>(bytes), static_cast<unsigned long>(length), guid);
    }
    return valid ? nullptr : ConversionResult::INVALID_CHAR_VAL_FOR_CAST();
}

template class CharToGuidCvt<char*>;
template class CharToGuidCvt<wchar_t*>;

} // namespace Support
} // namespace Kelvra
