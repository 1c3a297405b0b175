/*
 * Renders SQL values, given as raw bytes with a type number, as narrow or wide text.
 * ConvertToString and ConvertToWString try the same chain: plain numbers, fixed forms, character
 * types, then dates, times and GUIDs. The helpers for fixed and date forms return false for a type
 * that is not theirs, which passes control on, and a type that nobody claims ends in
 * InvalidArgumentException. ConvertToUTF8String starts from a value holder instead, handles
 * character data by the holder's own encoding and hands the rest to ConvertToString.
 */
#include "support/conversions/TypeConverter.h"

#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/numbers/NumberConverter.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// Values arrive as bytes of a holder or a parameter buffer, not necessarily aligned
// for their type.
template <typename T>
T Load(const void* value)
{
    T result;
    // Copying the bytes avoids reading a T through a misaligned pointer, which is undefined
    // behaviour. The source must hold at least sizeof(T) bytes, since no length is checked here.
    std::memcpy(&result, value, sizeof(T));
    return result;
}

// The caller passes its own line number so that the message tells which conversion refused the
// type; taken in here, it would be the same for all of them.
[[noreturn]] void RaiseUnsupportedSqlType(int line)
{
    std::vector<kelvra_wstring> msgParams;
    msgParams.push_back(kelvra_wstring("in_sqlType"));
    msgParams.push_back(kelvra_wstring(__FILE__));
    msgParams.push_back(kelvra_wstring(std::to_string(line)));
    KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG_PARAM), msgParams));
}

// A type accepted here goes to ConvertNumberToString or ConvertNumberToWString and never reaches
// the later steps, so those functions raise for a number type they have no case for.
bool IsNumberType(const SqlDataTypeUtilities& utilities, short sqlType)
{
    return utilities.IsIntegerType(sqlType) || utilities.IsApproximateNumericType(sqlType);
}

// Two upper-case hexadecimal digits per byte, high half first.
std::string ToHex(const void* value, unsigned int byteCount)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    const unsigned char* bytes = static_cast<const unsigned char*>(value);
    // The text gets its full size up front, so the loop can write by index; a count of zero gives
    // an empty string.
    std::string text(2 * static_cast<size_t>(byteCount), '0');
    for (unsigned int i = 0; i < byteCount; ++i)
    {
        // The byte 0x3A, for example, gives '3' from its high half and 'A' from its low half.
        text[2 * i] = DIGITS[bytes[i] >> 4];
        text[2 * i + 1] = DIGITS[bytes[i] & 0x0F];
    }
    return text;
}

// The forms that do not depend on the width of the text: exact numerics, BIT and
// binary. Returns false for the types it does not render.
bool ConvertFixedForm(const void* value, short sqlType, unsigned int length, unsigned int maxLength,
                      std::string& out)
{
    switch (sqlType)
    {
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            // Held as the object itself, in a holder or a copy of one.
            out = static_cast<const TDWExactNumericType*>(value)->ToString(true);
            return true;
        case SQL_BIT:
            out = NumberConverter::ConvertUInt8ToString(Load<unsigned char>(value));
            return true;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            // The limit applies to the bytes before they are rendered, so the text can be twice as
            // long: a length of 10 with a limit of 4 gives 8 digits.
            out = ToHex(value, std::min(length, maxLength));
            return true;
        default:
            return false;
    }
}

// The digits of the fraction of seconds: 0 to 9.
std::uint16_t FractionDigits(short precision)
{
    // Clamping before the cast keeps a negative precision from wrapping to a large unsigned
    // number: -1 gives 0, 6 stays 6 and 12 gives 9.
    return static_cast<std::uint16_t>(std::min<short>(std::max<short>(precision, 0), 9));
}

// Dates, times, timestamps and GUIDs. Returns false for the types it does not render.
bool ConvertDateTimeForm(const void* value, short sqlType, short precision, std::string& out)
{
    switch (sqlType)
    {
        case SQL_DATE:
        case SQL_TYPE_DATE:
            out = Load<TDWDate>(value).ToString();
            return true;
        case SQL_TIME:
        case SQL_TYPE_TIME:
            out = Load<TDWTime>(value).ToString(FractionDigits(precision), false);
            return true;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP:
            out = Load<TDWTimestamp>(value).ToString(FractionDigits(precision), false);
            return true;
        case SQL_GUID:
            // Held as the object itself, in a holder or a copy of one.
            out = static_cast<const TDWGuid*>(value)->ToString();
            return true;
        default:
            return false;
    }
}

// The smaller of length and limit wins, capped at the largest int. Without the cap, a count of
// 3000000000 would turn negative in the cast; with it, 2147483647 bytes are decoded.
int ByteCount(unsigned int length, unsigned int maxLength)
{
    // The decoders count bytes in an int.
    return static_cast<int>(std::min<unsigned int>(std::min(length, maxLength), 0x7FFFFFFF));
}

} // namespace

// The type number fixes how many bytes are read, and isUnsigned how they are understood: a TINYINT
// byte 0xFF gives "255" when unsigned and "-1" when signed. The floating-point types ignore the
// flag. The value must not be null; ConvertToString checks that beforehand.
std::string ConvertNumberToString(const void* value, short sqlType, bool isUnsigned)
{
    switch (sqlType)
    {
        case SQL_TINYINT:
            return isUnsigned ? NumberConverter::ConvertUInt8ToString(Load<unsigned char>(value))
                              : NumberConverter::ConvertInt8ToString(Load<signed char>(value));
        case SQL_SMALLINT:
            return isUnsigned ? NumberConverter::ConvertUInt16ToString(Load<unsigned short>(value))
                              : NumberConverter::ConvertInt16ToString(Load<short>(value));
        case SQL_INTEGER:
            return isUnsigned ? NumberConverter::ConvertUInt32ToString(Load<unsigned int>(value))
                              : NumberConverter::ConvertInt32ToString(Load<int>(value));
        case SQL_BIGINT:
            return isUnsigned ? NumberConverter::ConvertUInt64ToString(Load<unsigned long long>(value))
                              : NumberConverter::ConvertInt64ToString(Load<long long>(value));
        // Literals must read back as the value sent, so the floating-point types get
        // every digit that takes, not the shorter display forms.
        case SQL_REAL:
            return NumberConverter::ConvertDouble32ToRoundTripString(Load<float>(value));
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return NumberConverter::ConvertDouble64ToRoundTripString(Load<double>(value));
        default:
            RaiseUnsupportedSqlType(__LINE__);
    }
}

// Integers are formatted directly as wide text. Everything else goes through
// ConvertNumberToString, which also raises for types that are not numbers.
kelvra_wstring ConvertNumberToWString(const void* value, short sqlType, bool isUnsigned)
{
    switch (sqlType)
    {
        case SQL_TINYINT:
            return isUnsigned ? NumberConverter::ConvertUInt8ToWString(Load<unsigned char>(value))
                              : NumberConverter::ConvertInt8ToWString(Load<signed char>(value));
        case SQL_SMALLINT:
            return isUnsigned ? NumberConverter::ConvertUInt16ToWString(Load<unsigned short>(value))
                              : NumberConverter::ConvertInt16ToWString(Load<short>(value));
        case SQL_INTEGER:
            return isUnsigned ? NumberConverter::ConvertUInt32ToWString(Load<unsigned int>(value))
                              : NumberConverter::ConvertInt32ToWString(Load<int>(value));
        case SQL_BIGINT:
            return isUnsigned ? NumberConverter::ConvertUInt64ToWString(Load<unsigned long long>(value))
                              : NumberConverter::ConvertInt64ToWString(Load<long long>(value));
        default:
            // The floating-point forms are plain ASCII.
            return kelvra_wstring(ConvertNumberToString(value, sqlType, isUnsigned));
    }
}

std::string TypeConverter::ConvertToString(SqlDataTypeUtilities& utilities, const void* value, short sqlType,
                                           unsigned int length, unsigned int maxLength, short precision, short,
                                           bool isUnsigned)
{
    // A null pointer gives empty text before the type is looked at, so even an unsupported type
    // does not raise here.
    if (nullptr == value)
    {
        return std::string();
    }
    if (IsNumberType(utilities, sqlType))
    {
        return ConvertNumberToString(value, sqlType, isUnsigned);
    }
    std::string text;
    if (ConvertFixedForm(value, sqlType, length, maxLength, text))
    {
        return text;
    }
    switch (sqlType)
    {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
            // The bytes are copied as they are, without any change of encoding, whereas
            // ConvertToWString decodes them by the database's character encoding. The explicit
            // count keeps embedded zero bytes and needs no terminator.
            return std::string(static_cast<const char*>(value), std::min(length, maxLength));
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            // The limit cuts the stored bytes before they are decoded, so it does not bound the
            // length of the UTF-8 result, which can differ from the stored length.
            return kelvra_wstring(static_cast<const unsigned char*>(value), ByteCount(length, maxLength),
                                  kelvra_wstring::s_databaseWCharEncoding)
                .GetAsAnsiString(ENC_UTF_8);
        default:
            break;
    }
    if (ConvertDateTimeForm(value, sqlType, precision, text))
    {
        return text;
    }
    // This call does not return, which is why the function can end without a return statement.
    RaiseUnsupportedSqlType(__LINE__);
}

kelvra_wstring TypeConverter::ConvertToWString(SqlDataTypeUtilities& utilities, const void* value, short sqlType,
                                               unsigned int length, unsigned int maxLength, short precision, short,
                                               bool isUnsigned)
{
    if (nullptr == value)
    {
        return kelvra_wstring();
    }
    // The steps run in the same order as in ConvertToString; a type added to one chain has to be
    // added to the other, or the two will accept different types.
    if (IsNumberType(utilities, sqlType))
    {
        return ConvertNumberToWString(value, sqlType, isUnsigned);
    }
    std::string text;
    if (ConvertFixedForm(value, sqlType, length, maxLength, text))
    {
        return kelvra_wstring(text);
    }
    switch (sqlType)
    {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
            return kelvra_wstring(static_cast<const unsigned char*>(value), ByteCount(length, maxLength),
                                  kelvra_wstring::s_databaseCharEncoding);
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            return kelvra_wstring(static_cast<const unsigned char*>(value), ByteCount(length, maxLength),
                                  kelvra_wstring::s_databaseWCharEncoding);
        default:
            break;
    }
    if (ConvertDateTimeForm(value, sqlType, precision, text))
    {
        return kelvra_wstring(text);
    }
    RaiseUnsupportedSqlType(__LINE__);
}

void TypeConverter::ConvertToUTF8String(SqlDataTypeUtilities& utilities, SqlData* value, std::string& out)
{
    // The pointer test must come first because the other two use the holder. A length of zero
    // gives empty text whatever the type.
    if ((nullptr == value) || value->IsNull() || (0 == value->GetLength()))
    {
        out.clear();
        return;
    }
    const SqlTypeMetadata* metadata = value->GetMetadata();
    const unsigned char* bytes = value->GetBuffer();
    const unsigned int length = value->GetLength();
    if (metadata->IsAnyCharacterType())
    {
        const EncodingType encoding = metadata->GetEncoding();
        // ASCII text is already valid UTF-8, so both encodings can be copied without the detour
        // through a wide string.
        if ((ENC_UTF_8 == encoding) || (ENC_US_ASCII == encoding))
        {
            out.assign(reinterpret_cast<const char*>(bytes), length);
            return;
        }
        // Passing the length as its own limit leaves the int cap in ByteCount as the only cut.
        out = kelvra_wstring(bytes, ByteCount(length, length), encoding).GetAsAnsiString(ENC_UTF_8);
        return;
    }
    // Binary values render whole: the limit counts bytes.
    out = ConvertToString(utilities, bytes, metadata->GetSqlType(), length, length, metadata->GetPrecision(), 0,
                          metadata->IsUnsigned());
}

} // namespace Support
} // namespace Kelvra
