#include "zorbel/dsi/ZCellReader.h"

#include "support/exceptions/DiagState.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/NumberConversionInvalidDataException.h"
#include "support/exceptions/NumberConversionOutOfRangeException.h"
#include "support/numbers/NumberConverter.h"
#include "support/numbers/PowersOfTen.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"
#include "support/text/StringUtilities.h"
#include "zorbel/ZErrors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace ZorbelODBC {

using namespace Kelvra::Support;

namespace {

// The leading field of the service's intervals may be longer than the type's
// default precision of 2: read up to the most the value can hold.
const int64_t INTERVAL_LEADING_DIGITS = 9;

template <typename T>
void ReadNumber(const char* cell, size_t length, void* destination)
{
    T value;
    try
    {
        value = NumberConverter::ConvertStringToType<T>(cell, static_cast<unsigned long>(length), true);
    }
    catch (NumberConversionInvalidDataException& error)
    {
        error.SetStateKey(DIAG_INVALID_CHAR_VAL_FOR_CAST);
        throw;
    }
    catch (NumberConversionOutOfRangeException& error)
    {
        error.SetStateKey(DIAG_NUMERIC_VAL_OUT_OF_RANGE);
        throw;
    }
    std::memcpy(destination, &value, sizeof value);
}

// A floating-point cell whose number lies beyond the type's range: the reader
// would give an infinity, which only a cell that spells one ("Infinity",
// "-inf") may be; a number's text holds no letter i. REAL is read as a double
// and refused before it is narrowed, from the least magnitude that rounds to
// infinity in single precision (halfway between the largest float and 2^128;
// the tie goes to the even neighbour, infinity).
template <typename T>
void ReadFloatingPoint(const char* cell, size_t length, void* destination)
{
    double value = 0;
    ReadNumber<double>(cell, length, &value);
    const double limit = std::is_same<T, float>::value ? 0x1.ffffffp127 : std::numeric_limits<double>::infinity();
    const bool spelled = std::find_if(cell, cell + length, [](char c) { return c == 'i' || c == 'I'; }) != cell + length;
    if (std::fabs(value) >= limit && !(spelled && std::isinf(value)))
    {
        NumberConversionOutOfRangeException error(
            kelvra_wstring(value < 0 ? "StrToNumConvFailedUnderflow" : "StrToNumConvFailedOverflow"),
            {kelvra_wstring(std::string(cell, length))});
        error.SetStateKey(DIAG_NUMERIC_VAL_OUT_OF_RANGE);
        throw error;
    }
    const T narrowed = static_cast<T>(value);
    std::memcpy(destination, &narrowed, sizeof narrowed);
}

// The readers check the form of a date or time, not its ranges: a date such
// as 2020-02-30 is refused here.
void CheckValid(bool valid, const char* cell, size_t length)
{
    if (!valid)
    {
        zorbel::ZErrors::Raise(DIAG_DATETIME_FIELD_OVERFLOW, "ZInvalidDateTimeCell", {std::string(cell, length)});
    }
}

// The value of each byte as a hexadecimal digit (either case), NOT_A_DIGIT
// for any other: a binary cell's digits are read by table, and whether one
// was no digit is asked once for a whole run of them.
constexpr unsigned char NOT_A_DIGIT = 0x10;
const std::array<unsigned char, 256> HEX_VALUES = [] {
    std::array<unsigned char, 256> values{};
    values.fill(NOT_A_DIGIT);
    for (int digit = 0; digit < 10; ++digit)
    {
        values[static_cast<size_t>('0' + digit)] = static_cast<unsigned char>(digit);
    }
    for (int letter = 0; letter < 6; ++letter)
    {
        values[static_cast<size_t>('A' + letter)] = static_cast<unsigned char>(10 + letter);
        values[static_cast<size_t>('a' + letter)] = static_cast<unsigned char>(10 + letter);
    }
    return values;
}();

unsigned char HexValue(char c)
{
    return HEX_VALUES[static_cast<unsigned char>(c)];
}

// The error of a binary cell that is not two hexadecimal digits a byte,
// showing the cell's beginning.
[[noreturn]] void RaiseNotBinary(const char* cell, size_t length)
{
    zorbel::ZErrors::Raise(DIAG_INVALID_CHAR_VAL_FOR_CAST, "ZInvalidBinaryCell",
                           {std::string(cell, std::min<size_t>(length, 40)) + (length > 40 ? "..." : "")});
}

// A DECIMAL cell as the service mostly writes it: a sign, at most 19 digits
// with at most one point among them, nothing else, fitted to the column's
// precision and scale on 64 bits. The value is the one the general reader
// and Adjust give (the same magnitude at the column's scale, the same sign,
// a minus zero included). False for anything else, and for a value that does
// not fit: the general reader then reads the cell and raises its own error.
bool ReadPlainDecimal(const char* cell, size_t length, int16_t precision, int16_t scale, TDWExactNumericType& value)
{
    if (scale < 0 || precision < scale || length == 0)
    {
        return false;
    }
    size_t i = 0;
    const bool negative = cell[0] == '-';
    if (negative || cell[0] == '+')
    {
        i = 1;
    }
    uint64_t digits = 0;
    int count = 0;
    int fraction = -1; // digits after the point; -1 without a point
    for (; i < length; ++i)
    {
        const char c = cell[i];
        if (c >= '0' && c <= '9')
        {
            if (count == 19)
            {
                return false;
            }
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            ++count;
            fraction += fraction >= 0 ? 1 : 0;
        }
        else if (c == '.' && fraction < 0)
        {
            fraction = 0;
        }
        else
        {
            return false;
        }
    }
    if (count == 0)
    {
        return false;
    }
    const int have = fraction < 0 ? 0 : fraction;
    if (have < scale)
    {
        const int grow = scale - have;
        if (grow > 19 || digits > UINT64_MAX / POWERS_OF_TEN[grow])
        {
            return false;
        }
        digits *= POWERS_OF_TEN[grow];
    }
    else
    {
        // Extra fraction digits are cut, as Adjust cuts them.
        digits /= POWERS_OF_TEN[have - scale];
    }
    int magnitudeDigits = 1;
    while (magnitudeDigits < 20 && digits >= POWERS_OF_TEN[magnitudeDigits])
    {
        ++magnitudeDigits;
    }
    if (magnitudeDigits > precision)
    {
        return false;
    }
    value.Set(static_cast<unsigned long long>(digits), scale, negative ? -1 : 1);
    return true;
}

struct ConverterEntry
{
    TDWType m_type;
    CellConverter m_converter;
    size_t m_size;
};

const ConverterEntry CONVERTERS[] = {
    {TDW_SQL_BIT, ConvertBooleanToBit, sizeof(unsigned char)},
    {TDW_SQL_SINTEGER, ConvertToTypeByte<int>, sizeof(int)},
    {TDW_SQL_SBIGINT, ConvertToTypeByte<long long>, sizeof(long long)},
    {TDW_SQL_REAL, ConvertToTypeByte<float>, sizeof(float)},
    {TDW_SQL_DOUBLE, ConvertToTypeByte<double>, sizeof(double)},
    {TDW_SQL_DECIMAL, ConvertToTypeByte<TDWExactNumericType>, sizeof(TDWExactNumericType)},
    {TDW_SQL_TYPE_DATE, ConvertToTypeByte<TDWDate>, sizeof(TDWDate)},
    {TDW_SQL_TYPE_TIME, ConvertToTypeByte<TDWTime>, sizeof(TDWTime)},
    {TDW_SQL_TYPE_TIMESTAMP, ConvertToTypeByte<TDWTimestamp>, sizeof(TDWTimestamp)},
    {TDW_SQL_INTERVAL_DAY_TO_SECOND, ConvertToTypeByte<TDWDaySecondInterval>, sizeof(TDWDaySecondInterval)},
    {TDW_SQL_INTERVAL_YEAR_TO_MONTH, ConvertToTypeByte<TDWYearMonthInterval>, sizeof(TDWYearMonthInterval)},
};

} // namespace

void ConvertBooleanToBit(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    unsigned char bit;
    if (IsEqualCI(cell, length, "false", 5) || (length == 1 && cell[0] == '0'))
    {
        bit = 0;
    }
    else if (IsEqualCI(cell, length, "true", 4) || (length == 1 && cell[0] == '1'))
    {
        bit = 1;
    }
    else
    {
        zorbel::ZErrors::Raise(DIAG_INVALID_CHAR_VAL_FOR_CAST, "ZInvalidBooleanText", {std::string(cell, length)});
    }
    *static_cast<unsigned char*>(destination) = bit;
}

template <>
void ConvertToTypeByte<int>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    ReadNumber<int>(cell, length, destination);
}

template <>
void ConvertToTypeByte<long long>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    ReadNumber<long long>(cell, length, destination);
}

template <>
void ConvertToTypeByte<float>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    ReadFloatingPoint<float>(cell, length, destination);
}

template <>
void ConvertToTypeByte<double>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    ReadFloatingPoint<double>(cell, length, destination);
}

template <>
void ConvertToTypeByte<TDWExactNumericType>(const char* cell, size_t length, void* destination, int16_t precision,
                                           int16_t scale)
{
    TDWExactNumericType* value = static_cast<TDWExactNumericType*>(destination);
    if (ReadPlainDecimal(cell, length, precision, scale, *value))
    {
        return;
    }
    try
    {
        value->Set(cell, length, true);
    }
    catch (ErrorException& error)
    {
        error.SetStateKey(DIAG_INVALID_CHAR_VAL_FOR_CAST);
        throw;
    }
    try
    {
        value->Adjust(precision, scale);
    }
    catch (ErrorException& error)
    {
        // More digits before the point than the column holds.
        error.SetStateKey(DIAG_NUMERIC_VAL_OUT_OF_RANGE);
        throw;
    }
}

template <>
void ConvertToTypeByte<TDWDate>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    TDWDate* value = static_cast<TDWDate*>(destination);
    value->Set(cell, length, true);
    CheckValid(value->IsValid(), cell, length);
}

template <>
void ConvertToTypeByte<TDWTime>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    TDWTime* value = static_cast<TDWTime*>(destination);
    value->Set(cell, length, true);
    CheckValid(value->IsValid(), cell, length);
}

template <>
void ConvertToTypeByte<TDWTimestamp>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    TDWTimestamp* value = static_cast<TDWTimestamp*>(destination);
    value->Set(cell, length, true);
    CheckValid(value->IsValid(), cell, length);
}

template <>
void ConvertToTypeByte<TDWDaySecondInterval>(const char* cell, size_t length, void* destination, int16_t,
                                            int16_t scale)
{
    const int64_t fraction = scale < 0 ? 0 : (scale > 9 ? 9 : scale);
    static_cast<TDWDaySecondInterval*>(destination)->Set(cell, length, INTERVAL_LEADING_DIGITS, fraction, true);
}

template <>
void ConvertToTypeByte<TDWYearMonthInterval>(const char* cell, size_t length, void* destination, int16_t, int16_t)
{
    static_cast<TDWYearMonthInterval*>(destination)->Set(cell, length, INTERVAL_LEADING_DIGITS, true);
}

bool ZCellReader::IsNull(TDWType type, const char* cell, size_t length)
{
    if (length == 0)
    {
        return !IsTextType(type);
    }
    if (length == 2)
    {
        return cell[0] == '\\' && cell[1] == 'N';
    }
    return length == 4 && (std::memcmp(cell, "NULL", 4) == 0 || std::memcmp(cell, "null", 4) == 0);
}

bool ZCellReader::IsTextType(TDWType type)
{
    switch (type)
    {
    case TDW_SQL_CHAR:
    case TDW_SQL_VARCHAR:
    case TDW_SQL_LONGVARCHAR:
    case TDW_SQL_WCHAR:
    case TDW_SQL_WVARCHAR:
    case TDW_SQL_WLONGVARCHAR:
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
        return true;
    default:
        return false;
    }
}

void ZCellReader::CheckBinary(const char* cell, size_t length)
{
    unsigned char seen = length % 2 == 0 ? 0 : NOT_A_DIGIT;
    for (size_t i = 0; i < length; ++i)
    {
        seen |= HexValue(cell[i]);
    }
    if ((seen & NOT_A_DIGIT) != 0)
    {
        RaiseNotBinary(cell, length);
    }
}

void ZCellReader::ReadBinary(const char* cell, size_t length, size_t first, size_t count, void* destination)
{
    unsigned char* bytes = static_cast<unsigned char*>(destination);
    const char* digits = cell + 2 * first;
    unsigned char seen = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned char high = HexValue(digits[2 * i]);
        const unsigned char low = HexValue(digits[2 * i + 1]);
        seen |= high | low;
        bytes[i] = static_cast<unsigned char>(high << 4 | (low & 0x0F));
    }
    if ((seen & NOT_A_DIGIT) != 0)
    {
        RaiseNotBinary(cell, length);
    }
}

bool ZCellReader::FindConverter(TDWType type, CellConverter& converter, size_t& valueSize)
{
    // Asked for every cell the row path reads: the table indexed by type.
    static const std::array<const ConverterEntry*, TDW_TYPE_COUNT> byType = [] {
        std::array<const ConverterEntry*, TDW_TYPE_COUNT> table{};
        for (const ConverterEntry& entry : CONVERTERS)
        {
            table[static_cast<size_t>(entry.m_type)] = &entry;
        }
        return table;
    }();
    const ConverterEntry* entry =
        type >= 0 && type < TDW_TYPE_COUNT ? byType[static_cast<size_t>(type)] : nullptr;
    if (entry == nullptr)
    {
        return false;
    }
    converter = entry->m_converter;
    valueSize = entry->m_size;
    return true;
}

bool ZCellReader::IsDecimalText(const char* cell, size_t length, int16_t precision, int16_t scale,
                                bool keepLeadingZero, bool trimTrailingZeros)
{
    // Longer than any text that can pass below.
    const size_t MAX_TEXT = 48;
    if (scale < 0 || precision < scale || length == 0 || length > MAX_TEXT)
    {
        return false;
    }
    const auto isDigit = [cell](size_t at) { return cell[at] >= '0' && cell[at] <= '9'; };
    const bool negative = cell[0] == '-';
    size_t i = negative ? 1 : 0;
    size_t significant = i;
    while (i < length && isDigit(i))
    {
        ++i;
    }
    const size_t wholeEnd = i;
    while (significant < wholeEnd && cell[significant] == '0')
    {
        ++significant;
    }
    size_t fractionStart = i;
    if (i < length && cell[i] == '.')
    {
        fractionStart = ++i;
        while (i < length && isDigit(i))
        {
            ++i;
        }
    }
    const size_t fraction = i - fractionStart;
    const size_t wholeDigits = wholeEnd - significant;
    const size_t digits = wholeDigits + static_cast<size_t>(scale);
    // Eighteen digits at most: the quick reader takes them, and nothing is cut.
    if (i != length || fraction > static_cast<size_t>(scale) || digits > static_cast<size_t>(precision) ||
        digits > 18)
    {
        return false;
    }
    // The fraction as written: the scale's digits, or those before its trailing zeros.
    size_t shown = static_cast<size_t>(scale);
    if (trimTrailingZeros)
    {
        shown = fraction;
        while (shown > 0 && cell[fractionStart + shown - 1] == '0')
        {
            --shown;
        }
    }
    bool zero = wholeDigits == 0;
    for (size_t k = 0; zero && k < fraction; ++k)
    {
        zero = cell[fractionStart + k] == '0';
    }
    char text[MAX_TEXT];
    size_t n = 0;
    if (zero)
    {
        // Zero has no sign; its fraction shows only when trailing zeros stay.
        const bool fractionShown = scale > 0 && !trimTrailingZeros;
        if (!fractionShown || keepLeadingZero)
        {
            text[n++] = '0';
        }
        if (fractionShown)
        {
            text[n++] = '.';
            std::memset(text + n, '0', static_cast<size_t>(scale));
            n += static_cast<size_t>(scale);
        }
    }
    else
    {
        if (negative)
        {
            text[n++] = '-';
        }
        std::memcpy(text + n, cell + significant, wholeDigits);
        n += wholeDigits;
        if (wholeDigits == 0 && keepLeadingZero)
        {
            text[n++] = '0';
        }
        if (shown > 0)
        {
            text[n++] = '.';
            const size_t given = std::min(shown, fraction);
            std::memcpy(text + n, cell + fractionStart, given);
            std::memset(text + n + given, '0', shown - given);
            n += shown;
        }
    }
    return n == length && std::memcmp(text, cell, n) == 0;
}

} // namespace ZorbelODBC
