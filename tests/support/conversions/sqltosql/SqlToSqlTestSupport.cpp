/*
 * Lets conversion tests state SQL values and conversion outcomes as plain strings. A Value owns
 * metadata and data for one SQL type; Set parses a string into its buffer and Show turns the
 * buffer back into a string with a fixed form per type. Convert asks the one shared converter
 * factory for a converter, runs it, and reduces the result to a short code through Outcome, where
 * an empty string means that no result was returned. ConvertShown joins these steps into a single
 * call. FixedRoomHolder serves as data of limited room with a guard area behind it, so a test can
 * tell whether a conversion wrote too far.
 */
#include "SqlToSqlTestSupport.h"

#include "support/conversions/sqltosql/IntervalFields.h"
#include "support/text/EncodingInfo.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {

namespace {

// Fill byte for a FixedRoomHolder's whole storage; the GUARD_SIZE bytes behind the usable room
// must still hold it after a conversion.
const std::uint8_t GUARD = 0xA5;
const std::size_t GUARD_SIZE = 16;

// Links an internal type to the ODBC code the metadata factory takes. ODBC has one code per
// integer width, so isUnsigned is what separates, for example, TDW_SQL_STINYINT from
// TDW_SQL_UTINYINT.
struct OdbcType
{
    TDWType type;
    std::int16_t code;
    bool isUnsigned;
};

// A type must have a row here before a Value of it can be built. The first row doubles as the
// fallback for types that are not found.
const OdbcType ODBC_TYPES[] = {
    {TDW_SQL_CHAR, SQL_CHAR, false},
    {TDW_SQL_VARCHAR, SQL_VARCHAR, false},
    {TDW_SQL_LONGVARCHAR, SQL_LONGVARCHAR, false},
    {TDW_SQL_WCHAR, SQL_WCHAR, false},
    {TDW_SQL_WVARCHAR, SQL_WVARCHAR, false},
    {TDW_SQL_WLONGVARCHAR, SQL_WLONGVARCHAR, false},
    {TDW_SQL_BIT, SQL_BIT, false},
    {TDW_SQL_BINARY, SQL_BINARY, false},
    {TDW_SQL_VARBINARY, SQL_VARBINARY, false},
    {TDW_SQL_LONGVARBINARY, SQL_LONGVARBINARY, false},
    {TDW_SQL_NUMERIC, SQL_NUMERIC, false},
    {TDW_SQL_DECIMAL, SQL_DECIMAL, false},
    {TDW_SQL_STINYINT, SQL_TINYINT, false},
    {TDW_SQL_UTINYINT, SQL_TINYINT, true},
    {TDW_SQL_SSMALLINT, SQL_SMALLINT, false},
    {TDW_SQL_USMALLINT, SQL_SMALLINT, true},
    {TDW_SQL_SINTEGER, SQL_INTEGER, false},
    {TDW_SQL_UINTEGER, SQL_INTEGER, true},
    {TDW_SQL_SBIGINT, SQL_BIGINT, false},
    {TDW_SQL_UBIGINT, SQL_BIGINT, true},
    {TDW_SQL_REAL, SQL_REAL, false},
    {TDW_SQL_FLOAT, SQL_FLOAT, false},
    {TDW_SQL_DOUBLE, SQL_DOUBLE, false},
    {TDW_SQL_TYPE_DATE, SQL_TYPE_DATE, false},
    {TDW_SQL_TYPE_TIME, SQL_TYPE_TIME, false},
    {TDW_SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, false},
    {TDW_SQL_INTERVAL_DAY, SQL_INTERVAL_DAY, false},
    {TDW_SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_HOUR, false},
    {TDW_SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_MINUTE, false},
    {TDW_SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_DAY_TO_SECOND, false},
    {TDW_SQL_INTERVAL_HOUR, SQL_INTERVAL_HOUR, false},
    {TDW_SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_MINUTE, false},
    {TDW_SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_HOUR_TO_SECOND, false},
    {TDW_SQL_INTERVAL_MINUTE, SQL_INTERVAL_MINUTE, false},
    {TDW_SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MINUTE_TO_SECOND, false},
    {TDW_SQL_INTERVAL_MONTH, SQL_INTERVAL_MONTH, false},
    {TDW_SQL_INTERVAL_SECOND, SQL_INTERVAL_SECOND, false},
    {TDW_SQL_INTERVAL_YEAR, SQL_INTERVAL_YEAR, false},
    {TDW_SQL_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_YEAR_TO_MONTH, false},
    {TDW_SQL_GUID, SQL_GUID, false},
};

const OdbcType& OdbcTypeOf(TDWType type)
{
    for (const OdbcType& odbc : ODBC_TYPES)
    {
        if (odbc.type == type)
        {
            return odbc;
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a valid reference still has to
    // be returned.
    ADD_FAILURE() << "no ODBC type for " << type;
    return ODBC_TYPES[0];
}

// For the one-byte types std::to_string promotes the argument to int, so an unsigned char of 65
// gives "65" and not the letter A.
template <typename T>
std::string Decimal(const T& value)
{
    return std::to_string(value);
}

// Parses "[-]a:b:c[.fraction]" into the fields of interval type I. For minute to second, "-12:5.0"
// first loses its sign, then its fraction 0; the remaining "12:5" gives 12 and 5, stored under the
// units Traits::MEMBERS lists in that order. The text needs one number per member, and buffer must
// hold a Traits::Value.
template <TDWType I>
void SetInterval(const std::string& shown, void* buffer)
{
    typedef IntervalTraits<I> Traits;
    IntervalFields fields;
    std::string rest = shown;
    fields.isNegative = !rest.empty() && '-' == rest[0];
    if (fields.isNegative)
    {
        rest.erase(0, 1);
    }
    const size_t point = rest.find('.');
    if (std::string::npos != point)
    {
        // The fraction is taken as a plain number without scaling: ".5" gives 5 and ".000000001"
        // gives 1. Nanoseconds, used for times, pads instead.
        fields.fraction = std::stoull(rest.substr(point + 1));
        rest.erase(point);
    }
    size_t start = 0;
    for (size_t i = 0; i < Traits::COUNT; ++i)
    {
        const size_t colon = rest.find(':', start);
        // At the last field colon is npos, so the count is huge and substr takes the rest. The
        // start computed after that is not used, because the loop ends.
        fields.field[Traits::MEMBERS[i].unit] = std::stoull(rest.substr(start, colon - start));
        start = colon + 1;
    }
    WriteIntervalFields<I>(fields, *static_cast<typename Traits::Value*>(buffer));
}

// Counterpart of SetInterval: same field order, same separators, no zero padding. Types with
// seconds always get a point and a fraction, so "12:5.0" shows as "12:5.0" and a zero fraction is
// not dropped.
template <TDWType I>
std::string ShowInterval(const void* buffer)
{
    typedef IntervalTraits<I> Traits;
    const IntervalFields fields =
        ReadIntervalFields<I>(*static_cast<const typename Traits::Value*>(buffer));
    std::string text = fields.isNegative ? "-" : "";
    for (size_t i = 0; i < Traits::COUNT; ++i)
    {
        text += (0 == i ? "" : ":") + std::to_string(fields.field[Traits::MEMBERS[i].unit]);
    }
    if (Traits::HAS_FRACTION)
    {
        text += "." + std::to_string(fields.fraction);
    }
    return text;
}

/// The "%.*g" text of a value as the C locale writes it, whatever the process locale.
std::string General(double value, int digits)
{
    // Any NaN shows as "nan" whatever its sign or payload, since such differences would otherwise
    // depend on the platform's spelling.
    if (std::isnan(value))
    {
        return "nan";
    }
    if (std::isinf(value))
    {
        return value < 0 ? "-inf" : "inf";
    }
    // At most 17 significant digits are requested in this file, so sign, point and exponent fit
    // easily in 64 characters.
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, digits);
    // std::to_chars writes no terminator, so the end has to come from written.ptr.
    return std::string(text, written.ptr);
}

/// The fraction after the point of a time's text, in nanoseconds.
std::uint32_t Nanoseconds(const std::string& shown)
{
    const size_t point = shown.find('.');
    if (std::string::npos == point)
    {
        return 0;
    }
    std::string digits = shown.substr(point + 1);
    // Pads on the right, or cuts, to exactly nine digits: ".5" becomes 500000000 and ".123"
    // becomes 123000000. Without the padding ".5" would mean 5 nanoseconds.
    digits.resize(9, '0');
    return static_cast<std::uint32_t>(std::stoul(digits));
}

// Counterpart of General. std::from_chars ignores the process locale, so the point is always a
// decimal point, and it parses T directly, so a float is not rounded through double first.
template <typename T>
T ReadFloating(const std::string& text)
{
    if ("nan" == text || "inf" == text || "-inf" == text)
    {
        return static_cast<T>(std::strtod(text.c_str(), nullptr));
    }
    T value = 0;
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    const char* first = text.data() + ('+' == text[0] ? 1 : 0);
    std::from_chars(first, text.data() + text.size(), value);
    return value;
}

} // namespace

std::string Hex(const std::string& bytes)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    // Taking each byte as unsigned keeps the shifted index within 0 to 15. As a signed char, 0x80
    // would be negative and index before the table; here it gives "80".
    for (unsigned char c : bytes)
    {
        text += DIGITS[c >> 4];
        text += DIGITS[c & 0x0F];
    }
    return text;
}

const WideEncoding WIDE_ENCODINGS[4] = {{ENC_UTF_16LE, "UTF16LE"},
                                        {ENC_UTF_16BE, "UTF16BE"},
                                        {ENC_UTF_32LE, "UTF32LE"},
                                        {ENC_UTF_32BE, "UTF32BE"}};

// Turns a conversion result into an SQLSTATE, followed where the state has one by the specifier
// that tells the kind of overflow or truncation. Null gives the empty string and each other path
// gives some text, so comparing with "" is a complete test for a conversion that reported nothing.
std::string Outcome(const ConversionResult* result)
{
    if (nullptr == result)
    {
        return "";
    }
    switch (result->GetConversionState())
    {
    case CONV_NUMERIC_OUT_OF_RANGE:
        return "22003/" + std::to_string(result->GetOverflowSpecifier());
    case CONV_INTERVAL_FIELD_OVERFLOW:
        // One state covers two interval errors, and only the message key tells them apart: a bad
        // leading precision is reported as "22015/leading", the rest with their overflow
        // specifier.
        if (kelvra_wstring("InvalidLeadingPrecision") == result->GetMessageKey())
        {
            return "22015/leading";
        }
        return "22015/" + std::to_string(result->GetOverflowSpecifier());
    case CONV_FRACTIONAL_TRUNCATION:
        return "01S07/" + std::to_string(result->GetFractionalTruncationSpecifier());
    case CONV_STRING_TRUNCATION:
        return "01004";
    case CONV_STRING_TRUNCATION_ERR:
        return "22001";
    case CONV_DATETIME_FIELD_OVERFLOW:
        return "22008";
    case CONV_INVALID_CHAR_VAL_FOR_CAST:
        return "22018";
    case CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION:
        return "07006";
    default:
        // A state without its own case still yields its number, so a test fails with something to
        // look up.
        return "state " + std::to_string(result->GetConversionState());
    }
}

// The current date in local time, not UTC, as yyyy-mm-dd.
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 print as 2024 and 02.
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

// Widens each char to one code unit by placing it in the low byte and leaving the rest zero: 'A'
// becomes 00 41 in UTF-16BE and 41 00 00 00 in UTF-32LE. The input should be ASCII, because each
// byte of a multi-byte character would become a unit of its own.
std::string Encode(const std::string& text, EncodingType encoding)
{
    const int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const bool bigEndian = ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding;
    std::string out;
    for (char c : text)
    {
        std::string codeUnit(static_cast<size_t>(unit), '\0');
        codeUnit[bigEndian ? unit - 1 : 0] = c;
        out += codeUnit;
    }
    return out;
}

SqlConverterFactory& Factory()
{
    // Built at the first call and kept until the program ends, so all conversions in a test run
    // use the same factory.
    static SqlConverterFactory factory;
    return factory;
}

// Builds the metadata first and the data from it. The encodings have to be set on the factory
// before it creates the metadata, which is where SetText and Text later read them.
Value::Value(TDWType type, EncodingType wideEncoding, bool attached)
{
    SqlTypeMetadataFactory metadataFactory;
    metadataFactory.SetSqlCharEncoding(ENC_UTF_8);
    metadataFactory.SetSqlWCharEncoding(wideEncoding);
    const OdbcType& odbc = OdbcTypeOf(type);
    m_metadata.Attach(metadataFactory.CreateNewSqlTypeMetadata(odbc.code, odbc.isUnsigned,
                                                               attached ? TDW_BUFFER_ATTACHED : TDW_BUFFER_OWNED));
    // Confirms that the ODBC code and the unsigned flag led back to the type asked for, which also
    // catches a wrong row in ODBC_TYPES.
    EXPECT_EQ(type, m_metadata->GetTDWType());
    m_data.Attach(SqlDataFactory().CreateNewSqlData(m_metadata.Get()));
}

void Value::SetText(const std::string& text)
{
    const EncodingType encoding = m_metadata->GetEncoding();
    // Only encodings with units wider than one byte need widening; narrow text is stored as it is.
    SetBytes(EncodingInfo::GetNumBytesInCodeUnit(encoding) > 1 ? Encode(text, encoding) : text);
}

void Value::SetBytes(const std::string& bytes)
{
    // The length is set before the buffer is asked for, so the copy uses the pointer that belongs
    // to the new length. Empty input sets length 0 and copies nothing.
    m_data->SetLength(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty())
    {
        std::memcpy(m_data->GetBuffer(), bytes.data(), bytes.size());
    }
}

std::string Value::Bytes()
{
    // Uses the stored length, so zero bytes inside the value are kept.
    return std::string(reinterpret_cast<const char*>(m_data->GetBuffer()), m_data->GetLength());
}

// Reverses Encode by keeping the low byte of each code unit. Characters above 0xFF lose their
// upper bytes here, and an incomplete unit at the end is left out; use Bytes when those matter.
std::string Value::Text()
{
    const EncodingType encoding = m_metadata->GetEncoding();
    const int unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const bool bigEndian = ENC_UTF_16BE == encoding || ENC_UTF_32BE == encoding;
    const std::string bytes = Bytes();
    std::string text;
    for (std::size_t i = 0; i + unit <= bytes.size(); i += unit)
    {
        text += bytes[i + (bigEndian ? unit - 1 : 0)];
    }
    return text;
}

// Gives one fixed string form per type, so two values can be compared by their strings. It is not
// always the text a conversion writes: a time always shows nine fraction digits, and exact numbers
// carry their scale.
std::string Value::Show()
{
    const void* buffer = m_data->GetBuffer();
    char text[64];
    switch (m_metadata->GetTDWType())
    {
    case TDW_SQL_CHAR:
    case TDW_SQL_VARCHAR:
    case TDW_SQL_LONGVARCHAR:
    case TDW_SQL_WCHAR:
    case TDW_SQL_WVARCHAR:
    case TDW_SQL_WLONGVARCHAR:
        return Text();
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
        return Hex(Bytes());
    case TDW_SQL_BIT:
    case TDW_SQL_UTINYINT:
        return Decimal(As<unsigned char>());
    case TDW_SQL_STINYINT:
        return Decimal(As<signed char>());
    case TDW_SQL_SSMALLINT:
        return Decimal(As<short>());
    case TDW_SQL_USMALLINT:
        return Decimal(As<unsigned short>());
    case TDW_SQL_SINTEGER:
        return Decimal(As<int>());
    case TDW_SQL_UINTEGER:
        return Decimal(As<unsigned int>());
    case TDW_SQL_SBIGINT:
        return Decimal(As<long long>());
    case TDW_SQL_UBIGINT:
        return Decimal(As<unsigned long long>());
    case TDW_SQL_REAL:
        // 9 significant digits identify a float and 17 a double, so different values never share a
        // string.
        return General(As<float>(), 9);
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return General(As<double>(), 17);
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        // The scale is appended after "@", so equal numbers stored with different scales show
        // differently.
        return As<TDWExactNumericType>().ToString(true) + "@" + std::to_string(As<TDWExactNumericType>().GetScale());
    case TDW_SQL_TYPE_DATE:
    {
        const TDWDate& date = As<TDWDate>();
        // The width of four includes the sign, so year -44 shows as "-044".
        std::snprintf(text, sizeof(text), "%04d-%02u-%02u", date.year, date.month, date.day);
        return text;
    }
    case TDW_SQL_TYPE_TIME:
    {
        const TDWTime& time = As<TDWTime>();
        std::snprintf(text, sizeof(text), "%02u:%02u:%02u.%09u", time.hour, time.minute, time.second, time.fraction);
        return text;
    }
    case TDW_SQL_TYPE_TIMESTAMP:
    {
        const TDWTimestamp& ts = As<TDWTimestamp>();
        std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02u:%02u:%02u.%09u", ts.year, ts.month, ts.day, ts.hour,
                      ts.minute, ts.second, ts.fraction);
        return text;
    }
    case TDW_SQL_GUID:
        return As<TDWGuid>().IsValid() ? As<TDWGuid>().ToString() : "invalid";
    // ShowInterval needs the type as a template argument, while the metadata knows it only at run
    // time, so each interval type has its own case here and in Set.
    case TDW_SQL_INTERVAL_DAY:
        return ShowInterval<TDW_SQL_INTERVAL_DAY>(buffer);
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        return ShowInterval<TDW_SQL_INTERVAL_DAY_TO_HOUR>(buffer);
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        return ShowInterval<TDW_SQL_INTERVAL_DAY_TO_MINUTE>(buffer);
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        return ShowInterval<TDW_SQL_INTERVAL_DAY_TO_SECOND>(buffer);
    case TDW_SQL_INTERVAL_HOUR:
        return ShowInterval<TDW_SQL_INTERVAL_HOUR>(buffer);
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        return ShowInterval<TDW_SQL_INTERVAL_HOUR_TO_MINUTE>(buffer);
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        return ShowInterval<TDW_SQL_INTERVAL_HOUR_TO_SECOND>(buffer);
    case TDW_SQL_INTERVAL_MINUTE:
        return ShowInterval<TDW_SQL_INTERVAL_MINUTE>(buffer);
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        return ShowInterval<TDW_SQL_INTERVAL_MINUTE_TO_SECOND>(buffer);
    case TDW_SQL_INTERVAL_MONTH:
        return ShowInterval<TDW_SQL_INTERVAL_MONTH>(buffer);
    case TDW_SQL_INTERVAL_SECOND:
        return ShowInterval<TDW_SQL_INTERVAL_SECOND>(buffer);
    case TDW_SQL_INTERVAL_YEAR:
        return ShowInterval<TDW_SQL_INTERVAL_YEAR>(buffer);
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return ShowInterval<TDW_SQL_INTERVAL_YEAR_TO_MONTH>(buffer);
    default:
        return "?";
    }
}

// Parses a string into the buffer according to the metadata's type. For most types it accepts what
// Show prints; exact numbers are given without the "@scale" part. Precision and scale in the
// metadata are not touched, so tests set those themselves.
void Value::Set(const std::string& shown)
{
    void* buffer = m_data->GetBuffer();
    switch (m_metadata->GetTDWType())
    {
    case TDW_SQL_CHAR:
    case TDW_SQL_VARCHAR:
    case TDW_SQL_LONGVARCHAR:
    case TDW_SQL_WCHAR:
    case TDW_SQL_WVARCHAR:
    case TDW_SQL_WLONGVARCHAR:
        SetText(shown);
        return;
    case TDW_SQL_BINARY:
    case TDW_SQL_VARBINARY:
    case TDW_SQL_LONGVARBINARY:
    {
        std::string bytes;
        // Two hex digits make one byte, so "00017F80FF" gives five bytes. A single digit left at
        // the end is ignored.
        for (size_t i = 0; i + 1 < shown.size(); i += 2)
        {
            bytes += static_cast<char>(std::stoul(shown.substr(i, 2), nullptr, 16));
        }
        SetBytes(bytes);
        return;
    }
    case TDW_SQL_BIT:
    case TDW_SQL_UTINYINT:
        // The small integer cases parse a wider type and then narrow it, so the string must be in
        // range: 300 would be stored as 44.
        As<unsigned char>() = static_cast<unsigned char>(std::stoul(shown));
        return;
    case TDW_SQL_STINYINT:
        As<signed char>() = static_cast<signed char>(std::stol(shown));
        return;
    case TDW_SQL_SSMALLINT:
        As<short>() = static_cast<short>(std::stol(shown));
        return;
    case TDW_SQL_USMALLINT:
        As<unsigned short>() = static_cast<unsigned short>(std::stoul(shown));
        return;
    case TDW_SQL_SINTEGER:
        As<int>() = static_cast<int>(std::stol(shown));
        return;
    case TDW_SQL_UINTEGER:
        As<unsigned int>() = static_cast<unsigned int>(std::stoul(shown));
        return;
    case TDW_SQL_SBIGINT:
        As<long long>() = std::stoll(shown);
        return;
    case TDW_SQL_UBIGINT:
        As<unsigned long long>() = std::stoull(shown);
        return;
    case TDW_SQL_REAL:
        As<float>() = ReadFloating<float>(shown);
        return;
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        As<double>() = ReadFloating<double>(shown);
        return;
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        As<TDWExactNumericType>() = TDWExactNumericType(shown.c_str(), false);
        return;
    case TDW_SQL_TYPE_DATE:
    {
        TDWDate& date = As<TDWDate>();
        int year = 0;
        unsigned month = 0;
        unsigned day = 0;
        // The values are read into int and unsigned because that is what %d and %u write to; the
        // assignments below then narrow them to 16 bits. %d takes a leading minus, so "-44-03-15"
        // gives year -44, month 3, day 15.
        EXPECT_EQ(3, std::sscanf(shown.c_str(), "%d-%u-%u", &year, &month, &day)) << shown;
        date.year = static_cast<std::int16_t>(year);
        date.month = static_cast<std::uint16_t>(month);
        date.day = static_cast<std::uint16_t>(day);
        return;
    }
    case TDW_SQL_TYPE_TIME:
    {
        TDWTime& time = As<TDWTime>();
        unsigned h = 0, m = 0, sec = 0;
        EXPECT_EQ(3, std::sscanf(shown.c_str(), "%u:%u:%u", &h, &m, &sec)) << shown;
        time.hour = static_cast<std::uint16_t>(h);
        time.minute = static_cast<std::uint16_t>(m);
        time.second = static_cast<std::uint16_t>(sec);
        // The scan above stops at the point, so the fraction is taken from the string separately;
        // without a point it is 0.
        time.fraction = Nanoseconds(shown);
        return;
    }
    case TDW_SQL_TYPE_TIMESTAMP:
    {
        TDWTimestamp& ts = As<TDWTimestamp>();
        int year = 0;
        unsigned month = 0, day = 0, h = 0, m = 0, sec = 0;
        EXPECT_EQ(6, std::sscanf(shown.c_str(), "%d-%u-%u %u:%u:%u", &year, &month, &day, &h, &m, &sec)) << shown;
        ts.year = static_cast<std::int16_t>(year);
        ts.month = static_cast<std::uint16_t>(month);
        ts.day = static_cast<std::uint16_t>(day);
        ts.hour = static_cast<std::uint16_t>(h);
        ts.minute = static_cast<std::uint16_t>(m);
        ts.second = static_cast<std::uint16_t>(sec);
        ts.fraction = Nanoseconds(shown);
        return;
    }
    case TDW_SQL_GUID:
        As<TDWGuid>() = TDWGuid(shown.c_str(), false);
        return;
    case TDW_SQL_INTERVAL_DAY:
        return SetInterval<TDW_SQL_INTERVAL_DAY>(shown, buffer);
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
        return SetInterval<TDW_SQL_INTERVAL_DAY_TO_HOUR>(shown, buffer);
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
        return SetInterval<TDW_SQL_INTERVAL_DAY_TO_MINUTE>(shown, buffer);
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        return SetInterval<TDW_SQL_INTERVAL_DAY_TO_SECOND>(shown, buffer);
    case TDW_SQL_INTERVAL_HOUR:
        return SetInterval<TDW_SQL_INTERVAL_HOUR>(shown, buffer);
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
        return SetInterval<TDW_SQL_INTERVAL_HOUR_TO_MINUTE>(shown, buffer);
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        return SetInterval<TDW_SQL_INTERVAL_HOUR_TO_SECOND>(shown, buffer);
    case TDW_SQL_INTERVAL_MINUTE:
        return SetInterval<TDW_SQL_INTERVAL_MINUTE>(shown, buffer);
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        return SetInterval<TDW_SQL_INTERVAL_MINUTE_TO_SECOND>(shown, buffer);
    case TDW_SQL_INTERVAL_MONTH:
        return SetInterval<TDW_SQL_INTERVAL_MONTH>(shown, buffer);
    case TDW_SQL_INTERVAL_SECOND:
        return SetInterval<TDW_SQL_INTERVAL_SECOND>(shown, buffer);
    case TDW_SQL_INTERVAL_YEAR:
        return SetInterval<TDW_SQL_INTERVAL_YEAR>(shown, buffer);
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return SetInterval<TDW_SQL_INTERVAL_YEAR_TO_MONTH>(shown, buffer);
    default:
        // The value keeps its earlier content and the test is marked as failed, but it goes on.
        ADD_FAILURE() << "cannot set type " << m_metadata->GetTDWType();
    }
}

// Allocates GUARD_SIZE bytes more than the stated room and fills everything with GUARD, so the
// guard area starts at index room.
FixedRoomHolder::FixedRoomHolder(SqlTypeMetadata* metadata, std::uint32_t room)
    : SqlData(metadata), m_room(room), m_bytes(room + GUARD_SIZE, GUARD)
{
}

// Caps the length at the room: with room 4, asking for 10 stores 4. Bytes relies on this to stay
// out of the guard area.
void FixedRoomHolder::SetLength(std::uint32_t length)
{
    StoreLength(length < m_room ? length : m_room);
}

bool FixedRoomHolder::GuardIntact() const
{
    // Starts right behind the usable room, so writes within it do not count.
    for (std::size_t i = m_room; i < m_bytes.size(); ++i)
    {
        if (GUARD != m_bytes[i])
        {
            return false;
        }
    }
    return true;
}

std::string FixedRoomHolder::Bytes() const
{
    // A byte inside the length that the conversion did not write still shows as A5.
    return std::string(reinterpret_cast<const char*>(m_bytes.data()), GetLength());
}

std::string Convert(SqlData& source, SqlData& target)
{
    AutoPtr<ISqlToSqlConverter> converter = Factory().CreateNewSqlToSqlConverter(source, target, nullptr);
    // The AutoPtr takes over the returned result and frees it on return; Outcome has copied what
    // it needs into a string by then.
    AutoPtr<ConversionResult> result(converter->Convert(source, target));
    return Outcome(result.Get());
}

std::string Convert(Value& source, Value& target)
{
    return Convert(source.Data(), target.Data());
}

// Runs one conversion from strings and returns the target's shown value and the outcome, joined by
// "|". A conversion to SINTEGER that stores 12 and reports nothing gives "12|"; one that reports
// string truncation ends in "|01004". Both values use the same wide encoding.
std::string ConvertShown(TDWType sourceType, const std::string& input, TDWType targetType, const std::string& initial,
                EncodingType wideEncoding)
{
    Value source(sourceType, wideEncoding);
    Value target(targetType, wideEncoding);
    source.Set(input);
    // Presetting the target makes it visible whether a failed conversion left it alone. An empty
    // initial means no preset, so the target stays as constructed.
    if (!initial.empty())
    {
        target.Set(initial);
    }
    const std::string outcome = Convert(source, target);
    return target.Show() + "|" + outcome;
}

} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
