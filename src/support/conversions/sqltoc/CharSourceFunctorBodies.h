#ifndef KELVRA_SUPPORT_CHARSOURCEFUNCTORBODIES_H
#define KELVRA_SUPPORT_CHARSOURCEFUNCTORBODIES_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTimestamp.h"

#include <sqltypes.h>

#include <cstdint>
#include <cstring>

namespace Kelvra {
namespace Support {
namespace SqlToCFunctorBodies {

// Bodies of the functors from character data (narrow sources when W is false, wide
// ones when it is true) into numbers, bits, dates, times, timestamps and GUIDs. A
// wide source is first narrowed to 8 bits; a character above U+00FF makes the value
// invalid. The text is read even without a target, so its problems are still posted.

/// Hands the source's text to a reader, narrowing it first for wide sources.
template <bool W>
struct TextSource;

template <>
struct TextSource<false>
{
    TextSource(const SqlTypeMetadata&, const SqlCTypeMetadata&) {}

    template <typename F>
    bool WithText(const void* source, long long sourceLength, IConversionListener&, F read) const
    {
        read(static_cast<const char*>(source), static_cast<unsigned long>(sourceLength < 0 ? 0 : sourceLength));
        return true;
    }
};

template <>
struct TextSource<true>
{
    TextSource(const SqlTypeMetadata& s, const SqlCTypeMetadata&) : m_encoding(s.GetEncoding()) {}

    /// False (after posting InvalidCharValForCast) when the text cannot be narrowed.
    template <typename F>
    bool WithText(const void* source, long long sourceLength, IConversionListener& listener, F read) const
    {
        StringTypesConversion::NarrowedText narrow(source, sourceLength, m_encoding);
        if (!narrow.IsValid())
        {
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return false;
        }
        read(narrow.GetText(), narrow.GetLength());
        return true;
    }

    EncodingType m_encoding;
};

/// Text into an integer C type T. A narrow source reports the size before reading,
/// a wide one once its text was narrowed.
template <bool W, typename T>
struct TextToInteger : TextSource<W>
{
    using TextSource<W>::TextSource;
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        if (!W)
        {
            length = static_cast<long long>(sizeof(T));
        }
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            length = static_cast<long long>(sizeof(T));
            T value = 0;
            if (StringTypesConversion::ReadInteger<T>(text, size, false, value, listener) && nullptr != target)
            {
                std::memcpy(target, &value, sizeof(value));
            }
        });
    }
};

template <bool W>
struct TextToBit : TextSource<W>
{
    using TextSource<W>::TextSource;
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = 1;
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            unsigned char bit = 0;
            if (StringTypesConversion::ConvertCharToBit(text, static_cast<long long>(size), bit, listener) &&
                nullptr != target)
            {
                std::memcpy(target, &bit, 1);
            }
        });
    }
};

/// Text into SQL_C_FLOAT or SQL_C_DOUBLE; the length keeps the captured capacity.
template <bool W, bool IsDouble>
struct TextToApprox : TextSource<W>
{
    using TextSource<W>::TextSource;
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            StringTypesConversion::ConvertCharToApproxNum(text, static_cast<long long>(size), target, length,
                                                          listener, IsDouble);
        });
    }
};

/// Narrow text into SQL_C_NUMERIC with the buffer's precision and scale.
struct CharToNumeric
{
    CharToNumeric(const SqlTypeMetadata&, const SqlCTypeMetadata& c) : m_scale(c.GetScale()), m_precision(c.GetPrecision())
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
        TDWExactNumericType number;
        short digits = 0;
        if (StringTypesConversion::ConvertCharToSqlExactNumeric(
                static_cast<const char*>(source), static_cast<unsigned long>(sourceLength < 0 ? 0 : sourceLength),
                number, digits, listener))
        {
            StringTypesConversion::WriteExactNumericStruct(number, target, m_precision, m_scale, listener);
        }
    }
    std::int16_t m_scale;
    std::int16_t m_precision;
};

/// Wide text into SQL_C_NUMERIC.
struct WCharToNumeric
{
    WCharToNumeric(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : m_encoding(s.GetEncoding()), m_sqlPrecision(s.GetPrecision()), m_scale(c.GetScale()),
          m_precision(c.GetPrecision())
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(SQL_NUMERIC_STRUCT));
        StringTypesConversion::ConvertWCharToExactNum(source, sourceLength, m_sqlPrecision, m_encoding, target,
                                                      m_precision, m_scale, listener);
    }
    EncodingType m_encoding;
    std::int16_t m_sqlPrecision;
    std::int16_t m_scale;
    std::int16_t m_precision;
};

template <bool W>
struct TextToDate : TextSource<W>
{
    using TextSource<W>::TextSource;
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(SQL_DATE_STRUCT));
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            SQL_DATE_STRUCT date = {0, 0, 0};
            SQLSMALLINT year = 0;
            const bool written = ReadDate(text, size, year, date, listener);
            if (written && nullptr != target)
            {
                date.year = year;
                std::memcpy(target, &date, sizeof(date));
            }
        });
    }

private:
    static bool ReadDate(const char* text, unsigned long size, SQLSMALLINT& year, SQL_DATE_STRUCT& date,
                         IConversionListener& listener)
    {
        short y = 0;
        unsigned short month = 0;
        unsigned short day = 0;
        StringTypesConversion::StringToDate(text, size, false, y, month, day, listener);
        if (0 == month)
        {
            return false;
        }
        year = y;
        date.month = month;
        date.day = day;
        return true;
    }
};

/// Text into SQL_C_TYPE_TIME: the structure has no fraction, so a non-zero one is
/// dropped with the fractional truncation warning.
template <bool W>
struct TextToTime : TextSource<W>
{
    using TextSource<W>::TextSource;
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(SQL_TIME_STRUCT));
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            // An hour no parse can give marks "nothing read".
            unsigned short hour = 0xFFFF;
            unsigned short minute = 0;
            unsigned short second = 0;
            unsigned int fraction = 0;
            StringTypesConversion::StringToTime(text, size, false, 0, hour, minute, second, fraction, listener);
            if (0xFFFF != hour && nullptr != target)
            {
                const SQL_TIME_STRUCT time = {hour, minute, second};
                std::memcpy(target, &time, sizeof(time));
            }
        });
    }
};

/// Text into SQL_C_TYPE_TIMESTAMP keeping the buffer's fractional precision.
template <bool W>
struct TextToTimestamp : TextSource<W>
{
    TextToTimestamp(const SqlTypeMetadata& s, const SqlCTypeMetadata& c)
        : TextSource<W>(s, c), m_precision(c.GetPrecision())
    {
    }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(SQL_TIMESTAMP_STRUCT));
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            // Month 0 marks "nothing read".
            TDWTimestamp value;
            value.month = 0;
            StringTypesConversion::StringToTimestamp(text, size, false, m_precision, &value, listener);
            if (0 != value.month && nullptr != target)
            {
                const SQL_TIMESTAMP_STRUCT stamp = {value.year,   value.month,  value.day,     value.hour,
                                                    value.minute, value.second, value.fraction};
                std::memcpy(target, &stamp, sizeof(stamp));
            }
        });
    }
    std::int16_t m_precision;
};

struct CharToGuid
{
    CharToGuid(const SqlTypeMetadata&, const SqlCTypeMetadata&) {}
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        StringTypesConversion::ConvertCharToGuid(static_cast<const char*>(source),
                                                 static_cast<unsigned long>(sourceLength < 0 ? 0 : sourceLength),
                                                 static_cast<tagSQLGUID*>(target), length, listener);
    }
};

struct WCharToGuid
{
    WCharToGuid(const SqlTypeMetadata& s, const SqlCTypeMetadata&) : m_encoding(s.GetEncoding()) {}
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        StringTypesConversion::ConvertWCharToGuid(static_cast<const char*>(source), sourceLength,
                                                  static_cast<tagSQLGUID*>(target), length, m_encoding, listener);
    }
    EncodingType m_encoding;
};

} // namespace SqlToCFunctorBodies
} // namespace Support
} // namespace Kelvra

#endif
